/*
 * Checks the drawn chamber sheets, at full size and scaled to a page, together with the table of
 * section angles, against figures worked out for one default design. Design() feeds in-memory
 * input fields to CalculateChamber, and the resulting state goes into FullSizeSideView, PrintSheet
 * or SectionTable. The layout takes its text measure as a function, so GenerousWidth serves both
 * the layout and BoxOf, which turns a placed text back into a rectangle. The margin and overlap
 * checks depend on both sides using that same measure.
 */
#include "ChamberSheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CalculateChamber.h"
#include "ChamberGeometry.h"
#include "InMemoryFields.h"

namespace ostivo {
namespace {

// Sets only the two inputs that vary between tests and leaves the others at what InMemoryFields
// starts with. CalculateChamber writes its results into the state, and an empty return means it
// reported no problem. That expectation runs in each test that calls this, so a rejected input
// shows up before any drawing is judged.
DesignState Design(const std::string& rpm = "7500", const std::string& duration = "185") {
    DesignState state;
    InMemoryFields fields;
    fields.Input(InputField::Text3) = rpm;
    fields.Input(InputField::Text4) = duration;
    EXPECT_EQ(CalculateChamber(state, fields, "."), std::nullopt);
    return state;
}

// Wider than Liberation Sans for every character the sheets write.
double GenerousWidth(std::string_view text, double size, bool bold) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a character counts
        // once however many bytes it takes. "cm³" is four bytes but three characters: at size 10
        // it measures 3 * 0.62 * 10 = 18.6, or 20.46 in bold.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ems += 0.62;
        }
    }
    return ems * size * (bold ? 1.1 : 1.0);
}

// A rectangle with y growing downwards, so top is less than bottom. The comparisons are strict:
// two boxes that merely share an edge do not overlap.
struct Box {
    double left, top, right, bottom;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Undoes the text's alignment to find its rectangle, because the point given is the anchor and not
// always the top-left corner. A text 20 wide, centred at x = 50, spans 40 to 60; aligned right, it
// spans 30 to 50. An alignment not tested for leaves the anchor as the left or top edge.
Box BoxOf(const Text& text) {
    const double width = GenerousWidth(text.text, text.size, text.bold);
    const double height = text.size * 1.12;
    double left = text.at.x;
    if (text.across == Across::Centre) {
        left -= width / 2;
    } else if (text.across == Across::Right) {
        left -= width;
    }
    double top = text.at.y;
    if (text.down == Down::Middle) {
        top -= height / 2;
    } else if (text.down == Down::Bottom) {
        top -= height;
    }
    return {left, top, left + width, top + height};
}

TEST(ChamberSheet, TheFullSizeOutlineIsTheChamberInMillimetres) {
    const Sheet sheet = FullSizeSideView({Design()}, GenerousWidth);
    const Path& outline = sheet.drawing.paths.at(0);
    EXPECT_TRUE(outline.closed);
    EXPECT_EQ(outline.pen, Pen::Cut);
    // Eight stations along the upper edge from left to right, then the same eight back along the
    // lower edge. Point k therefore lies opposite point 15 - k, which the loop below relies on.
    ASSERT_EQ(outline.points.size(), std::size_t{16});
    // Worked out by hand: x along the axis, half the diameter above and below it.
    const double x[] = {0, 117, 438.7, 652.8, 760.4, 889.1, 1169.8, 1450.5};
    // The x values are running sums of the section lengths: 117, then 117 + 321.7 = 438.7, and so
    // on to 1450.5. The diameters belong to the same stations, so a parallel section repeats its
    // diameter.
    const double d[] = {40.7, 40.7, 53.1, 66.9, 75.8, 75.8, 22.6, 22.6};
    const Point origin = sheet.outlineTopLeft;
    // The origin is the upper corner of the header end, not the top of the whole outline. The axis
    // lies half the header diameter, 20.35, below it, while the 75.8 belly reaches 37.9 above the
    // axis and so rises 17.55 above the origin.
    const double axis = origin.y + 40.7 / 2;
    for (int k = 0; k < 8; ++k) {
        const Point top = outline.points[static_cast<std::size_t>(k)];
        const Point bottom = outline.points[static_cast<std::size_t>(15 - k)];
        EXPECT_NEAR(top.x - origin.x, x[k], 1e-9) << k;
        EXPECT_NEAR(bottom.x - origin.x, x[k], 1e-9) << k;
        EXPECT_NEAR(axis - top.y, d[k] / 2, 1e-5) << k;
        EXPECT_NEAR(bottom.y - axis, d[k] / 2, 1e-5) << k;
    }
    EXPECT_EQ(origin, (Point{origin.x, origin.y}));
    EXPECT_GE(origin.x, 10);
    EXPECT_LE(sheet.drawing.width, 1450.5 + 2 * 10 + 20);
}

TEST(ChamberSheet, TheConesHalfAndIncludedAngles) {
    // The included angle is doubled before rounding, not after. For L12 the half angle is atan(6.2
    // / 321.7) = 1.104, shown as 1.10, and the included angle 2.208 is shown as 2.21. A narrowing
    // section such as L56 still has a positive angle, and a parallel one leaves both angles empty.
    const auto rows = SectionTable(Design(), ".");
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* length;
        const char* half;
        const char* included;
    } expected[] = {
        {"Header, L01", "40.7", "40.7", "117", "", ""},
        {"Diffusor, L12", "40.7", "53.1", "321.7", "1.10", "2.21"},
        {"Diffusor, L23", "53.1", "66.9", "214.1", "1.85", "3.69"},
        {"Diffusor, L34", "66.9", "75.8", "107.6", "2.37", "4.74"},
        {"Belly, L45", "75.8", "75.8", "128.7", "", ""},
        {"Divergent, L56", "75.8", "22.6", "280.7", "5.41", "10.83"},
        {"Stinger, L67", "22.6", "22.6", "280.7", "", ""},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].startDiameter, expected[i].from) << i;
        EXPECT_EQ(rows[i].endDiameter, expected[i].to) << i;
        EXPECT_EQ(rows[i].length, expected[i].length) << i;
        EXPECT_EQ(rows[i].halfAngle, expected[i].half) << i;
        EXPECT_EQ(rows[i].includedAngle, expected[i].included) << i;
    }
    // The second argument is the decimal separator used in the formatted figures.
    EXPECT_EQ(SectionTable(Design(), ",")[1].halfAngle, "1,10");
}

