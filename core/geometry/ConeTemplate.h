#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DesignState.h"
#include "Drawing.h"

namespace ostivo {

// Which diameters the design's numbers are: the pattern is developed on the mean diameter of the
// sheet, an inside diameter plus the thickness, an outside one less it.
enum class DiameterBasis { Inside, Outside, Mean };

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
inline constexpr double kLargestRadius = 10000;  // mm: beyond it only the point table is given

// The flat pattern of one section: an annular sector for a cone, a rectangle for a tube.
struct Development {
    std::string name;  // "L12"
    double d1 = 0;     // the design's diameters and length, mm
    double d2 = 0;
    bool d1Single = false;  // held in single precision (D5), and so written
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
    bool tooLarge = false;  // Ro beyond kLargestRadius: the point table is the only output

    bool Usable() const { return problem.empty(); }
    bool Drawable() const { return problem.empty() && !tooLarge; }
};

// Develops a section from diameter d1 to d2 over the axial length L.
Development Develop(const std::string& name, double d1, double d2, double length,
                    const TemplateOptions& options);

// All seven sections of a design, header to stinger.
std::array<Development, 7> DevelopSections(const DesignState& state,
                                           const TemplateOptions& options);

// A point of a pattern, in millimetres from the pattern's own origin, the top-left corner of
// its bounding box, x to the right and y downwards.
struct PatternPoint {
    double x = 0;
    double y = 0;
};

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
    std::vector<Mark> marks;  // match marks at the joining edges
    // For writers that take true arcs: the apex, and the sector's edges as angles measured
    // from the apex, counterclockwise from the +x axis with y upwards.
    PatternPoint apex;
    double startAngle = 0;  // degrees
    double endAngle = 0;
    PatternPoint lapCorners[4];  // inner edge, inner offset, outer offset, outer edge
};

// Piece `index` of a drawable development.
Piece PieceOf(const Development& development, const TemplateOptions& options, int index);

// Points on the inner and outer arcs (or the tube's two ends) every 50 mm of arc, and at the
// far end, from the pattern's origin.
struct TablePoint {
    double arc = 0;  // mm along the arc from its first end
    PatternPoint inner;
    PatternPoint outer;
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

// The pages a section takes: its figures and point table (on as many pages as the table needs),
// then every piece's tiles.
inline constexpr int kTableRowsPerPage = 80;
int InfoPages(const Development& development, const TemplateOptions& options);
int PagesFor(const Development& development, const TemplateOptions& options, double paperWidth,
             double paperHeight);

}  // namespace ostivo
