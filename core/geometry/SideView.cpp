#include "SideView.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "ChamberGeometry.h"
#include "NumberConventions.h"

namespace ostivo::side_view {

namespace {

constexpr double kLineBox = 1.15;  // a text's box height, in ems
constexpr double kGap = 1.5;       // mm between a text and what is near it
constexpr double kTick = 1.2;      // half the length of a dimension tick

// A vertical leader or extension line, which a text must not cross.
struct Upright {
    double x = 0;
    double top = 0;
    double bottom = 0;

    bool Crosses(const Box& box) const {
        return x > box.left && x < box.right && top < box.bottom && box.top < bottom;
    }
};

// Texts placed so far, and the lines they keep clear of.
class Placement {
  public:
    bool Free(const Box& box, const std::optional<Upright>& leader) const {
        for (const Box& placed : boxes_) {
            if (placed.Overlaps(box) || (leader && leader->Crosses(placed))) {
                return false;
            }
        }
        for (const Upright& line : uprights_) {
            if (line.Crosses(box)) {
                return false;
            }
        }
        return true;
    }
    void Take(const Box& box) { boxes_.push_back(box); }
    void Keep(const Upright& line) { uprights_.push_back(line); }

  private:
    std::vector<Box> boxes_;
    std::vector<Upright> uprights_;
};

std::string DiameterText(const DesignState& s, int k, std::string_view separator) {
    // k counts the five diameters D1 to D5.
    const double diameters[] = {s.D1, s.D2, s.D3, s.D4};
    return k < 4 ? NumberToText(diameters[k], separator) : SingleToText(s.D5, separator);
}

}  // namespace

SideView LaySideView(const SheetDesign& design, double scale, double em, Pen outlinePen,
                     const TextWidth& textWidth) {
    const DesignState& s = design.state;
    const std::string_view separator = design.decimalSeparator;
    const auto st = ChamberStations(s, s.D1 / 2);  // the axis at y = 0
    auto at = [&](double x, double y) { return Point{x * scale, y * scale}; };
    const double h = em * kLineBox;

    SideView view;
    Drawing& d = view.drawing;
    Path outline{.closed = true, .pen = outlinePen};
    for (int k = 0; k <= 7; ++k) {
        outline.points.push_back(at(st[k].x, st[k].top));
    }
    for (int k = 7; k >= 0; --k) {
        outline.points.push_back(at(st[k].x, st[k].bottom()));
    }
    Box shape{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
              std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Point& p : outline.points) {
        shape.Include({p.x, p.y, p.x, p.y});
    }
    view.outlineTopLeft = outline.points.front();
    d.paths.push_back(std::move(outline));
    for (int k = 1; k <= 6; ++k) {  // the joints
        d.paths.push_back(
            Line(at(st[k].x, st[k].top), at(st[k].x, st[k].bottom()), outlinePen, Ink::Black));
    }
    view.bounds = shape;
    Placement placed;
    // Puts a text centred on x on the first free row of `tops`, the last one if none is; a
    // leader, where `leaderTo` gives one for the row, joins it to what it measures.
    auto place =
        [&](std::string text, double x, const std::vector<double>& tops,
            const std::function<std::optional<Upright>(std::size_t, const Box&)>& leaderTo) {
            const double width = textWidth(text, em, false);
            std::size_t tier = 0;
            auto boxAt = [&](std::size_t t) {
                return Box{x - width / 2, tops[t], x + width / 2, tops[t] + h};
            };
            while (tier + 1 < tops.size() &&
                   !placed.Free(boxAt(tier), leaderTo(tier, boxAt(tier)))) {
                ++tier;
            }
            const Box box = boxAt(tier);
            placed.Take(box);
            if (const auto leader = leaderTo(tier, box)) {
                placed.Keep(*leader);
                d.paths.push_back(Line({x, leader->top}, {x, leader->bottom}));
            }
            d.texts.push_back(Text{.text = std::move(text),
                                   .at = {x, box.top},
                                   .across = Across::Centre,
                                   .down = Down::Top,
                                   .size = em,
                                   .ink = Ink::Dimension});
            view.bounds.Include(box);
        };

    // The seven lengths on a chain of dimensions below the chamber: each text over the line in
    // its span where it fits, else on the first free row under the line, with a leader.
    const double line = shape.bottom + h + 2 * kGap;
    double left = shape.left;
    double right = shape.right;
    for (int k = 0; k <= 7; ++k) {
        const double x = st[k].x * scale;
        const double from = std::max(st[k].top, st[k].bottom()) * scale + kGap;
        d.paths.push_back(Line({x, from}, {x, line + kGap}));
        d.paths.push_back(Line({x - kTick, line + kTick}, {x + kTick, line - kTick}));
        placed.Keep(Upright{x, from, line + kGap});
        left = std::min(left, x);
        right = std::max(right, x);
    }
    d.paths.push_back(Line({left, line}, {right, line}));
    view.bounds.Include({left, line, right, line + kGap});
    const double lengths[] = {s.L01, s.L12, s.L23, s.L34, s.L45, s.L56, s.L67};
    std::vector<double> below = {line - kGap / 2 - h};
    for (int tier = 0; tier < 8; ++tier) {
        below.push_back(line + kGap + tier * (h + kGap / 2));
    }
    for (int k = 0; k < 7; ++k) {
        const double middle = (st[k].x + st[k + 1].x) / 2 * scale;
        place(NumberToText(lengths[k], separator), middle, below,
              [&](std::size_t tier, const Box& box) -> std::optional<Upright> {
                  if (tier == 0) {
                      return std::nullopt;  // over the line, in its own span
                  }
                  return Upright{middle, line, box.top};
              });
    }

    // The five diameters over the chamber, each on a leader from the top edge where it is
    // measured: the middle of the header, the ends of the first two diffusors, the middle of
    // the belly and of the stinger.
    const double stationsAt[] = {(st[0].x + st[1].x) / 2, st[2].x, st[3].x, (st[4].x + st[5].x) / 2,
                                 (st[6].x + st[7].x) / 2};
    const double topsAt[] = {st[0].top, st[2].top, st[3].top, st[4].top, st[6].top};
    std::vector<double> above;
    for (int tier = 0; tier < 8; ++tier) {
        above.push_back(shape.top - 2 * kGap - h - tier * (h + kGap / 2));
    }
    for (int k = 0; k < 5; ++k) {
        const double x = stationsAt[k] * scale;
        const double edge = topsAt[k] * scale;
        place("\u00d8" + DiameterText(s, k, separator), x, above,
              [&](std::size_t, const Box& box) -> std::optional<Upright> {
                  return Upright{x, box.bottom, edge - kGap / 2};
              });
    }
    return view;
}

}  // namespace ostivo::side_view
