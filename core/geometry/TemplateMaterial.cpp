// The sheet the templates' pieces take, and its weight in steel.
#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"
#include "ConeTemplate.h"
#include "TemplatePacking.h"

namespace ostivo {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The area of a development's pieces without their lap strips: the surface they roll to, on
// the sheet's mean diameters.
double SurfaceOf(const Development& d) {
    if (d.segment) {
        return d.segment->pattern.area;
    }
    // A cone's side is its mean circumference times its slant: mean diameters of 40 and 60 with a
    // slant of 100 give pi * 50 * 100, about 15708 mm².
    return kPi * (d.mean1 + d.mean2) / 2 * d.slant;
}

// The lap strip of a piece: a rectangle of the lap's width along its closing seam.
double LapOf(const Piece& piece, double lap) {
    const PatternPoint& a = piece.lapCorners[0];
    const PatternPoint& b = piece.lapCorners[3];
    return lap * std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

Material MaterialOf(const std::vector<Development>& developments, const TemplateOptions& options,
                    const StockSheet& stock) {
    Material material;
    std::vector<Extent> boxes;
    int oversize = 0;
    for (const Development& d : developments) {
        if (!d.Usable()) {
            continue;
        }
        // The surface counts once per development, since it covers all the pieces; the lap is
        // added piece by piece, as each has its own closing seam.
        material.area += SurfaceOf(d);
        for (int k = 1; k <= d.segments; ++k) {
            const Piece piece = PieceOf(d, options, k);
            material.area += LapOf(piece, options.lap);
            if (!stock.Given()) {
                continue;
            }
            // A segment is measured unturned, as PlacePieces lays it out. Where CompactTurn finds
            // no turn, the piece is measured as drawn too, and the size test below decides.
            const auto turn =
                d.segment ? std::optional<double>(0) : CompactTurn(piece, stock.width, stock.height);
            const Extent e = ExtentOf(turn && *turn != 0 ? Turned(piece, *turn) : piece);
            if (e.width <= stock.width && e.height <= stock.height) {
                boxes.push_back(e);
            } else {
                // Counted in whole sheets each way: a piece of 2500 by 900 mm on stock of 2000 by
                // 1000 takes 2 * 1 = 2. No other piece is packed onto these sheets.
                oversize += static_cast<int>(std::ceil(e.width / stock.width) *
                                             std::ceil(e.height / stock.height));
            }
        }
    }
    material.weight = material.area * options.thickness * kSteelDensity;
    if (stock.Given()) {
        int used = 0;
        // Sheets are numbered from 0, so slots on sheets 0, 0 and 1 make 2; without slots the
        // count stays 0.
        for (const Slot& slot : ShelfPack(boxes, stock.width, stock.height, kStockGap)) {
            used = std::max(used, slot.sheet + 1);
        }
        material.sheets = used + oversize;
        // The weight of whole sheets, offcuts included, where the weight above covers only the
        // pieces and their laps.
        material.sheetsWeight =
            material.sheets * stock.width * stock.height * options.thickness * kSteelDensity;
    }
    return material;
}

std::string MaterialText(const Material& material, const StockSheet& stock,
                         std::string_view sep) {
    std::string text = "Material: " + Fixed(material.area / 1e6, 3, sep) + " m\u00b2 of sheet, " +
                       Fixed(material.weight, 2, sep) + " kg";
    if (stock.Given()) {
        text += "; " + std::to_string(material.sheets) +
                (material.sheets == 1 ? " sheet of " : " sheets of ") +
                Fixed(stock.width, 0, sep) + " \u00d7 " +
                Fixed(stock.height, 0, sep) + " mm, " +
                Fixed(material.sheetsWeight, 2, sep) + " kg";
    }
    return text + " of steel";
}

}  // namespace ostivo
