// Turning and packing the templates' pieces: cases whose best packing is plain to see, and the
// engines' pieces judged by plain geometry (no two overlap, each placed once, turns keep shapes).
#include "TemplatePacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "TemplateEngines.h"
#include "TemplateSheets.h"

namespace ostivo {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Developed on the diameters as given, so that a tube's width is pi times its diameter.
const TemplateOptions kMean{.basis = DiameterBasis::Mean};

// Whether segments ab and cd cross or touch, by the signs of the turns they make.
bool SegmentsMeet(PatternPoint a, PatternPoint b, PatternPoint c, PatternPoint d) {
    auto cross = [](PatternPoint o, PatternPoint p, PatternPoint q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
           ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
               std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
           std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
               std::min(std::max(a.y, b.y), std::max(c.y, d.y));
}

bool Inside(PatternPoint p, const std::vector<PatternPoint>& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PatternPoint a = polygon[i];
        const PatternPoint b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Two closed outlines overlap when an edge of one meets an edge of the other or one holds the
// other.
bool Overlap(const std::vector<PatternPoint>& p, const std::vector<PatternPoint>& q) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = 0; j < q.size(); ++j) {
            if (SegmentsMeet(p[i], p[(i + 1) % p.size()], q[j], q[(j + 1) % q.size()])) {
                return true;
            }
        }
    }
    return Inside(p.front(), q) || Inside(q.front(), p);
}

std::vector<PatternPoint> Moved(const std::vector<PatternPoint>& points, Point by) {
    std::vector<PatternPoint> moved;
    for (const PatternPoint& p : points) {
        moved.push_back({p.x + by.x, p.y + by.y});
    }
    return moved;
}

std::vector<PatternPoint> BoxOutline(const Slot& s, const Extent& e) {
    return {
        {s.x, s.y}, {s.x + e.width, s.y}, {s.x + e.width, s.y + e.height}, {s.x, s.y + e.height}};
}

TEST(TemplatePacking, BoxesWhosePackingIsPlain) {
    const struct {
        std::vector<Extent> boxes;
        double width, height, gap;
        int sheets;
    } cases[] = {
        // Four that fill a page two by two, then a fifth that needs another.
        {{{90, 120}, {90, 120}, {90, 120}, {90, 120}}, 190, 255, 10, 1},
        {{{90, 120}, {90, 120}, {90, 120}, {90, 120}, {90, 120}}, 190, 255, 10, 2},
        // Two that fit side by side only without a gap.
        {{{95, 250}, {95, 250}}, 190, 255, 0, 1},
        {{{95, 250}, {95, 250}}, 190, 255, 1, 2},
        // One larger than the page: a sheet of its own; the small one another.
        {{{300, 100}, {50, 50}}, 190, 255, 5, 2},
        // A strip without end: one sheet, whatever the count.
        {{{400, 300}, {400, 200}, {400, 100}, {400, 50}}, 1000, INFINITY, 10, 1},
    };
    for (const auto& c : cases) {
        const auto slots = ShelfPack(c.boxes, c.width, c.height, c.gap);
        ASSERT_EQ(slots.size(), c.boxes.size());
        int sheets = 0;
        for (const Slot& s : slots) {
            sheets = std::max(sheets, s.sheet + 1);
        }
        EXPECT_EQ(sheets, c.sheets) << c.boxes.size() << " boxes, gap " << c.gap;
    }
    // Tallest first, on one shelf while it has room: 300 and 200 side by side, 100 and 50 on
    // the next shelf, 10 below the first.
    const auto strip = ShelfPack(cases[5].boxes, 1000, INFINITY, 10);
    const double expected[][2] = {{0, 0}, {410, 0}, {0, 310}, {410, 310}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(strip[i].x, expected[i][0]) << i;
        EXPECT_EQ(strip[i].y, expected[i][1]) << i;
    }
}

