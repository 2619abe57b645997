/*
 * Turns the pipe's mesh or its cut and seam lines into vertex data for Qt Quick 3D. SetSurface and
 * SetLines each replace all that the object held, so one object shows either triangles or lines.
 * Both pack the points as floats while a Box gathers their extent, then declare the vertex layout
 * that matches the packing and pass the extent to Bound, which also tells QML of the new centre
 * and reach.
 */
#include "PipeGeometry.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace ostivo {

namespace {

QVector3D Point(const Vec3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

void Append(QByteArray& bytes, QVector3D v) {
    const float xyz[3] = {v.x(), v.y(), v.z()};
    bytes.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
}

// Starts inside out, so the first point taken sets both corners. Empty relies on this: after one
// point low equals high, which no longer counts as empty.
struct Box {
    QVector3D low{1e30f, 1e30f, 1e30f};
    QVector3D high{-1e30f, -1e30f, -1e30f};
    void Take(QVector3D p) {
        low =
            QVector3D(std::min(low.x(), p.x()), std::min(low.y(), p.y()), std::min(low.z(), p.z()));
        high = QVector3D(std::max(high.x(), p.x()), std::max(high.y(), p.y()),
                         std::max(high.z(), p.z()));
    }
    bool Empty() const { return low.x() > high.x(); }
};

}  // namespace

PipeGeometry::PipeGeometry() {
    // Empty but well formed until it is given the pipe: the scene may draw it before that.
    SetLines({});
}

// A box from (0, 0, 0) to (300, 400, 0) has a diagonal of 500, so the centre is (150, 200, 0) and
// the reach 250.
void PipeGeometry::Bound(QVector3D low, QVector3D high) {
    setBounds(low, high);
    centre_ = (low + high) / 2;
    reach_ = (high - low).length() / 2;
    emit boundsChanged();
}

void PipeGeometry::SetSurface(const PipeMesh& mesh) {
    // Also drops the earlier attributes, which would otherwise pile up with those added below.
    clear();
    setPrimitiveType(PrimitiveType::Triangles);
    QByteArray bytes;
    std::size_t count = 0;
    for (const SegmentMesh& part : mesh.segments) {
        count += part.triangles.size();
    }
    // Three corners of 24 bytes, 12 for the position and 12 for the normal: 72 bytes a triangle.
    bytes.reserve(static_cast<qsizetype>(count * 3 * 24));
    Box box;
    for (const SegmentMesh& part : mesh.segments) {
        for (const auto& t : part.triangles) {
            const QVector3D a = Point(part.points[t[0]]);
            const QVector3D b = Point(part.points[t[1]]);
            const QVector3D c = Point(part.points[t[2]]);
            const QVector3D normal = QVector3D::normal(a, b, c);
            for (const QVector3D& p : {a, b, c}) {
                Append(bytes, p);
                Append(bytes, normal);
                box.Take(p);
            }
        }
    }
    setStride(24);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 12, Attribute::F32Type);
    setVertexData(bytes);
    // An untouched box still holds its huge inverted corners, which must not become the bounds.
    if (box.Empty()) {
        Bound({}, {});
    } else {
        Bound(box.low, box.high);
    }
    update();
}

void PipeGeometry::SetLines(const PipeLines& lines) {
    clear();
    setPrimitiveType(PrimitiveType::Lines);
    QByteArray bytes;
    Box box;
    for (const auto* kind : {&lines.cuts, &lines.seams}) {
        for (const std::vector<Vec3>& line : *kind) {
            // Lines are drawn from pairs of points, so inner points are written twice: a line of 4
            // points gives 3 segments and 6 vertices. One with fewer than 2 points gives none.
            for (std::size_t i = 1; i < line.size(); ++i) {
                for (const Vec3& p : {line[i - 1], line[i]}) {
                    Append(bytes, Point(p));
                    box.Take(Point(p));
                }
            }
        }
    }
    setStride(12);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    setVertexData(bytes);
    if (box.Empty()) {
        Bound({}, {});
    } else {
        Bound(box.low, box.high);
    }
    update();
}

}  // namespace ostivo
