#include "ChamberGeometry.h"

#include "CheckedMath.h"
#include "NumberConventions.h"

namespace ostivo {

std::array<Station, 8> ChamberStations(const DesignState& s, double yc) {
    const double d5 = s.D5;
    std::array<Station, 8> st{};
    st[0] = {0, yc - s.D1, s.D1};
    st[1] = {s.L01, st[0].top, s.D1};
    st[2] = {st[1].x + s.L12, st[1].top - (s.D2 - s.D1) / 2, s.D2};
    st[3] = {st[2].x + s.L23, st[2].top - (s.D3 - s.D2) / 2, s.D3};
    st[4] = {st[3].x + s.L34, st[3].top - (s.D4 - s.D3) / 2, s.D4};
    st[5] = {st[4].x + s.L45, st[4].top, s.D4};
    st[6] = {st[5].x + s.L56, st[5].top + (s.D4 - d5) / 2, d5};
    st[7] = {st[6].x + s.L67, st[6].top, d5};
    return st;
}

std::optional<ChamberGeometry> PlanGeometry(const DesignState& s, float yc,
                                            std::string_view separator) {
    ChamberGeometry plan;
    plan.yc = yc;
    const double middle = yc;
    const auto& st = plan.stations = ChamberStations(s, middle);
    CheckedMath single;
    auto at = [&](double x, double y) { return PlanPoint{single.ToSingle(x), single.ToSingle(y)}; };
    auto top = [&](int k) { return at(st[k].x, st[k].top); };
    auto bottom = [&](int k) { return at(st[k].x, st[k].bottom()); };

    // Up the left end, along the top edge with a cross line at every joint, down the right end
    // and back along the bottom edge.
    plan.start = at(0, middle);
    std::size_t n = 0;
    plan.lines[n++] = top(0);
    for (int k = 1; k <= 6; ++k) {
        plan.lines[n++] = top(k);
        plan.lines[n++] = bottom(k);
        plan.lines[n++] = top(k);
    }
    plan.lines[n++] = top(7);
    for (int k = 7; k >= 0; --k) {
        plan.lines[n++] = bottom(k);
    }

    // Each length under its section, at 1.1 times the y of the bottom edge at its end; each
    // diameter 25 units over the top edge; the caption a quarter of the way down to the middle.
    const double lengths[] = {s.L01, s.L12, s.L23, s.L34, s.L45, s.L56, s.L67};
    n = 0;
    for (int k = 0; k < 7; ++k) {
        const double endBottom = k == 0 ? middle : st[k + 1].bottom();
        plan.texts[n++] = {NumberToText(lengths[k], separator),
                           at(st[k].x + lengths[k] / 2, 1.1 * endBottom)};
    }
    for (const int k : {1, 2, 3, 4}) {
        const double topEdge = k == 1 ? st[0].top : st[k].top;
        plan.texts[n++] = {NumberToText(st[k].diameter, separator), at(st[k].x, topEdge - 25)};
    }
    plan.texts[n++] = {SingleToText(s.D5, separator), at(st[6].x, st[6].top - 25)};
    plan.texts[n++] = {"Total length " + NumberToText(RoundTo(s.Lt + s.L67, 1), separator) + " mm",
                       at(0, middle / 4)};
    if (single.fault()) {
        return std::nullopt;
    }
    return plan;
}

Drawing PictureDrawing(const ChamberGeometry& geometry) {
    auto widen = [](PlanPoint p) {
        return Point{static_cast<double>(p.x), static_cast<double>(p.y)};
    };
    Drawing drawing;
    Path outline{.pen = Pen::Hairline};
    outline.points.reserve(geometry.lines.size() + 1);
    outline.points.push_back(widen(geometry.start));
    for (const PlanPoint& to : geometry.lines) {
        outline.points.push_back(widen(to));
    }
    drawing.paths.push_back(std::move(outline));
    for (const PlanText& text : geometry.texts) {
        drawing.texts.push_back(Text{.text = text.text, .at = widen(text.at)});
    }
    return drawing;
}

}  // namespace ostivo
