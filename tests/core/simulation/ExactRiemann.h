/*
 * Gives reference density, velocity and pressure for shock tube tests at any time after two gases
 * at rest or in motion meet at a plane. The constructor does the iterating once and stores the
 * star state; the other public methods are closed formulas on it, so sampling every cell of a grid
 * is cheap. Both states need positive density and pressure, and gamma must exceed 1, since the
 * formulas divide by these and by gamma - 1.
 */
#pragma once

// The exact solution of the Riemann problem of the Euler equations for an ideal gas, after
// Toro, "Riemann Solvers and Numerical Methods for Fluid Dynamics", chapter 4: the star pressure
// by Newton's method on the pressure function, then sampling of the wave pattern at x/t. Kept
// apart from the solver under test, which never calls it.

#include <algorithm>
#include <cmath>

namespace ostivo::simulation::test {

struct Primitive {
    double rho, u, p;
};

class ExactRiemann {
  public:
    ExactRiemann(Primitive left, Primitive right, double gamma) : l_(left), r_(right), g_(gamma) {
        cl_ = std::sqrt(g_ * l_.p / l_.rho);
        cr_ = std::sqrt(g_ * r_.p / r_.rho);
        // Start from the two-rarefaction guess, which is exact when both waves are rarefactions.
        const double z = (g_ - 1.0) / (2.0 * g_);
        // The numerator must stay positive: the right gas may outrun the left by less than 2(cl +
        // cr)/(gamma - 1), or a vacuum opens. For Sod's tube the guess is about 0.3068, against a
        // final 0.3031.
        const double guess = std::pow((cl_ + cr_ - 0.5 * (g_ - 1.0) * (r_.u - l_.u)) /
                                          (cl_ / std::pow(l_.p, z) + cr_ / std::pow(r_.p, z)),
                                      1.0 / z);
        double p = std::max(guess, 1e-10);
        for (int i = 0; i < 100; ++i) {
            double fl, dfl, fr, dfr;
            Side(p, l_, cl_, fl, dfl);
            Side(p, r_, cr_, fr, dfr);
            // Newton's step on fl + fr + ur - ul = 0. The floor keeps the next pressure positive
            // for the powers and roots in Side.
            const double next = std::max(p - (fl + fr + r_.u - l_.u) / (dfl + dfr), 1e-10);
            // Relative to the pressure, so it suits any units; the cap of 100 passes ends the loop
            // if rounding keeps the last digits moving.
            const bool done = std::abs(next - p) < 1e-15 * (next + p);
            p = next;
            if (done) {
                break;
            }
        }
        pStar_ = p;
        double fl, dfl, fr, dfr;
        // Evaluated again because the loop's values belong to the pressure before the last step.
        Side(p, l_, cl_, fl, dfl);
        Side(p, r_, cr_, fr, dfr);
        uStar_ = 0.5 * (l_.u + r_.u) + 0.5 * (fr - fl);
    }

    double StarPressure() const { return pStar_; }
    double StarVelocity() const { return uStar_; }

    // Speed of the right-going shock (when the right wave is a shock).
    double RightShockSpeed() const {
        return r_.u +
               cr_ * std::sqrt((g_ + 1.0) / (2.0 * g_) * pStar_ / r_.p + (g_ - 1.0) / (2.0 * g_));
    }

    // s is x/t measured from the initial jump. The contact moves at uStar_ and splits the pattern,
    // so each side needs only its own wave: a shock if the star pressure is above that side's,
    // otherwise a fan.
    Primitive Sample(double s) const {
        const double g = g_;
        if (s <= uStar_) {
            if (pStar_ > l_.p) {
                const double sl = l_.u - cl_ * std::sqrt((g + 1.0) / (2.0 * g) * pStar_ / l_.p +
                                                         (g - 1.0) / (2.0 * g));
                if (s <= sl) {
                    return l_;
                }
                const double ratio = pStar_ / l_.p;
                const double q = (g - 1.0) / (g + 1.0);
                return {l_.rho * (ratio + q) / (ratio * q + 1.0), uStar_, pStar_};
            }
            const double head = l_.u - cl_;
            const double cStar = cl_ * std::pow(pStar_ / l_.p, (g - 1.0) / (2.0 * g));
            const double tail = uStar_ - cStar;
            if (s <= head) {
                return l_;
            }
            if (s >= tail) {
                return {l_.rho * std::pow(pStar_ / l_.p, 1.0 / g), uStar_, pStar_};
            }
            // Local sound speed over cl_ inside the fan. At the head, s = u - cl, it is exactly 1,
            // so the fan joins the undisturbed state; for gamma 1.4 density goes with its 5th
            // power and pressure with its 7th.
            const double c = 2.0 / (g + 1.0) + (g - 1.0) / ((g + 1.0) * cl_) * (l_.u - s);
            return {l_.rho * std::pow(c, 2.0 / (g - 1.0)),
                    2.0 / (g + 1.0) * (cl_ + 0.5 * (g - 1.0) * l_.u + s),
                    l_.p * std::pow(c, 2.0 * g / (g - 1.0))};
        }
        if (pStar_ > r_.p) {
            if (s >= RightShockSpeed()) {
                return r_;
            }
            const double ratio = pStar_ / r_.p;
            const double q = (g - 1.0) / (g + 1.0);
            return {r_.rho * (ratio + q) / (ratio * q + 1.0), uStar_, pStar_};
        }
        const double head = r_.u + cr_;
        const double cStar = cr_ * std::pow(pStar_ / r_.p, (g - 1.0) / (2.0 * g));
        const double tail = uStar_ + cStar;
        if (s >= head) {
            return r_;
        }
        if (s <= tail) {
            return {r_.rho * std::pow(pStar_ / r_.p, 1.0 / g), uStar_, pStar_};
        }
        // Mirror image of the left fan, hence the changed signs.
        const double c = 2.0 / (g + 1.0) - (g - 1.0) / ((g + 1.0) * cr_) * (r_.u - s);
        return {r_.rho * std::pow(c, 2.0 / (g - 1.0)),
                2.0 / (g + 1.0) * (-cr_ + 0.5 * (g - 1.0) * r_.u + s),
                r_.p * std::pow(c, 2.0 * g / (g - 1.0))};
    }

  private:
    // Velocity change f across one wave and its slope df by pressure. Both branches give f = 0 and
    // df = 1/(rho c) at p = k.p, so Newton can cross from fan to shock without a jump.
    void Side(double p, const Primitive& k, double c, double& f, double& df) const {
        const double g = g_;
        if (p <= k.p) {
            const double ratio = p / k.p;
            f = 2.0 * c / (g - 1.0) * (std::pow(ratio, (g - 1.0) / (2.0 * g)) - 1.0);
            df = 1.0 / (k.rho * c) * std::pow(ratio, -(g + 1.0) / (2.0 * g));
        } else {
            const double a = 2.0 / ((g + 1.0) * k.rho);
            const double b = (g - 1.0) / (g + 1.0) * k.p;
            const double root = std::sqrt(a / (b + p));
            f = (p - k.p) * root;
            df = (1.0 - 0.5 * (p - k.p) / (b + p)) * root;
        }
    }

    Primitive l_, r_;
    double g_;
    double cl_ = 0, cr_ = 0, pStar_ = 0, uStar_ = 0;
};

}  // namespace ostivo::simulation::test
