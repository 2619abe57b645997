// The pipe as built as shells of sheet: each segment closed, its facets turned one way, and the
// volume it holds (by the divergence theorem, summed here) the sheet's volume in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeMesh.h"
#include "SheetVolume.h"

namespace ostivo {
namespace {

// Each directed edge of a closed, consistently turned shell is walked once, by one triangle,
// and its reverse once by another. The count of edges that break it, with the first as text.
std::pair<int, std::string> OpenEdges(const SegmentMesh& part) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> walked;
    for (const auto& t : part.triangles) {
        for (int c = 0; c < 3; ++c) {
            ++walked[{t[c], t[(c + 1) % 3]}];
        }
    }
    int open = 0;
    std::string first;
    for (const auto& [edge, count] : walked) {
        const auto back = walked.find({edge.second, edge.first});
        if (count != 1 || back == walked.end() || back->second != 1) {
            if (open++ == 0) {
                first = std::to_string(edge.first) + "-" + std::to_string(edge.second);
            }
        }
    }
    return {open, first};
}

// The volume a closed shell holds: the sum over its triangles of the tetrahedra they make with
// the origin.
double Enclosed(const SegmentMesh& part) {
    double volume = 0;
    for (const auto& t : part.triangles) {
        const Vec3 a = part.points[t[0]], b = part.points[t[1]], c = part.points[t[2]];
        volume += Dot(a, Cross(b, c)) / 6;
    }
    return volume;
}

struct MeshCase {
    const char* what;
    Wall wall;
    double tolerance;
};

const MeshCase kCases[] = {
    {"1 mm sheet, inside diameters", {0, 2}, 0.05},
    {"1 mm sheet, outside diameters", {-2, 0}, 0.05},
    {"2 mm sheet on the mean diameters", {-2, 2}, 0.05},
    {"1.5 mm sheet, coarser", {0, 3}, 0.1},
    {"0.8 mm sheet, fine", {0, 1.6}, 0.005},
};

TEST(PipeMesh, EachSegmentIsAClosedShellHoldingItsSheetsVolume) {
    const PipeSections sections = SectionsOf(Calculated());
    for (const std::vector<Bend>& bends : {FourBends(sections), TwoWaysInOneCone(sections)}) {
        const PipeModel model = BuildPipeModel(sections, bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        for (const MeshCase& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bends.size()) + " bends");
            const PipeMesh mesh = MeshOf(model, {c.wall, c.tolerance});
            ASSERT_TRUE(mesh.problem.empty()) << mesh.problem;
            ASSERT_EQ(mesh.segments.size(), model.segments.size());
            EXPECT_EQ(mesh.round % 4, 0);
            for (std::size_t k = 0; k < model.segments.size(); ++k) {
                const Segment& s = model.segments[k];
                const SegmentMesh& part = mesh.segments[k];
                SCOPED_TRACE(s.name);
                EXPECT_EQ(part.name, s.name);
                const auto [open, first] = OpenEdges(part);
                EXPECT_EQ(open, 0) << "first " << first;
                const double sheet = SheetVolume(s, c.wall.inside, c.wall.outside);
                EXPECT_NEAR(Enclosed(part), sheet, 0.005 * sheet);
            }
        }
    }
}

// The facets' corners lie on the surfaces: at the design's diameter grown by the wall, from the
// axis of the segment, within the cuts.
TEST(PipeMesh, TheCornersLieOnTheSheetsSurfaces) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, FourBends(sections));
    const Wall wall{-1, 1};
    const PipeMesh mesh = MeshOf(model, {wall, 0.1});
    ASSERT_TRUE(mesh.problem.empty()) << mesh.problem;
    for (std::size_t k = 0; k < model.segments.size(); ++k) {
        const Segment& s = model.segments[k];
        for (const Vec3& p : mesh.segments[k].points) {
            const double z = Dot(p - s.origin, s.frame.axis);
            const double rho = Norm(p - s.origin - z * s.frame.axis);
            const double d = s.d1 + (s.d2 - s.d1) * z / s.Length();
            const bool outside = std::fabs(rho - (d + wall.outside) / 2) < 1e-9;
            const bool inside = std::fabs(rho - (d + wall.inside) / 2) < 1e-9;
            EXPECT_TRUE(outside || inside) << s.name << " rho " << rho << " at z " << z;
        }
    }
}

TEST(PipeMesh, ASheetThatCannotBeIsRefusedByName) {
    const PipeSections sections = SectionsOf(Calculated());
    const PipeModel model = BuildPipeModel(sections, FourBends(sections));
    EXPECT_EQ(MeshOf(model, {{0, 0}, 0.05}).problem, "The sheet needs a thickness above 0 mm.");
    const PipeMesh thick = MeshOf(model, {{-1000, 0}, 0.05});
    EXPECT_NE(thick.problem.find("too thick for segment L01"), std::string::npos) << thick.problem;
    EXPECT_TRUE(thick.segments.empty());
    const PipeModel broken = BuildPipeModel({}, {});
    EXPECT_EQ(MeshOf(broken).problem, broken.problem);
    // A tolerance of no use gives the coarsest mesh, still closed.
    const PipeMesh coarse = MeshOf(model, {{0, 2}, std::nan("")});
    ASSERT_TRUE(coarse.problem.empty());
    EXPECT_EQ(OpenEdges(coarse.segments.front()).first, 0);
}

}  // namespace
}  // namespace ostivo
