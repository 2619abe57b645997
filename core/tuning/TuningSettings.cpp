#include "TuningSettings.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "NumberConventions.h"

namespace ostivo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the whole text is one number: a sign, digits with at most one point, and an exponent
// with its digits. ReadNumber itself reads the number at the start of a text and lets the rest
// go, which suits the design's fields; a length measured for the tuning with a stray letter is
// more likely a typing slip, so it is refused.
bool WholeNumber(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    bool digits = false;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos])) {
            digits = true;
        } else if (text[pos] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A mantissa needs one digit on either side of the point: "5." and ".5" pass, "." and "-" do
    // not.
    if (!digits) {
        return false;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        const std::size_t exponentStart = pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
        }
        // An exponent letter must have digits after it, so "12e" and "12e+" are refused.
        if (pos == exponentStart) {
            return false;
        }
    }
    // Leftover characters refuse the text: "12.5mm" stops at the first m, "1.2.3" at its second
    // point.
    return pos == text.size();
}

class FieldReader {
  public:
    explicit FieldReader(std::string_view separator) : separator_(separator) {}

    // The number in `text`, finite, or the problem with it.
    std::optional<double> Number(TuningField field, std::string_view text) {
        scratch_.ScratchText.assign(text);
        NormalizeDecimal(scratch_, separator_);
        std::string compact;
        for (const char c : scratch_.ScratchText) {
            if (!IsBlank(c)) {
                compact += c;
            }
        }
        if (compact.empty()) {
            return Refuse(field, "is empty.");
        }
        if (!WholeNumber(compact)) {
            return Refuse(field, "is not a number.");
        }
        const std::optional<double> value = ReadNumber(scratch_, text, separator_);
        if (!value || !std::isfinite(*value)) {
            return Refuse(field, "is beyond the range of numbers (not finite).");
        }
        return value;
    }

    // The number in `text` from `low` to `high`, or the problem with it.
    std::optional<double> Within(TuningField field, std::string_view text, double low, double high,
                                 std::string_view unit) {
        const auto value = Number(field, text);
        if (value && !(*value >= low && *value <= high)) {
            return Refuse(field, "must be from " + NumberToText(low, separator_) + " to " +
                                     NumberToText(high, separator_) + " " + std::string(unit) +
                                     ".");
        }
        return value;
    }

    // The nullopt result lets a reading method refuse and return in one statement. ReadTuningPipe
    // ignores it and fetches problem() instead.
    std::nullopt_t Refuse(TuningField field, std::string_view why) {
        problem_ =
            TuningProblem{field, std::string(TuningFieldName(field)) + " " + std::string(why)};
        return std::nullopt;
    }

    // Puts the offending value into the message, as in "The design's speed r (0) must be above 0
    // for the tuning."
    std::nullopt_t RefuseDesign(std::string_view name, double value, std::string_view why) {
        problem_ = TuningProblem{TuningField::Design, "The design's " + std::string(name) + " (" +
                                                          NumberToText(value, separator_) + ") " +
                                                          std::string(why)};
        return std::nullopt;
    }

    // A design figure the tuning divides by or takes a root of: finite and above zero.
    std::optional<double> DesignFigure(std::string_view name, double value) {
        // Infinity is above 0, so finiteness needs its own test.
        if (!std::isfinite(value) || !(value > 0)) {
            return RefuseDesign(name, value, "must be above 0 for the tuning.");
        }
        return value;
    }

    const TuningProblem& problem() const { return problem_; }
    std::string_view separator() const { return separator_; }

  private:
    // Only a view: the caller's separator text must outlive the reader.
    std::string_view separator_;
    // Supplies the ScratchText that the number functions write to, so the design being read can
    // stay const.
    DesignState scratch_;
    TuningProblem problem_;
};

// The calculated sections' names, which the typed lengths go by.
const std::vector<std::string>& CalculatedNames() {
    static const std::vector<std::string> names = [] {
        const PipeSections sections = SectionsOf(DesignState{});
        std::vector<std::string> all;
        for (std::size_t k = 0; k < sections.size(); ++k) {
            all.push_back(NameOf(sections, k));
        }
        return all;
    }();
    return names;
}

}  // namespace

