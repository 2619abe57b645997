#include "SegmentPattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SegmentShape.h"

namespace ostivo {

namespace {

using segment_shape::EndCurve;
using segment_shape::Shape;

constexpr double kPi = std::numbers::pi;

// The development of the segment's surface: (phi, z) round and along the axis to the flat.
class Developer {
  public:
    Developer(const Segment& segment, const Shape& shape, double seam)
        : segment_(segment), shape_(shape), seam_(seam) {
        sine_ = shape.k * shape.cosAlpha;  // sin(alpha), signed
    }

    FlatPoint Flat(double phi, double z, double rho) const {
        const double along = z / shape_.cosAlpha;
        const double round = phi - seam_;
        if (sine_ == 0) {
            return {rho * round, along};
        }
        // About the apex: s from it, at the angle round * sin(alpha); worked from the seam's
        // point at z = 0 so that a nearly straight cone keeps its millimetres.
        const double s = rho / std::fabs(sine_);
        const double theta = round * std::fabs(sine_);
        const double half = std::sin(theta / 2);
        const double sag = 2 * s * half * half;
        return {s * std::sin(theta), along + (sine_ > 0 ? -sag : sag)};
    }

    EdgePoint Point(const EndCurve& curve, double phi) const {
        const double z = curve.Z(phi);
        const double rho = curve.Rho(phi);
        return {phi, Flat(phi, z, rho), segment_shape::SpacePoint(segment_, z, rho, phi)};
    }

    FlatPoint Apex() const {
        if (sine_ == 0) {
            return {};
        }
        const double s = shape_.start.rc / std::fabs(sine_);
        return {0, sine_ > 0 ? -s : s};
    }

  private:
    const Segment& segment_;
    const Shape& shape_;
    double seam_;
    double sine_ = 0;
};

}  // namespace

SegmentPattern DevelopSegment(const Segment& segment, const PatternOptions& options) {
    Segment grown = segment;
    grown.d1 += options.grow;
    grown.d2 += options.grow;
    const Shape shape = segment_shape::ShapeOf(grown);
    const double seam = options.seam * (kPi / 180);
    const Developer developer(segment, shape, seam);

    SegmentPattern pattern;
    pattern.tube = shape.k == 0;
    pattern.halfAngle = std::atan(shape.k);
    pattern.apex = developer.Apex();

    // Steps round the edge within the tolerance of a circle of the largest radius the edges
    // reach; a cut's curve on the flat bends no more sharply than that.
    const double largest =
        std::max({shape.start.Rho(shape.start.psi + kPi), shape.start.Rho(shape.start.psi),
                  shape.end.Rho(shape.end.psi + kPi), shape.end.Rho(shape.end.psi)});
    const double step = std::sqrt(8 * std::max(options.tolerance, 1e-6) / largest) / 2;
    // A tolerance or a growth that makes no sense gives the fewest points, never a crash.
    const double wanted = std::ceil(2 * kPi / step);
    // A whole number of steps to every 15 degrees and to every share of one to six pieces, so
    // that a template's guides and piece seams fall on the edges' points.
    constexpr int kShares = 120;
    const int least =
        wanted > (1 << 16) ? (1 << 16) : (wanted >= 64 ? static_cast<int>(wanted) : 64);
    const int points = (least + kShares - 1) / kShares * kShares;
    pattern.startEdge.reserve(points + 1);
    pattern.endEdge.reserve(points + 1);
    for (int i = 0; i <= points; ++i) {
        const double phi = seam + 2 * kPi * i / points;
        pattern.startEdge.push_back(developer.Point(shape.start, phi));
        pattern.endEdge.push_back(developer.Point(shape.end, phi));
    }
    for (int m = 0; m < 4; ++m) {
        auto place = [&](const EndCurve& curve) {
            double phi = curve.MarkAngle(m * kPi / 2);
            // Within the pattern's one turn from the seam.
            phi = seam + std::fmod(std::fmod(phi - seam, 2 * kPi) + 2 * kPi, 2 * kPi);
            return developer.Point(curve, phi);
        };
        pattern.startMarks[m] = place(shape.start);
        pattern.endMarks[m] = place(shape.end);
    }

    pattern.edgeStart = segment_shape::EdgeLength(shape.start, shape.cosAlpha);
    pattern.edgeEnd = segment_shape::EdgeLength(shape.end, shape.cosAlpha);
    pattern.generatorMin = segment_shape::GeneratorExtreme(shape, false);
    pattern.generatorMax = segment_shape::GeneratorExtreme(shape, true);
    pattern.area = segment_shape::LateralArea(shape);
    return pattern;
}

}  // namespace ostivo
