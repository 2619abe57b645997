// ostivo retarget's run: the design read and calculated as ostivo export does, the dimensions
// found in its pipe, the search, then the best design written whole and its figures printed.
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "DesignCases.h"
#include "DesignFile.h"
#include "ExportCommand.h"
#include "NumberConventions.h"
#include "Retarget.h"
#include "RetargetCommand.h"
#include "RunProgress.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

QString Said(const std::string& text) {
    return QString::fromStdString(text);
}

// A missing value prints as "none". RoundTo settles the digits before QString::number formats
// them, so the text follows its rounding and not Qt's own.
QString Figure(std::optional<double> value, int decimals) {
    if (!value) {
        return QStringLiteral("none");
    }
    return QString::number(RoundTo(*value, decimals), 'f', decimals);
}

// The change from the original, in the unit and in %.
QString Change(const RetargetRow& row) {
    if (!row.original || !row.found) {
        return {};
    }
    // The difference is taken from the unrounded figures and rounded once, so it can differ from
    // what the printed columns suggest: at one decimal, 10.04 and 10.16 print as 10.0 and 10.2,
    // yet the change is +0.1.
    const double by = RoundTo(*row.found - *row.original, row.decimals);
    // The sign is chosen after rounding, so a rise too small for the decimals shown gets no plus.
    // A fall brings its own minus from the number's text.
    QString text = (by > 0 ? QStringLiteral("+") : QString()) + Figure(by, row.decimals);
    // An original of zero has no percentage; the change then stands in its unit alone.
    if (*row.original != 0) {
        const double percent = RoundTo(100 * (*row.found - *row.original) / *row.original, 1);
        text += QStringLiteral(" (") + (percent > 0 ? QStringLiteral("+") : QString()) +
                Figure(percent, 1) + QStringLiteral(" %)");
    }
    return text;
}

QString Table(const RetargetResult& result, const RetargetPlan& plan) {
    const std::vector<RetargetRow> rows = RetargetRows(result, plan);
    qsizetype width = 0;
    for (const RetargetRow& row : rows) {
        // The label is built just as it is printed below, so the widest row sets the first column.
        // The lambda copies width, so this loop has to finish before the lambda is made.
        width = std::max(width, Said(row.name + ", " + row.unit).size());
    }
    const auto line = [width](const QString& name, const QString& a, const QString& b,
                              const QString& c) {
        return name.leftJustified(width + 2) + a.rightJustified(10) + b.rightJustified(12) +
               QStringLiteral("  ") + c + QLatin1Char('\n');
    };
    QString text =
        line({}, QStringLiteral("original"), QStringLiteral("found"), QStringLiteral("change"));
    for (const RetargetRow& row : rows) {
        text += line(Said(row.name + ", " + row.unit), Figure(row.original, row.decimals),
                     Figure(row.found, row.decimals), Change(row));
    }
    text += Said(SearchEndText(result.search, plan.budget)) + QLatin1Char('\n');
    if (!result.improved) {
        text += QStringLiteral("No trial beat the design; the file written holds it as it is.\n");
    }
    return text;
}

// The plan of the request for the design: the keys found in its pipe, each with its bound; or
// the usage error that names the argument.
std::variant<RetargetPlan, QString> PlanOf(const RetargetRequest& request,
                                           const DesignCase& design) {
    RetargetPlan plan;
    plan.bandLow = request.bandLow;
    plan.bandHigh = request.bandHigh;
    plan.kind = request.kind;
    plan.budget = request.budget;
    // The bounds keep the order in which the keys were typed, and the first key that does not
    // parse ends the planning.
    for (const QString& name : request.vary) {
        auto parsed = ParseDimension(name.toStdString(), design.pipe);
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
            // The keys are joined with commas again, so the message quotes the whole list and the
            // reason follows it.
            return QStringLiteral("--vary %1: ").arg(request.vary.join(QLatin1Char(','))) +
                   Said(*reason);
        }
        RetargetBound bound{std::get<DimensionKey>(parsed), 0, 0};
        // A dimension without a value counts as 0, which makes its default range 0 to 0 unless a
        // typed bound replaces it.
        const double value = DimensionValue(bound.key, design.state, design.pipe).value_or(0);
        // The absolute value keeps low below high for a negative dimension: with a share of 0.2,
        // -10 gives -12 to -8, where the plain value would swap the ends.
        bound.low = value - kDefaultBoundShare * std::abs(value);
        bound.high = value + kDefaultBoundShare * std::abs(value);
        // Bounds are matched by the text as typed, not by the parsed key, so a bound applies only
        // when spelled as in the list of varied keys. There is no early exit: if a key is bounded
        // twice, the later range wins.
        for (const auto& [key, range] : request.bounds) {
            if (key == name) {
                bound.low = range.first;
                bound.high = range.second;
            }
        }
        plan.bounds.push_back(std::move(bound));
    }
    // Checked once all the bounds are in, since the check takes the plan as a whole. A value
    // returned here is the reason for refusal.
    if (auto reason = CheckRetarget(design, plan)) {
        return QStringLiteral("ostivo retarget: ") + Said(*reason);
    }
    return plan;
}

}  // namespace

