// The templates of a bent pipe's segments, judged by closed forms worked out here: a tilted cut
// of a tube unrolls to a sine curve, the pieces roll to the segment's lateral surface, the joins
// name marks that meet in space, and the material is the pieces' area, weight and sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "ConeTemplate.h"

namespace ostivo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// One tube of `d` mm by `length`, mitred at `at` by twice `tilt` degrees towards `direction`.
std::vector<Development> MitredTube(double d, double length, double at, double tilt,
                                    double direction, const TemplateOptions& options) {
    return DevelopPipe({{SectionKind::Belly, "L45", length, d, d}},
                       {{at, 2 * tilt, direction, 1, 0}}, options);
}

TEST(SegmentTemplate, ATubesTiltedCutIsDrawnAsTheSineCurveOfItsTilt) {
    struct Case {
        double d, tilt, direction, thickness;
        DiameterBasis basis;
    };
    const Case cases[] = {{60, 10, 0, 1, DiameterBasis::Inside},
                          {80, 22.5, 90, 1.5, DiameterBasis::Outside},
                          {45.5, 5, 200, 0, DiameterBasis::Mean}};
    for (const Case& c : cases) {
        TemplateOptions options;
        options.thickness = c.thickness;
        options.basis = c.basis;
        const auto developed = MitredTube(c.d, 300, 120, c.tilt, c.direction, options);
        ASSERT_EQ(developed.size(), 2u);
        const Development& second = developed[1];
        ASSERT_TRUE(second.segment) << second.name;
        EXPECT_EQ(second.name, "L45-2");
        const double mean = c.d + (c.basis == DiameterBasis::Inside    ? c.thickness
                                   : c.basis == DiameterBasis::Outside ? -c.thickness
                                                                       : 0);
        const double r = mean / 2;
        const double amplitude = r * std::tan(c.tilt * kDeg);
        // The start edge as the files draw it: from the seam once round, y down the page, the
        // outlet up. At x round the sheet from the seam the cut stands amplitude
        // cos(phi - direction) from its mean line, furthest towards the outlet on the bend's
        // inside, where the segment is shortest.
        const Piece piece = PieceOf(second, options, 1);
        const std::size_t points = second.segment->pattern.startEdge.size();
        ASSERT_GT(piece.cut.size(), points);
        double top = 0;
        double worst = 0;
        for (std::size_t i = 0; i < points; ++i) {
            const PatternPoint& p = piece.cut[i];
            const double phi = kSegmentSeam * kDeg + p.x / r;
            const double wanted = -amplitude * std::cos(phi - c.direction * kDeg);
            if (i == 0) {
                top = p.y - wanted;
            }
            worst = std::max(worst, std::fabs(p.y - wanted - top));
        }
        EXPECT_LT(worst, 1e-9) << c.d << " " << c.tilt;
        // Once round the mean circumference.
        EXPECT_NEAR(piece.cut[points - 1].x - piece.cut[0].x, 2 * kPi * r, 1e-9);
    }
}

TEST(SegmentTemplate, ThePiecesRollToTheSegmentsLateralSurface) {
    // A mitred tube's segment: the cut's rise and fall cancel round it, 2 pi r L. A cone's
    // square segment: pi (r1 + r2) s. A cone's cut segment: the area integrated here between
    // its cut curves on the surface, r(z) = r1 + k z.
    TemplateOptions options;
    options.thickness = 1;
    const auto tube = MitredTube(60, 300, 120, 15, 30, options);
    const double r = 30.5;
    EXPECT_NEAR(MaterialOf({tube[0]}, options).area / (2 * kPi * r * 120), 1, 1e-6);
    EXPECT_NEAR(MaterialOf({tube[1]}, options).area / (2 * kPi * r * 180), 1, 1e-6);

    const double d1 = 50, d2 = 90, length = 400, at = 150, tilt = 12, direction = 60;
    const auto cone =
        DevelopPipe({{SectionKind::Cone, "L12", length, d1, d2}},
                    {{at, 2 * tilt, direction, 1, 0}}, options);
    ASSERT_EQ(cone.size(), 2u);
    const double r1 = (d1 + 1) / 2;
    const double k = ((d2 + 1) / 2 - r1) / length;
    // The first segment's end cut at z0 = at: z(phi) solves z = at - r(z) tan(tilt) cos(phi - psi)
    // on the cone; the second's start cut is the same curve.
    const double t = std::tan(tilt * kDeg);
    auto cutZ = [&](double phi) {
        const double c = t * std::cos(phi - direction * kDeg);
        return (at - r1 * c) / (1 + k * c);
    };
    // Lateral area between z = a(phi) and z = b(phi): the integral round the axis of
    // (r(b)^2 - r(a)^2) / (2 cos alpha) over the slope, by Simpson's rule on 4000 steps.
    const double secant = std::sqrt(1 + k * k);
    auto between = [&](auto a, auto b) {
        const int n = 4000;
        double sum = 0;
        for (int i = 0; i <= n; ++i) {
            const double phi = 2 * kPi * i / n;
            const double ra = r1 + k * a(phi);
            const double rb = r1 + k * b(phi);
            const double f = (rb * rb - ra * ra) / (2 * k) * secant;
            sum += f * (i == 0 || i == n ? 1 : (i % 2 == 1 ? 4 : 2));
        }
        return sum * (2 * kPi / n) / 3;
    };
    const double first = between([](double) { return 0.0; }, cutZ);
    const double second = between(cutZ, [&](double) { return length; });
    EXPECT_NEAR(MaterialOf({cone[0]}, options).area / first, 1, 1e-6);
    EXPECT_NEAR(MaterialOf({cone[1]}, options).area / second, 1, 1e-6);
    // Both together are the whole frustum's pi (r1 + r2) s.
    const double r2 = (d2 + 1) / 2;
    EXPECT_NEAR(MaterialOf(cone, options).area /
                    (kPi * (r1 + r2) * std::hypot(length, r2 - r1)),
                1, 1e-6);
}

