// The pipe as built in space: where the bends cut it, how they turn its centreline, and the
// checks a builder is warned by. Judged by the geometry of mitre bends worked out here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeModel.h"

namespace ostivo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

double Angle(Vec3 a, Vec3 b) {
    return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

Vec3 RunDirection(const Segment& s) {
    return Unit(s.EndPoint() - s.origin);
}

PipeSections Calculated7() {
    return SectionsOf(Calculated());
}

// Where the sections of the calculated pipe start.
double StartOf(const PipeSections& sections, std::size_t k) {
    double at = 0;
    for (std::size_t i = 0; i < k; ++i) {
        at += sections[i].length;
    }
    return at;
}

TEST(PipeModel, WithoutBendsTheSegmentsAreTheSectionsOnAStraightLine) {
    const PipeSections sections = Calculated7();
    const PipeModel model = BuildPipeModel(sections, {});
    ASSERT_TRUE(model.Usable()) << model.problem;
    ASSERT_EQ(model.segments.size(), 7u);
    const char* names[] = {"L01", "L12", "L23", "L34", "L45", "L56", "L67"};
    for (std::size_t k = 0; k < 7; ++k) {
        const Segment& s = model.segments[k];
        EXPECT_EQ(s.name, names[k]);
        EXPECT_EQ(s.d1, sections[k].d1);
        EXPECT_EQ(s.d2, sections[k].d2);
        EXPECT_NEAR(s.start, StartOf(sections, k), 1e-9);
        EXPECT_NEAR(s.origin.x, StartOf(sections, k), 1e-9);
        EXPECT_EQ(s.origin.y, 0);
        EXPECT_EQ(s.origin.z, 0);
        EXPECT_EQ(s.first.tilt, 0);
        EXPECT_EQ(s.last.tilt, 0);
    }
    EXPECT_TRUE(model.checks.empty());
}

struct BendCase {
    const char* what;
    std::size_t section;  // the bend's middle lies in this section of the calculated pipe
    double where;         // of the way along it
    double angle;         // degrees
    double direction;     // degrees
    int cuts;
    double length;  // mm
};

const BendCase kBends[] = {
    {"a single mitre up in the header", 0, 0.5, 20, 0, 1, 0},
    {"90 degrees right in four cuts over the first cone", 1, 0.5, 90, 90, 4, 160},
    {"60 degrees down in three cuts in the belly", 4, 0.5, 60, 180, 3, 150},
    {"45 degrees at 30 degrees round in five cuts across two cones", 2, 0.9, 45, 30, 5, 200},
    {"120 degrees left in eight cuts", 4, 0.4, 120, 270, 8, 300},
    {"a small turn at a skew direction in the stinger", 6, 0.5, 7.5, -123.4, 2, 40},
};

TEST(PipeModel, ABendTurnsTheCentrelineByItsAngleTowardsItsDirection) {
    const PipeSections sections = Calculated7();
    for (const BendCase& c : kBends) {
        SCOPED_TRACE(c.what);
        const double at = StartOf(sections, c.section) + c.where * sections[c.section].length;
        const PipeModel model =
            BuildPipeModel(sections, {{at, c.angle, c.direction, c.cuts, c.length}});
        ASSERT_TRUE(model.Usable()) << model.problem;
        const Vec3 first = RunDirection(model.segments.front());
        const Vec3 last = RunDirection(model.segments.back());
        EXPECT_NEAR(Angle(first, last), c.angle * kDeg, 1e-12);
        // A single bend turns within one plane: from +x towards up (+y) turned by the direction
        // towards the right (+z).
        const double d = c.direction * kDeg;
        const Vec3 expected{std::cos(c.angle * kDeg), std::sin(c.angle * kDeg) * std::cos(d),
                            std::sin(c.angle * kDeg) * std::sin(d)};
        EXPECT_NEAR(Norm(last - expected), 0, 1e-12);

        // The cuts: equally spaced over the length, centred on the bend's middle, each turning
        // the centreline by its share.
        std::vector<double> expectedCuts;
        for (int k = 0; k < c.cuts; ++k) {
            expectedCuts.push_back(at - c.length / 2 + c.length / (2 * c.cuts) +
                                   k * c.length / c.cuts);
        }
        std::vector<double> turns;  // where the centreline turns, and by how much
        for (std::size_t i = 1; i < model.segments.size(); ++i) {
            const double turn =
                Angle(RunDirection(model.segments[i - 1]), RunDirection(model.segments[i]));
            if (turn > 1e-9) {
                turns.push_back(model.segments[i].start);
                EXPECT_NEAR(turn, c.angle * kDeg / c.cuts, 1e-12);
                EXPECT_NEAR(model.segments[i].first.tilt, -turn / 2, 1e-12);
                EXPECT_NEAR(model.segments[i - 1].last.tilt, turn / 2, 1e-12);
                EXPECT_EQ(model.segments[i].roll, 180);
            } else {
                EXPECT_EQ(model.segments[i].roll, 0);
            }
        }
        ASSERT_EQ(turns.size(), expectedCuts.size());
        for (std::size_t k = 0; k < turns.size(); ++k) {
            EXPECT_NEAR(turns[k], expectedCuts[k], 1e-9);
        }
    }
}

TEST(PipeModel, BendingChangesNoLengthAlongTheCentreline) {
    PipeSections sections = Calculated7();
    ASSERT_EQ(Split(sections, 3, 17.25), std::nullopt);
    ASSERT_EQ(SetLength(sections, 7, 123.4), std::nullopt);
    ASSERT_EQ(SetDiameter(sections, 0, SectionEnd::Start, sections[0].d1 - 3), std::nullopt);
    double total = 0;
    for (const Section& s : sections) {
        total += s.length;
    }
    const double port = StartOf(sections, 1);
    const std::vector<Bend> bends = {{port * 0.5, 30, 0, 1, 0},
                                     {port + 100, 90, 90, 4, 160},
                                     {port + 330, 60, 200, 6, 180},
                                     {total - 200, 45, 10, 3, 90}};
    const PipeModel model = BuildPipeModel(sections, bends);
    ASSERT_TRUE(model.Usable()) << model.problem;
    double runs = 0;
    for (const Segment& s : model.segments) {
        runs += Norm(s.EndPoint() - s.origin);
    }
    EXPECT_NEAR(runs, total, 1e-9);
    EXPECT_NEAR(model.CentrelineLength(), total, 1e-9);
    EXPECT_NEAR(model.segments.back().end, total, 1e-9);
    EXPECT_EQ(model.segments.size(), sections.size() + 1 + 4 + 6 + 3);
}

TEST(PipeModel, SegmentsAreNamedBySectionAndNumber) {
    const PipeSections sections = Calculated7();
    const double cone = StartOf(sections, 1);
    const PipeModel model =
        BuildPipeModel(sections, {{cone + sections[1].length / 2, 40, 0, 2, 20}});
    ASSERT_TRUE(model.Usable()) << model.problem;
    std::vector<std::string> names;
    for (const Segment& s : model.segments) {
        names.push_back(s.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"L01", "L12-1", "L12-2", "L12-3", "L23", "L34",
                                               "L45", "L56", "L67"}));
    // The segments of a cone follow its taper.
    const Segment& middle = model.segments[2];
    const Section& l12 = sections[1];
    const double taper = (l12.d2 - l12.d1) / l12.length;
    EXPECT_NEAR(middle.d1, l12.d1 + taper * (middle.start - cone), 1e-9);
    EXPECT_NEAR(middle.d2, l12.d1 + taper * (middle.end - cone), 1e-9);
    EXPECT_NEAR(middle.Length(), 10, 1e-9);
}

