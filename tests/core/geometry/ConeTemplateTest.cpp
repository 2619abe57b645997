#include "ConeTemplate.h"
#include "TemplateEngines.h"
#include "TemplatePacking.h"
#include "TemplateSheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace ostivo {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Uses the diameters unchanged: no thickness, and already measured at the middle of the sheet.
// Default options instead take them as inside diameters of 1 mm sheet.
TemplateOptions AsTheyStand() {
    TemplateOptions options;
    options.thickness = 0;
    options.basis = DiameterBasis::Mean;
    return options;
}

TEST(ConeTemplate, TheWorkedExamples) {
    // In the steep cone the radii differ by 43, so the slant is hypot(200, 43) = 204.570. The arc
    // radii are 55 and 12 times 204.570 / 43, giving 261.66 and 57.09, and the sweep is 360 * 43 /
    // 204.570 = 75.671 degrees. In the third case 1 mm of sheet makes the mean diameters 41.7 and
    // 54.1. Their difference is unchanged, so slant and sweep stay as in the first case and only
    // the arc radii grow.
    const struct {
        const char* name;
        double d1, d2, length;
        TemplateOptions options;
        double halfAngle, slant, inner, outer, sweep;
    } cases[] = {
        {"first diffusor as it stands", 40.7, 53.1, 321.7, AsTheyStand(), 1.104, 321.760, 1056.10,
         1377.86, 6.937},
        {"steep baffle cone", 110, 24, 200, AsTheyStand(), 12.134, 204.570, 57.09, 261.66, 75.671},
        {"first diffusor, 1 mm inside", 40.7, 53.1, 321.7, TemplateOptions{}, 1.104, 321.760,
         1082.05, 1403.81, 6.937},
    };
    for (const auto& c : cases) {
        const Development d = Develop("L12", c.d1, c.d2, c.length, c.options);
        ASSERT_TRUE(d.Drawable()) << c.name;
        EXPECT_FALSE(d.tube);
        EXPECT_NEAR(d.halfAngle, c.halfAngle, 0.0005) << c.name;
        EXPECT_NEAR(d.slant, c.slant, 0.0005) << c.name;
        EXPECT_NEAR(d.inner, c.inner, 0.005) << c.name;
        EXPECT_NEAR(d.outer, c.outer, 0.005) << c.name;
        EXPECT_NEAR(d.sweep, c.sweep, 0.0005) << c.name;
    }
    const Development first = Develop("L12", 40.7, 53.1, 321.7, AsTheyStand());
    // The arcs must equal the circumferences they roll into: pi * 40.7 = 127.86 and pi * 53.1 =
    // 166.82. The chords below are slightly shorter.
    const double theta = first.sweep * kPi / 180;
    EXPECT_NEAR(theta * first.inner, 127.86, 0.005);
    EXPECT_NEAR(theta * first.outer, 166.82, 0.005);
    EXPECT_NEAR(2 * first.inner * std::sin(theta / 2), 127.78, 0.005);
    EXPECT_NEAR(2 * first.outer * std::sin(theta / 2), 166.72, 0.005);
    // The box of the piece is as wide as the large chord. Its height runs from the lowest point of
    // the outer arc to the corners of the inner one, 1377.86 - 1056.10 * cos(3.47 degrees) =
    // 323.7, and so exceeds the slant of 321.76.
    EXPECT_NEAR(first.pieceWidth, 166.7, 0.05);
    EXPECT_NEAR(first.pieceHeight, 323.7, 0.05);
}

