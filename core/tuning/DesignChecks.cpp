/*
 * Judges a calculated design by its geometry alone and returns the oddities as sentences. One
 * check looks at the growth of D1 to D4 as a whole and gives at most one warning; the other takes
 * four cones in turn and can warn about each. Figures that are not finite are passed over, so a
 * half-filled design does not produce misleading text.
 */
#include "DesignChecks.h"

#include <array>
#include <cmath>
#include <numbers>

#include "NumberConventions.h"

namespace ostivo {

namespace {

// The names are views of string literals, which outlive the table; endText is owned because it is
// built for each call.
struct Cone {
    std::string_view section;
    std::string_view start;
    std::string_view end;
    double length;
    double startDiameter;
    double endDiameter;
    std::string endText;  // D5 is held in single precision and shown with its digits
};

}  // namespace

std::vector<std::string> DesignChecks(const DesignState& design,
                                      std::string_view decimalSeparator) {
    std::vector<std::string> warnings;
    auto text = [&](double value) { return NumberToText(value, decimalSeparator); };
    auto mm = [&](std::string_view name, double value) {
        return std::string(name) + " " + text(value) + " mm";
    };

    const std::array<double, 4> diameters{design.D1, design.D2, design.D3, design.D4};
    bool finite = true;
    bool growing = true;
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        finite = finite && std::isfinite(diameters[i]);
        if (i > 0) {
            // Growth is strict, so two equal neighbours already count as not growing. A NaN also
            // makes this false, which is why the warning below asks for finite diameters as well.
            growing = growing && diameters[i] > diameters[i - 1];
        }
    }
    if (finite && !growing) {
        std::string warning =
            "The diameters from the header through the diffusor to the belly "
            "do not grow: ";
        warning += mm("D1", design.D1) + ", " + mm("D2", design.D2) + ", " + mm("D3", design.D3) +
                   ", " + mm("D4", design.D4);
        warning += "; the diffusor L12 to L34 does not widen towards the belly L45";
        // The cause is added only when all three figures can be shown; the warning stands without
        // it.
        if (std::isfinite(design.BMEP) && std::isfinite(design.K1) && std::isfinite(design.K2)) {
            // D1 = EXD K1 and D4 = EXD K2: at a low BMEP the port factor exceeds the belly's.
            warning += " (BMEP " + text(design.BMEP) + " bar, port factor K1 " + text(design.K1) +
                       ", belly factor K2 " + text(design.K2) + ")";
        }
        warning += ".";
        warnings.push_back(std::move(warning));
    }

    // The belly L45 is left out because it joins no two different diameters here. L56 normally
    // narrows, so the angle below is taken from the absolute difference and one formula serves
    // both directions.
    const std::array<Cone, 4> cones{{
        {"L12", "D1", "D2", design.L12, design.D1, design.D2, text(design.D2)},
        {"L23", "D2", "D3", design.L23, design.D2, design.D3, text(design.D3)},
        {"L34", "D3", "D4", design.L34, design.D3, design.D4, text(design.D4)},
        {"L56", "D4", "D5", design.L56, design.D4, static_cast<double>(design.D5),
         SingleToText(design.D5, decimalSeparator)},
    }};
    for (const Cone& cone : cones) {
        if (!std::isfinite(cone.length) || !(cone.length > 0) ||
            !std::isfinite(cone.startDiameter) || !std::isfinite(cone.endDiameter)) {
            continue;  // no cone to judge; the tuning names such a length itself
        }
        // Half the change in diameter over the length is the tangent of the half angle. From 40 to
        // 80 mm over 70 mm it is 20 / 70, about 15.9 degrees, which warns; over 80 mm it is 20 /
        // 80, about 14.0 degrees, which passes.
        const double halfAngle =
            std::atan(std::fabs(cone.endDiameter - cone.startDiameter) / 2 / cone.length) * 180 /
            std::numbers::pi;
        // The unrounded angle is compared, so the rounding in the message does not decide the
        // case, and a cone at exactly the limit passes.
        if (!std::isfinite(halfAngle) || !(halfAngle > kSteepestHalfAngle)) {
            continue;
        }
        warnings.push_back(
            "Cone " + std::string(cone.section) +
            " is steep: " + mm(cone.start, cone.startDiameter) + " to " + std::string(cone.end) +
            " " + cone.endText + " mm over " + text(cone.length) + " mm is a half angle of " +
            text(RoundTo(halfAngle, 1)) + "\u00b0, above " + text(kSteepestHalfAngle) + "\u00b0.");
    }
    return warnings;
}

}  // namespace ostivo
