#pragma once

// Points and directions of the pipe in space, in millimetres. The port lies at the origin and
// the pipe leaves it along +x, the drawing's x; +y is up in the drawing and +z is to the right
// seen from the port.
#include <cmath>

namespace ostivo {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Norm(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec3 Unit(Vec3 a) {
    return (1 / Norm(a)) * a;
}

// The frame a piece of the pipe carries: its axis toward the outlet and two directions across
// it, `up` (0 degrees round the axis) and `right` (90 degrees, clockwise seen from the port).
// At the port they are +x, +y and +z; every cut turns the whole frame with the centreline, so a
// direction round the pipe means the same side of it all along.
struct Frame {
    Vec3 axis{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 right{0, 0, 1};

    // The direction across the axis at `angle` radians round it from up towards right.
    Vec3 Across(double angle) const { return std::cos(angle) * up + std::sin(angle) * right; }
};

// `v` turned by `angle` radians about the unit vector `about` (Rodrigues' formula).
inline Vec3 Rotate(Vec3 v, Vec3 about, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return c * v + s * Cross(about, v) + ((1 - c) * Dot(about, v)) * about;
}

}  // namespace ostivo
