/*
 * Turns a design's quantities, tuning figures and built sections into JSON, CSV or a list of
 * numbers, and a comparison table into JSON or CSV. Numbers become text in two helpers, one for
 * the state's quantities and one for optional doubles; both give an empty string where there is no
 * finite number, which JSON writes as null and CSV leaves as an empty field. One table of tuning
 * rows serves the three value outputs, so names, units and order agree between them. Each result
 * is built from the arguments alone, with no state kept between calls.
 */
#include "ValuesExport.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace ostivo {

// The switch has no default, so a compiler that warns of unhandled enumerators can point out a
// quantity added without a case here. A number outside the enumeration falls through to 0.
double ValueOf(const DesignState& s, Quantity quantity) {
    switch (quantity) {
        case Quantity::P:
            return s.P;
        case Quantity::V:
            return s.V;
        case Quantity::r:
            return s.r;
        case Quantity::Qep:
            return s.Qep;
        case Quantity::ExhaustWidth:
            return s.ExhaustWidth;
        case Quantity::ExhaustHeight:
            return s.ExhaustHeight;
        case Quantity::ExhaustDiameter:
            return s.ExhaustDiameter;
        case Quantity::BMEP:
            return s.BMEP;
        case Quantity::Tk:
            return s.Tk;
        case Quantity::a0:
            return s.a0;
        case Quantity::Lt:
            return s.Lt;
        case Quantity::EXD:
            return s.EXD;
        case Quantity::K0:
            return s.K0;
        case Quantity::K1:
            return s.K1;
        case Quantity::K2:
            return s.K2;
        case Quantity::Kh:
            return static_cast<double>(s.Kh);
        case Quantity::L01:
            return s.L01;
        case Quantity::L12:
            return s.L12;
        case Quantity::L23:
            return s.L23;
        case Quantity::L34:
            return s.L34;
        case Quantity::L45:
            return s.L45;
        case Quantity::L56:
            return s.L56;
        case Quantity::L67:
            return s.L67;
        case Quantity::D1:
            return s.D1;
        case Quantity::D4:
            return s.D4;
        case Quantity::D2:
            return s.D2;
        case Quantity::D3:
            return s.D3;
        case Quantity::D5:
            return static_cast<double>(s.D5);
    }
    return 0;
}

namespace {

// Must name the same quantities that ValueOf widens by a cast; NumberText relies on it to choose
// the precision it writes with.
bool HeldAsSingle(Quantity quantity) {
    return quantity == Quantity::Kh || quantity == Quantity::D5;
}

// The shortest text that reads back to the value, or nothing for one that is not finite.
std::string NumberText(const DesignState& state, Quantity quantity) {
    const double value = ValueOf(state, quantity);
    if (!std::isfinite(value)) {
        return {};
    }
    char buffer[64];
    // The single-precision fields are read from the state again, not from the widened value,
    // because the shortest text depends on the type: 0.1 held as a single gives "0.1", but widened
    // to double it would give "0.10000000149011612". std::to_chars ignores the locale, so the
    // separator stays a point.
    const auto written = HeldAsSingle(quantity)
                             ? std::to_chars(buffer, buffer + sizeof buffer,
                                             quantity == Quantity::Kh ? state.Kh : state.D5)
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc()) {
        return {};
    }
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, written.ptr);
}

// A JSON string: the quantities' names and units are ASCII or UTF-8 without control characters,
// but quotes and backslashes are escaped all the same.
std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 units, would
        // otherwise be negative and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            // A control character (a warning's text could hold a line break) as \u00XX.
            constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            quoted += kHex[static_cast<unsigned char>(c) & 0xF];
            continue;
        }
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