TEST(SegmentTemplate, EachSegmentSaysHowItJoinsAndItsMarksMeetThere) {
    const PipeSections sections = SectionsOf(Calculated());
    // On the design's diameters (no sheet) the marks meet exactly; on a sheet's mean diameter
    // the cut ellipses' centres move by some microns, far below a scribed line.
    TemplateOptions options;
    options.thickness = 0;
    const auto developed = DevelopPipe(sections, FourBends(sections), options);
    options.thickness = 1.2;
    const auto sheet = DevelopPipe(sections, FourBends(sections), options);
    // The first bend's four cuts make five segments of L12, after the header in one piece.
    std::vector<std::string> names;
    for (const Development& d : developed) {
        names.push_back(d.name);
    }
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"L01", "L12-1", "L12-2", "L12-3", "L12-4", "L12-5"}));
    const std::string expected[] = {
        "L01 segment 1 of 1: the port end",
        "L12 segment 1 of 5: mark 0 to mark 0 of L01, turned 0\u00b0",
        "L12 segment 2 of 5: mark 0 to mark 0 of segment 1, turned 180\u00b0",
        "L12 segment 3 of 5: mark 0 to mark 0 of segment 2, turned 180\u00b0",
        "L12 segment 4 of 5: mark 0 to mark 0 of segment 3, turned 180\u00b0",
        "L12 segment 5 of 5: mark 0 to mark 0 of segment 4, turned 180\u00b0",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_TRUE(developed[i].segment) << developed[i].name;
        EXPECT_EQ(developed[i].segment->join, expected[i]);
    }
    // What the joins say holds in space: every mark of a segment's start lies on the same
    // mark of the end of the one before, on the sheet it is rolled from.
    for (std::size_t i = 1; i < developed.size(); ++i) {
        const SegmentPattern& before = developed[i - 1].segment->pattern;
        const SegmentPattern& after = developed[i].segment->pattern;
        const SegmentPattern& sheetBefore = sheet[i - 1].segment->pattern;
        const SegmentPattern& sheetAfter = sheet[i].segment->pattern;
        for (std::size_t m = 0; m < 4; ++m) {
            EXPECT_LT(Norm(after.startMarks[m].space - before.endMarks[m].space), 1e-9)
                << developed[i].name << " mark " << 90 * m;
            EXPECT_LT(Norm(sheetAfter.startMarks[m].space - sheetBefore.endMarks[m].space), 0.05)
                << developed[i].name << " mark " << 90 * m;
        }
        EXPECT_NEAR(after.edgeStart, before.edgeEnd, 1e-9 * before.edgeEnd);
    }
    // Each piece carries its join and its figures, and a mark line at every quarter, on both
    // edges, within the pieces.
    options.segments = 3;
    const auto inPieces = DevelopPipe(sections, FourBends(sections), options);
    const Development& l12 = inPieces[2];  // L12-2
    int quarters = 0;
    bool joined = false;
    for (int k = 1; k <= 3; ++k) {
        const Piece piece = PieceOf(l12, options, k);
        for (const Piece::Label& label : piece.labels) {
            quarters += label.text == "0" || label.text == "90" || label.text == "180" ||
                        label.text == "270";
            joined = joined || label.text == "mark 0 to mark 0 of segment 1";
        }
    }
    EXPECT_EQ(quarters, 8);
    EXPECT_TRUE(joined);
}

