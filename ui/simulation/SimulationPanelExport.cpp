// The simulation panel's Export...: both plots as PNG, PDF or SVG, or the sweep's or the
// trace's numbers as CSV.
#include "SimulationPanel.h"

#include <algorithm>
#include <array>

#include "SaveFlow.h"
#include "WholeFile.h"

namespace ostivo {

// Asks for a file and writes the plots or the numbers to it, in a fixed order: refuse when there
// is nothing to write, offer a name, ask, settle the format, settle which numbers a CSV holds,
// then write. exportDialog_ is kept between calls, so an accepted choice is where the next dialog
// starts, while a cancelled dialog or a missing set of numbers ends the call with nothing written.
void SimulationPanel::Export() {
    if (!trace_ && sweep_.empty()) {
        desktop_.ShowMessage(this, QStringLiteral("Nothing to export: run or sweep first."),
                             kApplicationTitle);
        return;
    }
    exportDialog_.filters = {
        QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)"),
        QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("Sweep as CSV (*.csv)"),
        QStringLiteral("Trace as CSV (*.csv)")};
    exportDialog_.confirmOverwrite = true;
    // Indexed by the dialog's filter, so the order must match the filters above; Csv stands twice,
    // for the sweep (3) and the trace (4).
    constexpr std::array<TuningExportFormat, 5> kByFilter{
        TuningExportFormat::Png, TuningExportFormat::Pdf, TuningExportFormat::Svg,
        TuningExportFormat::Csv, TuningExportFormat::Csv};
    const TuningExportFormat offered = kByFilter[static_cast<std::size_t>(
        std::clamp(exportDialog_.selectedFilter, 0, static_cast<int>(kByFilter.size()) - 1))];
    exportDialog_.fileName =
        ProposedName(exportDialog_, designFile_, QLatin1Char('.') + TuningExportSuffix(offered));
    const auto choice = desktop_.ChooseSaveFile(this, exportDialog_);
    if (!choice) {
        return;
    }
    const int filter =
        std::clamp(choice->selectedFilter, 0, static_cast<int>(kByFilter.size()) - 1);
    QString path = choice->path;
    // A format read from the path beats the chosen filter: "a.svg" under the PNG filter is written
    // as SVG.
    std::optional<TuningExportFormat> format = TuningExportFormatOf(path);
    if (!format) {
        format = kByFilter[static_cast<std::size_t>(filter)];
        path += QLatin1Char('.') + TuningExportSuffix(*format);
    }
    // Which numbers a CSV holds: the filter's, or what there is.
    SimulationCsvKind csv = SimulationCsvKind::Sweep;
    // A .csv name typed under a picture filter leaves the kind open: the sweep is taken if there
    // is one, otherwise the trace.
    if (filter == 4 || (filter != 3 && sweep_.empty())) {
        csv = SimulationCsvKind::Trace;
    }
    if (*format == TuningExportFormat::Csv &&
        (csv == SimulationCsvKind::Trace ? !trace_.has_value() : sweep_.empty())) {
        desktop_.ShowMessage(
            this,
            csv == SimulationCsvKind::Trace
                ? QStringLiteral("There is no trace to export: press Run first.")
                : QStringLiteral("There is no sweep to export: press Sweep first."),
            kApplicationTitle);
        return;
    }
    exportDialog_.fileName = path;
    // A search for Csv would stop at 3 even for a trace, so the two CSV filters are told apart by
    // kind.
    exportDialog_.selectedFilter =
        *format == TuningExportFormat::Csv
            ? (csv == SimulationCsvKind::Trace ? 4 : 3)
            : static_cast<int>(std::find(kByFilter.begin(), kByFilter.end(), *format) -
                               kByFilter.begin());
    WriteAndTell(desktop_, this, path, SimulationExportBytes(view_, *format, separator_, csv));
}

}  // namespace ostivo