TEST(ConeTemplate, ATubeConvergingConesThicknessAndSegments) {
    const Development tube = Develop("L45", 75.8, 75.8, 128.7, TemplateOptions{});
    EXPECT_TRUE(tube.tube);
    EXPECT_NEAR(tube.pieceWidth, kPi * 76.8, 1e-9);  // on the mean diameter
    EXPECT_EQ(tube.pieceHeight, 128.7);

    // The divergent cone closes towards the stinger: the same pattern as the other way round.
    const Development down = Develop("L56", 75.8, 22.6, 280.7, TemplateOptions{});
    const Development up = Develop("L56", 22.6, 75.8, 280.7, TemplateOptions{});
    EXPECT_NEAR(down.inner, up.inner, 1e-9);
    EXPECT_NEAR(down.sweep, up.sweep, 1e-12);

    // The pattern is developed on the middle of the sheet. With 2 mm sheet an inside diameter of
    // 40.7 gains one thickness to become 42.7, and an outside one loses it to become 38.7.
    const struct {
        DiameterBasis basis;
        double mean1;
    } bases[] = {
        {DiameterBasis::Inside, 42.7}, {DiameterBasis::Outside, 38.7}, {DiameterBasis::Mean, 40.7}};
    for (const auto& b : bases) {
        TemplateOptions options;
        options.thickness = 2;
        options.basis = b.basis;
        EXPECT_NEAR(Develop("L12", 40.7, 53.1, 321.7, options).mean1, b.mean1, 1e-12);
    }

    TemplateOptions three;
    three.segments = 3;
    const Development d = Develop("L12", 40.7, 53.1, 321.7, three);
    const Piece first = PieceOf(d, three, 1);
    const Piece second = PieceOf(d, three, 2);
    // The sweep in the Development stays that of the whole cone however many segments are asked
    // for; PieceOf takes its share.
    EXPECT_NEAR(first.endAngle - first.startAngle, d.sweep / 3, 1e-9);
    // Edges that are welded together carry the same letter. The first piece ends with A and the
    // second begins with A, and C closes the ring from the last piece to the first. A cone in one
    // piece has no such pairs and gets no marks.
    ASSERT_EQ(first.marks.size(), std::size_t{2});
    EXPECT_EQ(first.marks[0].text, "C");  // joins the third piece
    EXPECT_EQ(first.marks[1].text, "A");
    EXPECT_EQ(second.marks[0].text, "A");
    EXPECT_EQ(second.marks[1].text, "B");
    EXPECT_TRUE(PieceOf(Develop("L12", 40.7, 53.1, 321.7, TemplateOptions{}), TemplateOptions{}, 1)
                    .marks.empty());
}

TEST(ConeTemplate, TheIdentitiesHoldForRandomCones) {
    // The fixed seed repeats the same cones on each run, so a failure can be reproduced.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> diameter(10, 400);
    std::uniform_real_distribution<double> length(20, 800);
    for (int i = 0; i < 2000; ++i) {
        const double d1 = diameter(random);
        const double d2 = diameter(random);
        const double l = length(random);
        TemplateOptions options;
        options.thickness = 1.5;
        const Development d = Develop("L", d1, d2, l, options);
        ASSERT_TRUE(d.Usable());
        // Equal diameters have no apex and so no arc radii to compare.
        if (d.tube) {
            continue;
        }
        const double theta = d.sweep * kPi / 180;
        // The tolerance grows with the outer radius, because nearly equal diameters give very
        // large radii whose difference loses digits.
        EXPECT_NEAR(d.outer - d.inner, d.slant, 1e-9 * d.outer);
        // The default basis is inside, so the 1.5 mm thickness is added to each diameter before
        // the circumference is taken.
        EXPECT_NEAR(theta * d.inner, kPi * std::min(d1, d2) + kPi * 1.5, 1e-9 * d.outer);
        EXPECT_NEAR(theta * d.outer, kPi * std::max(d1, d2) + kPi * 1.5, 1e-9 * d.outer);
        // The sine of the half angle and the sweep as a share of 360 degrees are the same ratio,
        // end radius over arc radius.
        EXPECT_NEAR(std::sin(d.halfAngle * kPi / 180), d.sweep / 360, 1e-12);
    }
}

