// The sheet the templates' pieces take, and its weight in steel.
#include <algorithm>
#include <cmath>

#include "ChamberSheet.h"
#include "ConeTemplate.h"
#include "TemplatePacking.h"

namespace ostivo {

namespace {

// The area a closed outline holds (the shoelace formula).
double AreaOf(const std::vector<PatternPoint>& outline) {
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PatternPoint& a = outline[i];
        const PatternPoint& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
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
        for (int k = 1; k <= d.segments; ++k) {
            const Piece piece = PieceOf(d, options, k);
            material.area += AreaOf(piece.cut);
            if (!stock.Given()) {
                continue;
            }
            const auto turn =
                d.segment ? std::optional<double>(0) : CompactTurn(piece, stock.width, stock.height);
            const Extent e = ExtentOf(turn && *turn != 0 ? Turned(piece, *turn) : piece);
            if (e.width <= stock.width && e.height <= stock.height) {
                boxes.push_back(e);
            } else {
                oversize += static_cast<int>(std::ceil(e.width / stock.width) *
                                             std::ceil(e.height / stock.height));
            }
        }
    }
    material.weight = material.area * options.thickness * kSteelDensity;
    if (stock.Given()) {
        int used = 0;
        for (const Slot& slot : ShelfPack(boxes, stock.width, stock.height, kStockGap)) {
            used = std::max(used, slot.sheet + 1);
        }
        material.sheets = used + oversize;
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
