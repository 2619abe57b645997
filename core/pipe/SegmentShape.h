#pragma once

// The surface of one segment in its own frame: a cone (or a cylinder) about the axis, with the
// axial position z from the segment's origin and the angle phi round the axis from up towards
// right. A cut plane through the axis point at z = base, tilted by beta towards psi, meets the
// surface of radius r(z) = rc + k (z - base) where
//   z - base = -rc T / (1 + k T),  T = tan(beta) cos(phi - psi),
// at the radius rc / (1 + k T) from the axis (k is the tangent of the signed half angle).
#include <cmath>

#include "PipeModel.h"
#include "Space.h"

namespace ostivo::segment_shape {

struct EndCurve {
    double rc = 0;    // mm, the surface's radius at the cut's axis point
    double k = 0;     // tangent of the half angle, positive where the cone opens
    double tau = 0;   // tangent of the signed tilt
    double psi = 0;   // radians, the tilt's direction
    double base = 0;  // mm, the cut's axis point from the origin

    double T(double phi) const { return tau * std::cos(phi - psi); }
    // Axial position of the curve at phi.
    double Z(double phi) const {
        const double t = T(phi);
        return base - rc * t / (1 + k * t);
    }
    // Distance of the curve from the axis at phi.
    double Rho(double phi) const { return rc / (1 + k * T(phi)); }
    double dZ(double phi) const {
        const double q = 1 + k * T(phi);
        return rc * tau * std::sin(phi - psi) / (q * q);
    }
    // The cut ellipse's centre is off the axis point by c (-e(psi) + tau axis), e(psi) the
    // direction across the axis at psi.
    double CentreFactor() const { return rc * k * tau / (1 - k * k * tau * tau); }
    // Whether the plane meets the cone in an ellipse: the tilt and the half angle together
    // short of a right angle.
    bool Closed() const { return std::fabs(k * tau) < 1 - 1e-9; }

    // The angle round the axis of the cut's mark `m` (radians in the frame): the point of the
    // ellipse on the line from its centre within the plane whose part across the axis points
    // at m. Seen from either side of a cut the line is the same, so the marks of two segments
    // that meet there fall on the same points.
    double MarkAngle(double m) const {
        const double c = CentreFactor();
        const double cm = std::cos(m - psi);
        const double sm = std::sin(m - psi);
        const double kt = k * tau;
        const double a0 = rc + kt * c;
        const double qa = 1 - kt * kt * cm * cm;
        const double qb = 2 * cm * (a0 * kt - c);
        const double qc = c * c - a0 * a0;
        const double root = std::sqrt(qb * qb - 4 * qa * qc);
        const double lambda = qb > 0 ? -2 * qc / (qb + root) : (root - qb) / (2 * qa);
        return psi + std::atan2(lambda * sm, lambda * cm - c);
    }
};

struct Shape {
    double length = 0;  // mm along the axis
    double k = 0;
    double cosAlpha = 1;
    EndCurve start;
    EndCurve end;

    // The straight line on the surface from one cut to the other at phi.
    double Generator(double phi) const { return (end.Z(phi) - start.Z(phi)) / cosAlpha; }
};

// The segment's surface with its diameters grown by `grow` mm (0 for the design's).
inline Shape ShapeOf(const Segment& s, double grow = 0) {
    Shape shape;
    shape.length = s.Length();
    const double r0 = (s.d1 + grow) / 2;
    const double r1 = (s.d2 + grow) / 2;
    shape.k = (r1 - r0) / shape.length;
    shape.cosAlpha = 1 / std::sqrt(1 + shape.k * shape.k);
    shape.start = {r0, shape.k, std::tan(s.first.tilt), s.first.direction, 0};
    shape.end = {r1, shape.k, std::tan(s.last.tilt), s.last.direction, shape.length};
    return shape;
}

// A point of the segment's surface in space, from its place in the frame.
inline Vec3 SpacePoint(const Segment& s, double z, double rho, double phi) {
    return s.origin + z * s.frame.axis + rho * s.frame.Across(phi);
}

// The offset from a cut's axis point to its ellipse's centre, in space.
inline Vec3 CentreOffset(const EndCurve& curve, const Frame& frame) {
    const double c = curve.CentreFactor();
    return (-c) * frame.Across(curve.psi) + (c * curve.tau) * frame.axis;
}

// Points round the circumference for the figures: their integrands are smooth and periodic, for
// which the trapezoidal rule converges faster than any power of the step.
inline constexpr int kRound = 256;
inline constexpr double kTurn = 2 * 3.14159265358979323846;

// The length of a cut's curve: the integral round the axis of its speed on the surface.
inline double EdgeLength(const EndCurve& curve, double cosAlpha) {
    double sum = 0;
    for (int i = 0; i < kRound; ++i) {
        const double phi = kTurn * i / kRound;
        const double rho = curve.Rho(phi);
        const double along = curve.dZ(phi) / cosAlpha;
        sum += std::sqrt(rho * rho + along * along);
    }
    return sum * (kTurn / kRound);
}

// The area of the surface between the two cuts: round the axis, the generator times the mean of
// its ends' radii.
inline double LateralArea(const Shape& shape) {
    double sum = 0;
    for (int i = 0; i < kRound; ++i) {
        const double phi = kTurn * i / kRound;
        sum += shape.Generator(phi) * (shape.start.Rho(phi) + shape.end.Rho(phi)) / 2;
    }
    return sum * (kTurn / kRound);
}

// The shortest or the longest generator: sampled round the axis, then refined by golden-section
// search about the best sample.
inline double GeneratorExtreme(const Shape& shape, bool largest) {
    auto f = [&](double phi) { return shape.Generator(phi); };
    auto better = [&](double a, double b) { return largest ? a > b : a < b; };
    int best = 0;
    double bestValue = f(0.0);
    for (int i = 1; i < kRound; ++i) {
        const double value = f(kTurn * i / kRound);
        if (better(value, bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    const double step = kTurn / kRound;
    double a = (best - 1) * step;
    double b = (best + 1) * step;
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = b - g * (b - a);
    double x2 = a + g * (b - a);
    double f1 = f(x1);
    double f2 = f(x2);
    for (int i = 0; i < 60; ++i) {
        if (better(f1, f2)) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = f(x2);
        }
    }
    for (const double value : {f1, f2}) {
        if (better(value, bestValue)) {
            bestValue = value;
        }
    }
    return bestValue;
}

}  // namespace ostivo::segment_shape