TEST(SegmentTemplate, TheMaterialIsThePiecesAreaWeightAndSheets) {
    // Whole sections, two pieces each with a lap: each piece's strip is the lap by the slant.
    const PipeSections sections = SectionsOf(Calculated());
    TemplateOptions options;
    options.thickness = 1.5;
    options.segments = 2;
    options.lap = 5;
    double area = 0;
    for (const Section& s : sections) {
        const double r1 = (s.d1 + 1.5) / 2;
        const double r2 = (s.d2 + 1.5) / 2;
        const double slant = std::hypot(s.length, r2 - r1);
        area += kPi * (r1 + r2) * slant + 2 * 5 * slant;
    }
    const Material sections_ = MaterialOf(DevelopSections(sections, options), options);
    EXPECT_NEAR(sections_.area / area, 1, 1e-12);
    EXPECT_NEAR(sections_.weight, area * 1.5 * 7.85 / 1e6, 1e-9);
    EXPECT_EQ(sections_.sheets, 0);

    // Three tubes of 100 by 200 mm, one piece each, 314.2 by 200 mm: two side by side on a
    // sheet of 700 by 260 mm (314.2 + 5 + 314.2 = 633.3), one shelf a sheet: two sheets. On a
    // sheet of 300 by 150 none fits however turned: each takes the 2 by 2 sheets its box covers.
    TemplateOptions plain;
    plain.thickness = 2;
    plain.basis = DiameterBasis::Mean;
    const Development tube = Develop("L45", 100, 100, 200, plain);
    const std::vector<Development> three{tube, tube, tube};
    const Material stocked = MaterialOf(three, plain, {700, 260});
    EXPECT_EQ(stocked.sheets, 2);
    EXPECT_NEAR(stocked.sheetsWeight, 2 * 700 * 260 * 2 * 7.85e-6, 1e-12);
    EXPECT_NEAR(stocked.area, 3 * kPi * 100 * 200, 1e-6);
    EXPECT_EQ(MaterialOf(three, plain, {300, 150}).sheets, 12);
    EXPECT_EQ(MaterialText(stocked, {700, 260}, ","),
              "Material: 0,188 m\u00b2 of sheet, 2,96 kg; 2 sheets of 700 \u00d7 260 mm, 5,71 kg "
              "of steel");
}

TEST(SegmentTemplate, WithoutBendsThePipeDevelopsItsSectionsAsBefore) {
    const PipeSections sections = SectionsOf(Calculated());
    const auto plain = DevelopPipe(sections, {}, TemplateOptions{});
    const auto before = DevelopSections(sections, TemplateOptions{});
    ASSERT_EQ(plain.size(), before.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].name, before[i].name);
        EXPECT_FALSE(plain[i].segment);
        EXPECT_EQ(plain[i].pieceWidth, before[i].pieceWidth);
    }
}

// Whether p lies inside the closed polygon, by counting the edges a ray to the right crosses.
bool Inside(const std::vector<PatternPoint>& polygon, PatternPoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const PatternPoint& a = polygon[i];
        const PatternPoint& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// A segment of a 40 mm tube between two mitres only a few mm apart has no room for its join
// and figures: what it carries besides its quarter marks stands wholly on the piece, each text
// of 8 points taken 0.6 of its size wide a letter, hanging below its place, centred on it.
TEST(SegmentTemplate, TheTextsOfAShortSegmentStayOnThePiece) {
    const double size = 8 * 25.4 / 72;
    struct Case {
        double gap;  // mm between the mitres
        std::vector<std::string> texts;
    };
    for (const Case& c : {Case{12, {"L45-2"}}, Case{5, {"L45-2"}}, Case{3, {}}, Case{60, {}}}) {
        SCOPED_TRACE(c.gap);
        TemplateOptions options;
        const auto developed = DevelopPipe({{SectionKind::Belly, "L45", 400, 40, 40}},
                                           {{150, 10, 0, 1, 0}, {150 + c.gap, 10, 0, 1, 0}},
                                           options);
        ASSERT_EQ(developed.size(), 3u);
        const Piece piece = PieceOf(developed[1], options, 1);
        std::vector<std::string> texts;
        for (const Piece::Label& label : piece.labels) {
            if (label.text == "0" || label.text == "90" || label.text == "180" ||
                label.text == "270") {
                continue;
            }
            texts.push_back(label.text);
            const double half = 0.6 * size * static_cast<double>(label.text.size()) / 2;
            const double top = label.below ? label.at.y : label.at.y - size;
            for (const PatternPoint corner :
                 {PatternPoint{label.at.x - half, top}, PatternPoint{label.at.x + half, top},
                  PatternPoint{label.at.x - half, top + size},
                  PatternPoint{label.at.x + half, top + size}}) {
                EXPECT_TRUE(Inside(piece.cut, corner)) << label.text;
            }
        }
        if (c.gap < 60) {
            EXPECT_EQ(texts, c.texts);
        } else {
            // Long enough for the join in its short lines.
            EXPECT_NE(std::find(texts.begin(), texts.end(), "mark 0 to mark 0 of segment 1"),
                      texts.end());
        }
    }
}

}  // namespace
}  // namespace ostivo
