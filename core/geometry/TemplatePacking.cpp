/*
 * Measures and turns pieces, picks the turn that suits the paper, and packs boxes onto sheets.
 * Both searches try the same fixed turns from 0 upwards and measure each with Turned and ExtentOf:
 * FewestTiles counts the tiles a cut touches, CompactTurn compares box areas within a limit.
 * ShelfPack knows nothing of pieces: it takes bare sizes and answers in their order, so a caller
 * can match slots to pieces by index. Nothing is kept between calls.
 */
#include "TemplatePacking.h"
#include "Pi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace ostivo {

namespace {

// The cosine and sine of a turn, exact at the quarter turns so that a tube stays a rectangle
// with its corners where they were.
void CosSin(double degrees, double& c, double& s) {
    const double quarters = degrees / 90;
    // The bound keeps the cast to long long within its range; larger values and NaN go to the
    // ordinary cosine and sine.
    if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e9) {
        const long long q = static_cast<long long>(quarters) % 4;
        // The remainder keeps the sign of a negative turn: -90 gives q = -1, so k = 3, cosine 0
        // and sine -1.
        const int k = static_cast<int>(q < 0 ? q + 4 : q);
        const double cosines[] = {1, 0, -1, 0};
        const double sines[] = {0, 1, 0, -1};
        c = cosines[k];
        s = sines[k];
        return;
    }
    const double a = degrees * kPi / 180;
    c = std::cos(a);
    s = std::sin(a);
}

double Normalised(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0) {
        a += 360;
    }
    // A tiny negative angle plus 360 can round to 360 itself, which has to read as 0 to stay below
    // 360.
    return a == 360 ? 0 : a;
}

}  // namespace

Extent ExtentOf(const Piece& piece) {
    if (piece.cut.empty()) {
        return {};
    }
    const PatternBounds b = BoundsOf(piece.cut);
    return {b.right - b.left, b.bottom - b.top};
}

Piece Turned(const Piece& piece, double degrees) {
    double c = 1;
    double s = 0;
    CosSin(degrees, c, s);
    Piece turned = piece;
    // Clockwise on a page whose y runs down.
    auto turn = [&](PatternPoint& p) { p = {p.x * c - p.y * s, p.x * s + p.y * c}; };
    ForEachPoint(turned, turn);
    const PatternBounds b = BoundsOf(turned.cut);
    if (!turned.cut.empty()) {
        // The shift comes from the cut's bounds, taken before any point moves, and carries the
        // other points along. A 100 x 40 rectangle turned by 90 degrees spans x from -40 to 0, so
        // everything moves right by 40.
        ForEachPoint(turned, [&](PatternPoint& p) { p = {p.x - b.left, p.y - b.top}; });
    }
    // With y upwards a clockwise turn takes from the angles.
    turned.startAngle = Normalised(piece.startAngle - degrees);
    // Each angle wraps by itself, so the end can come out below the start: 30 and 120 turned by 90
    // become 300 and 30.
    turned.endAngle = Normalised(piece.endAngle - degrees);
    return turned;
}

Orientation FewestTiles(const Piece& piece, double paperWidth, double paperHeight) {
    Orientation best;
    bool found = false;
    for (int k = 0; k < kTurns; ++k) {
        const double degrees = k * kTurnStep;
        const Piece turned = k == 0 ? piece : Turned(piece, degrees);
        const Extent e = ExtentOf(turned);
        const Tiling tiling = TileFor(e.width, e.height, paperWidth, paperHeight);
        const auto touched = TilesTouched(turned.cut, tiling);
        const int tiles = static_cast<int>(std::count(touched.begin(), touched.end(), true));
        // The flag is needed because best starts at one tile, which no count of one or more could
        // beat. The strict comparison leaves ties with the earlier, smaller turn.
        if (!found || tiles < best.tiles) {
            best = {degrees, tiling, tiles};
            found = true;
        }
        if (best.tiles <= 1) {
            break;  // nothing prints on fewer
        }
    }
    return best;
}

