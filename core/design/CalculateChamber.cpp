/*
 * Turns seven input texts into nine intermediate values, seven lengths and five diameters, storing
 * each in the design state and writing computed ones to their result fields. The stages run in a
 * fixed order, because each formula reads values that earlier steps have already stored, mostly
 * rounded. In edit mode an intermediate value may instead come from its own field. The first fault
 * ends the run and is returned with its quantity; what was stored before it stays, and the results
 * are not shown.
 */
#include "CalculateChamber.h"

#include <string>
#include <type_traits>

#include "CheckedMath.h"
#include "NumberConventions.h"
#include "Quantities.h"

namespace ostivo {

namespace {

// The two overloads let the Compute template pick the text form by number type: Kh and D5 are
// floats and go through SingleToText, the other results are doubles.
std::string TextOf(double value, std::string_view separator) {
    return NumberToText(value, separator);
}
std::string TextOf(float value, std::string_view separator) {
    return SingleToText(value, separator);
}

// Serves a single run and keeps references to the caller's state and fields. Both modes are read
// once in the constructor, so they cannot change halfway through while fields are being written.
class ChamberRun {
  public:
    ChamberRun(DesignState& state, ChamberFields& fields, std::string_view decimalSeparator)
        : s_(state),
          fields_(fields),
          separator_(decimalSeparator),
          editMode_(fields.EditMode()),
          dependentMode_(fields.DependentMode()) {}

    std::optional<CalculationFault> Run() {
        // The && chain stops at the first stage that fails, so later stages never work with values
        // that were not settled.
        if (Inputs() && Intermediates() && Lengths() && Diameters()) {
            fields_.ShowResults();
            return std::nullopt;
        }
        return fault_;
    }

  private:
    bool Inputs() {
        return ReadInput(Quantity::P, s_.P) && ReadInput(Quantity::V, s_.V) &&
               ReadInput(Quantity::r, s_.r) && ReadInput(Quantity::Qep, s_.Qep) &&
               ReadInput(Quantity::ExhaustWidth, s_.ExhaustWidth) &&
               ReadInput(Quantity::ExhaustHeight, s_.ExhaustHeight) &&
               ReadInput(Quantity::ExhaustDiameter, s_.ExhaustDiameter);
    }

    bool Intermediates() {
        DesignState& s = s_;
        return Settle(Quantity::BMEP, s.BMEP,
                      [&](CheckedMath& m) {
                          // For P = 24, V = 167 and r = 7500 this is 10598400 / 1252500, rounded
                          // to 8.4618.
                          const double power = m.Mul(m.Mul(600000, s.P), 0.736);
                          const double displacementRate = m.Mul(s.V, s.r);
                          return m.Round(m.Div(power, displacementRate), 4);
                      }) &&
               Settle(Quantity::Tk, s.Tk,
                      [&](CheckedMath& m) {
                          // The literal constant with the general power function, not exp.
                          const double growth = m.Pow(2.7182818285, m.Mul(0.0485, s.BMEP));
                          // A BMEP of 8.4618 gives a growth of about 1.507 and so a Tk of about
                          // 805.97.
                          return m.Round(m.Mul(534.67, growth), 4);
                      }) &&
               Settle(Quantity::a0, s.a0,
                      [&](CheckedMath& m) {
                          return m.Round(m.Sqrt(m.Mul(m.Mul(287, s.Tk), 1.4)), 4);
                      }) &&
               Settle(Quantity::Lt, s.Lt,
                      [&](CheckedMath& m) {
                          // With a0 = 569.07, Qep = 185 and r = 7500 the result is about 1169.75,
                          // the length that Lengths() divides up.
                          const double travel = m.Mul(m.Mul(1000, s.a0), s.Qep);
                          const double speed = m.Mul(12, s.r);
                          return m.Round(m.Div(travel, speed), 4);
                      }) &&
               Settle(Quantity::EXD, s.EXD,
                      [&](CheckedMath& m) {
                          if (fields_.DiameterOptionSelected()) {
                              return s.ExhaustDiameter;  // as entered, not rounded
                          }
                          // The diameter of the circle whose area is width x height.
                          const double area4 = m.Mul(m.Mul(4, s.ExhaustWidth), s.ExhaustHeight);
                          // A port of 35 x 25 gives the square root of 3500 / 3.1415926535, about
                          // 33.378.
                          return m.Round(m.Sqrt(m.Div(area4, 3.1415926535)), 4);
                      }) &&
               Settle(Quantity::K0, s.K0,
                      [&](CheckedMath& m) {
                          return m.Round(m.Mul(m.Exp(m.Mul(-0.0498, s.BMEP)), 1.0322), 4);
                      }) &&
               Settle(Quantity::K1, s.K1,
                      [&](CheckedMath& m) {
                          return m.Round(m.Mul(m.Exp(m.Mul(-0.0581, s.BMEP)), 1.9899), 4);
                      }) &&
               Settle(Quantity::K2, s.K2,
                      [&](CheckedMath& m) {
                          return m.Round(m.Mul(m.Exp(m.Mul(0.1416, s.BMEP)), 0.6844), 4);
                      }) &&
               Settle(Quantity::Kh, s.Kh, [&](CheckedMath& m) {
                   // Kh is a float, so the value is narrowed before the rounding as well as after
                   // it. Dropping the first narrowing could change the last digit.
                   const float kh = m.ToSingle(m.Mul(m.Exp(m.Mul(0.1918, s.BMEP)), 0.2426));
                   return m.ToSingle(m.Round(kh, 4));
               });
    }

