/*
 * Writes a pipe's mesh as binary STL into one byte array. The sheet's thickness and basis become a
 * wall, the mesh is built with it, and its triangles follow a fixed header and their count; a mesh
 * that reports a problem gives that text instead.
 */
#include "PipeStl.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ostivo {

namespace {

void AppendUint32(QByteArray& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xff));
    }
}

// Narrowed to single precision, then memcpy takes the bits without breaking the aliasing rules:
// 1.0 is 0x3F800000 and goes out as 00 00 80 3F.
void AppendFloat(QByteArray& out, double value) {
    const float narrow = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &narrow, sizeof bits);
    AppendUint32(out, bits);
}

void AppendVec(QByteArray& out, Vec3 v) {
    AppendFloat(out, v.x);
    AppendFloat(out, v.y);
    AppendFloat(out, v.z);
}

constexpr char kHeader[] = "Ostivo: the pipe as built, one closed shell a segment, mm";
static_assert(sizeof kHeader <= 80);

}  // namespace

// Offsets on the diameter, so the thickness counts twice: at 2 mm, Outside gives {-4, 0}, Mean
// {-2, 2} and Inside {0, 4}.
Wall WallOf(const TemplateOptions& options) {
    const double t = options.thickness;
    switch (options.basis) {
        case DiameterBasis::Outside:
            return {-2 * t, 0};
        case DiameterBasis::Mean:
            return {-t, t};
        case DiameterBasis::Inside:
            break;
    }
    return {0, 2 * t};
}

QByteArray StlBytes(const PipeMesh& mesh) {
    std::size_t count = 0;
    for (const SegmentMesh& part : mesh.segments) {
        count += part.triangles.size();
    }
    QByteArray out;
    // 80 bytes of header and 4 of count, then 50 a triangle: twelve 4-byte floats and 2 bytes of
    // attribute, so two triangles make 184.
    out.reserve(static_cast<qsizetype>(84 + 50 * count));
    out.append(kHeader, sizeof kHeader - 1);
    out.append(static_cast<qsizetype>(80 - (sizeof kHeader - 1)), '\0');
    AppendUint32(out, static_cast<std::uint32_t>(count));
    for (const SegmentMesh& part : mesh.segments) {
        for (const auto& t : part.triangles) {
            const Vec3 a = part.points[t[0]], b = part.points[t[1]], c = part.points[t[2]];
            const Vec3 normal = Cross(b - a, c - a);
            const double length = Norm(normal);
            // A triangle without area gets a zero normal, which avoids a division by zero.
            AppendVec(out, length > 0 ? (1 / length) * normal : Vec3{});
            AppendVec(out, a);
            AppendVec(out, b);
            AppendVec(out, c);
            out.append(2, '\0');
        }
    }
    return out;
}

std::variant<QByteArray, QString> PipeStlBytes(const PipeModel& model,
                                               const TemplateOptions& sheet) {
    const PipeMesh mesh = MeshOf(model, {WallOf(sheet)});
    if (!mesh.problem.empty()) {
        return QString::fromStdString(mesh.problem);
    }
    return StlBytes(mesh);
}

}  // namespace ostivo
