// The picture of "Show me the pipe": the window's sizes and scale, and the geometry they draw.
#include <gtest/gtest.h>

#include <limits>

#include "CalculateChamber.h"
#include "CalculatedDesign.h"
#include "ChamberGeometry.h"
#include "InMemoryFields.h"
#include "PictureScale.h"

namespace ostivo {
namespace {

// The window's sizes and scale with the geometry drawn at them, as the picture takes them.
struct ChamberPlan : PictureScale, ChamberGeometry {
    using PictureScale::yc;
};

// Chains the two steps behind the picture: ScalePicture works out sizes or a problem, and
// PlanGeometry then needs only their yc. Whichever step fails, the caller gets one PictureProblem,
// so a test can name the expected reason without knowing which step gave it.
std::variant<ChamberPlan, PictureProblem> PlanChamber(const DesignState& state, double screenWidth,
                                                      double boxHeight,
                                                      std::string_view separator) {
    // Only Lt of the design enters the scale, so a bad tuned length or a narrow screen is reported
    // before a diameter is looked at.
    const auto scale = ScalePicture(state.Lt, screenWidth, boxHeight);
    if (const auto* problem = std::get_if<PictureProblem>(&scale)) {
        return *problem;
    }
    const PictureScale& sizes = std::get<PictureScale>(scale);
    const auto geometry = PlanGeometry(state, sizes.yc, separator);
    // The geometry says only that it could not be drawn, not why; the diameter cases at the end of
    // the file get their OutOfRange here.
    if (!geometry) {
        return PictureProblem::OutOfRange;
    }
    // Aggregate initialization fills the bases in the order they are declared, so the sizes must
    // stay before the geometry.
    return ChamberPlan{sizes, *geometry};
}

// For designs that must be drawable. EXPECT_TRUE does not stop the test, but std::get throws if a
// problem is held, so no test goes on with half a plan.
ChamberPlan Plan(const DesignState& state, double screenWidth, double boxHeight = 3615) {
    auto planned = PlanChamber(state, screenWidth, boxHeight, ".");
    EXPECT_TRUE(std::holds_alternative<ChamberPlan>(planned));
    return std::get<ChamberPlan>(planned);
}

// The figures of the worked example are given to two decimals, the scale to four.
constexpr double kFigure = 0.005;
// A whole unit of the fourth decimal, where kFigure allows half a unit of the second.
constexpr double kScale = 0.0001;

// The screen is 1024 * 15 = 15360 units wide. The window takes 80 % of it, 12288, and the box 300
// less, 11988.
TEST(ChamberPlan, WorkedExampleOnA1024PixelScreen) {
    const ChamberPlan plan = Plan(Calculated(), 15360);
    EXPECT_EQ(plan.windowWidth, 12288);
    EXPECT_EQ(plan.boxWidth, 11988);
    // Exact, because the product is formed in double and rounded to single once; the next line
    // ties it to the written figure.
    EXPECT_EQ(plan.scaleWidth, static_cast<float>(1.3 * 1169.7519));
    EXPECT_NEAR(plan.scaleWidth, 1520.6775, kScale);
    // The height keeps the box's proportions: 1520.6775 * 3615 / 11988 = 458.5627, and yc is half
    // of it.
    EXPECT_NEAR(plan.scaleHeight, 458.5627, kScale);
    EXPECT_NEAR(plan.yc, 229.2813, kScale);

    // Each row is x, top edge, bottom edge. The header's bottom edge lies on yc, and all stations
    // share one axis half a D1 above it: 229.28 - 40.7 / 2 = 208.93.
    const double stations[8][3] = {
        {0, 188.58, 229.28},      {117, 188.58, 229.28},    {438.7, 182.38, 235.48},
        {652.8, 175.48, 242.38},  {760.4, 171.03, 246.83},  {889.1, 171.03, 246.83},
        {1169.8, 197.63, 220.23}, {1450.5, 197.63, 220.23},
    };
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(plan.stations[k].x, stations[k][0], 1e-9) << k;
        EXPECT_NEAR(plan.stations[k].top, stations[k][1], kFigure) << k;
        EXPECT_NEAR(plan.stations[k].top + plan.stations[k].diameter, stations[k][2], kFigure) << k;
    }

