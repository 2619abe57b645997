// The templates', the tuning's and the sweep's options of ostivo export, one row each: what
// value each takes and where it goes.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "ExportArguments.h"
#include "ExportStudy.h"

namespace ostivo::export_arguments {

namespace {

// Whether `name` can name a section of some pipe: a calculated section's name, alone or with the
// letters NameOf gives its parts ("L12b", "L12z3"). Whether the pipe has it is known only once the
// design is made.
bool SectionName(const PipeSections& calculated, const std::string& name) {
    // A name passes at the first calculated section it extends correctly. A section whose name
    // merely begins the given one does not end the search: were there both L1 and L12, "L12" would
    // leave "2" after L1, which is no valid part, and the loop would go on to match L12 whole.
    for (std::size_t k = 0; k < calculated.size(); ++k) {
        const std::string origin = NameOf(calculated, k);
        if (name.rfind(origin, 0) != 0) {
            continue;
        }
        const std::string part = name.substr(origin.size());
        // One letter from a to y is a part by itself; z is kept as the prefix of numbered parts.
        // So "L12b" and "L12z3" pass, while "L12z", "L12z0" and "L12z03" do not: a bare z has no
        // number, and a number may not start with 0.
        const bool letter = part.size() == 1 && part[0] >= 'a' && part[0] <= 'y';
        const bool numbered =
            part.size() > 1 && part[0] == 'z' && part[1] != '0' &&
            std::all_of(part.begin() + 1, part.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (part.empty() || letter || numbered) {
            return true;
        }
    }
    return false;
}

// One of `words`, in any case, as the choice beside it.
template <typename Choice>
std::variant<Choice, QString> ChoiceFrom(const QString& option, const QString& value,
                                         const QStringList& words,
                                         const std::vector<Choice>& choices) {
    // `words` and `choices` run in parallel: the index of the matching word picks the choice, so
    // both lists must have the same length and order.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (value.compare(words[i], Qt::CaseInsensitive) == 0) {
            return choices[static_cast<std::size_t>(i)];
        }
    }
    return Quote(option, value) + QStringLiteral(": expected ") + words.join(QStringLiteral(", "));
}

// A whole number from `low` to `high`, or the usage message that says `range` was expected.
std::variant<double, QString> WholeFrom(const QString& option, const QString& value, double low,
                                        double high, const QString& range) {
    // NumberFrom checks the form and the limits, and its message passes through untouched, since
    // get_if then gives null. Only a number within the limits reaches the test for a fraction: 2.5
    // is refused, 3.0 is kept. The result stays a double, which callers cast without loss.
    auto number = NumberFrom(option, value, low, high, range);
    if (const double* n = std::get_if<double>(&number); n != nullptr && std::trunc(*n) != *n) {
        return Quote(option, value) + QStringLiteral(": expected ") + range;
    }
    return number;
}

}  // namespace

// Serves both checks of --sections: here with the calculated sections, and in TakeTemplateOptions
// with the pipe as built, whose parts it then lists too.
QString SectionNamesText(const PipeSections& sections) {
    QStringList names;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        names << QString::fromStdString(NameOf(sections, k));
    }
    return names.join(QStringLiteral(", "));
}