TEST(ConeTemplate, TheCutFollowsTheArcsAndTheLapIsAStrip) {
    TemplateOptions options;
    options.lap = 8;
    const Development d = Develop("L12", 40.7, 53.1, 321.7, options);
    const Piece piece = PieceOf(d, options, 1);
    int onInner = 0, onOuter = 0;
    for (const PatternPoint& p : piece.cut) {
        // A point's distance from the apex tells which arc it lies on. The sum below then shows
        // that the cut has no points besides those on the arcs and the two outer corners of the
        // lap.
        const double r = std::hypot(p.x - piece.apex.x, p.y - piece.apex.y);
        onInner += std::fabs(r - d.inner) < 1e-6;
        onOuter += std::fabs(r - d.outer) < 1e-6;
    }
    EXPECT_GT(onInner, 2);
    EXPECT_GT(onOuter, 2);
    EXPECT_EQ(onInner + onOuter + 2, static_cast<int>(piece.cut.size()));  // the strip's corners
    // The strip is as wide at the inner arc as at the outer: no wedge.
    const auto& c = piece.lapCorners;
    // Corners 0 and 1 are at the inner arc, 3 and 2 at the outer. Had the lap been made by
    // widening the sweep, 8 mm at the inner radius of 1082.05 would become 10.4 mm at the outer
    // radius of 1403.81.
    EXPECT_NEAR(std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), 8, 1e-9);
    EXPECT_NEAR(std::hypot(c[2].x - c[3].x, c[2].y - c[3].y), 8, 1e-9);
    ASSERT_EQ(piece.lapLine.size(), std::size_t{2});
    // Its origin is the top-left corner of its box.
    double left = 1e9, top = 1e9;
    for (const PatternPoint& p : piece.cut) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    EXPECT_NEAR(left, 0, 1e-9);
    EXPECT_NEAR(top, 0, 1e-9);
}

TEST(ConeTemplate, WhatCannotBeDevelopedSaysWhy) {
    EXPECT_EQ(Develop("L12", 0, 53.1, 321.7, TemplateOptions{}).problem,
              "a diameter of zero or less");
    EXPECT_EQ(Develop("L12", 40.7, 53.1, -1, TemplateOptions{}).problem,
              "a length of zero or less");
    // Ro is some 2 km, yet the piece is 128 mm by 322 mm: it is drawn, and its table given.
    const Development flat = Develop("L12", 40.7, 40.71, 321.7, TemplateOptions{});
    // Usable means that the figures hold, Drawable that the piece can also be drawn. A large arc
    // radius alone must rule out neither, since the size of the piece is what counts.
    EXPECT_TRUE(flat.Usable());
    EXPECT_TRUE(flat.Drawable());
    EXPECT_GT(PagesFor(flat, TemplateOptions{}, 210, 297), 1);
    EXPECT_FALSE(PointTable(flat, TemplateOptions{}).empty());
    // A length whose square overflows, a diameter at the top of the range: refused, not kept.
    EXPECT_FALSE(Develop("L12", 40, 50, 1e154, TemplateOptions{}).Drawable());
    EXPECT_FALSE(Develop("L12", 1.7e308, 1.79e308, 100, TemplateOptions{}).Drawable());
    EXPECT_FALSE(Develop("L12", 40, 1.79e308, 100, TemplateOptions{}).Drawable());
}

TEST(ConeTemplate, AbsurdSizesGiveThePointTableOnlyAndStayBounded) {
    // Edit mode takes any number: nothing here may hang, overflow or be cast out of range.
    const struct {
        double d1, d2, length;
    } cases[] = {{1e30, 2e30, 1e30}, {40, 1e300, 100},     {1e300, 1e300, 1e300},
                 {40.7, 40.7, 1e12}, {40.7, 53.1, 1e-300}, {1e-300, 2e-300, 1}};
    for (const auto& c : cases) {
        const Development d = Develop("L", c.d1, c.d2, c.length, TemplateOptions{});
        // Being refused is a valid outcome here. Sizes that are accepted have to keep within the
        // limits below.
        if (!d.Usable()) {
            continue;
        }
        EXPECT_FALSE(d.Drawable() &&
                     (d.pieceWidth > kLargestPiece || d.pieceHeight > kLargestPiece));
        EXPECT_LE(PointTable(d, TemplateOptions{}).size(), std::size_t{2002});
        // A piece that is not drawable has no tiles to print, so a single page is enough here.
        EXPECT_GE(PagesFor(d, TemplateOptions{}, 210, 297), 1);
    }
}

