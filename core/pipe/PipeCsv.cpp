/*
 * Turns a pipe's segments and its bends into CSV text, and turns bend text back into bends. Both
 * writers go row by row in the order given and append to one string. The reader consumes the text
 * line by line, takes the first line with content as the header, and checks each later row in full
 * before it becomes a bend. The first fault ends the reading, and the bends read until then are
 * dropped.
 */
#include "PipeCsv.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "CsvFields.h"
#include "Figures.h"

namespace ostivo {

namespace {

// Radians in one degree: tilts are divided by it, so pi / 8 comes out as 22.5 degrees.
constexpr double kDegree = std::numbers::pi / 180;
// In the order of kBendsHeader; the reader uses one index for these names and for the row's
// values.
constexpr std::array<std::string_view, 5> kBendColumns = {"at_mm", "angle_deg", "direction_deg",
                                                          "cuts", "length_mm"};

}  // namespace

std::string SegmentsCsv(const PipeModel& model) {
    using pipe_text::Append;
    std::string out =
        "segment,section,start_mm,end_mm,d_start_mm,d_end_mm,tilt_start_deg,tilt_end_deg,"
        "edge_start_mm,edge_end_mm,generator_min_mm,generator_max_mm\n";
    for (const Segment& s : model.segments) {
        out += s.name;
        out += ',';
        out += s.sectionName;
        // Ten figures in the header's order after the two names, so a column moved there must move
        // here too.
        for (const double value :
             {s.start, s.end, s.d1, s.d2, s.first.tilt / kDegree, s.last.tilt / kDegree,
              s.edgeStart, s.edgeEnd, s.generatorMin, s.generatorMax}) {
            out += ',';
            // Negative zero equals 0, so it is written without its sign.
            Append(out, value == 0 ? 0.0 : value);
        }
        out += '\n';
    }
    return out;
}

std::string BendsCsv(const std::vector<Bend>& bends) {
    using pipe_text::Append;
    std::string out(kBendsHeader);
    out += '\n';
    for (const Bend& bend : bends) {
        Append(out, bend.at);
        out += ',';
        Append(out, bend.angle);
        out += ',';
        Append(out, bend.direction);
        out += ',';
        out += std::to_string(CutCount(bend));
        out += ',';
        Append(out, bend.length);
        out += '\n';
    }
    return out;
}

std::variant<std::vector<Bend>, CsvFault> ReadBendsCsv(std::string_view text) {
    std::vector<Bend> bends;
    bool header = false;
    int row = 0;
    while (!text.empty()) {
        const std::string_view line = csv_fields::NextLine(text);
        // Counted before empty lines are passed over, so a bad bend after a header and one empty
        // line is row 3.
        ++row;
        if (line.empty()) {
            continue;
        }
        const std::string where = "Row " + std::to_string(row);
        const std::vector<std::string_view> fields = csv_fields::Fields(line);
        if (!header) {
            if (line != kBendsHeader) {
                return CsvFault{where + ": the header must be \"" + std::string(kBendsHeader) +
                                "\"."};
            }
            header = true;
            continue;
        }
        // Keeps the index below within the five names and values.
        if (fields.size() != kBendColumns.size()) {
            return CsvFault{where + ": " + std::to_string(fields.size()) +
                            (fields.size() == 1 ? " field" : " fields") +
                            " where there must be 5 (" + std::string(kBendsHeader) + ")."};
        }
        std::array<double, 5> values{};
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const auto value = csv_fields::Number(fields[c]);
            const std::string column = where + ", " + std::string(kBendColumns[c]) + ": ";
            if (!value) {
                return CsvFault{column + "\"" + std::string(fields[c]) + "\" is not a number."};
            }
            values[c] = *value;
        }
        auto fault = [&](std::size_t c, const char* what) {
            return CsvFault{where + ", " + std::string(kBendColumns[c]) + ": " + what};
        };
        if (values[0] < 0) {
            return fault(0, "the position must be 0 mm or more.");
        }
        if (!(values[1] > 0 && values[1] < 180)) {
            return fault(1, "the angle must be above 0 and below 180 degrees.");
        }
        // 2.5 fails here as its floor is 2; the range makes the conversion to int below exact.
        if (values[3] != std::floor(values[3]) || values[3] < 1 || values[3] > 1000) {
            return fault(3, "the cuts must be a whole number from 1 to 1000.");
        }
        if (values[4] < 0) {
            return fault(4, "the length must be 0 mm or more.");
        }
        if (values[3] > 1 && values[4] == 0) {
            return fault(4, "more than one cut needs a length above 0 mm.");
        }
        bends.push_back({values[0], values[1], values[2], static_cast<int>(values[3]), values[4]});
    }
    // Reached with text that is empty or has only empty lines; a header alone gives no bends and
    // no fault.
    if (!header) {
        return CsvFault{"Row 1: the header must be \"" + std::string(kBendsHeader) + "\"."};
    }
    return bends;
}

}  // namespace ostivo