// Each stage returns a variant or an optional that is tested before the next stage starts, and
// each failure leaves with its message on `errors` and its own return. `out` stays untouched until
// the design file has been written.
int RunRetarget(const RetargetRequest& request, std::FILE* out, std::FILE* errors) {
    auto read = ReadDesignFile(request.design);
    if (const auto* problem = std::get_if<QString>(&read)) {
        Tell(errors, QStringLiteral("The design could not be opened from %1: %2.")
                         .arg(QDir::toNativeSeparators(request.design), *problem));
        return kDesignUnreadable;
    }
    // The same decimal separator goes to the calculation and to the search, so both work with one
    // convention for number texts.
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    auto calculated = CalculateDocument(std::get<DesignDocument>(read), separator);
    if (const auto* fault = std::get_if<std::string>(&calculated)) {
        Tell(errors, Said(*fault));
        return kCalculationFaults;
    }
    // A reference into `calculated`, as `plan` below is into `planned`: neither variant may be
    // reassigned while the search or the table still uses them.
    const DesignCase& design = std::get<DesignCase>(calculated);
    auto planned = PlanOf(request, design);
    if (const auto* usage = std::get_if<QString>(&planned)) {
        Tell(errors, *usage);
        return kUsageError;
    }
    const RetargetPlan& plan = std::get<RetargetPlan>(planned);

    // Declared outside the block so that the result outlives the progress line. The empty string
    // only fills the variant until Retarget's answer replaces it.
    std::variant<RetargetResult, std::string> done = std::string();
    {
        // Wiped before the figures are printed, on the same terminal.
        RunProgress told(IsTerminal(errors) ? errors : nullptr, QStringLiteral("Retargeting"));
        RetargetWatch watch;
        // The callback holds `told` by reference, so the search has to run inside this block,
        // while the progress line still exists.
        watch.progress = [&told](const SearchProgress& p) {
            // The cast comes before the division so that the share is fractional: 30 of 60 sweeps
            // gives 0.5, where whole-number division would give 0 until the end.
            told.Tell(static_cast<double>(p.evaluations) / p.budget,
                      QStringLiteral("%1 of %2 sweeps, best %3 kW")
                          .arg(p.evaluations)
                          .arg(p.budget)
                          .arg(Figure(p.best, 2)));
        };
        told.Tell(0, QStringLiteral("the design's own band"));
        done = Retarget(design, plan, request.threads, separator, watch);
    }
    if (const auto* reason = std::get_if<std::string>(&done)) {
        Tell(errors, QStringLiteral("ostivo retarget: ") + Said(*reason));
        return kCalculationFaults;
    }
    const RetargetResult& result = std::get<RetargetResult>(done);
    // A value here means failure. Saving comes before printing, so the figures are never shown for
    // a design that was not saved.
    if (const auto failure = WriteWholeFile(request.out, DesignFileBytes(result.best))) {
        Tell(errors,
             SaveFailure({}, QStringLiteral("--out ") + QDir::toNativeSeparators(request.out),
                         *failure));
        return kOutputNotWritten;
    }
    const QByteArray table = Table(result, plan).toUtf8();
    std::fwrite(table.constData(), 1, static_cast<std::size_t>(table.size()), out);
    std::fflush(out);
    return kExportDone;
}

}  // namespace ostivo
