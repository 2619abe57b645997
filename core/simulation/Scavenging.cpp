#include "Scavenging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostivo::simulation {

namespace {

// Perfect mixing over a unit of progress: `in` of fraction `y` arriving and `out` leaving at
// steady rates from `mass` holding `fresh`. With the mass m(s) = m + (in - out) s, the fresh mass
// is y m(s) + (fresh - y m) (m(s) / m)^(-out / (in - out)), which tends to the exponential of a
// constant mass as in - out goes to 0.
double Mixed(double mass, double fresh, double in, double y, double out) {
    const double change = in - out;
    const double end = mass + change;
    if (!(end > 0.0)) {
        return 0.0;  // the step empties the cylinder
    }
    const double q = change / mass;
    const double exponent = std::abs(q) < 1e-6 ? out / mass * (1.0 - q / 2.0 + q * q / 3.0)
                                               : out / change * std::log1p(q);
    return y * end + (fresh - y * mass) * std::exp(-exponent);
}

}  // namespace

double FreshLeaving(const ScavengingSettings& settings, double mass, double fresh, double delivered,
                    double deliveredFresh, double outflow) {
    if (!(outflow > 0.0) || !(mass > 0.0)) {
        return 0.0;
    }
    const double a = std::max(delivered, 0.0);
    const double y = a > 0.0 ? std::clamp(deliveredFresh / a, 0.0, 1.0) : 0.0;
    const double shortCircuit = std::min(settings.shortCircuit * a, outflow);
    const double in = a - shortCircuit;
    const double out = outflow - shortCircuit;
    const double x = settings.displacement;
    const double start = std::clamp(fresh, 0.0, mass);
    double m = mass;
    double f = start;
    double done = 0;  // progress through the step
    if (f < x * m) {
        // Displacement: burnt gas leaves until the fresh fraction reaches the limit.
        const double gain = in * y - x * (in - out);  // the rate of f - x m
        const double toLimit =
            gain > 0.0 ? (x * m - f) / gain : std::numeric_limits<double>::infinity();
        done = std::min(1.0, toLimit);
        m += (in - out) * done;
        f += in * y * done;
    }
    if (done < 1.0 && m > 0.0) {
        const double rest = 1.0 - done;
        f = Mixed(m, f, in * rest, y, out * rest);
    } else if (!(m > 0.0)) {
        f = 0.0;
    }
    const double leaving = shortCircuit * y + (start + in * y - f);
    return std::clamp(leaving, 0.0, outflow);
}

double ExhaustFreshFraction(const ScavengingSettings& settings, double mass, double fresh,
                            double delivered, double deliveredFresh, double outflow) {
    if (!(outflow > 0.0)) {
        return 0.0;
    }
    const double leaving = FreshLeaving(settings, mass, fresh, delivered, deliveredFresh, outflow);
    return std::clamp(leaving / outflow, 0.0, 1.0);
}

double ScavengingEfficiency(const ScavengingSettings& settings, double scavengeRatio) {
    const double entered = (1.0 - settings.shortCircuit) * std::max(scavengeRatio, 0.0);
    const double x = settings.displacement;
    if (entered <= x) {
        return entered;
    }
    return 1.0 - (1.0 - x) * std::exp(x - entered);
}

}  // namespace ostivo::simulation
