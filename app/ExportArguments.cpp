// ostivo export's command line: the design, --set, the outputs and the order of the arguments;
// the templates', tuning's and simulation's options come from their tables.
#include "ExportArguments.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "ArgumentKind.h"
#include "BendPath.h"
#include "ExportStudy.h"

namespace ostivo {

namespace export_arguments {

// The start of most usage messages: option --set with value KEY=abc reads "--set KEY=abc", and the
// caller adds what was expected.
QString Quote(const QString& option, const QString& value) {
    return option + QLatin1Char(' ') + value;
}

// Both limits are allowed values. The caller words the range itself, so that text must be kept in
// step with low and high.
std::variant<double, QString> NumberFrom(const QString& option, const QString& value, double low,
                                         double high, const QString& range) {
    const auto number = CommandLineNumber(value);
    if (!number || *number < low || *number > high) {
        return Quote(option, value) + QStringLiteral(": expected ") + range;
    }
    return *number;
}

}  // namespace export_arguments

namespace {

using export_arguments::Quote;

// The seven inputs, in the order of the input window's fields and of DesignDocument::inputs.
constexpr const auto& kInputs = kInputQuantities;

// Passes the length along, since a string_view need not end in a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A second KindOf beside the one of ArgumentKind.h, told apart by its parameters: this one looks
// an output option up, null when it is none. The pointer is kept in the request's outputs, so the
// table must outlive them.
const OutputKind* KindOf(const QString& option) {
    for (const OutputKind& kind : OutputKinds()) {
        if (kind.option == option) {
            return &kind;
        }
    }
    return nullptr;
}

const export_arguments::ValueOption* SettingOf(const QString& option) {
    for (const export_arguments::ValueOption& row : export_arguments::SettingOptions()) {
        if (row.option == option) {
            return &row;
        }
    }
    return nullptr;
}

// Gives the row's index, as TakeSimulationValue wants it. It is optional because 0 is a valid row
// and cannot stand for "not found".
std::optional<std::size_t> SimulationOptionOf(const QString& option) {
    const auto& settings = SimulationOptions();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (settings[i].option == option) {
            return i;
        }
    }
    return std::nullopt;
}

// Where a path leads, to tell two names of one file.
QString Destination(const QString& path) {
    // canonicalFilePath resolves links and is empty for a file that does not exist.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) {
        return canonical;
    }
    // A file still to be made: its folder's true path, links resolved, so that two names of one
    // new file are seen as one.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // When the folder is missing too, there is nothing to resolve and only the cleaned text is
    // compared: new/./a.csv and new/a.csv still come out equal.
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

// Takes one KEY=VALUE of --set. Like the other Take functions it returns nothing on success and
// the usage message on a mistake, leaving the request unchanged then.
std::optional<QString> TakeInput(ExportRequest& request, const QString& option,
                                 const QString& value) {
    // Splits at the first "=". Without one the whole value serves as the key, and the message asks
    // for KEY=VALUE; with one, an unmatched key, the empty key of "=5" included, is called
    // unknown.
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    const QString key = equals < 0 ? value : value.left(equals);
    const auto input = std::find_if(kInputs.begin(), kInputs.end(),
                                    [&](Quantity q) { return Text(About(q).name) == key; });
    if (equals < 0 || input == kInputs.end()) {
        QStringList keys;
        for (const Quantity q : kInputs) {
            keys << Text(About(q).name);
        }
        return Quote(option, value) +
               (equals < 0 ? QStringLiteral(": expected KEY=VALUE, a key of ")
                           : QStringLiteral(": unknown key; the keys are ")) +
               keys.join(QStringLiteral(", "));
    }
    const QString number = value.mid(equals + 1);
    // The number is parsed only to check it, so "33,4" is refused.
    if (!CommandLineNumber(number)) {
        return Quote(option, value) +
               QStringLiteral(": expected a number written with a point, such as 33.4");
    }
    // Stored as the text the user typed, not as the parsed double. A repeated key is appended
    // again, in the order given.
    request.inputs.emplace_back(*input, number.toStdString());
    return std::nullopt;
}

// Serves --bends and --bend-path, which differ only in the field they fill. Refusing an empty name
// lets ParseExport read an empty field as "not given".
std::optional<QString> TakeBends(ExportRequest& request, const QString& option,
                                 const QString& value) {
    if (value.isEmpty()) {
        return option + QStringLiteral(": expected a file name");
    }
    if (!value.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        return Quote(option, value) + QStringLiteral(": expected a name ending in .csv");
    }
    (option == QStringLiteral("--bends") ? request.bends : request.bendPath) = value;
    return std::nullopt;
}

std::optional<QString> TakeBendRadius(ExportRequest& request, const QString& option,
                                      const QString& value) {
    const auto radius = CommandLineNumber(value);
    // Zero is refused along with negative numbers.
    if (!radius || !(*radius > 0)) {
        return Quote(option, value) + QStringLiteral(": expected a positive number of mm");
    }
    request.bendRadius = *radius;
    return std::nullopt;
}

std::optional<QString> TakeBendCut(ExportRequest& request, const QString& option,
                                   const QString& value) {
    const auto cut = CommandLineNumber(value);
    // Both limits are themselves accepted, and the message prints the same constants that are
    // tested.
    if (!cut || !(*cut >= kFinestPathCut && *cut <= kCoarsestPathCut)) {
        return Quote(option, value) +
               QStringLiteral(": expected a number of degrees from %1 to %2")
                   .arg(kFinestPathCut)
                   .arg(kCoarsestPathCut);
    }
    request.bendCut = *cut;
    return std::nullopt;
}

// Checks one output's file name against its kind and against the outputs taken so far, then
// appends it. Outputs keep the order of the command line.
std::optional<QString> TakeOutput(ExportRequest& request, const OutputKind& kind,
                                  const QString& value) {
    const QString& option = kind.option;
    OutputRequest output{&kind, value, {}};
    if (value.isEmpty()) {
        return option + QStringLiteral(": expected a file name");
    }
    if (value == QStringLiteral("-")) {
        // The table decides which kinds may go to standard output; the message names --values, so
        // a change of that flag in the table needs a change here.
        if (!kind.standardOutput) {
            return Quote(option, value) + QStringLiteral(": only --values goes to standard output");
        }
    } else if (!kind.suffixes.isEmpty()) {
        const auto suffix =
            std::find_if(kind.suffixes.begin(), kind.suffixes.end(),
                         [&](const QString& s) { return value.endsWith(s, Qt::CaseInsensitive); });
        if (suffix == kind.suffixes.end()) {
            return Quote(option, value) + QStringLiteral(": expected a name ending in ") +
                   kind.suffixes.join(QStringLiteral(", "));
        }
        // Keeps the table's spelling of the suffix, not the user's, so that later code can compare
        // it without regard to case.
        output.suffix = *suffix;
    }
    // Standard output has no name to tell the format by, so the kind's first suffix decides; the
    // order of the suffixes in the table therefore matters.
    if (value == QStringLiteral("-") && !kind.suffixes.isEmpty()) {
        output.suffix = kind.suffixes.front();
    }
    // Two outputs to one file would leave only the later one. "-" matches only another "-" and is
    // never resolved as a path; other names are compared by where they lead, so a link and its
    // target count as the same.
    for (const OutputRequest& earlier : request.outputs) {
        const bool same = value == QStringLiteral("-")
                              ? earlier.path == value
                              : earlier.path != QStringLiteral("-") &&
                                    Destination(earlier.path) == Destination(value);
        if (same) {
            return Quote(option, value) + QStringLiteral(": the same file as ") +
                   Quote(earlier.kind->option, earlier.path);
        }
    }
    request.outputs.push_back(output);
    return std::nullopt;
}

// Whether `option` takes a value, and if so takes it.
std::optional<QString> TakeOption(ExportRequest& request, const QString& option,
                                  const QString& value) {
    // Call only with an option that TakesValue accepts; the order of the tests matters only if two
    // tables share a name.
    if (option == QStringLiteral("--set")) {
        return TakeInput(request, option, value);
    }
    if (option == QStringLiteral("--bends") || option == QStringLiteral("--bend-path")) {
        return TakeBends(request, option, value);
    }
    if (option == QStringLiteral("--bend-radius")) {
        return TakeBendRadius(request, option, value);
    }
    if (option == QStringLiteral("--bend-cut")) {
        return TakeBendCut(request, option, value);
    }
    if (const OutputKind* kind = KindOf(option)) {
        return TakeOutput(request, *kind, value);
    }
    if (const auto* setting = SettingOf(option)) {
        return setting->take(request, option, value);
    }
    // What is left must be a simulation option. The optional is dereferenced untested, which holds
    // only because TakesValue has accepted the option before.
    return export_arguments::TakeSimulationValue(request, *SimulationOptionOf(option), value);
}

// Must name the same options as TakeOption. One added only there is refused as unknown; one added
// only here falls through to TakeOption's last line, where no simulation row matches it.
bool TakesValue(const QString& option) {
    return option == QStringLiteral("--set") || option == QStringLiteral("--bends") ||
           option == QStringLiteral("--bend-path") || option == QStringLiteral("--bend-radius") ||
           option == QStringLiteral("--bend-cut") ||
           KindOf(option) != nullptr || SettingOf(option) != nullptr ||
           SimulationOptionOf(option).has_value();
}

}  // namespace