std::optional<double> CompactTurn(const Piece& piece, double width, double height) {
    std::optional<double> best;
    double bestArea = 0;
    double bestHeight = 0;
    for (int k = 0; k < kTurns; ++k) {
        const double degrees = k * kTurnStep;
        const Extent e = ExtentOf(k == 0 ? piece : Turned(piece, degrees));
        // Written as a negated "fits" so that a NaN size is refused too.
        if (!(e.width <= width) || !(e.height <= height)) {
            continue;
        }
        const double area = e.width * e.height;
        // Areas alike to a millionth are one: the lower box packs a shelf better.
        const bool smaller = area < bestArea * (1 - 1e-6);
        const bool alike = !smaller && area <= bestArea * (1 + 1e-6);
        // A 50 x 200 box and its quarter turn 200 x 50 have the same area, so the lower one
        // replaces it. The 1e-9 stops rounding from swapping turns of equal height.
        if (!best || smaller || (alike && e.height < bestHeight - 1e-9)) {
            best = degrees;
            bestArea = area;
            bestHeight = e.height;
        }
    }
    return best;
}

std::vector<Slot> ShelfPack(const std::vector<Extent>& boxes, double sheetWidth, double sheetHeight,
                            double gap) {
    struct Shelf {
        int sheet;
        double y;
        double height;
        double used;  // how far across the shelf is taken, 0 when empty
    };
    std::vector<Slot> slots(boxes.size());
    std::vector<std::size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto fits = [&](const Extent& e) {
        // The finite test matters when the sheet's height is infinite, since an infinite box would
        // otherwise pass.
        return std::isfinite(e.width) && std::isfinite(e.height) && e.width >= 0 && e.height >= 0 &&
               e.width <= sheetWidth && e.height <= sheetHeight;
    };
    // Tallest first; alike in height, in the order given, so the packing is the same every run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool fa = fits(boxes[a]);
        const bool fb = fits(boxes[b]);
        // Boxes that don't fit go last and count as equal among themselves. Their heights are not
        // compared, as a NaN there would break the strict ordering the sort relies on.
        if (fa != fb) {
            return fa;
        }
        return fa && boxes[a].height > boxes[b].height;
    });
    std::vector<Shelf> shelves;
    std::vector<double> bottoms;  // how far down each sheet is taken, 0 when empty
    for (const std::size_t i : order) {
        const Extent& e = boxes[i];
        if (!fits(e)) {
            // An infinite bottom marks the sheet as full, and no shelf is made on it.
            bottoms.push_back(std::numeric_limits<double>::infinity());
            slots[i] = {static_cast<int>(bottoms.size()) - 1, 0, 0};
            continue;
        }
        bool placed = false;
        for (Shelf& shelf : shelves) {
            // On a sheet 190 wide with a gap of 6, boxes 100 x 50, 80 x 40 and 60 x 30 go to x =
            // 0, x = 106 and, as 192 is past the edge, a new shelf at y = 56.
            const double x = shelf.used > 0 ? shelf.used + gap : 0;
            if (e.height <= shelf.height && x + e.width <= sheetWidth) {
                slots[i] = {shelf.sheet, x, shelf.y};
                shelf.used = x + e.width;
                placed = true;
                break;
            }
        }
        for (std::size_t sheet = 0; !placed && sheet < bottoms.size(); ++sheet) {
            if (!std::isfinite(bottoms[sheet])) {
                continue;
            }
            const double y = bottoms[sheet] > 0 ? bottoms[sheet] + gap : 0;
            if (y + e.height <= sheetHeight) {
                // The first box sets the shelf's height for good; the sort order means later boxes
                // are no taller.
                shelves.push_back({static_cast<int>(sheet), y, e.height, e.width});
                bottoms[sheet] = y + e.height;
                slots[i] = {static_cast<int>(sheet), 0, y};
                placed = true;
            }
        }
        if (!placed) {
            // No size test is needed here, as fits has already held the box against an empty
            // sheet.
            bottoms.push_back(e.height);
            const int sheet = static_cast<int>(bottoms.size()) - 1;
            shelves.push_back({sheet, 0, e.height, e.width});
            slots[i] = {sheet, 0, 0};
        }
    }
    return slots;
}

}  // namespace ostivo