    // Seven lengths, five diameters, then the total. A length stands at the middle of its section,
    // at 1.1 times the bottom edge of the section's right end: 1.1 * 235.48 = 259.03. A diameter
    // stands 25 above its station's top edge, 188.58 - 25 = 163.58, and the total at a quarter of
    // yc.
    const struct {
        const char* text;
        double x;
        double y;
    } texts[] = {
        {"117", 58.5, 252.21},
        {"321.7", 277.85, 259.03},
        {"214.1", 545.75, 266.62},
        {"107.6", 706.6, 271.51},
        {"128.7", 824.75, 271.51},
        {"280.7", 1029.45, 242.25},
        {"280.7", 1310.15, 242.25},
        {"40.7", 117, 163.58},
        {"53.1", 438.7, 157.38},
        {"66.9", 652.8, 150.48},
        {"75.8", 760.4, 146.03},
        {"22.6", 1169.8, 172.63},
        {"Total length 1450.5 mm", 0, 57.32},
    };
    for (std::size_t i = 0; i < plan.texts.size(); ++i) {
        EXPECT_EQ(plan.texts[i].text, texts[i].text) << i;
        EXPECT_NEAR(plan.texts[i].at.x, texts[i].x, kFigure) << i;
        EXPECT_NEAR(plan.texts[i].at.y, texts[i].y, kFigure) << i;
    }
}

TEST(ChamberPlan, TheOutlineRunsRoundTheChamber) {
    const ChamberPlan plan = Plan(Calculated(), 15360);
    const auto& s = plan.stations;
    // Outline points hold singles while the stations are doubles, so both coordinates are narrowed
    // the same way before they are compared exactly.
    auto at = [](double x, double y) {
        return PlanPoint{static_cast<float>(x), static_cast<float>(y)};
    };
    EXPECT_EQ(plan.start, at(0, plan.yc));
    EXPECT_EQ(plan.lines[0], at(0, s[0].top));                        // left end, upwards
    EXPECT_EQ(plan.lines[1], at(s[1].x, s[1].top));                   // header, top edge
    EXPECT_EQ(plan.lines[2], at(s[1].x, s[1].top + s[1].diameter));   // cross line
    EXPECT_EQ(plan.lines[3], at(s[1].x, s[1].top));                   // back up
    EXPECT_EQ(plan.lines[16], at(s[6].x, s[6].top));                  // divergent cone
    EXPECT_EQ(plan.lines[19], at(s[7].x, s[7].top));                  // stinger, top edge
    EXPECT_EQ(plan.lines[20], at(s[7].x, s[7].top + s[7].diameter));  // right end
    EXPECT_EQ(plan.lines[22], at(s[5].x, s[5].top + s[5].diameter));  // divergent, bottom
    EXPECT_EQ(plan.lines[27], at(0, s[0].top + s[0].diameter));       // back to the start
    // The outline closes because it starts on yc, which is also the header's bottom edge.
    EXPECT_EQ(plan.lines[27], plan.start);
}

TEST(ChamberPlan, ANarrowerScreenGivesATallerScale) {
    const ChamberPlan plan = Plan(Calculated(), 12000);
    EXPECT_EQ(plan.windowWidth, 9600);
    // 80 % of 12000 is 9600, less 300 is 9300; the scale's width stays 1520.6775, so its height
    // grows to 1520.6775 * 3615 / 9300 = 591.1021.
    EXPECT_EQ(plan.boxWidth, 9300);
    EXPECT_NEAR(plan.scaleHeight, 591.1021, kScale);
    EXPECT_NEAR(plan.yc, 295.551, kScale);
    const ChamberPlan wide = Plan(Calculated(), 15360);
    // The outline keeps its size in drawing units and moves down with yc.
    EXPECT_NEAR(plan.stations[4].top - wide.stations[4].top, plan.yc - wide.yc, 1e-9);
    EXPECT_NEAR(plan.stations[4].diameter, wide.stations[4].diameter, 1e-12);
    // A length's y is 1.1 times an edge, so it moves by 1.1 times the shift of yc: about 72.9
    // against 66.3.
    EXPECT_GT(plan.texts[3].at.y - wide.texts[3].at.y, plan.yc - wide.yc);
}

TEST(ChamberPlan, WidthsRoundHalvesUp) {
    const ChamberPlan plan = Plan(Calculated(), 16392);  // 80 % is 13113.6
    EXPECT_EQ(plan.windowWidth, 13114);
    // The 300 come off the rounded width, 13114 - 300, not off 13113.6.
    EXPECT_EQ(plan.boxWidth, 12814);
}

TEST(ChamberPlan, TheStingerDiameterIsWrittenFromItsSingleValue) {
    DesignState state = Calculated();
    // Pins the sample design's figure, since the text and the diameter below are both judged
    // against this very single.
    ASSERT_EQ(state.D5, 22.6f);
    const ChamberPlan plan = Plan(state, 15360);
    EXPECT_EQ(plan.texts[11].text, "22.6");
    // 22.6f widened to double is not 22.6, so the text has to be formed from the single to read
    // 22.6 without stray digits.
    EXPECT_EQ(plan.stations[6].diameter, static_cast<double>(22.6f));
}

TEST(ChamberPlan, WritesTheUsersDecimalSeparator) {
    // Calls PlanChamber directly because Plan always passes a point as the separator.
    const auto planned = PlanChamber(Calculated(), 15360, 3615, ",");
    const ChamberPlan& plan = std::get<ChamberPlan>(planned);
    EXPECT_EQ(plan.texts[1].text, "321,7");
    EXPECT_EQ(plan.texts[12].text, "Total length 1450,5 mm");
}

TEST(ChamberPlan, ATunedLengthWhoseScaleRoundsToZeroHasNone) {
    EXPECT_EQ(TunedLengthProblem(0), PictureProblem::NoTunedLength);
    // The scale is 1.3 * Lt as a single. 1.3e-46 lies below half the smallest subnormal, about
    // 1.4e-45, and rounds to zero although the length is positive; a negative length is no length
    // at all, however small.
    EXPECT_EQ(TunedLengthProblem(1e-46), PictureProblem::TunedLengthTooSmall);
    EXPECT_EQ(TunedLengthProblem(-1e-46), PictureProblem::NoTunedLength);
    EXPECT_EQ(TunedLengthProblem(1e-44), std::nullopt);  // a subnormal scale, but not zero
    EXPECT_EQ(TunedLengthProblem(1169.7519), std::nullopt);
}

TEST(ChamberPlan, ThePictureIsTheGeometryUnderTheBoxsScale) {
    const DesignState state = Calculated();
    const ChamberPlan plan = Plan(state, 12000);
    const Drawing drawing = PictureDrawing(plan);
    ASSERT_EQ(drawing.paths.size(), std::size_t{1});
    const Path& outline = drawing.paths[0];
    EXPECT_EQ(outline.pen, Pen::Hairline);
    // The start point and the 28 line ends, which is why plan.lines[i] is compared with points[i +
    // 1] below.
    ASSERT_EQ(outline.points.size(), std::size_t{29});
    EXPECT_EQ(outline.points[0], (Point{0, plan.yc}));
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        EXPECT_EQ(outline.points[i + 1].x, plan.lines[i].x) << i;
        EXPECT_EQ(outline.points[i + 1].y, plan.lines[i].y) << i;
    }
    ASSERT_EQ(drawing.texts.size(), plan.texts.size());
    for (std::size_t i = 0; i < plan.texts.size(); ++i) {
        EXPECT_EQ(drawing.texts[i].text, plan.texts[i].text);
        EXPECT_EQ(drawing.texts[i].at.x, plan.texts[i].at.x);
        EXPECT_EQ(drawing.texts[i].size, 0);  // the box's own font
    }
    // The geometry knows nothing of the window: another middle line moves it, nothing else.
    const auto lower = PlanGeometry(state, plan.yc + 100, ".");
    ASSERT_TRUE(lower.has_value());
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(lower->stations[k].x, plan.stations[k].x);
        // Near rather than equal, as adding 100 to yc may round; x and the diameter do not depend
        // on yc and must match exactly.
        EXPECT_NEAR(lower->stations[k].top - plan.stations[k].top, 100, 1e-9);
        EXPECT_EQ(lower->stations[k].diameter, plan.stations[k].diameter);
    }
}

