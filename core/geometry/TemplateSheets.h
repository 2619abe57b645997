#pragma once

#include <string_view>
#include <vector>

#include "ConeTemplate.h"
#include "Drawing.h"

namespace ostivo {

// The printed templates: for every chosen section a page of its figures and point table, then
// each piece at full size across as many pages of `paperWidth` x `paperHeight` mm (portrait)
// as it needs, each page with its label, a map of the piece's pages, registration crosses at
// the tiles' corners, a 100 mm and a 4 in bar to check the printer's scale, and "Print at 100 %
// (actual size)". Sections that cannot be developed are left out; one too large to draw gets
// its point table only.
std::vector<Drawing> TemplatePages(const std::vector<Development>& sections,
                                   const TemplateOptions& options, double paperWidth,
                                   double paperHeight, std::string_view decimalSeparator);

// All the chosen sections' pieces side by side at full size, for a cutter: the cut lines in
// one colour, the marks (lap fold lines, guide lines, match marks) in another, the labels in
// black.
Drawing TemplateLayout(const std::vector<Development>& sections, const TemplateOptions& options,
                       Pen cutPen);

// Where TemplateLayout puts each piece: its origin's place on the layout, in the same order.
struct PlacedPiece {
    const Development* section = nullptr;
    Piece piece;
    Point origin;
};
std::vector<PlacedPiece> PlacePieces(const std::vector<Development>& sections,
                                     const TemplateOptions& options);

}  // namespace ostivo