    bool Lengths() {
        // The fractions from L01 to L56 add up to 1, so these six make up Lt apart from rounding
        // to tenths; L67 comes on top and equals L56. Lengths go through Compute and not Settle,
        // so a text typed into their fields is overwritten even in edit mode.
        return Length(Quantity::L01, s_.L01, 0.1) && Length(Quantity::L12, s_.L12, 0.275) &&
               Length(Quantity::L23, s_.L23, 0.183) && Length(Quantity::L34, s_.L34, 0.092) &&
               Length(Quantity::L45, s_.L45, 0.11) && Length(Quantity::L56, s_.L56, 0.24) &&
               Length(Quantity::L67, s_.L67, 0.24);
    }

    bool Diameters() {
        DesignState& s = s_;
        // The diffusor follows a horn profile: at the share x of the three diffusor cones the
        // diameter is D1 * (D4 / D1) ^ (x ^ Kh), evaluated as exp of ln, left to right.
        auto horn = [&](CheckedMath& m, auto alongDiffusor) {
            const double logRatio = m.Ln(m.Div(s.D4, s.D1));
            // With L12 = 321.7, L23 = 214.1 and L34 = 107.6 the share for D2 is 321.7 / 643.4 =
            // 0.5. For Kh = 1.2295, D1 = 40.7 and D4 = 75.8 the shape is about 0.426 and D2 comes
            // to 53.1.
            const double share = m.Div(alongDiffusor(m), m.Add(m.Add(s.L12, s.L23), s.L34));
            const double shape = m.Pow(share, static_cast<double>(s.Kh));
            return m.Round(m.Mul(s.D1, m.Exp(m.Mul(logRatio, shape))), 1);
        };
        // D1 and D4 come first because horn reads both from the state, already rounded to tenths.
        // Computing D2 or D3 earlier would use the values of the previous run.
        return Compute(Quantity::D1, s.D1,
                       [&](CheckedMath& m) { return m.Round(m.Mul(s.EXD, s.K1), 1); }) &&
               Compute(Quantity::D4, s.D4,
                       [&](CheckedMath& m) { return m.Round(m.Mul(s.EXD, s.K2), 1); }) &&
               Compute(
                   Quantity::D2, s.D2,
                   [&](CheckedMath& m) { return horn(m, [&](CheckedMath&) { return s.L12; }); }) &&
               Compute(Quantity::D3, s.D3,
                       [&](CheckedMath& m) {
                           return horn(m, [&](CheckedMath& n) { return n.Add(s.L12, s.L23); });
                       }) &&
               Compute(Quantity::D5, s.D5, [&](CheckedMath& m) {
                   const float d5 = m.ToSingle(m.Mul(s.EXD, s.K0));
                   return m.ToSingle(m.Round(d5, 1));
               });
    }