// The counterpart of NumberText for doubles outside the design state. A plain double converts to
// the optional, so section lengths and diameters can be passed too.
std::string Shortest(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

// Ties a figure's written name and unit to its field through a pointer to member, so a loop can
// read it from any TuningValues.
struct TuningRow {
    const char* name;
    std::optional<double> TuningValues::*value;
    const char* unit;
};
// The order here is the order in the files. The CSV writes these names and units without quoting,
// so they must hold no comma, quote or line break.
constexpr TuningRow kTuningRows[] = {
    {"EO", &TuningValues::EO, "deg"},
    {"EC", &TuningValues::EC, "deg"},
    {"TO", &TuningValues::TO, "deg"},
    {"TC", &TuningValues::TC, "deg"},
    {"xm", &TuningValues::xm, "mm"},
    {"BandLow", &TuningValues::BandLow, "rpm"},
    {"BandHigh", &TuningValues::BandHigh, "rpm"},
};

// These words are part of the JSON format that other programs read, so changing one changes the
// format.
const char* KindText(SectionKind kind) {
    switch (kind) {
        case SectionKind::Header:
            return "header";
        case SectionKind::Cone:
            return "cone";
        case SectionKind::Belly:
            return "belly";
        case SectionKind::BaffleCone:
            return "baffle cone";
        case SectionKind::Stinger:
            return "stinger";
    }
    return "";
}

// Inside a quoted field a quote is doubled: 5" pipe, long becomes "5"" pipe, long". Text without a
// comma, quote or line break is returned unchanged.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

// Commas and line breaks are placed by hand, so each optional part begins with the comma that
// parts it from the list before it, and the closing brace comes last whatever was included.
std::string ValuesJson(const DesignState& state, const std::optional<TuningValues>& tuning,
                       const std::optional<PipeSections>& built) {
    std::string json =
        "{\n  \"format\": \"ostivo-values\",\n  \"version\": 1,\n  \"quantities\": [";
    bool first = true;
    for (const QuantityInfo& info : kQuantities) {
        const std::string number = NumberText(state, info.quantity);
        json += first ? "\n" : ",\n";
        first = false;
        json += "    {\"name\": " + JsonString(info.name) +
                ", \"value\": " + (number.empty() ? std::string("null") : number) +
                ", \"unit\": " + JsonString(info.unit) + "}";
    }
    json += "\n  ]";
    if (tuning) {
        json += ",\n  \"tuning\": {";
        for (const TuningRow& row : kTuningRows) {
            const std::string number = Shortest((*tuning).*(row.value));
            // The comma can follow each figure, the last one too, since the "Warnings" key is
            // always written after them.
            json += "\n    " + JsonString(row.name) + ": " +
                    (number.empty() ? std::string("null") : number) + ",";
        }
        json += "\n    \"Warnings\": [";
        for (std::size_t i = 0; i < tuning->warnings.size(); ++i) {
            json += (i == 0 ? "\n      " : ",\n      ") + JsonString(tuning->warnings[i]);
        }
        // An empty list closes on the same line as "[]"; otherwise the bracket goes on its own
        // line.
        json += tuning->warnings.empty() ? "]" : "\n    ]";
        json += "\n  }";
    }
    if (built) {
        const auto number = [](double value) {
            const std::string text = Shortest(value);
            return text.empty() ? std::string("null") : text;
        };
        json += ",\n  \"sections\": [";
        for (std::size_t k = 0; k < built->size(); ++k) {
            const Section& section = (*built)[k];
            json += (k == 0 ? "\n    " : ",\n    ");
            json += "{\"name\": " + JsonString(NameOf(*built, k)) +
                    ", \"kind\": " + JsonString(KindText(section.kind)) +
                    ", \"length\": " + number(section.length) + ", \"d1\": " + number(section.d1) +
                    ", \"d2\": " + number(section.d2) + "}";
        }
        // Present but empty sections still give the key, with an empty list; without `built` the
        // key is left out.
        json += built->empty() ? "]" : "\n  ]";
    }
    json += "\n}\n";
    return json;
}

std::string ValuesCsv(const DesignState& state, const std::optional<TuningValues>& tuning,
                      const std::optional<PipeSections>& built) {
    std::string csv = "name,value,unit\r\n";
    for (const QuantityInfo& info : kQuantities) {
        csv += CsvField(info.name) + ',' + NumberText(state, info.quantity) + ',' +
               CsvField(info.unit) + "\r\n";
    }
    if (tuning) {
        for (const TuningRow& row : kTuningRows) {
            csv += std::string(row.name) + ',' + Shortest((*tuning).*(row.value)) + ',' + row.unit +
                   "\r\n";
        }
        for (const std::string& warning : tuning->warnings) {
            // The warning's text takes the value column and the unit stays empty, so the line
            // keeps three fields. Quoting keeps a comma in the text from adding a fourth.
            csv += "Warnings," + CsvField(warning) + ",\r\n";
        }
    }
    if (built) {
        for (std::size_t k = 0; k < built->size(); ++k) {
            const Section& section = (*built)[k];
            const std::string name = NameOf(*built, k);
            // The three figures become three lines, as the format has one value a line; for a
            // section named L01a they are "L01a length", "L01a d1" and "L01a d2".
            for (const auto& [figure, value] :
                 {std::pair{" length", section.length}, std::pair{" d1", section.d1},
                  std::pair{" d2", section.d2}}) {
                csv += CsvField(name + figure) + ',' + Shortest(value) + ",mm\r\n";
            }
        }
    }
    return csv;
}

// The same order as the CSV without its warnings: quantities, tuning, sections. A figure without a
// number keeps its place with an empty value, so the quantity and tuning entries stand at the same
// positions for every design.
std::vector<DesignFigure> ValuesFigures(const DesignState& state, const TuningValues& tuning,
                                        const PipeSections& built) {
    std::vector<DesignFigure> figures;
    for (const QuantityInfo& info : kQuantities) {
        // The number the values file's text reads back to: a single-precision one as written.
        const std::string text = NumberText(state, info.quantity);
        std::optional<double> value;
        double read = 0;
        // Reading the text back matters for the single-precision quantities: 0.1 held as a single
        // is written "0.1" and becomes the double nearest 0.1, not the widened single. The empty
        // text of a value that is not finite leaves the figure empty.
        if (!text.empty() &&
            std::from_chars(text.data(), text.data() + text.size(), read).ec == std::errc()) {
            value = read;
        }
        figures.push_back({std::string(info.name), std::string(info.unit), value});
    }
    for (const TuningRow& row : kTuningRows) {
        // No trip through text is needed here: the shortest text of a finite double reads back to
        // that same double.
        figures.push_back({row.name, row.unit, tuning.*(row.value)});
    }
    for (std::size_t k = 0; k < built.size(); ++k) {
        const Section& section = built[k];
        const std::string name = NameOf(built, k);
        figures.push_back({name + " length", "mm", section.length});
        figures.push_back({name + " d1", "mm", section.d1});
        figures.push_back({name + " d2", "mm", section.d2});
    }
    return figures;
}

std::string CompareJson(const CompareTable& table) {
    // Writes one list of a row; an empty cell becomes null, so the others keep their positions.
    const auto cells = [](const std::vector<std::optional<double>>& values) {
        std::string list = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string number = Shortest(values[i]);
            list += (i == 0 ? "" : ", ") + (number.empty() ? std::string("null") : number);
        }
        return list + "]";
    };
    std::string json =
        "{\n  \"format\": \"ostivo-compare\",\n  \"version\": 1,\n  \"designs\": [";
    for (std::size_t d = 0; d < table.designs.size(); ++d) {
        json += (d == 0 ? "" : ", ") + JsonString(table.designs[d]);
    }
    json += "],\n  \"rows\": [";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const CompareRow& row = table.rows[r];
        json += r == 0 ? "\n    " : ",\n    ";
        // The lists differ in where they start: the first of the values belongs to the first
        // design, the first of the differences and percents to the second.
        json += "{\"key\": " + JsonString(row.key) + ", \"unit\": " + JsonString(row.unit) +
                ", \"values\": " + cells(row.values) +
                ", \"differences\": " + cells(row.differences) +
                ", \"percents\": " + cells(row.percents) + "}";
    }
    json += table.rows.empty() ? "]" : "\n  ]";
    return json + "\n}\n";
}

std::string CompareCsv(const CompareTable& table) {
    std::string csv = "key,unit";
    for (std::size_t d = 0; d < table.designs.size(); ++d) {
        csv += ',' + CsvField(table.designs[d]);
    }
    // Starts at the second design, since the first is what the others are compared with. Designs
    // a, b and c give key,unit,a,b,c,b difference,b %,c difference,c %.
    for (std::size_t d = 1; d < table.designs.size(); ++d) {
        csv += ',' + CsvField(table.designs[d] + " difference") + ',' +
               CsvField(table.designs[d] + " %");
    }
    csv += "\r\n";
    for (const CompareRow& row : table.rows) {
        csv += CsvField(row.key) + ',' + CsvField(row.unit);
        for (const std::optional<double>& value : row.values) {
            csv += ',' + Shortest(value);
        }
        // Each difference is followed by its percentage to match the header's pairs, index 0 being
        // the second design. The percentages are read by the differences' index, so a row needs at
        // least as many of them.
        for (std::size_t d = 0; d < row.differences.size(); ++d) {
            csv += ',' + Shortest(row.differences[d]) + ',' + Shortest(row.percents[d]);
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace ostivo
