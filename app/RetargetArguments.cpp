// ostivo retarget's command line: the design, the band, the dimensions and their bounds, where
// the best design goes, and the search's options.
#include <QFileInfo>
#include <cmath>

#include "ArgumentKind.h"
#include "RetargetCommand.h"

namespace ostivo {

namespace {

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);  // QString reads the C locale's point
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "LOW:HIGH" as two numbers.
std::optional<std::pair<double, double>> Range(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // 8000:9500 gives two parts; 8000 alone gives one and 1:2:3 three, and both are refused.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto low = Number(parts[0]);
    const auto high = Number(parts[1]);
    if (!low || !high) {
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

// Which options have been given. Complete reads band, vary and out to find what is lacking; the
// other three serve only to refuse a second use. --bound has no flag, since it may come once for
// each dimension.
struct Taken {
    bool band = false, vary = false, out = false, budget = false, objective = false,
         threads = false;
};

// One option with its value; the usage error, naming it, or none.
std::optional<QString> Take(RetargetRequest& request, Taken& taken, const QString& option,
                            const QString& value) {
    const QString named = option + QLatin1Char(' ') + value;
    // Called after the value is stored. A second use has by then overwritten the first, but the
    // message it returns ends the parse, so the request is dropped.
    const auto once = [&](bool& flag) -> std::optional<QString> {
        if (flag) {
            return option + QStringLiteral(": given twice");
        }
        flag = true;
        return std::nullopt;
    };
    if (option == QStringLiteral("--band")) {
        const auto range = Range(value);
        if (!range) {
            return named + QStringLiteral(": expected LOW:HIGH in rpm, as 8000:9500");
        }
        request.bandLow = range->first;
        request.bandHigh = range->second;
        return once(taken.band);
    }
    if (option == QStringLiteral("--vary")) {
        request.vary = value.split(QLatin1Char(','));
        // Trimmed in place, so "L01, L02" gives the keys L01 and L02, in the form --bound is
        // compared with. "L01,,L02" or an empty value leaves an empty key and is refused.
        for (QString& key : request.vary) {
            key = key.trimmed();
            if (key.isEmpty()) {
                return named + QStringLiteral(": expected dimensions joined by commas");
            }
        }
        return once(taken.vary);
    }
    if (option == QStringLiteral("--out")) {
        request.out = value;
        return once(taken.out);
    }
    if (option == QStringLiteral("--bound")) {
        // Split at the first sign: L01=250:330 gives L01 and 250:330. With no sign the first
        // section is the whole text, hence the test for the sign itself.
        const QString key = value.section(QLatin1Char('='), 0, 0).trimmed();
        const auto range = Range(value.section(QLatin1Char('='), 1));
        if (!value.contains(QLatin1Char('=')) || key.isEmpty() || !range) {
            return named + QStringLiteral(": expected KEY=LOW:HIGH, as L01=250:330");
        }
        for (const auto& [given, ignored] : request.bounds) {
            if (given == key) {
                return named + QStringLiteral(": ") + key + QStringLiteral(" has a bound already");
            }
        }
        request.bounds.push_back({key, *range});
        return std::nullopt;
    }
    if (option == QStringLiteral("--budget")) {
        bool ok = false;
        request.budget = value.toInt(&ok);
        if (!ok) {
            return named + QStringLiteral(": expected a whole number of sweeps, 1 to 2000");
        }
        return once(taken.budget);
    }
    if (option == QStringLiteral("--objective")) {
        if (value != QStringLiteral("mean") && value != QStringLiteral("lowest")) {
            return named + QStringLiteral(": expected mean or lowest");
        }
        request.kind =
            value == QStringLiteral("mean") ? RetargetKind::MeanPower : RetargetKind::LowestPower;
        return once(taken.objective);
    }
    if (option == QStringLiteral("--threads")) {
        bool ok = false;
        const int threads = value.toInt(&ok);
        // Parsed as signed and tested before the cast, or -1 would become a huge unsigned count.
        if (!ok || threads < 0 || threads > 1024) {
            return named + QStringLiteral(": expected a whole number from 0 (every core) to 1024");
        }
        request.threads = static_cast<unsigned>(threads);
        return once(taken.threads);
    }
    return option + QStringLiteral(": unknown option (ostivo retarget --help lists them)");
}

// What a complete request lacks, or where its parts disagree; none when it is whole.
std::optional<QString> Complete(const RetargetRequest& request, const Taken& taken, int designs) {
    if (designs != 1) {
        return QStringLiteral("ostivo retarget: expected one design, got %1").arg(designs);
    }
    for (const auto& [given, option] : {std::pair{taken.band, "--band LOW:HIGH"},
                                        {taken.vary, "--vary KEYS"},
                                        {taken.out, "--out NEW.ostivo"}}) {
        if (!given) {
            return QStringLiteral("ostivo retarget: expected ") + QLatin1String(option);
        }
    }
    // Only possible once every option is in, as --bound may stand before --vary on the line.
    for (const auto& [key, range] : request.bounds) {
        if (!request.vary.contains(key)) {
            return QStringLiteral("--bound %1: %1 is not among --vary %2")
                .arg(key, request.vary.join(QLatin1Char(',')));
        }
    }
    // Made absolute first, so that a relative name and the full path of one file compare equal.
    if (QFileInfo(request.out).absoluteFilePath() == QFileInfo(request.design).absoluteFilePath()) {
        return QStringLiteral("--out %1: the same file as the design").arg(request.out);
    }
    return std::nullopt;
}

}  // namespace

// Walks the arguments once, sorting each by KindOf, and hands an option with its value to Take;
// Complete then judges the whole. The first message met is returned and the request so far
// dropped.
std::variant<RetargetRequest, QString> ParseRetarget(const QStringList& arguments) {
    RetargetRequest request;
    Taken taken;
    int designs = 0;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const ArgumentKind kind = KindOf(argument, optionsEnded);
        if (kind == ArgumentKind::Design) {
            request.design = argument;
            // A further design overwrites the one before, but the count makes Complete refuse the
            // line.
            ++designs;
            continue;
        }
        if (kind == ArgumentKind::EndOfOptions) {
            // KindOf is given this flag with each later argument.
            optionsEnded = true;
            continue;
        }
        if (kind == ArgumentKind::Help) {
            request.help = true;
            // Returned before Complete, so help needs neither a design nor the required options. A
            // faulty option earlier on the line is still told first.
            return request;
        }
        // Cut at the first sign: --bound=L01=250:330 names the option --bound.
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        const std::optional<QString> value = OptionValue(arguments, i);
        if (!value) {
            return option + QStringLiteral(": expected a value");
        }
        if (auto usage = Take(request, taken, option, *value)) {
            return *usage;
        }
    }
    // Only for a single design; with more than one, the message about their number from Complete
    // is the one given.
    if (request.design == QStringLiteral("-") && designs == 1) {
        return QStringLiteral("ostivo retarget: expected a design file, not standard input");
    }
    if (auto usage = Complete(request, taken, designs)) {
        return *usage;
    }
    return request;
}

}  // namespace ostivo
