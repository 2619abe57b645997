// How the chosen sections take their pages: the pieces tiled over pages of their own, and the
// small ones packed whole onto shared sheets.
#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"
#include "Pi.h"
#include "TemplateDrawing.h"
#include "TemplatePacking.h"
#include "TemplateSheets.h"

namespace ostivo {

using template_drawing::kBand;
using template_drawing::kFooter;
using template_drawing::kMargin;
using template_drawing::kSharedGap;

// TileFor works out a tile's size in the same way but from constants of its own, so a change to
// the margin or the footer has to be made in both places.
Window PieceRoom(double width, double height) {
    return Window{.topLeft = {kMargin, kMargin},
                  .width = width - 2 * kMargin,
                  .height = height - 2 * kMargin - kFooter};
}

namespace {

// A segment's pieces stay as drawn, end towards the outlet up, so that the texts inside them
// read in their lines; they differ from each other, and are tiled alike on the tiles that
// cover the largest and that any of them touches.
void PlanSegment(PrintPlan& plan, std::vector<SharedPiece>& whole, std::vector<Extent>& boxes,
                 const Development& s, const TemplateOptions& options, double width,
                 double height, const Window& room) {
    std::vector<Piece> pieces;
    Extent largest;
    for (int k = 1; k <= s.segments; ++k) {
        pieces.push_back(PieceOf(s, options, k));
        const Extent e = ExtentOf(pieces.back());
        // Width and height are taken separately, so the box may match no single piece: 80 x 200
        // and 120 x 150 give 120 x 200. A tiling for it covers them all.
        largest = {std::max(largest.width, e.width), std::max(largest.height, e.height)};
    }
    // The pieces are shared or tiled together: one that does not fit with its label sends the
    // whole segment to pages of its own.
    if (largest.width <= room.width && largest.height <= room.height - kBand) {
        for (Piece& piece : pieces) {
            const Extent e = ExtentOf(piece);
            // The label's band is part of the box, so the packing keeps it clear. The extent has
            // to be taken before the piece is moved away on the next line.
            boxes.push_back({e.width, e.height + kBand});
            whole.push_back({&s, std::move(piece), {}});
        }
        return;
    }
    const Tiling tiling = TileFor(largest.width, largest.height, width, height);
    std::vector<bool> touched(static_cast<std::size_t>(tiling.Tiles()), false);
    for (const Piece& piece : pieces) {
        const auto mine = TilesTouched(piece.cut, tiling);
        for (std::size_t t = 0; t < touched.size(); ++t) {
            // A tile counts as soon as one piece touches it: tiles 1 and 2 for one piece and 1 and
            // 3 for another make three sheets for each of them.
            touched[t] = touched[t] || mine[t];
        }
    }
    const int tiles = static_cast<int>(std::count(touched.begin(), touched.end(), true));
    // The tiles are counted before this line because `touched` is moved into the plan here. The
    // turn is 0, as the pieces were tiled unturned.
    plan.tiled.push_back({&s, 0, tiling, std::move(touched), tiles});
}

}  // namespace

// Each drawable section goes one of two ways: straight into `tiled`, or into `whole` and `boxes`,
// which are packed together once all sections are seen, so that pieces of different sections can
// share a sheet. The plan keeps pointers into `sections`, which must outlive it and must not be
// reallocated.
PrintPlan PlanPrint(const std::vector<Development>& sections, const TemplateOptions& options,
                    double width, double height) {
    PrintPlan plan;
    const Window room = PieceRoom(width, height);
    std::vector<SharedPiece> whole;
    std::vector<Extent> boxes;
    for (const Development& s : sections) {
        if (!s.Drawable()) {
            continue;
        }
        if (s.segment) {
            PlanSegment(plan, whole, boxes, s, options, width, height, room);
            continue;
        }
        // Every piece of a section has the same outline: one turn serves them all.
        const Piece first = PieceOf(s, options, 1);
        // The test is whether a turn was found, not its value, so a turn of 0 degrees counts as a
        // fit.
        if (const auto turn = CompactTurn(first, room.width, room.height - kBand)) {
            for (int k = 1; k <= s.segments; ++k) {
                Piece piece = Turned(k == 1 ? first : PieceOf(s, options, k), *turn);
                const Extent e = ExtentOf(piece);
                boxes.push_back({e.width, e.height + kBand});
                whole.push_back({&s, std::move(piece), {}});
            }
            continue;
        }
        const Orientation best = FewestTiles(first, width, height);
        plan.tiled.push_back({&s, best.degrees, best.tiling,
                              TilesTouched(Turned(first, best.degrees).cut, best.tiling),
                              best.tiles});
    }
    // Slots come back in the order of `boxes`, and `boxes` and `whole` were filled in pairs, so
    // index i means the same piece in all three.
    const auto slots = ShelfPack(boxes, room.width, room.height, kSharedGap);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto sheet = static_cast<std::size_t>(slots[i].sheet);
        // Packing goes by height, not by this order, so the first piece here may belong on sheet
        // 3. Growing to its index opens the earlier sheets empty for pieces still to come.
        if (plan.shared.size() <= sheet) {
            plan.shared.resize(sheet + 1);
        }
        // The slot is the corner of the box with its label; the piece itself starts kBand lower.
        whole[i].origin = {room.topLeft.x + slots[i].x, room.topLeft.y + slots[i].y + kBand};
        plan.shared[sheet].push_back(std::move(whole[i]));
    }
    return plan;
}

int TemplatePageCount(const std::vector<Development>& sections, const TemplateOptions& options,
                      double width, double height) {
    int pages = 0;
    for (const Development& s : sections) {
        if (s.Usable()) {
            pages += InfoPages(s, options);
        }
    }
    const PrintPlan plan = PlanPrint(sections, options, width, height);
    for (const TiledSection& t : plan.tiled) {
        // Every piece of a section prints the same tiles: 2 pieces on 3 tiles each add 6 pages.
        pages += t.section->segments * t.tiles;
    }
    return pages + static_cast<int>(plan.shared.size());
}

int PagesFor(const Development& d, const TemplateOptions& options, double width, double height) {
    // The section is copied into a temporary vector that lives until the call returns. The plan's
    // pointers into it stay inside the call, and only the number comes out.
    return TemplatePageCount({d}, options, width, height);
}

}  // namespace ostivo
