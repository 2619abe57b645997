#pragma once

#include <optional>
#include <vector>

#include "ConeTemplate.h"

namespace ostivo {

// How far a piece's cut reaches from its origin: the width and height of its bounding box.
struct Extent {
    double width = 0;
    double height = 0;
};
Extent ExtentOf(const Piece& piece);

// The piece turned `degrees` clockwise as a page shows it (y down), then moved so that its
// bounding box starts at the origin again. Every point of it turns alike (cut, guides, lap line,
// marks, ticks, the labels' places, the apex and the lap's corners); the texts stay upright; the
// arcs' angles for a writer of true arcs (y up, counterclockwise) turn with it, kept in [0, 360).
Piece Turned(const Piece& piece, double degrees);

// The turns tried: every 15 degrees, as a builder can still read a piece on the page.
inline constexpr int kTurns = 24;
inline constexpr double kTurnStep = 15;  // degrees

// The turn that prints a piece on the fewest tiles of paper `paperWidth` x `paperHeight` mm
// (portrait), counting only the tiles its cut touches. A turn of 90 degrees is the same piece
// tiled the other way of the paper. Ties go to the smaller turn: a piece stays as it is unless
// turning it saves a sheet.
struct Orientation {
    double degrees = 0;
    Tiling tiling;
    int tiles = 1;
};
Orientation FewestTiles(const Piece& piece, double paperWidth, double paperHeight);

// The turn that gives a piece the smallest bounding box within `width` x `height` mm, the lower
// of two alike, then the smaller turn; none when no turn fits.
std::optional<double> CompactTurn(const Piece& piece, double width, double height);

// Where a box goes: on which sheet (from 0) and its top-left corner from the sheet's.
struct Slot {
    int sheet = 0;
    double x = 0;
    double y = 0;
};

// Boxes packed on shelves across sheets of `sheetWidth` x `sheetHeight` (first fit, tallest
// first, with `gap` between neighbours and none at the sheets' edges); an infinite height packs
// one strip. The slots are in the boxes' order, each box placed once. A box larger than a sheet,
// or of a size that is not finite, gets a sheet of its own at its corner.
std::vector<Slot> ShelfPack(const std::vector<Extent>& boxes, double sheetWidth, double sheetHeight,
                            double gap);

}  // namespace ostivo