TEST(ChamberSheet, AConeOfNoLengthOrDiameterHasNoAngle) {
    // The results are overwritten after the calculation, so the table meets values that the
    // calculation did not produce. Row 1 has no length, row 3 a negative length and row 5 a
    // negative diameter. Row 2 lies between two bad rows and must keep its angle.
    DesignState state = Design();
    state.L12 = 0;
    state.L34 = -5;
    state.D5 = -1;
    const auto rows = SectionTable(state, ".");
    EXPECT_EQ(rows[1].halfAngle, "-");
    EXPECT_EQ(rows[1].includedAngle, "-");
    EXPECT_EQ(rows[3].halfAngle, "-");
    EXPECT_EQ(rows[5].halfAngle, "-");
    EXPECT_EQ(rows[2].halfAngle, "1.85");
    EXPECT_EQ(HalfAngleDegrees(0, 10, 10), std::nullopt);
    // Half the difference of the diameters over the length: atan(43 / 200) = 12.134 degrees,
    // positive although the section narrows.
    EXPECT_NEAR(*HalfAngleDegrees(110, 24, 200), 12.1339, 1e-4);
}

TEST(ChamberSheet, ThePageFitsTheChamberToItsWidthAtAStatedScale) {
    // The expected scales are the chamber length over the width between 10 mm margins, rounded up
    // to two decimals. On A4 that is 1450.5 / 277 = 5.237, so 5.24; on Letter 1450.5 / 259.4 =
    // 5.592, so 5.60. Rounding Letter to 5.59 would make the outline 259.48 mm wide, too wide for
    // its 259.4 mm.
    const struct {
        const char* paper;
        double width;
        double height;
        double scale;
    } papers[] = {{"A4", 297, 210, 5.24}, {"Letter", 279.4, 215.9, 5.60}};
    for (const auto& paper : papers) {
        const Sheet sheet =
            PrintSheet({Design()}, "2026-12-22", paper.width, paper.height, GenerousWidth);
        EXPECT_DOUBLE_EQ(sheet.scale, paper.scale) << paper.paper;
        EXPECT_EQ(sheet.barLength, 100);
        ASSERT_EQ(sheet.drawing.bars.size(), std::size_t{1});
        // The bar stands for 100 mm of chamber, so on A4 it is drawn 100 / 5.24 = 19.08 mm wide.
        EXPECT_NEAR(sheet.drawing.bars[0].width, 100 / paper.scale, 1e-9);
        // The outline spans the chamber at the scale, inside the margins.
        const Path& outline = sheet.drawing.paths.at(std::size_t{0} + 0);
        double left = 1e9, right = -1e9;
        for (const Path& path : sheet.drawing.paths) {
            // The sheet holds other paths too; the chamber is recognised as the closed one with
            // sixteen points.
            if (path.closed && path.points.size() == 16) {
                for (const Point& p : path.points) {
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                }
            }
        }
        (void)outline;
        EXPECT_NEAR(right - left, 1450.5 / paper.scale, 1e-6) << paper.paper;
        EXPECT_GE(left, 10);
        EXPECT_LE(right, paper.width - 10);
        bool stated = false;
        for (const Text& text : sheet.drawing.texts) {
            // The printed scale must be the one used for drawing, as someone measuring the paper
            // multiplies by it.
            stated = stated || text.text == "Scale 1 : " + Fixed(paper.scale, 2, ".");
            const Box box = BoxOf(text);
            EXPECT_GE(box.left, 10 - 1e-9) << text.text;
            EXPECT_LE(box.right, paper.width - 10 + 1e-9) << text.text;
            EXPECT_GE(box.top, 10 - 1e-9) << text.text;
            EXPECT_LE(box.bottom, paper.height - 10 + 1e-9) << text.text;
        }
        EXPECT_TRUE(stated);
    }
}