TEST(ConeTemplate, ExtremeDesignsStayFiniteAndBounded) {
    const double sizes[] = {1e-300, 1e-12, 1, 40.7, 1e6, 1e11, 1e13, 1e154, 1e300, 1.79e308};
    TemplateOptions options;
    options.lap = 5;
    options.segments = 2;
    for (const double d1 : sizes) {
        // Crossing these lists gives 160 designs, among them exact tubes such as 40.7 with 40.7
        // and a cone only 0.0000001 mm away from one, where the arc radius becomes enormous.
        for (const double d2 : {40.7, 40.7000001, 1e13, 1e300}) {
            for (const double length : {1e-300, 300.0, 1e154, 1e300}) {
                const Development d = Develop("L", d1, d2, length, options);
                if (!d.Usable()) {
                    // A refusal must say why, as the text is the only explanation a caller gets.
                    EXPECT_FALSE(d.problem.empty());
                    continue;
                }
                for (const double v : {d.slant, d.inner, d.outer, d.sweep, d.pieceWidth,
                                       d.pieceHeight, d.chordLarge, d.arcLarge, d.diagonal}) {
                    ASSERT_TRUE(std::isfinite(v)) << d1 << " " << d2 << " " << length;
                }
                // One row more than the limit without a lap, because the lap adds a row of its own
                // at the end.
                EXPECT_LE(PointTable(d, options).size(), std::size_t{2003});
                if (d.Drawable()) {
                    EXPECT_LE(std::max(d.pieceWidth, d.pieceHeight), kLargestPiece);
                    EXPECT_LE(PieceOf(d, options, 1).cut.size(), std::size_t{40010});
                    // A drawable piece needs at least one tile besides the page of information.
                    EXPECT_GE(PagesFor(d, options, 210, 297), 2);
                }
            }
        }
    }
}

TEST(ConeTemplate, ANearlyCylindricalConeIsDrawnWithinAHundredthOfItsArcs) {
    // Ro some 160 km: the arcs as polylines, whose chords stay within 0.01 mm of the true arcs.
    const TemplateOptions options = AsTheyStand();
    const Development d = Develop("L23", 60, 60.0001, 500, options);
    ASSERT_TRUE(d.Drawable());
    EXPECT_GT(d.outer, 1e8);
    const Piece piece = PieceOf(d, options, 1);
    double longest = 0;
    for (std::size_t i = 0; i < piece.cut.size(); ++i) {
        const PatternPoint& p = piece.cut[i];
        // The straight sides of the piece are measured along with the chords of the arcs. At about
        // 500 mm they can be the longest edges, which only makes the check stricter.
        const PatternPoint& q = piece.cut[(i + 1) % piece.cut.size()];
        longest = std::max(longest, std::hypot(q.x - p.x, q.y - p.y));
    }
    // The sagitta of the longest chord on the smaller radius.
    const double sagitta = d.inner - std::sqrt(d.inner * d.inner - longest * longest / 4);
    EXPECT_LE(sagitta, 0.01);
    // The piece is as wide as the circumference of the large end, and as tall as the slant.
    EXPECT_NEAR(d.pieceWidth, kPi * 60.0001, 1e-6);
    EXPECT_NEAR(d.pieceHeight, 500, 1e-4);  // the arcs bow by some 0.01 um
}

TEST(ConeTemplate, CheckingFiguresAreThoseOfTheCutPiece) {
    TemplateOptions options;  // 1 mm, inside diameters
    options.segments = 2;
    const Development d = Develop("L12", 40.7, 53.1, 321.7, options);
    const Piece piece = PieceOf(d, options, 1);
    // The arcs are half the mean circumferences; the chords and the diagonal run between the
    // cut's corners: the inner arc's ends come first in the cut, the outer arc's last.
    EXPECT_NEAR(d.arcSmall, kPi * 41.7 / 2, 1e-9);
    // Two segments halve the arcs: the large one is pi * 54.1 / 2 = 84.98 mm for each piece.
    EXPECT_NEAR(d.arcLarge, kPi * 54.1 / 2, 1e-9);
    const std::size_t innerEnds = piece.cut.size() / 2;  // no lap: as many points on each arc
    auto distance = [](PatternPoint p, PatternPoint q) { return std::hypot(p.x - q.x, p.y - q.y); };
    // The cut runs along the inner arc from left to right and returns along the outer arc from
    // right to left. The outer arc therefore begins at its right end, and the last point of the
    // cut is its left end.
    const PatternPoint innerLeft = piece.cut.front();
    const PatternPoint innerRight = piece.cut[innerEnds - 1];
    const PatternPoint outerRight = piece.cut[innerEnds];
    const PatternPoint outerLeft = piece.cut.back();
    EXPECT_NEAR(d.chordSmall, distance(innerLeft, innerRight), 1e-9);
    EXPECT_NEAR(d.chordLarge, distance(outerLeft, outerRight), 1e-9);
    EXPECT_NEAR(d.slant, distance(innerLeft, outerLeft), 1e-9);
    EXPECT_NEAR(d.diagonal, distance(innerLeft, outerRight), 1e-9);
    // The slant depends on the whole cone, here hypot(321.7, 6.2), and is not divided among the
    // segments.
    EXPECT_NEAR(d.slant, std::hypot(321.7, (54.1 - 41.7) / 2), 1e-12);
    const Development tube = Develop("L45", 75.8, 75.8, 128.7, TemplateOptions{});
    EXPECT_NEAR(tube.diagonal, std::hypot(kPi * 76.8, 128.7), 1e-9);
}