std::string_view TuningFieldName(TuningField field) {
    switch (field) {
        case TuningField::Design:
            return "The design";
        case TuningField::TransferDuration:
            return "Transfer duration Qt";
        case TuningField::GasTemperature:
            return "Gas temperature";
        case TuningField::L01:
        case TuningField::L12:
        case TuningField::L23:
        case TuningField::L34:
        case TuningField::L45:
        case TuningField::L56:
        case TuningField::L67:
            return CalculatedNames()[static_cast<std::size_t>(static_cast<int>(field) -
                                                              static_cast<int>(TuningField::L01))];
    }
    return "";
}

std::variant<TuningPipe, TuningProblem> ReadTuningPipe(const DesignState& design,
                                                       const TuningSettings& settings,
                                                       std::string_view decimalSeparator) {
    return ReadTuningPipe(design, SectionsOf(design), settings, decimalSeparator);
}

std::variant<TuningPipe, TuningProblem> ReadTuningPipe(const DesignState& design,
                                                       const PipeSections& built,
                                                       const TuningSettings& settings,
                                                       std::string_view decimalSeparator) {
    FieldReader read(decimalSeparator);
    TuningPipe pipe;

    const auto r = read.DesignFigure("speed r", design.r);
    if (!r) {
        return read.problem();
    }
    const auto qep = read.DesignFigure("exhaust duration Qep", design.Qep);
    if (!qep) {
        return read.problem();
    }
    if (!(*qep < 360)) {
        read.RefuseDesign("exhaust duration Qep", *qep, "must be below 360 degrees.");
        return read.problem();
    }
    const auto tk = read.DesignFigure("gas temperature Tk", design.Tk);
    if (!tk) {
        return read.problem();
    }
    const auto lt = read.DesignFigure("tuned length Lt", design.Lt);
    if (!lt) {
        return read.problem();
    }
    pipe.r = *r;
    pipe.Qep = *qep;
    pipe.Tk = *tk;
    pipe.designLt = *lt;

    const auto qt = read.Number(TuningField::TransferDuration, settings.transferDuration);
    if (!qt) {
        return read.problem();
    }
    if (!(*qt < pipe.Qep && *qt >= kShortestTransferDuration)) {
        read.Refuse(TuningField::TransferDuration,
                    "must be below the exhaust duration Qep (" +
                        NumberToText(pipe.Qep, decimalSeparator) + " degrees) and at least " +
                        NumberToText(kShortestTransferDuration, decimalSeparator) + " degrees.");
        return read.problem();
    }
    pipe.Qt = *qt;

    const bool blank = settings.gasTemperature.find_first_not_of(" \t\n\r") == std::string::npos;
    if (blank) {
        pipe.gasTemperature = pipe.Tk;
    } else {
        const auto t = read.Within(TuningField::GasTemperature, settings.gasTemperature,
                                   kColdestGas, kHottestGas, "K");
        if (!t) {
            return read.problem();
        }
        pipe.gasTemperature = *t;
    }

    if (settings.mode == TuningMode::TypedLengths) {
        pipe.sections = SectionsOf(design);
        for (std::size_t i = 0; i < pipe.sections.size(); ++i) {
            const auto length = read.Within(LengthField(i), settings.lengths[i], kShortestSection,
                                            kLongestSection, "mm");
            if (!length) {
                return read.problem();
            }
            pipe.sections[i].length = *length;
        }
        // The calculation's own sum, L01 to L56, in its order.
        pipe.Lt = 0;
        for (std::size_t i = 0; i + 1 < pipe.sections.size(); ++i) {
            pipe.Lt += pipe.sections[i].length;
        }
    } else {
        if (built.empty()) {
            return TuningProblem{TuningField::Design, "The design's pipe has no sections."};
        }
        for (std::size_t k = 0; k < built.size(); ++k) {
            if (!read.DesignFigure(NameOf(built, k), built[k].length)) {
                return read.problem();
            }
        }
        pipe.sections = built;
        // The calculation's Lt is exact where its sections are rounded: the pipe as built is
        // tuned to it, moved by as much as the builder has lengthened or shortened the pipe up to
        // the end of the baffle cone. The calculated pipe, or one only split, keeps it.
        const double change = PartEndsOf(built).baffle - PartEndsOf(SectionsOf(design)).baffle;
        pipe.Lt = pipe.designLt + change;
    }
    return pipe;
}

}  // namespace ostivo
