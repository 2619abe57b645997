// The pipe's outline from the side: its corners at the sections' joints, half the diameter either
// side of the axis, the upper edge out and the lower edge back, and a joint line a section after
// the first.
#include <gtest/gtest.h>

#include "PipeOutline.h"

namespace ostivo {
namespace {

TEST(PipeOutline, TheCornersAreAtTheJointsHalfADiameterFromTheAxis) {
    const PipeSections pipe = {{SectionKind::Header, "L01", 100, 40, 40},
                               {SectionKind::Cone, "L12", 50, 40, 60},
                               {SectionKind::Stinger, "L67", 30, 20, 20}};
    const Path outline = PipeOutline(pipe);
    EXPECT_TRUE(outline.closed);
    const std::vector<Point> corners = {{0, -20},  {100, -20}, {100, -20}, {150, -30},
                                        {150, -10}, {180, -10}, {180, 10},  {150, 10},
                                        {150, 30},  {100, 20},  {100, 20},  {0, 20}};
    EXPECT_EQ(outline.points, corners);
    const std::vector<Path> joints = PipeJoints(pipe);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0].points, (std::vector<Point>{{100, -20}, {100, 20}}));
    EXPECT_EQ(joints[1].points, (std::vector<Point>{{150, -10}, {150, 10}}));
    EXPECT_TRUE(PipeOutline({}).points.empty());
    EXPECT_FALSE(PipeOutline({}).closed);
}

}  // namespace
}  // namespace ostivo