TEST(ConeTemplate, AFullCircleWithALapWarns) {
    TemplateOptions lap;
    lap.lap = 8;
    // The sweep is 360 * 180 / 180.28 = 359.45 degrees. The gap left open is only about 1.9 mm at
    // the outer arc and less at the inner, so an 8 mm lap would run into the piece itself.
    EXPECT_FALSE(Develop("L", 40, 400, 10, lap).warning.empty());  // nearly flat: 359 degrees
    EXPECT_TRUE(Develop("L", 40, 400, 10, TemplateOptions{}).warning.empty());  // butt weld
    // Cut in two, each piece sweeps about 180 degrees and leaves ample room for its lap.
    lap.segments = 2;
    EXPECT_TRUE(Develop("L", 40, 400, 10, lap).warning.empty());
    lap.segments = 1;
    EXPECT_TRUE(Develop("L12", 40.7, 53.1, 321.7, lap).warning.empty());
}

TEST(ConeTemplate, ThePointTableLiesOnRadialLinesWithTheLapCorners) {
    TemplateOptions options;
    options.lap = 6;
    const Development d = Develop("L34", 75.8, 110, 250, options);
    const Piece piece = PieceOf(d, options, 1);
    const auto table = PointTable(d, options);
    ASSERT_GE(table.size(), std::size_t{3});
    for (const TablePoint& row : table) {
        // The lap row holds the corners of a parallel strip, which do not lie on a line through
        // the apex.
        if (row.lap) {
            continue;
        }
        // The apex, the inner and the outer point on one line.
        const double cross = (row.inner.x - piece.apex.x) * (row.outer.y - piece.apex.y) -
                             (row.inner.y - piece.apex.y) * (row.outer.x - piece.apex.x);
        // Dividing the cross product by both radii leaves the sine of the angle between the two
        // points as seen from the apex, so the tolerance does not depend on the size of the cone.
        EXPECT_NEAR(cross / (d.inner * d.outer), 0, 1e-12);
    }
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_GT(std::hypot(table[i].inner.x - table[i - 1].inner.x,
                             table[i].inner.y - table[i - 1].inner.y),
                  1)
            << "row " << i << " repeats the one before";
    }
    ASSERT_TRUE(table.back().lap);
    EXPECT_NEAR(table.back().inner.x, piece.lapCorners[1].x, 1e-9);
    EXPECT_NEAR(table.back().outer.y, piece.lapCorners[2].y, 1e-9);
    // The row before the lap is the edge of the cone proper, at the full sweep. The lap follows it
    // and is not part of the angle.
    EXPECT_NEAR(table[table.size() - 2].angle, d.sweep, 1e-9);
}