namespace {

// The first of two checks. The design is not read yet, so names are held against the sections of a
// default DesignState and the part forms; TakeTemplateOptions later looks each one up in the real
// pipe.
std::optional<QString> TakeSections(ExportRequest& request, const QString& option,
                                    const QString& value) {
    std::vector<std::string> names;
    // "all" counts only as the whole value and leaves `names` empty, which the templates read as
    // every section. Its case is ignored, unlike that of section names.
    if (value.compare(QStringLiteral("all"), Qt::CaseInsensitive) != 0) {
        const PipeSections calculated = SectionsOf(DesignState{});
        // Empty pieces are kept and nothing is trimmed, so a trailing comma or a space after a
        // comma makes the whole value a usage error.
        for (const QString& given : value.split(QLatin1Char(','))) {
            const std::string name = given.toStdString();
            if (!SectionName(calculated, name)) {
                return Quote(option, value) + QStringLiteral(": expected all or sections of ") +
                       SectionNamesText(calculated) + QStringLiteral(", joined by commas");
            }
            // A repeated name is dropped and the first order kept: "L12,L3,L12" gives L12, L3.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    // Kept as typed for the second check, which has only the request and no option text to quote.
    request.sectionsGiven = Quote(option, value);
    request.sections = names;
    return std::nullopt;
}

std::optional<QString> TakePieces(ExportRequest& request, const QString& option,
                                  const QString& value) {
    // The upper limit stands twice, as kMostSegments and as the 6 in the message; change them
    // together.
    const auto number =
        WholeFrom(option, value, 1, kMostSegments, QStringLiteral("a whole number from 1 to 6"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    request.pieces = static_cast<int>(std::get<double>(number));
    return std::nullopt;
}

std::optional<QString> TakeThickness(ExportRequest& request, const QString& option,
                                     const QString& value) {
    // Only a coarse limit, as the diameters are not known yet. TakeTemplateOptions then refuses a
    // thickness above the smallest diameter less 0.01: for 40 mm, anything over 39.99.
    const auto number = NumberFrom(option, value, 0, 1e6,
                                   QStringLiteral("millimetres, 0 or more, written with a point"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    request.thickness = std::get<double>(number);
    return std::nullopt;
}

std::optional<QString> TakeLap(ExportRequest& request, const QString& option,
                               const QString& value) {
    const auto number =
        NumberFrom(option, value, 0, kWidestLap,
                   QStringLiteral("millimetres from 0 to 50, written with a point"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    request.lap = std::get<double>(number);
    return std::nullopt;
}

std::optional<QString> TakeStock(ExportRequest& request, const QString& option,
                                 const QString& value) {
    // Either x or X separates the sides. Empty parts are kept, so "1000x" still counts as two
    // sides, the second empty, while "1000x500x2" makes three and is refused here.
    const QStringList sides = value.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    const QString range = QStringLiteral("a sheet as WxH in millimetres, as 1000x500");
    if (sides.size() != 2) {
        return Quote(option, value) + QStringLiteral(": expected ") + range;
    }
    StockSheet stock;
    for (int k = 0; k < 2; ++k) {
        // A side's own message is dropped for one that quotes the whole value. The request is set
        // only after both sides are read, the first as the width and the second as the height.
        const auto number = NumberFrom(option, sides[k], 1, 1e6, range);
        if (std::holds_alternative<QString>(number)) {
            return Quote(option, value) + QStringLiteral(": expected ") + range;
        }
        (k == 0 ? stock.width : stock.height) = std::get<double>(number);
    }
    request.stock = stock;
    return std::nullopt;
}

std::optional<QString> TakeBasis(ExportRequest& request, const QString& option,
                                 const QString& value) {
    // The choice type is spelled out because a braced list gives template deduction nothing to
    // work from.
    const auto basis = ChoiceFrom<DiameterBasis>(
        option, value,
        {QStringLiteral("inside"), QStringLiteral("outside"), QStringLiteral("mean")},
        {DiameterBasis::Inside, DiameterBasis::Outside, DiameterBasis::Mean});
    if (const auto* usage = std::get_if<QString>(&basis)) {
        return *usage;
    }
    request.basis = std::get<DiameterBasis>(basis);
    return std::nullopt;
}

std::optional<QString> TakePaper(ExportRequest& request, const QString& option,
                                 const QString& value) {
    const auto paper = ChoiceFrom<Paper>(
        option, value, {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")},
        {Paper::A4, Paper::Letter, Paper::A3});
    if (const auto* usage = std::get_if<QString>(&paper)) {
        return *usage;
    }
    request.paper = std::get<Paper>(paper);
    return std::nullopt;
}

std::optional<QString> TakeUnits(ExportRequest& request, const QString& option,
                                 const QString& value) {
    // The choices answer "inches?", so mm maps to false and in to true.
    const auto inches = ChoiceFrom<bool>(
        option, value, {QStringLiteral("mm"), QStringLiteral("in")}, {false, true});
    if (const auto* usage = std::get_if<QString>(&inches)) {
        return *usage;
    }
    request.inches = std::get<bool>(inches);
    return std::nullopt;
}

std::optional<QString> TakeTransferDuration(ExportRequest& request, const QString& option,
                                            const QString& value) {
    // The lower limit is the smallest positive normal double, which shuts out 0 while letting any
    // practical positive value through.
    const auto number = NumberFrom(option, value, std::numeric_limits<double>::min(), 1e9,
                                   QStringLiteral("degrees above 0, written with a point"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    // Stays a number here; TakeTuningOptions turns it into text with the system's decimal
    // separator, the form the tuning settings hold.
    request.transferDuration = std::get<double>(number);
    return std::nullopt;
}

std::optional<QString> TakeGasTemperature(ExportRequest& request, const QString& option,
                                          const QString& value) {
    // Giving this option, or --transfer-duration, makes TakeTuningOptions check the tuning inputs
    // even when no tuning output is asked for.
    const auto number = NumberFrom(option, value, std::numeric_limits<double>::min(), 1e9,
                                   QStringLiteral("kelvin above 0, written with a point"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    request.gasTemperature = std::get<double>(number);
    return std::nullopt;
}

std::optional<QString> TakeThreads(ExportRequest& request, const QString& option,
                                   const QString& value) {
    // 0 is the same as leaving the option out: ExportDesign::threads is then 0, one worker per
    // hardware thread.
    const auto number = WholeFrom(option, value, 0, 1024,
                                  QStringLiteral("a whole number from 0 (every core) to 1024"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    request.threads = static_cast<unsigned>(std::get<double>(number));
    return std::nullopt;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference stays valid. Each
// handler either stores its value in the request and returns nothing, or returns the usage message
// and leaves the request as it was; the two study handlers live with the rest of the study's code.
const std::vector<ValueOption>& SettingOptions() {
    static const std::vector<ValueOption> options = {
        {QStringLiteral("--sections"), &TakeSections},
        {QStringLiteral("--pieces"), &TakePieces},
        {QStringLiteral("--thickness"), &TakeThickness},
        {QStringLiteral("--basis"), &TakeBasis},
        {QStringLiteral("--lap"), &TakeLap},
        {QStringLiteral("--paper"), &TakePaper},
        {QStringLiteral("--units"), &TakeUnits},
        {QStringLiteral("--stock"), &TakeStock},
        {QStringLiteral("--transfer-duration"), &TakeTransferDuration},
        {QStringLiteral("--gas-temperature"), &TakeGasTemperature},
        {QStringLiteral("--threads"), &TakeThreads},
        {QStringLiteral("--study"), &export_study::TakeStudy},
        {QStringLiteral("--study-band"), &export_study::TakeStudyBand},
    };
    return options;
}

}  // namespace ostivo::export_arguments