TEST(TemplatePacking, ManyBoxesNeverOverlapAndStayOnTheirSheet) {
    std::mt19937 random(20261222);
    std::uniform_real_distribution<double> size(5, 180);
    std::vector<Extent> boxes;
    double area = 0;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back({size(random), size(random)});
        area += boxes.back().width * boxes.back().height;
    }
    const double gap = 6;
    const auto slots = ShelfPack(boxes, 190, 255, gap);
    ASSERT_EQ(slots.size(), boxes.size());
    int sheets = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        sheets = std::max(sheets, s.sheet + 1);
        EXPECT_GE(s.x, 0);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.x + boxes[i].width, 190 + 1e-9);
        EXPECT_LE(s.y + boxes[i].height, 255 + 1e-9);
        for (std::size_t j = 0; j < i; ++j) {
            if (slots[j].sheet != s.sheet) {
                continue;
            }
            // The boxes grown by half the gap do not meet.
            const bool apart = s.x + boxes[i].width + gap <= slots[j].x + 1e-9 ||
                               slots[j].x + boxes[j].width + gap <= s.x + 1e-9 ||
                               s.y + boxes[i].height + gap <= slots[j].y + 1e-9 ||
                               slots[j].y + boxes[j].height + gap <= s.y + 1e-9;
            EXPECT_TRUE(apart) << i << " and " << j;
            EXPECT_FALSE(Overlap(BoxOutline(s, boxes[i]), BoxOutline(slots[j], boxes[j])));
        }
    }
    EXPECT_GE(sheets, static_cast<int>(std::ceil(area / (190 * 255))));
    // The same packing every time.
    const auto again = ShelfPack(boxes, 190, 255, gap);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(again[i].sheet, slots[i].sheet);
        EXPECT_EQ(again[i].x, slots[i].x);
        EXPECT_EQ(again[i].y, slots[i].y);
    }
}

// The points of a piece whose distances a turn keeps.
std::vector<PatternPoint> PointsOf(const Piece& piece) {
    std::vector<PatternPoint> points = piece.cut;
    for (const auto& guide : piece.guides) {
        points.insert(points.end(), guide.begin(), guide.end());
    }
    for (const auto& mark : piece.marks) {
        points.push_back(mark.at);
    }
    for (const auto& label : piece.labels) {
        points.push_back(label.at);
    }
    points.push_back(piece.apex);
    points.insert(points.end(), std::begin(piece.lapCorners), std::end(piece.lapCorners));
    return points;
}

TEST(TemplatePacking, ATurnKeepsThePieceAndItsArcs) {
    TemplateOptions options;
    options.lap = 6;
    options.segments = 2;
    const Development cone = Develop("L12", 40.7, 53.1, 321.7, options);
    ASSERT_TRUE(cone.Drawable());
    const Piece piece = PieceOf(cone, options, 2);
    const auto before = PointsOf(piece);
    for (int k = 0; k < 24; ++k) {
        const double degrees = 15.0 * k;
        const Piece turned = Turned(piece, degrees);
        const auto after = PointsOf(turned);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); i += 7) {
            for (std::size_t j = i + 1; j < before.size(); j += 5) {
                const double was = std::hypot(before[i].x - before[j].x, before[i].y - before[j].y);
                const double is = std::hypot(after[i].x - after[j].x, after[i].y - after[j].y);
                EXPECT_NEAR(is, was, 1e-9 * (1 + was)) << degrees;
            }
        }
        // Clockwise on the page: the first cut point sits `degrees` further round the apex.
        const double a0 = std::atan2(before[0].y - piece.apex.y, before[0].x - piece.apex.x);
        const double a1 = std::atan2(after[0].y - turned.apex.y, after[0].x - turned.apex.x);
        EXPECT_NEAR(std::remainder(a1 - a0 - degrees * kPi / 180, 2 * kPi), 0, 1e-9);
        // Its box starts at the origin.
        double left = INFINITY, top = INFINITY;
        for (const PatternPoint& p : turned.cut) {
            left = std::min(left, p.x);
            top = std::min(top, p.y);
        }
        EXPECT_NEAR(left, 0, 1e-9);
        EXPECT_NEAR(top, 0, 1e-9);
        // A writer of true arcs finds the inner arc's ends from the apex at the angles given
        // (y up there): both are points of the cut.
        for (const double angle : {turned.startAngle, turned.endAngle}) {
            ASSERT_GE(angle, 0);
            ASSERT_LT(angle, 360);
            const double a = angle * kPi / 180;
            const PatternPoint end{turned.apex.x + cone.inner * std::cos(a),
                                   turned.apex.y - cone.inner * std::sin(a)};
            double nearest = INFINITY;
            for (const PatternPoint& p : turned.cut) {
                nearest = std::min(nearest, std::hypot(p.x - end.x, p.y - end.y));
            }
            EXPECT_LT(nearest, 1e-6) << degrees;
        }
    }
    // A tube turned a quarter is the same rectangle on its side, to the bit.
    const Development tube = Develop("L01", 40.7, 40.7, 131, TemplateOptions{});
    const Piece flat = PieceOf(tube, TemplateOptions{}, 1);
    const Extent e = ExtentOf(flat);
    const Extent side = ExtentOf(Turned(flat, 90));
    EXPECT_EQ(side.width, e.height);
    EXPECT_EQ(side.height, e.width);
}