TEST(PipeModel, ACutOnAJointIsMadeOnTheJoint) {
    const PipeSections sections = Calculated7();
    const double joint = StartOf(sections, 4);
    const PipeModel model = BuildPipeModel(sections, {{joint, 30, 0, 1, 0}});
    ASSERT_TRUE(model.Usable()) << model.problem;
    ASSERT_EQ(model.segments.size(), 7u);
    EXPECT_EQ(model.segments[3].name, "L34");
    EXPECT_NEAR(model.segments[3].last.tilt, 15 * kDeg, 1e-12);
    EXPECT_NEAR(model.segments[4].first.tilt, -15 * kDeg, 1e-12);
    EXPECT_EQ(model.segments[4].d1, sections[4].d1);
}

TEST(PipeModel, ChecksWarnOfWhatABuilderCannotWeld) {
    const PipeSections sections = Calculated7();
    const double cone = StartOf(sections, 1) + sections[1].length / 2;
    struct Case {
        const char* what;
        std::vector<Bend> bends;
        std::vector<std::string> checks;  // how each check starts, in order
    };
    const Case cases[] = {
        {"a fair bend", {{cone, 90, 0, 4, 200}}, {}},
        {"cuts at exactly 22.5 degrees", {{cone, 90, 0, 2, 200}}, {}},
        {"a cut tilted more than 22.5 degrees",
         {{cone, 50, 0, 1, 0}},
         {"The cut at 277.9 mm (bend 1) is tilted 25 degrees, more than 22.5."}},
        {"two bends that overlap",
         {{cone - 40, 30, 0, 2, 100}, {cone + 40, 30, 90, 2, 100}},
         {"Bend 1 (187.9 to 287.9 mm) overlaps bend 2 (267.9 to 367.9 mm)."}},
        {"bends back to back", {{cone - 50, 30, 0, 2, 100}, {cone + 50, 30, 90, 2, 100}}, {}},
        {"segments shorter than 15 mm",
         {{cone, 40, 0, 4, 50}},
         {"Segment L12-2 is 12.5 mm long, shorter than 15 mm.",
          "Segment L12-3 is 12.5 mm long, shorter than 15 mm.",
          "Segment L12-4 is 12.5 mm long, shorter than 15 mm."}},
        {"cuts that cross",
         {{cone, 40, 0, 2, 4}},
         {"Segment L12-2 is 2 mm long, shorter than 15 mm.",
          "The cuts of segment L12-2 cross each other."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeModel model = BuildPipeModel(sections, c.bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        EXPECT_EQ(model.checks, c.checks);
    }
}

TEST(PipeModel, APipeThatCannotBeBuiltSaysWhy) {
    const PipeSections sections = Calculated7();
    double total = 0;
    for (const Section& s : sections) {
        total += s.length;
    }
    struct Case {
        const char* what;
        std::vector<Bend> bends;
        std::string starts;
    };
    const Case cases[] = {
        {"a cut beyond the outlet", {{total - 10, 40, 0, 2, 40}}, "Bend 1 has a cut at "},
        {"a cut at the port", {{0, 40, 0, 1, 0}}, "Bend 1 has a cut at 0 mm"},
        {"two cuts at one place",
         {{300, 20, 0, 1, 0}, {300, 20, 90, 1, 0}},
         "Bend 2 and bend 1 both cut the pipe at 300 mm."},
        {"a bend of no angle", {{300, 0, 0, 1, 0}}, "The angle of bend 1 must be"},
        {"many cuts over no length", {{300, 40, 0, 3, 0}}, "bend 1 has 3 cuts"},
        {"a largest cut of none", {{300, 40, 0, 0, 10, 0}}, "The largest cut of bend 1"},
        {"more cuts than any pipe takes",
         std::vector<Bend>(6, Bend{300, 40, 0, 1000, 10}),
         "The bends cut the pipe 6000 times; at most 5000 cuts are taken."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeModel model = BuildPipeModel(sections, c.bends);
        EXPECT_EQ(model.problem.rfind(c.starts, 0), 0u) << model.problem;
        EXPECT_TRUE(model.segments.empty());
    }
}

TEST(PipeModel, ACutTooSteepForItsConeToCloseRoundItIsRefused) {
    // A cone of 62 degrees' half angle: a cut tilted 20 degrees still meets it in an ellipse,
    // one tilted 30 degrees, past the right angle with it, does not.
    const PipeSections cone = {{SectionKind::Cone, "L12", 100, 20, 400}};
    EXPECT_TRUE(BuildPipeModel(cone, {{50, 40, 0, 1, 0}}).Usable());
    const PipeModel model = BuildPipeModel(cone, {{50, 60, 0, 1, 0}});
    EXPECT_EQ(model.problem,
              "The cut at 50 mm is too steep for the cone of L12: it would not close round it.");
}

TEST(PipeModel, ABendGivenByItsLargestCutTakesTheFewestCutsThatKeepToIt) {
    struct Case {
        double angle, largest;
        int cuts;
    };
    for (const Case c : {Case{90, 22.5, 4}, Case{90, 22.4, 5}, Case{10, 45, 1}, Case{0.3, 0.1, 3},
                         Case{179, 1, 179}}) {
        Bend bend{300, c.angle, 0, 0, 100, c.largest};
        EXPECT_EQ(CutCount(bend), c.cuts) << c.angle << " by " << c.largest;
        EXPECT_EQ(Validate(bend, "bend 1"), std::nullopt);
    }
}

// A straight tube of 50 mm, long enough to be bent back on itself; its segments are L34-1 on.
const PipeSections kTube = {{SectionKind::Belly, "L34", 2400, 50, 50}};
constexpr double kTubeDiameter = 50;

// Two bends of 90 degrees up in two cuts each, with the run between them as long as the runs
// within them, so that the pipe comes back alongside itself with its legs `legs` mm apart
// between their axes. The runs within and between the bends are h long and lie at 45, 90 and
// 135 degrees, so the legs are h sin 45 + h + h sin 45 apart.
std::vector<Bend> UBends(double legs) {
    const double h = legs / (1 + std::sqrt(2.0));
    const double first = 500;
    return {{first, 90, 0, 2, 2 * h}, {first + 2 * h, 90, 0, 2, 2 * h}};
}

TEST(PipeModel, ClearanceChecksNameSegmentsThatComeTooClose) {
    struct Case {
        const char* what;
        std::vector<Bend> bends;
        double clearance;
        std::vector<std::string> checks;
    };
    const double d = kTubeDiameter;
    const Case cases[] = {
        {"a straight pipe", {}, kClearance, {}},
        {"a U with its legs 1 mm more than the clearance apart", UBends(d + kClearance + 1),
         kClearance, {}},
        {"a U with its legs 1 mm less than the clearance apart", UBends(d + kClearance - 1),
         kClearance,
         {"Segments L34-1 and L34-5 come within 4 mm of each other (clearance 5 mm)."}},
        {"the same U with a larger clearance", UBends(d + 6), 10,
         {"Segments L34-1 and L34-5 come within 6 mm of each other (clearance 10 mm)."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PipeModel model = BuildPipeModel(kTube, c.bends, c.clearance);
        ASSERT_TRUE(model.Usable()) << model.problem;
        EXPECT_EQ(model.checks, c.checks);
    }
}

// Legs of a kilometre: the check samples them more coarsely and still ends.
TEST(PipeModel, TheClearanceOfAbsurdlyLongLegsIsCheckedInBoundedWork) {
    const PipeSections longTube = {{SectionKind::Belly, "L34", 3e6, 50, 50}};
    std::vector<Bend> bends = UBends(kTubeDiameter + kClearance - 1);
    const PipeModel model = BuildPipeModel(longTube, bends);
    ASSERT_TRUE(model.Usable()) << model.problem;
    ASSERT_EQ(model.checks.size(), 1u);
    EXPECT_EQ(model.checks.front().rfind("Segments L34-1 and L34-5 come within", 0), 0u)
        << model.checks.front();
}

TEST(PipeModel, APipeBentBackThroughItselfIntersects) {
    // Three bends of 90 degrees up in four cuts over 200 mm curl the pipe round so that its last
    // leg comes down through its first. Worked out in the drawing's plane: each bend runs 50 mm
    // at 22.5, 45 and 67.5 degrees past its first turn.
    const std::vector<Bend> bends = {{600, 90, 0, 4, 200}, {1150, 90, 0, 4, 200},
                                     {1525, 90, 0, 4, 200}};
    double x = 0;
    double y = 0;
    double heading = 0;
    double at = 0;
    std::vector<double> turns;
    for (const Bend& bend : bends) {
        for (int k = 0; k < 4; ++k) {
            turns.push_back(bend.at - 75 + 50 * k);
        }
    }
    double firstLegEnd = 0;
    for (const double cut : turns) {
        x += (cut - at) * std::cos(heading);
        y += (cut - at) * std::sin(heading);
        if (at == 0) {
            firstLegEnd = x;
        }
        at = cut;
        heading += 22.5 * kDeg;
    }
    // The last leg goes straight down from (x, y) to the outlet, across the first leg's axis
    // (y = 0, from 0 to firstLegEnd) well within both.
    const double down = 2400 - at;
    ASSERT_NEAR(heading, 270 * kDeg, 1e-12);
    ASSERT_GT(x, kTubeDiameter);
    ASSERT_LT(x, firstLegEnd - kTubeDiameter);
    ASSERT_GT(y, kTubeDiameter);
    ASSERT_LT(y - down, -kTubeDiameter);

    const PipeModel model = BuildPipeModel(kTube, bends);
    ASSERT_TRUE(model.Usable()) << model.problem;
    EXPECT_EQ(model.checks, std::vector<std::string>{"Segments L34-1 and L34-13 intersect."});
}

TEST(PipeModel, TheCalculatedPipeWithModestBendsHasRoomEverywhere) {
    const PipeSections sections = Calculated7();
    for (const std::vector<Bend>& bends : {FourBends(sections), TwoWaysInOneCone(sections)}) {
        const PipeModel model = BuildPipeModel(sections, bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        EXPECT_EQ(model.checks, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ostivo
