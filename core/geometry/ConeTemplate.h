#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignState.h"
#include "Drawing.h"
#include "Bends.h"
#include "PipeSections.h"
#include "SegmentPattern.h"

namespace ostivo {

// Which diameters the design's numbers are: the pattern is developed on the mean diameter of the
// sheet, an inside diameter plus the thickness, an outside one less it.
enum class DiameterBasis { Inside, Outside, Mean };

// A stock sheet the pieces are cut from, mm; none (0 by 0) when the builder gives none.
struct StockSheet {
    double width = 0;
    double height = 0;

    bool Given() const { return width > 0 && height > 0; }
    friend bool operator==(const StockSheet&, const StockSheet&) = default;
};

struct TemplateOptions {
    double thickness = 1.0;  // mm
    DiameterBasis basis = DiameterBasis::Inside;
    int segments = 1;    // pieces round the circumference, 1 to 6
    double lap = 0;      // mm of lap allowance along one straight edge; 0 for a butt weld
    bool guides = true;  // rolling guide lines every 15 degrees of the rolled cone

    friend bool operator==(const TemplateOptions&, const TemplateOptions&) = default;
};

// The paper the templates are printed on, portrait, and the units of a DXF file: with the
// options, what the templates window holds for the session and a design file keeps.
enum class Paper { A4, Letter, A3 };
struct TemplateSettings {
    TemplateOptions options;
    Paper paper = Paper::A4;
    bool inches = false;  // DXF in inches rather than millimetres
    StockSheet stock;     // for the material: how many sheets the pieces take

    friend bool operator==(const TemplateSettings&, const TemplateSettings&) = default;
};

struct PaperSize {
    double width = 0;  // mm, portrait
    double height = 0;
};
constexpr PaperSize SizeOf(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return {215.9, 279.4};
        case Paper::A3:
            return {297, 420};
        case Paper::A4:
            break;
    }
    return {210, 297};
}

// Limits the options take; values outside them are refused.
inline constexpr int kMostSegments = 6;
inline constexpr double kWidestLap = 50;
inline constexpr double kLargestStock = 100000;  // mm, either side of a stock sheet
// A piece is drawn when it fits a sheet of 3 m either way; a larger one gets its point table only.
inline constexpr double kLargestPiece = 3000;  // mm

// What a segment of a bent pipe adds to its development: its own pattern, cut by its two
// oblique cuts, and how it joins the segment before it.
struct SegmentOutline {
    std::string section;     // the section's name, "L12"
    SegmentPattern pattern;  // on the sheet's mean diameters, opened at kSegmentSeam
    std::string join;        // "L12 segment 2 of 4: mark 0 to mark 0 of segment 1, turned 180°"
    double tiltStart = 0;    // degrees of each cut from square, signed as the model has them
    double tiltEnd = 0;
};

// Where a segment's pattern opens, degrees round the pipe from up: halfway between the marks at
// 0 and 90, so that no mark falls on a seam.
inline constexpr double kSegmentSeam = 45;

// The flat pattern of one section: an annular sector for a cone, a rectangle for a tube; or,
// with `segment`, one segment of a bent pipe between its cuts.
struct Development {
    std::string name;  // "L12", the section's name in the pipe
    double d1 = 0;     // the design's diameters and length, mm
    double d2 = 0;
    bool d1Single = false;  // held in single precision (the calculation's D5), and so written
    bool d2Single = false;
    double length = 0;
    std::string problem;  // why the section cannot be developed; empty when it can
    double mean1 = 0;     // the diameters it is developed on
    double mean2 = 0;
    bool tube = false;
    double halfAngle = 0;  // degrees
    double slant = 0;      // s, mm
    double inner = 0;      // Ri, mm (0 for a tube)
    double outer = 0;      // Ro, mm
    double sweep = 0;      // theta, degrees (0 for a tube)
    int segments = 1;
    double pieceWidth = 0;  // the bounding box of one piece, lap included, mm
    double pieceHeight = 0;
    bool tooLarge = false;  // a piece beyond kLargestPiece: the point table is the only output
    // Figures of one piece, lap left out, that a builder checks with a tape: the chords and the
    // arcs of the large and the small end (a tube's are its width), the slant height along a
    // seam edge, and the diagonal from the small end of one seam edge to the large end of the
    // other.
    double chordLarge = 0;
    double chordSmall = 0;
    double arcLarge = 0;
    double arcSmall = 0;
    double diagonal = 0;
    std::string warning;  // what the builder must know before cutting; empty when nothing
    std::shared_ptr<const SegmentOutline> segment;  // none for a whole section

    bool Usable() const { return problem.empty(); }
    bool Drawable() const { return problem.empty() && !tooLarge; }
};

// Develops a section from diameter d1 to d2 over the axial length L.
Development Develop(const std::string& name, double d1, double d2, double length,
                    const TemplateOptions& options);

// The thickest sheet the sections can be rolled from: just thinner than the smallest diameter
// (0 when no diameter is positive).
double ThickestSheet(const PipeSections& sections);
// The same for the calculated sections of a design.
double ThickestSheet(const DesignState& state);

// Every section of the pipe, from the port, by its name in the pipe.
std::vector<Development> DevelopSections(const PipeSections& sections,
                                         const TemplateOptions& options);
// The same for the calculated sections of a design, header to stinger.
std::vector<Development> DevelopSections(const DesignState& state, const TemplateOptions& options);

// The developments the templates give for the pipe as built: its sections, or with bends its
// segments as the segments table names them (Lxy-k), each developed on the sheet's mean
// diameters. A pipe whose bends cannot be built gives its sections.
std::vector<Development> DevelopPipe(const PipeSections& sections, const std::vector<Bend>& bends,
                                     const TemplateOptions& options);

