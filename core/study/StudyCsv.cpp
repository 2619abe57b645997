/*
 * Writes a study out as text in three forms: the full sweeps of its finished steps as one CSV, and
 * a table of figures for each step as CSV or as JSON. The two tables take the same figures from
 * StepFigures and differ in how they mark an absent one, an empty cell against null. Text from the
 * study passes through CsvCell or JsonText so that its characters cannot break the format. The
 * functions only read the study and return a string.
 */
#include "StudyCsv.h"

#include <cstdio>

#include "Figures.h"
#include "SimulationCsv.h"

namespace ostivo {

namespace {

// The caller chooses the word for an absent value, so one helper serves both formats.
std::string Optional(const std::optional<double>& value, const char* none) {
    return value ? pipe_text::Figure(*value) : std::string(none);
}

// A text as a CSV cell: quoted when it holds a comma, a quote or a line break.
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        return text;
    }
    std::string cell = "\"";
    for (const char c : text) {
        // Inside a quoted cell a quote is written twice: 5" pipe, long becomes "5"" pipe, long".
        cell += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return cell + "\"";
}

// Adds the surrounding quotes itself, so callers must not add their own.
std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: bytes of UTF-8 text would be negative there
            // and count as control characters, while as unsigned they pass through unchanged.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* StatusWord(StepStatus status) {
    switch (status) {
        case StepStatus::Done:
            return "done";
        case StepStatus::Failed:
            return "failed";
        case StepStatus::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the cases above; a status added to the enum without a case
    // here would read as failed.
    return "failed";
}

std::optional<double> CollapseRpm(const StepFigures& figures) {
    return figures.collapse ? std::optional<double>(figures.collapse->rpm) : std::nullopt;
}

}  // namespace

std::string VariantLabel(const DimensionKey& key, double value) {
    char text[64];
    // Nine significant digits without trailing zeros: 245.0 is labelled "L01=245", and a sum that
    // lands on 200.30000000000001 still reads 200.3.
    std::snprintf(text, sizeof text, "%.9g", value);
    return key.Text() + "=" + text;
}

std::string StudySweepCsv(const StudyResult& study) {
    std::string csv;
    bool header = true;
    for (const StudyStep& step : study.steps) {
        // Only finished steps have their sweep written; when there are none the result is an empty
        // string, without even a header.
        if (step.status != StepStatus::Done) {
            continue;
        }
        const std::string sweep = simulation::SweepCsv(step.sweep);
        const std::size_t firstEnd = sweep.find('\n');
        // The column names come from the first finished sweep and are written once; later sweeps
        // lose their first line, so all of them must share the same columns.
        if (header) {
            csv += "variant," + sweep.substr(0, firstEnd + 1);
            header = false;
        }
        const std::string cell = CsvCell(step.variant) + ",";
        // Copies the sweep line by line, its line end included, with the variant in front. The
        // next start is taken from the line end found, so the loop relies on the last line having
        // one too.
        for (std::size_t at = firstEnd + 1; at < sweep.size();) {
            const std::size_t end = sweep.find('\n', at);
            csv += cell;
            csv.append(sweep, at, end - at + 1);
            at = end + 1;
        }
    }
    return csv;
}

std::string StudyTableCsv(const StudyResult& study) {
    // The band belongs to the study, so its edges are worked out once and repeated in each row;
    // without a band the cells stay empty.
    const std::string low = study.band ? pipe_text::Figure(study.band->low) : std::string();
    const std::string high = study.band ? pipe_text::Figure(study.band->high) : std::string();
    std::string csv =
        "variant,value,status,peak_power_rpm,peak_power_kW,band_low_rpm,power_at_low_kW,"
        "band_high_rpm,power_at_high_kW,collapse_rpm,problem\n";
    // Failed and cancelled steps get a row as well, with their status and problem. The cells must
    // keep the order of the header line above.
    for (const StudyStep& step : study.steps) {
        const StepFigures& f = step.figures;
        csv += CsvCell(step.variant) + "," + pipe_text::Figure(step.value) + "," +
               StatusWord(step.status) + "," + Optional(f.peakRpm, "") + "," +
               Optional(f.peakPower, "") + "," + low + "," + Optional(f.lowEdgePower, "") + "," +
               high + "," + Optional(f.highEdgePower, "") + "," + Optional(CollapseRpm(f), "") +
               "," + CsvCell(step.problem) + "\n";
    }
    return csv;
}

std::string StudyTableJson(const StudyResult& study) {
    std::string json = "{\n  \"key\": " + JsonText(study.key.Text()) +
                       ",\n  \"unit\": " + JsonText(study.key.Unit()) + ",\n  \"band\": ";
    // The band is written once for the study, not in each step as in the CSV, and is null when
    // there is none.
    json += study.band ? "{\"low_rpm\": " + pipe_text::Figure(study.band->low) +
                             ", \"high_rpm\": " + pipe_text::Figure(study.band->high) + "}"
                       : std::string("null");
    json += ",\n  \"steps\": [";
    for (std::size_t i = 0; i < study.steps.size(); ++i) {
        const StudyStep& step = study.steps[i];
        const StepFigures& f = step.figures;
        // The separator goes in front of each step but the first, so no comma trails the last one,
        // which JSON forbids.
        json += std::string(i == 0 ? "\n" : ",\n") + "    {\"variant\": " + JsonText(step.variant) +
                ", \"value\": " + pipe_text::Figure(step.value) +
                ", \"status\": " + JsonText(StatusWord(step.status)) +
                ", \"peak_power_rpm\": " + Optional(f.peakRpm, "null") +
                ", \"peak_power_kW\": " + Optional(f.peakPower, "null") +
                ", \"power_at_low_kW\": " + Optional(f.lowEdgePower, "null") +
                ", \"power_at_high_kW\": " + Optional(f.highEdgePower, "null") +
                ", \"collapse_rpm\": " + Optional(CollapseRpm(f), "null") + ", \"problem\": " +
                (step.problem.empty() ? std::string("null") : JsonText(step.problem)) + "}";
    }
    // An empty list closes on its own line as [], while a filled one puts the bracket on a new
    // line.
    json += study.steps.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

}  // namespace ostivo