TEST(ConeTemplate, OnlyTheTilesThePieceTouchesArePrinted) {
    // Tiles of 190 x 235 mm moving 180 x 225 mm: an L of three tiles' worth in a 2 x 2 grid.
    const Tiling tiling = TileFor(300, 400, 210, 297);
    ASSERT_EQ(tiling.columns, 2);
    ASSERT_EQ(tiling.rows, 2);
    const std::vector<PatternPoint> ell = {{0, 0},     {50, 0},    {50, 350},
                                           {300, 350}, {300, 400}, {0, 400}};
    const auto touched = TilesTouched(ell, tiling);
    // Tiles are listed row by row. The second covers x from 180 and y up to 235, where the L has
    // nothing, as its foot only starts at y = 350.
    EXPECT_EQ(touched, (std::vector<bool>{true, false, true, true}));
    // A tile wholly inside a piece is printed.
    const Tiling big = TileFor(600, 800, 210, 297);
    // Here some tiles meet no edge of the box: the one in the second row and column covers x 180
    // to 370 and y 225 to 460. Testing for crossed edges alone would drop it.
    const std::vector<PatternPoint> box = {{0, 0}, {600, 0}, {600, 800}, {0, 800}};
    const auto all = TilesTouched(box, big);
    EXPECT_EQ(std::count(all.begin(), all.end(), true), big.Tiles());
    // A long slender cone leaves many tiles of its box empty, and none of its points in them.
    const Development cone = Develop("L", 100, 600, 1500, TemplateOptions{});
    ASSERT_TRUE(cone.Drawable());
    const Piece piece = PieceOf(cone, TemplateOptions{}, 1);
    const Tiling t = TileFor(cone.pieceWidth, cone.pieceHeight, 210, 297);
    const auto used = TilesTouched(piece.cut, t);
    for (const PatternPoint& p : piece.cut) {
        // The last tile is wider than its stride, so dividing can give a column that does not
        // exist. In a grid of two columns, x = 370 gives 370 / 180 = 2 and is brought back to 1.
        // The rows need the same limit.
        const int column = std::min(t.columns - 1, static_cast<int>(p.x / t.strideX));
        const int row = std::min(t.rows - 1, static_cast<int>(p.y / t.strideY));
        EXPECT_TRUE(used[static_cast<std::size_t>(row * t.columns + column)]);
    }
    EXPECT_LT(std::count(used.begin(), used.end(), true), t.Tiles());
    // Printed turned as it needs the fewest tiles: those the turned piece touches, never more
    // than as it stands.
    const Orientation best = FewestTiles(piece, 210, 297);
    const Piece turned = Turned(piece, best.degrees);
    // Turning changes the bounding box, so the piece is measured again and tiled afresh before its
    // tiles are counted.
    const Extent e = ExtentOf(turned);
    const auto printed = TilesTouched(turned.cut, TileFor(e.width, e.height, 210, 297));
    EXPECT_EQ(best.tiles, std::count(printed.begin(), printed.end(), true));
    EXPECT_LE(best.tiles, std::count(used.begin(), used.end(), true));
    EXPECT_EQ(PagesFor(cone, TemplateOptions{}, 210, 297),
              InfoPages(cone, TemplateOptions{}) + best.tiles);
}

TEST(ConeTemplate, ThePointTableStepsFiftyMillimetresOfArc) {
    const TemplateOptions options = AsTheyStand();
    const Development d = Develop("L12", 40.7, 53.1, 321.7, options);
    // The steps are taken along the outer arc. The inner points share the same angles and so lie
    // closer together, about 50 * 1056.10 / 1377.86 = 38.3 mm apart.
    const auto table = PointTable(d, options);
    ASSERT_EQ(table.size(), std::size_t{5});  // 0, 50, 100, 150 and the end at 166.82
    EXPECT_NEAR(table.back().arc, 166.82, 0.005);
    const Piece piece = PieceOf(d, options, 1);
    for (const TablePoint& row : table) {
        EXPECT_NEAR(std::hypot(row.outer.x - piece.apex.x, row.outer.y - piece.apex.y), d.outer,
                    1e-6);
        EXPECT_NEAR(std::hypot(row.inner.x - piece.apex.x, row.inner.y - piece.apex.y), d.inner,
                    1e-6);
    }
}

TEST(ConeTemplate, TilesOverlapByTenMillimetres) {
    const Tiling one = TileFor(150, 200, 210, 297);
    EXPECT_EQ(one.Tiles(), 1);
    const Tiling many = TileFor(1000, 400, 210, 297);
    // Neighbouring tiles share this strip, which lets the printed sheets be lined up and joined.
    EXPECT_EQ(many.contentWidth - many.strideX, 10);
    EXPECT_EQ(many.contentHeight - many.strideY, 10);
    // The tiles cover the pattern.
    EXPECT_GE((many.columns - 1) * many.strideX + many.contentWidth, 1000);
    // One column fewer would not be enough, so no needless sheets are printed: six columns reach 5
    // * 180 + 190 = 1090 mm, five only 910.
    EXPECT_LT((many.columns - 2) * many.strideX + many.contentWidth, 1000);
    EXPECT_GE((many.rows - 1) * many.strideY + many.contentHeight, 400);
}

