#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConeTemplate.h"
#include "DesignState.h"
#include "Drawing.h"

namespace ostivo {

// What every sheet and file of the templates says it belongs to.
struct SheetHeading {
    std::string design = "Untitled";  // the design's file name
    std::string engine;               // EngineLine's text; empty when unknown
    std::string date;                 // printed and PDF pages only: files carry no clock time
};

// "24 hp, 167 cm³, 7500 rpm, exhaust open 185°": the engine the chamber is tuned for.
std::string EngineLine(const DesignState& state, std::string_view decimalSeparator);

// How the printed templates take their sheets of `paperWidth` x `paperHeight` mm (portrait): a
// piece larger than a page is tiled, turned as FewestTiles says; the pieces that fit a page whole
// share pages, packed on shelves, each with its label above it.
struct TiledSection {
    const Development* section = nullptr;
    double degrees = 0;  // how far every piece of the section is turned
    Tiling tiling;
    std::vector<bool> touched;  // the tiles printed, row by row
    int tiles = 0;              // of each piece
};
struct SharedPiece {
    const Development* section = nullptr;
    Piece piece;   // turned and moved to its bounding box
    Point origin;  // where the piece's origin stands on the page
};
struct PrintPlan {
    std::vector<TiledSection> tiled;               // in the sections' order
    std::vector<std::vector<SharedPiece>> shared;  // the pages of whole pieces
};
// The room on a page that the pieces take: below the margin, above the footer.
Window PieceRoom(double paperWidth, double paperHeight);
PrintPlan PlanPrint(const std::vector<Development>& sections, const TemplateOptions& options,
                    double paperWidth, double paperHeight);

// The pages TemplatePages gives for these sections, without drawing them.
int TemplatePageCount(const std::vector<Development>& sections, const TemplateOptions& options,
                      double paperWidth, double paperHeight);

// The printed templates: for every chosen section a page of its figures and point table, then
// each piece larger than a page at full size across as many pages of `paperWidth` x
// `paperHeight` mm (portrait) as it needs, turned to need the fewest, leaving out the tiles the
// piece does not touch, each page with its label, a map of the piece's pages, registration
// crosses at the tiles' shared corners, a 100 mm and a 4 in bar to check the printer's scale,
// and "Print at 100 % (actual size)"; last the pages of the pieces that fit a page whole, as
// many to a page as fit. Sections that cannot be developed are left out; one too large to draw
// gets its point table only.
std::vector<Drawing> TemplatePages(const std::vector<Development>& sections,
                                   const TemplateOptions& options, double paperWidth,
                                   double paperHeight, std::string_view decimalSeparator,
                                   const SheetHeading& heading = {},
                                   const StockSheet& stock = {});

// All the chosen sections' drawable pieces at full size, for a cutter, packed on shelves across
// a strip kLayoutWidth wide (or as wide as the widest piece), each turned to its smallest box,
// under a title block: the cut lines in one colour, the guides, match marks and lap fold lines in
// another, each of its own kind, the labels in black.
Drawing TemplateLayout(const std::vector<Development>& sections, const TemplateOptions& options,
                       Pen cutPen, const SheetHeading& heading = {},
                       std::string_view decimalSeparator = ".", const StockSheet& stock = {});

// For the segments of a bent pipe, the material their pieces take (MaterialText), a line the
// pages and the files' title blocks add; nothing for whole sections.
std::optional<std::string> MaterialLine(const std::vector<Development>& developments,
                                        const TemplateOptions& options, const StockSheet& stock,
                                        std::string_view decimalSeparator);

// The title block's lines: the design, the engine, the sheet and the scale, in the drawing's
// units (a DXF may be in inches).
std::vector<std::string> TitleLines(const SheetHeading& heading, const TemplateOptions& options,
                                    std::string_view decimalSeparator, bool inches = false);

// Where TemplateLayout puts each piece, turned: its origin's place on the layout, in the
// sections' and pieces' order.
inline constexpr double kLayoutWidth = 1000;  // mm: a metre, as a 2 x 1 m sheet is wide
struct PlacedPiece {
    const Development* section = nullptr;
    Piece piece;
    Point origin;
};
std::vector<PlacedPiece> PlacePieces(const std::vector<Development>& sections,
                                     const TemplateOptions& options);

// The names of the chosen sections that are developed but too large to draw, "L23, L34".
std::string TooLargeToDraw(const std::vector<Development>& sections);

}  // namespace ostivo
