// The pipe as built in binary STL, read back from its bytes as a slicer reads them: every edge
// of the corners as written belongs to two triangles, walked once each way, and the triangles
// hold the sheet's volume.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "BentPipe.h"
#include "CalculatedDesign.h"
#include "PipeStl.h"
#include "SheetVolume.h"

namespace ostivo {
namespace {

// Puts the number together from its highest byte down, so the little-endian file reads alike on
// any host: the bytes 1, 2, 0, 0 give 2 * 256 + 1 = 513. The caller makes sure that four bytes are
// there.
std::uint32_t Uint32At(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed, and
        // would overwrite the higher bits.
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

float FloatAt(const QByteArray& bytes, qsizetype at) {
    const std::uint32_t bits = Uint32At(bytes, at);
    float value = 0;
    // Copies the bit pattern; a numeric conversion would give another value.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using Corner = std::array<float, 3>;
// Corners stay the exact floats of the file, because the test finds shared edges by equality, with
// no tolerance.
struct Triangle {
    Corner normal;
    std::array<Corner, 3> corners;
};

// A record is 50 bytes: a normal of 12, three corners of 12 each and two more bytes. The records
// start at 84, after an 80-byte header and the count.
std::vector<Triangle> Parse(const QByteArray& bytes) {
    std::vector<Triangle> triangles;
    if (bytes.size() < 84) {
        ADD_FAILURE() << "shorter than a header";
        return triangles;
    }
    const std::uint32_t count = Uint32At(bytes, 80);
    EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<qsizetype>(count));
    // A wrong size has only been recorded as a failure above, so the loop also stops at the last
    // whole record.
    for (std::uint32_t t = 0; t < count && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
        const qsizetype at = 84 + 50 * static_cast<qsizetype>(t);
        Triangle triangle;
        for (int i = 0; i < 3; ++i) {
            triangle.normal[i] = FloatAt(bytes, at + 4 * i);
        }
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 3; ++i) {
                // For example, y of the third corner (c = 2, i = 1) lies at 12 + 24 + 4 = 40 in
                // the record.
                triangle.corners[c][i] = FloatAt(bytes, at + 12 + 12 * c + 4 * i);
            }
        }
        EXPECT_EQ(bytes[at + 48], 0);
        EXPECT_EQ(bytes[at + 49], 0);
        triangles.push_back(triangle);
    }
    return triangles;
}

Vec3 Point(const Corner& c) {
    return {c[0], c[1], c[2]};
}

// One sheet for each of the three bases, so every branch of the offset below is used.
const TemplateOptions kSheets[] = {
    {1.0, DiameterBasis::Inside, 1, 0, true},
    {1.5, DiameterBasis::Outside, 1, 0, true},
    {2.0, DiameterBasis::Mean, 1, 0, true},
};

TEST(PipeStl, ReadBackEveryEdgeHasTwoTrianglesAndTheSheetsVolume) {
    const PipeSections sections = SectionsOf(Calculated());
    for (const std::vector<Bend>& bends : {std::vector<Bend>{}, FourBends(sections)}) {
        const PipeModel model = BuildPipeModel(sections, bends);
        ASSERT_TRUE(model.Usable()) << model.problem;
        for (const TemplateOptions& sheet : kSheets) {
            SCOPED_TRACE(std::to_string(bends.size()) + " bends, " +
                         std::to_string(sheet.thickness) + " mm");
            const auto file = PipeStlBytes(model, sheet);
            ASSERT_TRUE(std::holds_alternative<QByteArray>(file));
            const QByteArray& bytes = std::get<QByteArray>(file);
            // A binary STL should not begin with "solid", which readers take as the mark of the
            // text form.
            EXPECT_TRUE(bytes.startsWith("Ostivo"));
            EXPECT_EQ(bytes, std::get<QByteArray>(PipeStlBytes(model, sheet)));
            const std::vector<Triangle> triangles = Parse(bytes);
            // With no triangles the edge and normal checks below would pass without testing
            // anything.
            ASSERT_FALSE(triangles.empty());

            // Counts directed edges: a triangle adds 0 to 1, 1 to 2 and 2 to 0, so a neighbour
            // facing the same way adds the shared edge in reverse.
            std::map<std::pair<Corner, Corner>, int> walked;
            double volume = 0;
            int turnedAway = 0;
            for (const Triangle& t : triangles) {
                for (int c = 0; c < 3; ++c) {
                    ++walked[{t.corners[c], t.corners[(c + 1) % 3]}];
                }
                const Vec3 a = Point(t.corners[0]), b = Point(t.corners[1]),
                           c = Point(t.corners[2]);
                // Signed volume of the tetrahedron from the origin to the triangle; corners at 1
                // on each axis give 1/6. Over a closed surface the parts outside it cancel,
                // wherever the origin lies.
                volume += Dot(a, Cross(b, c)) / 6;
                // The stored normal must point to the side from which the corners run
                // anticlockwise. A triangle without area gives 0 and is counted as well.
                if (Dot(Cross(b - a, c - a), Point(t.normal)) <= 0) {
                    ++turnedAway;
                }
            }
            int open = 0;
            for (const auto& [edge, count] : walked) {
                // Looks up with find, since the index operator would insert missing edges into the
                // map while it is being walked.
                const auto back = walked.find({edge.second, edge.first});
                if (count != 1 || back == walked.end() || back->second != 1) {
                    ++open;
                }
            }
            EXPECT_EQ(open, 0);
            EXPECT_EQ(turnedAway, 0);

            const double t = sheet.thickness;
            // Offset of the inner face on the diameter: the 1.5 mm outside sheet runs from -3 to
            // 0, the 2 mm mean sheet from -2 to +2.
            const double inside = sheet.basis == DiameterBasis::Inside    ? 0
                                  : sheet.basis == DiameterBasis::Outside ? -2 * t
                                                                          : -t;
            double sheetVolume = 0;
            for (const Segment& s : model.segments) {
                sheetVolume += SheetVolume(s, inside, inside + 2 * t);
            }
            // Flat triangles only approximate the round walls, so half a percent is allowed,
            // against a hundredth of a percent for the STEP solids.
            EXPECT_NEAR(volume, sheetVolume, 0.005 * sheetVolume);
        }
    }
}

// The refusal uses the same words as the STEP writer's.
TEST(PipeStl, ASheetOfNoThicknessIsRefused) {
    const PipeSections sections = SectionsOf(Calculated());
    const auto file =
        PipeStlBytes(BuildPipeModel(sections, {}), {0.0, DiameterBasis::Inside, 1, 0, true});
    ASSERT_TRUE(std::holds_alternative<QString>(file));
    EXPECT_EQ(std::get<QString>(file), "The sheet needs a thickness above 0 mm.");
}

}  // namespace
}  // namespace ostivo
