#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "CalculationFault.h"
#include "NumberConventions.h"

namespace ostivo {

// Arithmetic that stops at the first fault. IEEE arithmetic never stops by itself: it hands on
// infinities and NaNs. Each operation here checks its operands before it runs and its result
// after, records the first fault, and from then on computes nothing and returns 0, so no value
// is ever computed from an infinity or a NaN.
class CheckedMath {
  public:
    const std::optional<FaultKind>& fault() const { return fault_; }

    double Add(double a, double b) {
        return Run([&] { return a + b; });
    }
    double Mul(double a, double b) {
        return Run([&] { return a * b; });
    }

    double Div(double a, double b) {
        if (!fault_ && b == 0) {
            return Fail(FaultKind::DivisionByZero);
        }
        return Run([&] { return a / b; });
    }

    double Sqrt(double a) {
        if (!fault_ && a < 0) {
            return Fail(FaultKind::NegativeSquareRoot);
        }
        return Run([&] { return std::sqrt(a); });
    }

    double Ln(double a) {
        if (!fault_ && !(a > 0)) {
            return Fail(FaultKind::NonPositiveLogarithm);
        }
        return Run([&] { return std::log(a); });
    }

    double Exp(double a) {
        return Run([&] { return std::exp(a); });
    }

    // The general power function.
    double Pow(double base, double exponent) {
        if (!fault_ && base < 0 && std::trunc(exponent) != exponent) {
            return Fail(FaultKind::NegativePowerBase);
        }
        if (!fault_ && base == 0 && exponent < 0) {
            return Fail(FaultKind::DivisionByZero);
        }
        return Run([&] { return std::pow(base, exponent); });
    }

    double Round(double x, int decimals) {
        return Run([&] { return RoundTo(x, decimals); });
    }

    // Narrowing to single precision. A double beyond the single range must not be cast at all:
    // that cast is undefined behaviour.
    float ToSingle(double x) {
        if (!fault_ && !(std::fabs(x) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            Fail(FaultKind::Overflow);
        }
        return fault_ ? 0.0f : static_cast<float>(x);
    }

  private:
    template <typename Operation>
    double Run(Operation operation) {
        if (fault_) {
            return 0;
        }
        const double result = operation();
        if (!std::isfinite(result)) {
            return Fail(FaultKind::Overflow);
        }
        return result;
    }

    double Fail(FaultKind kind) {
        fault_ = kind;
        return 0;
    }

    std::optional<FaultKind> fault_;
};

}  // namespace ostivo