TEST(ChamberPlan, NoDrawingWithoutAUsableScale) {
    // Each case spoils one input of a design that otherwise draws. A screen of 300 leaves 240 -
    // 300 = -60 for the box, and 1e300 and 1e39 exceed the largest single, about 3.4e38.
    const struct {
        const char* name;
        double lt;
        double d1;
        double screen;
        PictureProblem problem;
    } cases[] = {
        {"zero tuned length", 0, 40.7, 15360, PictureProblem::NoTunedLength},
        {"negative tuned length", -5, 40.7, 15360, PictureProblem::NoTunedLength},
        {"tuned length whose scale rounds to zero", 1e-46, 40.7, 15360,
         PictureProblem::TunedLengthTooSmall},
        {"screen too narrow", 1169.7519, 40.7, 300, PictureProblem::ScreenTooNarrow},
        {"tuned length beyond single range", 1e300, 40.7, 15360, PictureProblem::OutOfRange},
        {"diameter beyond single range", 1169.7519, 1e39, 15360, PictureProblem::OutOfRange},
        {"diameter beyond double range", 1169.7519, std::numeric_limits<double>::max(), 15360,
         PictureProblem::OutOfRange},
    };
    for (const auto& c : cases) {
        DesignState state = Calculated();
        state.Lt = c.lt;
        state.D1 = c.d1;
        const auto planned = PlanChamber(state, c.screen, 3615, ".");
        // Has to stop the test on failure, as std::get on the next line would throw if a plan were
        // held.
        ASSERT_TRUE(std::holds_alternative<PictureProblem>(planned)) << c.name;
        EXPECT_EQ(std::get<PictureProblem>(planned), c.problem) << c.name;
    }
}

}  // namespace
}  // namespace ostivo