TEST(TemplatePacking, APieceIsTurnedOnlyWhereThatSavesTiles) {
    // A tube 240 mm round and 114 mm long: two A4 tiles (190 x 255 mm) as it stands, one
    // turned a quarter.
    const double round = 240;
    const Development wide = Develop("L34", round / kPi, round / kPi, 114, kMean);
    ASSERT_NEAR(wide.pieceWidth, 240, 1e-9);
    const Piece piece = PieceOf(wide, kMean, 1);
    const Orientation best = FewestTiles(piece, 210, 297);
    EXPECT_EQ(best.tiles, 1);
    EXPECT_EQ(best.degrees, 90);
    // One that fits stays as it is.
    const Development small = Develop("L01", 40.7, 40.7, 131, TemplateOptions{});
    EXPECT_EQ(FewestTiles(PieceOf(small, TemplateOptions{}, 1), 210, 297).degrees, 0);
    // A box of 150 x 100 mm fits a page lying down; the smaller box is the one it has.
    EXPECT_EQ(
        CompactTurn(PieceOf(Develop("A", 150 / kPi, 150 / kPi, 100, kMean), kMean, 1), 190, 250),
        0);
    EXPECT_FALSE(CompactTurn(piece, 100, 100).has_value());
}

TEST(TemplatePacking, WholePiecesShareAPageAsTheirSizesAllow) {
    // Tubes of 150 x 100 mm: two to an A4 page (100 + 100, their labels and the gap, in 255),
    // the third on another.
    const TemplateOptions options = kMean;
    std::vector<Development> tubes;
    for (const char* name : {"L01", "L45", "L67"}) {
        tubes.push_back(Develop(name, 150 / kPi, 150 / kPi, 100, options));
    }
    const PrintPlan plan = PlanPrint(tubes, options, 210, 297);
    EXPECT_TRUE(plan.tiled.empty());
    ASSERT_EQ(plan.shared.size(), std::size_t{2});
    EXPECT_EQ(plan.shared[0].size(), std::size_t{2});
    EXPECT_EQ(TemplatePageCount(tubes, options, 210, 297), 3 + 2);
    EXPECT_EQ(TemplatePages(tubes, options, 210, 297, ".").size(), std::size_t{5});
    // Printed alone, each takes its figures' page and a page of its own.
    EXPECT_EQ(PagesFor(tubes[0], options, 210, 297), 2);
}

TEST(TemplatePacking, EveryEnginesPiecesArePlacedOnceAndApart) {
    TemplateOptions options;
    options.lap = 6;
    for (const int segments : {1, 3}) {
        options.segments = segments;
        for (const TemplateEngine& engine : TemplateEngines()) {
            const auto all = DevelopSections(engine.state, options);
            const std::vector<Development> sections(all.begin(), all.end());
            // On paper: each piece tiled or on a shared page, once.
            const PrintPlan plan = PlanPrint(sections, options, 210, 297);
            const Window room = PieceRoom(210, 297);
            std::map<std::pair<std::string, int>, int> seen;
            for (const TiledSection& t : plan.tiled) {
                for (int k = 1; k <= t.section->segments; ++k) {
                    ++seen[{t.section->name, k}];
                }
            }
            for (const auto& page : plan.shared) {
                for (std::size_t i = 0; i < page.size(); ++i) {
                    ++seen[{page[i].section->name, page[i].piece.index}];
                    const auto cut = Moved(page[i].piece.cut, page[i].origin);
                    for (const PatternPoint& p : cut) {
                        ASSERT_GE(p.x, room.topLeft.x - 1e-9);
                        ASSERT_GE(p.y, room.topLeft.y - 1e-9);
                        ASSERT_LE(p.x, room.topLeft.x + room.width + 1e-9);
                        ASSERT_LE(p.y, room.topLeft.y + room.height + 1e-9);
                    }
                    for (std::size_t j = 0; j < i; ++j) {
                        EXPECT_FALSE(Overlap(cut, Moved(page[j].piece.cut, page[j].origin)))
                            << engine.name;
                    }
                }
            }
            std::size_t pieces = 0;
            for (const Development& s : sections) {
                if (s.Drawable()) {
                    pieces += static_cast<std::size_t>(s.segments);
                    for (int k = 1; k <= s.segments; ++k) {
                        EXPECT_EQ((seen[{s.name, k}]), 1) << engine.name << " " << s.name;
                    }
                }
            }
            EXPECT_EQ(seen.size(), pieces);
            // In a file's layout: every piece once, in the first quadrant, none over another.
            const auto placed = PlacePieces(sections, options);
            ASSERT_EQ(placed.size(), pieces);
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const auto cut = Moved(placed[i].piece.cut, placed[i].origin);
                for (const PatternPoint& p : cut) {
                    ASSERT_GE(std::min(p.x, p.y), 0);
                }
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(Overlap(cut, Moved(placed[j].piece.cut, placed[j].origin)))
                        << engine.name << " " << placed[i].section->name << " "
                        << placed[j].section->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace ostivo