// A pipe as built of nine sections: the header split 40 mm from the port and L23 in two stages at
// 60 % of its length. Each part is developed by its own name; the parts of a split section are
// the whole's pattern cut along a circle: their slant heights add up to the whole's, they meet on
// arcs of one length, their ends' arcs are the whole's, and their areas add up to its area.
TEST(ConeTemplate, TheSectionsOfAPipeAsBuiltAreDevelopedByTheirNames) {
    const DesignState d = Calculated();
    const double d5 = d.D5;
    const double d23 = d.D2 + (d.D3 - d.D2) * 0.6;
    const PipeSections nine = {
        {SectionKind::Header, "L01", 40, d.D1, d.D1},
        {SectionKind::Header, "L01", d.L01 - 40, d.D1, d.D1},
        {SectionKind::Cone, "L12", d.L12, d.D1, d.D2},
        {SectionKind::Cone, "L23", d.L23 * 0.6, d.D2, d23},
        {SectionKind::Cone, "L23", d.L23 * 0.4, d23, d.D3},
        {SectionKind::Cone, "L34", d.L34, d.D3, d.D4},
        {SectionKind::Belly, "L45", d.L45, d.D4, d.D4},
        {SectionKind::BaffleCone, "L56", d.L56, d.D4, d5},
        {SectionKind::Stinger, "L67", d.L67, d5, d5},
    };
    TemplateOptions options;
    options.basis = DiameterBasis::Mean;
    options.segments = 2;
    const auto parts = DevelopSections(nine, options);
    ASSERT_EQ(parts.size(), 9u);
    const char* names[] = {"L01a", "L01b", "L12", "L23a", "L23b", "L34", "L45", "L56", "L67"};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].name, names[k]);
        EXPECT_EQ(parts[k].length, nine[k].length);
        ASSERT_TRUE(parts[k].Drawable()) << names[k];
    }
    const auto whole = DevelopSections(d, options);
    ASSERT_EQ(whole.size(), 7u);
    // A sector's area, theta/2 (Ro^2 - Ri^2); a tube's, its width times its length.
    const auto area = [](const Development& p) {
        return p.tube ? p.arcLarge * p.slant
                      : p.sweep * kPi / 180 / 2 * (p.outer * p.outer - p.inner * p.inner);
    };
    struct Split {
        const Development& first;
        const Development& second;
        const Development& whole;
    };
    for (const Split& s :
         {Split{parts[0], parts[1], whole[0]}, Split{parts[3], parts[4], whole[2]}}) {
        SCOPED_TRACE(s.whole.name);
        EXPECT_NEAR(s.first.slant + s.second.slant, s.whole.slant, 1e-9);
        EXPECT_NEAR(s.first.arcLarge, s.second.arcSmall, 1e-9);  // they meet at the joint
        EXPECT_NEAR(s.first.arcSmall, s.whole.arcSmall, 1e-9);
        EXPECT_NEAR(s.second.arcLarge, s.whole.arcLarge, 1e-9);
        EXPECT_NEAR(s.first.sweep, s.whole.sweep, 1e-9);
        EXPECT_NEAR(s.second.sweep, s.whole.sweep, 1e-9);
        EXPECT_NEAR(area(s.first) + area(s.second), area(s.whole), 1e-9 * area(s.whole));
        if (!s.whole.tube) {
            EXPECT_NEAR(s.first.outer, s.second.inner, 1e-9);
            EXPECT_NEAR(s.first.inner, s.whole.inner, 1e-9);
            EXPECT_NEAR(s.second.outer, s.whole.outer, 1e-9);
        }
    }
    // The unsplit sections are the calculated ones'.
    EXPECT_EQ(parts[2].outer, whole[1].outer);
    EXPECT_EQ(parts[7].sweep, whole[5].sweep);

    // The sheet is thinner than the pipe's smallest diameter, whichever section holds it.
    PipeSections thin = nine;
    thin[8].d1 = thin[8].d2 = 12.5;
    EXPECT_DOUBLE_EQ(ThickestSheet(thin), 12.49);
    EXPECT_DOUBLE_EQ(ThickestSheet(nine), std::min({d.D1, d.D2, d.D3, d.D4, d5}) - 0.01);
}

}  // namespace
}  // namespace ostivo
