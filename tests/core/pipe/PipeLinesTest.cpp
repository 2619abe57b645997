// The lines drawn on the pipe: each cut curve a closed, flat loop on the grown surface, where
// the segment beside it has its own; the seam runs on the surface from one cut to the other.
#include <gtest/gtest.h>

#include <cmath>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeLines.h"

namespace ostivo {
namespace {

// How far `p` lies from the surface of `s` with its diameters grown by `grow`, measured from the
// segment's axis.
double OffSurface(const Segment& s, double grow, Vec3 p) {
    const double z = Dot(p - s.origin, s.frame.axis);
    const double rho = Norm(p - s.origin - z * s.frame.axis);
    const double d = s.d1 + (s.d2 - s.d1) * z / s.Length();
    return std::fabs(rho - (d + grow) / 2);
}

// The largest distance of the loop's points from the plane through three of them spread round.
double OffPlane(const std::vector<Vec3>& loop) {
    const std::size_t n = loop.size() - 1;
    const Vec3 a = loop[0], b = loop[n / 3], c = loop[2 * n / 3];
    const Vec3 normal = Unit(Cross(b - a, c - a));
    double largest = 0;
    for (const Vec3& p : loop) {
        largest = std::max(largest, std::fabs(Dot(p - a, normal)));
    }
    return largest;
}

TEST(PipeLines, CutsAreClosedFlatLoopsOnTheSurfaceAndSeamsJoinThem) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, FourBends(sections));
    ASSERT_TRUE(model.Usable()) << model.problem;
    constexpr double kGrow = 2.5;
    const PipeLines lines = LinesOf(model, kGrow, 64, 0.3);
    ASSERT_EQ(lines.cuts.size(), 2 * model.segments.size());
    ASSERT_EQ(lines.seams.size(), model.segments.size());
    for (std::size_t k = 0; k < model.segments.size(); ++k) {
        const Segment& s = model.segments[k];
        SCOPED_TRACE(s.name);
        for (const std::vector<Vec3>* loop : {&lines.cuts[2 * k], &lines.cuts[2 * k + 1]}) {
            ASSERT_EQ(loop->size(), 65u);
            EXPECT_EQ(loop->front(), loop->back());
            EXPECT_LT(OffPlane(*loop), 1e-9);
            for (const Vec3& p : *loop) {
                EXPECT_LT(OffSurface(s, kGrow, p), 1e-9);
            }
        }
        ASSERT_EQ(lines.seams[k].size(), 2u);
        EXPECT_LT(Norm(lines.seams[k][0] - lines.cuts[2 * k].front()), 1e-12);
        EXPECT_LT(Norm(lines.seams[k][1] - lines.cuts[2 * k + 1].front()), 1e-12);
        // The seam is a straight line of the surface: its middle is on it too.
        EXPECT_LT(OffSurface(s, kGrow, 0.5 * (lines.seams[k][0] + lines.seams[k][1])), 1e-9);
    }
    // A bend's cut lies in one plane for both segments it joins.
    for (std::size_t k = 0; k + 1 < model.segments.size(); ++k) {
        if (!model.segments[k].last.cut) {
            continue;
        }
        std::vector<Vec3> both = lines.cuts[2 * k + 1];
        both.insert(both.end(), lines.cuts[2 * k + 2].begin(), lines.cuts[2 * k + 2].end());
        both.push_back(both.front());
        EXPECT_LT(OffPlane(both), 1e-9) << model.segments[k].name;
    }
}

TEST(PipeLines, AnUnusableModelHasNone) {
    const PipeLines lines = LinesOf(BuildPipeModel({}, {}), 0, 64);
    EXPECT_TRUE(lines.cuts.empty());
    EXPECT_TRUE(lines.seams.empty());
}

}  // namespace
}  // namespace ostivo