    bool ReadInput(Quantity quantity, double& target) {
        // A text that yields no value is reported as an overflow, and the target keeps its old
        // value. The quantity must have an input field, since input is dereferenced without a
        // check.
        const auto value = ReadNumber(s_, fields_.InputText(*About(quantity).input), separator_);
        if (!value) {
            return Fail(quantity, FaultKind::Overflow);
        }
        target = *value;
        return true;
    }

    // Where an intermediate quantity comes from: in edit mode with dependencies honoured only
    // the quantity being edited is taken from its field; with them ignored all nine are.
    bool TakenFromField(std::int16_t index) const {
        return editMode_ && (!dependentMode_ || s_.ActiveField == index);
    }

    // Settles an intermediate value, either by handing the formula to Compute or by reading the
    // field's text. Later formulas read the stored value and so follow a typed one just as they
    // would a computed one.
    template <typename Number, typename Formula>
    bool Settle(Quantity quantity, Number& target, Formula formula) {
        const QuantityInfo& info = About(quantity);
        const ResultField field = *info.field;
        if (!TakenFromField(info.fieldIndex)) {
            return Compute(quantity, target, formula);
        }
        // Taken as typed: not rounded, and the field keeps its text.
        const auto value = ReadNumber(s_, fields_.ResultText(field), separator_);
        if (!value) {
            return Fail(quantity, FaultKind::Overflow);
        }
        CheckedMath m;
        // Matters for Kh, the one float settled here: a typed 1e39 fits a double but not a float.
        // The target is assigned after the fault check.
        const Number stored = NarrowTo<Number>(m, *value);
        if (m.fault()) {
            return Fail(quantity, *m.fault());
        }
        target = stored;
        return true;
    }

    template <typename Number, typename Formula>
    bool Compute(Quantity quantity, Number& target, Formula formula) {
        CheckedMath m;
        // The formula runs to its end even when a step faults, and m is asked once afterwards. On
        // a fault neither the state nor the field's text is touched.
        const Number value = formula(m);
        if (m.fault()) {
            return Fail(quantity, *m.fault());
        }
        target = value;
        fields_.SetResultText(*About(quantity).field, TextOf(value, separator_));
        return true;
    }

    bool Length(Quantity quantity, double& target, double fraction) {
        return Compute(quantity, target,
                       [&](CheckedMath& m) { return m.Round(m.Mul(s_.Lt, fraction), 1); });
    }

    template <typename Number>
    static Number NarrowTo(CheckedMath& m, double value) {
        // Chosen at compile time: a double passes through unchanged and cannot fault here.
        if constexpr (std::is_same_v<Number, float>) {
            return m.ToSingle(value);
        } else {
            return value;
        }
    }

    // Returns false so that callers can record the fault and break the && chain in one statement.
    bool Fail(Quantity quantity, FaultKind kind) {
        fault_ = CalculationFault{quantity, kind};
        return false;
    }

    DesignState& s_;
    ChamberFields& fields_;
    // A view, not a copy: the caller's text has to live as long as the run.
    std::string_view separator_;
    const bool editMode_;
    const bool dependentMode_;
    std::optional<CalculationFault> fault_;
};

}  // namespace

std::optional<CalculationFault> CalculateChamber(DesignState& state, ChamberFields& fields,
                                                 std::string_view decimalSeparator) {
    // A new object for each call, so no fault or mode carries over from an earlier run.
    return ChamberRun(state, fields, decimalSeparator).Run();
}

}  // namespace ostivo
