#include "ChamberPlan.h"

#include <cmath>
#include <limits>

#include "NumberConventions.h"

namespace ostivo {

namespace {

// Narrowing to single precision, refused for a value that single precision cannot hold: that
// cast would be undefined behaviour.
class Narrowing {
  public:
    float operator()(double value) {
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            failed_ = true;
            return 0;
        }
        return static_cast<float>(value);
    }
    PlanPoint operator()(double x, double y) { return {(*this)(x), (*this)(y)}; }
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

}  // namespace

std::variant<ChamberPlan, PlanProblem> PlanChamber(const DesignState& s, double screenWidth,
                                                   double boxHeight, std::string_view separator) {
    if (!(s.Lt > 0)) {
        return PlanProblem::NoUsableScale;
    }
    ChamberPlan plan;
    Narrowing single;
    plan.windowWidth = RoundTo(screenWidth * 0.8, 0);
    plan.boxWidth = RoundTo(plan.windowWidth - 300, 0);
    if (!(plan.boxWidth > 0) || !(boxHeight > 0)) {
        return PlanProblem::NoUsableScale;
    }
    plan.scaleWidth = single(1.3 * s.Lt);
    plan.scaleHeight = single(static_cast<double>(plan.scaleWidth) * (boxHeight / plan.boxWidth));
    plan.yc = plan.scaleHeight / 2;
    if (single.failed()) {
        return PlanProblem::OutOfRange;
    }

    const double yc = plan.yc;
    const double d5 = s.D5;
    auto& st = plan.stations;
    st[0] = {0, yc - s.D1, s.D1};
    st[1] = {s.L01, st[0].top, s.D1};
    st[2] = {st[1].x + s.L12, st[1].top - (s.D2 - s.D1) / 2, s.D2};
    st[3] = {st[2].x + s.L23, st[2].top - (s.D3 - s.D2) / 2, s.D3};
    st[4] = {st[3].x + s.L34, st[3].top - (s.D4 - s.D3) / 2, s.D4};
    st[5] = {st[4].x + s.L45, st[4].top, s.D4};
    st[6] = {st[5].x + s.L56, st[5].top + (s.D4 - d5) / 2, d5};
    st[7] = {st[6].x + s.L67, st[6].top, d5};
    auto top = [&](int k) { return single(st[k].x, st[k].top); };
    auto bottom = [&](int k) { return single(st[k].x, st[k].top + st[k].diameter); };

    // Up the left end, along the top edge with a cross line at every joint, down the right end
    // and back along the bottom edge.
    plan.start = single(0, yc);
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
        const double endBottom = k == 0 ? yc : st[k + 1].top + st[k + 1].diameter;
        plan.texts[n++] = {NumberToText(lengths[k], separator),
                           single(st[k].x + lengths[k] / 2, 1.1 * endBottom)};
    }
    for (const int k : {1, 2, 3, 4}) {
        const double topEdge = k == 1 ? st[0].top : st[k].top;
        plan.texts[n++] = {NumberToText(st[k].diameter, separator), single(st[k].x, topEdge - 25)};
    }
    plan.texts[n++] = {SingleToText(s.D5, separator), single(st[6].x, st[6].top - 25)};
    plan.texts[n++] = {"Total length " + NumberToText(RoundTo(s.Lt + s.L67, 1), separator) + " mm",
                       single(0, yc / 4)};
    if (single.failed()) {
        return PlanProblem::OutOfRange;
    }
    return plan;
}

}  // namespace ostivo