// Checks the whole text against a plain decimal form first, then converts it. For "-1.5e3" the
// scan passes the sign, counts two mantissa digits and one exponent digit, ends at position 6, the
// text's length, and the result is -1500. The scan is needed because from_chars alone also reads
// "inf" and "nan" and stops quietly before trailing text.
std::optional<double> CommandLineNumber(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t pos = 0;
    // Moves pos past a run of digits and returns how many there were, possibly none.
    auto digits = [&] {
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            ++pos;
        }
        return pos - start;
    };
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        ++pos;
    }
    std::size_t mantissa = digits();
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        mantissa += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while ".", "-" and the
    // empty text do not. Past this test the text has at least one character, which the look at
    // s[0] below relies on.
    if (mantissa == 0) {
        return std::nullopt;
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            ++pos;
        }
        // An exponent mark needs digits: "1e" and "1e+" are refused.
        if (digits() == 0) {
            return std::nullopt;
        }
    }
    // Anything left over refuses the text, a space or a unit included; "33,4" stops at position 2
    // of 4.
    if (pos != s.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading plus.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    double value = 0;
    // Reads a point as the decimal mark whatever the user's locale is.
    const auto read = std::from_chars(first, s.data() + s.size(), value);
    // A well-formed number can still be out of a double's range, as 1e999 is; it is refused, not
    // turned into infinity.
    if (read.ec != std::errc() || read.ptr != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Takes the arguments one by one, each value checked as it is met, then checks the combinations,
// which must wait because options may come in any order and the design may stand among them.
std::variant<ExportRequest, QString> ParseExport(const QStringList& arguments) {
    ExportRequest request;
    bool designGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The two-argument KindOf of ArgumentKind.h, not the table lookup above.
        const ArgumentKind kind = KindOf(argument, optionsEnded);
        if (kind == ArgumentKind::Design) {
            if (designGiven) {
                return QStringLiteral("%1: one design at a time (the design is %2)")
                    .arg(argument, request.design);
            }
            request.design = argument;
            designGiven = true;
            continue;
        }
        if (kind == ArgumentKind::EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (kind == ArgumentKind::Help) {
            // The request may lack its design here, so the caller must test help before it uses
            // anything else.
            request.help = true;
            return request;
        }
        // These two take no value and are handled before the split at "="; when both are given,
        // the later one holds.
        if (argument == QStringLiteral("--guides") || argument == QStringLiteral("--no-guides")) {
            request.guides = argument == QStringLiteral("--guides");
            continue;
        }
        // Only the first "=" splits, so "--set=KEY=5" gives the option --set and the value KEY=5.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString option = equals < 0 ? argument : argument.left(equals);
        if (!TakesValue(option)) {
            return QStringLiteral("%1: unknown option (ostivo export --help lists them)")
                .arg(option);
        }
        QString value;
        // A value joined by "=" is taken as it is, even empty or beginning with "--". A separate
        // one may not begin with "--", so a forgotten value does not swallow the next option; a
        // single dash is let through, for "-" and for negative numbers.
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
            // Moves i on, so that the loop does not read the value again as a design.
            value = arguments[++i];
        } else {
            return QStringLiteral("%1: expected a value after it").arg(option);
        }
        if (const auto usage = TakeOption(request, option, value)) {
            return *usage;
        }
    }
    if (!designGiven) {
        return QStringLiteral(
            "no design file: ostivo export DESIGN [--set KEY=VALUE]... [OUTPUT]...");
    }
    // The bends come from one source: a file of --bends, or a path of --bend-path, which needs a
    // radius and may have a cut. The four tests here refuse every other mix.
    if (!request.bends.isEmpty() && !request.bendPath.isEmpty()) {
        return QStringLiteral("--bend-path %1: one of --bends and --bend-path at a time")
            .arg(request.bendPath);
    }
    if (!request.bendPath.isEmpty() && !request.bendRadius) {
        return QStringLiteral("--bend-path %1: expected --bend-radius MM with it")
            .arg(request.bendPath);
    }
    if (request.bendPath.isEmpty() && request.bendRadius) {
        return QStringLiteral("--bend-radius: only with --bend-path");
    }
    if (request.bendPath.isEmpty() && request.bendCut) {
        return QStringLiteral("--bend-cut: only with --bend-path");
    }
    if (const auto usage = export_study::CheckStudyOptions(request)) {
        return *usage;
    }
    // No output may replace a file that the run reads. This waits until all arguments are in,
    // since an output may come before the design or the bends it clashes with. "-" is a stream on
    // either side and is left out.
    for (const OutputRequest& output : request.outputs) {
        if (request.design != QStringLiteral("-") && output.path != QStringLiteral("-") &&
            Destination(output.path) == Destination(request.design)) {
            return QStringLiteral("%1 %2: the design file itself")
                .arg(output.kind->option, output.path);
        }
        // Everything is read before anything is written, but the bends would be gone.
        if (!request.bends.isEmpty() && output.path != QStringLiteral("-") &&
            Destination(output.path) == Destination(request.bends)) {
            return QStringLiteral("%1 %2: the file of --bends")
                .arg(output.kind->option, output.path);
        }
        if (!request.bendPath.isEmpty() && output.path != QStringLiteral("-") &&
            Destination(output.path) == Destination(request.bendPath)) {
            return QStringLiteral("%1 %2: the file of --bend-path")
                .arg(output.kind->option, output.path);
        }
    }
    return request;
}

}  // namespace ostivo