TEST(ChamberSheet, TextsKeepClearOfTheOutlineAndOfEachOther) {
    // Real designs from a slow enduro engine to a fast racing one, and the shortest header.
    const std::pair<const char*, const char*> engines[] = {
        {"7500", "185"}, {"4000", "160"}, {"9000", "190"}, {"13000", "200"}, {"16000", "205"}};
    for (const auto& [rpm, duration] : engines) {
        // Both sheets are laid out from the same design, since a text that fits on one can collide
        // on the other.
        for (const bool fullSize : {false, true}) {
            const SheetDesign design{Design(rpm, duration)};
            const Sheet sheet = fullSize
                                    ? FullSizeSideView(design, GenerousWidth)
                                    : PrintSheet(design, "2026-12-22", 297, 210, GenerousWidth);
            std::vector<Box> texts;
            for (const Text& text : sheet.drawing.texts) {
                texts.push_back(BoxOf(text));
            }
            for (std::size_t i = 0; i < texts.size(); ++i) {
                // Starting at i + 1 compares each pair once and keeps a text from being compared
                // with itself.
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(texts[i].Overlaps(texts[j]))
                        << rpm << ": " << sheet.drawing.texts[i].text << " and "
                        << sheet.drawing.texts[j].text;
                }
            }
            for (const Path& path : sheet.drawing.paths) {
                if (path.ink != Ink::Black || !path.closed || path.points.size() != 16) {
                    continue;  // the table's and title block's lines frame their own texts
                }
                // Every edge of the outline, sampled finely, stays outside every text.
                for (std::size_t k = 0; k < path.points.size(); ++k) {
                    const Point a = path.points[k];
                    // The modulo joins the last point to the first, so the edge that closes the
                    // outline is sampled too.
                    const Point b = path.points[(k + 1) % path.points.size()];
                    for (int step = 0; step <= 200; ++step) {
                        const double t = step / 200.0;
                        const double x = a.x + (b.x - a.x) * t;
                        const double y = a.y + (b.y - a.y) * t;
                        for (std::size_t i = 0; i < texts.size(); ++i) {
                            const Box& box = texts[i];
                            // Only points strictly inside a box count, so a text may touch the
                            // outline.
                            EXPECT_FALSE(x > box.left && x < box.right && y > box.top &&
                                         y < box.bottom)
                                << rpm << ": " << sheet.drawing.texts[i].text;
                        }
                    }
                }
            }
        }
    }
}

TEST(ChamberSheet, ATitleBlockWithTheEngineAsEntered) {
    SheetDesign design{Design()};
    // Looks for a whole text, so a line that is split, reworded or given another unit is not
    // found.
    auto has = [](const Sheet& sheet, const std::string& wanted) {
        for (const Text& text : sheet.drawing.texts) {
            if (text.text == wanted) {
                return true;
            }
        }
        return false;
    };
    Sheet sheet = PrintSheet(design, "2026-12-22", 297, 210, GenerousWidth);
    for (const char* line : {"Ostivo", "2026-12-22", "Power 24 hp", "Volume 167 cm\u00b3",
                             "Rotation 7500 rpm", "Exhaust duration 185\u00b0",
                             "Exhaust port diameter 33.4 mm", "Total length 1450.5 mm"}) {
        EXPECT_TRUE(has(sheet, line)) << line;
    }
    // Without the diameter option the port is given by width and height. The sheet has to be laid
    // out again, because the earlier one was made from the design as it was then.
    design.diameterOption = false;
    sheet = PrintSheet(design, "2026-12-22", 297, 210, GenerousWidth);
    EXPECT_TRUE(has(sheet, "Exhaust port 35 \u00d7 25 mm (width \u00d7 height)"));
}

TEST(ChamberSheet, AWeirdDesignStillLaysOut) {
    DesignState state = Design();
    // Negative and zero sections can make the outline run backwards or collapse, yet the scale
    // must stay positive and finite.
    state.L23 = -300;
    state.D3 = -20;
    state.L45 = 0;
    const Sheet sheet = PrintSheet({state}, "2026-12-22", 297, 210, GenerousWidth);
    EXPECT_GT(sheet.scale, 0);
    EXPECT_TRUE(std::isfinite(sheet.scale));
    // A state that never went through CalculateChamber. Its scale is pinned at 0.01, so it stays
    // above zero and can still be divided by.
    DesignState nothing;
    const Sheet empty = PrintSheet({nothing}, "2026-12-22", 297, 210, GenerousWidth);
    EXPECT_DOUBLE_EQ(empty.scale, 0.01);
}

}  // namespace
}  // namespace ostivo