// A point of a pattern, in millimetres from the pattern's own origin, the top-left corner of
// its bounding box, x to the right and y downwards.
struct PatternPoint {
    double x = 0;
    double y = 0;
};

// The box round a set of pattern points (inverted, lowest above highest, when there are none).
struct PatternBounds {
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
};
PatternBounds BoundsOf(const std::vector<PatternPoint>& points);

// The shape of one piece: what is cut, what is marked, and where the match marks stand.
struct Piece {
    int index = 1;  // 1 to segments
    // The cut contour, closed; arcs as polylines within 0.01 mm of the true arc.
    std::vector<PatternPoint> cut;
    std::vector<std::vector<PatternPoint>> guides;  // thin lines
    std::vector<PatternPoint> lapLine;              // dashed: the edge the lap strip is folded on
    struct Mark {
        std::string text;  // "A"
        PatternPoint at;
    };

    std::vector<Mark> marks;  // match marks at the joining edges, with their letters
    std::vector<std::vector<PatternPoint>> ticks;  // a short line across the seam at each mark
    // The edges' names, "small end", "large end" and "seam", inside the piece beside them.
    struct Label {
        std::string text;
        PatternPoint at;
        bool below = true;  // the text hangs below `at`, or stands above it
    };
    std::vector<Label> labels;
    // For writers that take true arcs: the apex, and the sector's edges as angles measured
    // from the apex, counterclockwise from the +x axis with y upwards.
    PatternPoint apex;
    double startAngle = 0;  // degrees
    double endAngle = 0;
    PatternPoint lapCorners[4];  // inner edge, inner offset, outer offset, outer edge
};

// Applies `apply` to every point of `piece`: its outlines, marks, labels, apex and lap corners.
template <typename Apply>
void ForEachPoint(Piece& piece, Apply&& apply) {
    for (PatternPoint& p : piece.cut) {
        apply(p);
    }
    for (auto& guide : piece.guides) {
        for (PatternPoint& p : guide) {
            apply(p);
        }
    }
    for (PatternPoint& p : piece.lapLine) {
        apply(p);
    }
    for (auto& mark : piece.marks) {
        apply(mark.at);
    }
    for (auto& tick : piece.ticks) {
        for (PatternPoint& p : tick) {
            apply(p);
        }
    }
    for (auto& label : piece.labels) {
        apply(label.at);
    }
    apply(piece.apex);
    for (PatternPoint& corner : piece.lapCorners) {
        apply(corner);
    }
}

// The material the pieces take: the area of every piece as cut, lap strips included, and its
// weight in steel; with a stock sheet, how many of them the pieces take, packed on shelves
// kStockGap apart as they are drawn (a section's turned to their smallest box), and their weight.
// A piece larger than the sheet takes the sheets its box covers.
inline constexpr double kSteelDensity = 7.85e-6;  // kg/mm^3: 7.85 g/cm^3
inline constexpr double kStockGap = 5;            // mm between pieces on a sheet, for the cut
struct Material {
    double area = 0;    // mm^2
    double weight = 0;  // kg
    int sheets = 0;     // 0 without a stock sheet
    double sheetsWeight = 0;
};
Material MaterialOf(const std::vector<Development>& developments, const TemplateOptions& options,
                    const StockSheet& stock = {});
// "Material: 0.52 m² of sheet, 4.08 kg; 2 sheets of 1000 × 500 mm, 7.85 kg of steel".
std::string MaterialText(const Material& material, const StockSheet& stock,
                         std::string_view decimalSeparator);

// Piece `index` of a drawable development.
Piece PieceOf(const Development& development, const TemplateOptions& options, int index);

// Points to lay a piece out from: on radial lines from the apex, every 50 mm of the outer arc
// and at its far end, the inner and the outer point of each line (a tube's: across its width);
// then the lap strip's two outer corners. From the pattern's origin.
struct TablePoint {
    double arc = 0;    // mm along the outer arc from its first end
    double angle = 0;  // degrees from the first seam edge, about the apex (0 for a tube)
    PatternPoint inner;
    PatternPoint outer;
    bool lap = false;  // the lap strip's corners, at the small and the large end
};
std::vector<TablePoint> PointTable(const Development& development, const TemplateOptions& options);

// How a piece is printed at full size on paper of `paperWidth` x `paperHeight` mm (portrait):
// tiles of the printable area overlapping by at least 10 mm.
struct Tiling {
    int columns = 1;
    int rows = 1;
    double contentWidth = 0;  // the part of a page that shows the pattern
    double contentHeight = 0;
    double strideX = 0;  // how far each next tile moves over the pattern
    double strideY = 0;
    int Tiles() const { return columns * rows; }
};
Tiling TileFor(double width, double height, double paperWidth, double paperHeight);

// Which tiles of `tiling` the closed outline touches, row by row: a tile the piece does not
// touch is not printed.
std::vector<bool> TilesTouched(const std::vector<PatternPoint>& outline, const Tiling& tiling);

// Whether the closed outline crosses or holds any part of the rectangle from (x0, y0) to
// (x1, y1).
bool OutlineMeets(const std::vector<PatternPoint>& outline, double x0, double y0, double x1,
                  double y1);

// The pages a section takes: its figures and point table (on as many pages as the table needs),
// then every piece's tiles that the piece touches.
inline constexpr int kTableRowsPerPage = 80;
int InfoPages(const Development& development, const TemplateOptions& options);
// The pages of the section printed alone, as TemplatePages prints it: each piece turned to need
// the fewest tiles, whole pieces as many to a page as fit (defined with TemplatePages).
int PagesFor(const Development& development, const TemplateOptions& options, double paperWidth,
             double paperHeight);

}  // namespace ostivo
