#pragma once

#include <optional>
#include <string>
#include <vector>

#include "CompareTable.h"
#include "DesignState.h"
#include "PipeSections.h"
#include "Quantities.h"

namespace ostivo {

// The value a design state holds for a quantity; the two single-precision ones widened exactly.
double ValueOf(const DesignState& state, Quantity quantity);

// The tuning's figures beside the quantities: the port timing (degrees after top dead centre),
// the middle of L56 (mm) and the working band (rpm), none when the tuning's inputs give none, and
// the design checks' warnings.
struct TuningValues {
    std::optional<double> EO, EC, TO, TC, xm, BandLow, BandHigh;
    std::vector<std::string> warnings;
};

// Every quantity of the design state, in the order of Quantities.h, with its name, value and
// unit, for other programs to read: numbers always with a point and in the shortest form that
// reads back to the same value (a single-precision one as a single), whatever the user's locale.
//
// JSON: {"format": "ostivo-values", "version": 1, "quantities": [{"name": "P", "value": 24,
// "unit": "hp"}, ...]}, in UTF-8, ended by a newline; a value that is not finite is null. With
// `tuning`, a further key "tuning": {"EO": ..., "EC": ..., "TO": ..., "TC": ..., "xm": ...,
// "BandLow": ..., "BandHigh": ..., "Warnings": ["...", ...]} (null for a figure there is none of,
// an empty list when nothing is odd). With `built`, the pipe as built where it differs from the
// calculated sections, a further key "sections": [{"name": "L01a", "kind": "header", "length":
// ..., "d1": ..., "d2": ...}, ...] (kinds header, cone, belly, baffle cone, stinger; mm), one a
// section from the port, beside the calculated quantities.
std::string ValuesJson(const DesignState& state, const std::optional<TuningValues>& tuning = {},
                       const std::optional<PipeSections>& built = {});

// CSV (RFC 4180): a header line "name,value,unit", then one line per quantity, each ended by
// CR LF; a field is quoted only where it holds a comma, a quote or a line break. With `tuning`,
// then the lines EO, EC, TO, TC (unit "deg"), xm ("mm"), BandLow and BandHigh ("rpm"), an empty
// value where there is none, and a line "Warnings,<text>," for each warning. With `built`, then
// three lines a section: "<name> length", "<name> d1", "<name> d2", unit "mm".
std::string ValuesCsv(const DesignState& state, const std::optional<TuningValues>& tuning = {},
                      const std::optional<PipeSections>& built = {});

// The figures of a values file, as numbers: the quantities (a single-precision one as the number
// its text reads back to), the tuning's figures and, always, the three of each section of the
// pipe as built ("<name> length", "<name> d1", "<name> d2"); the warnings are words, not figures.
std::vector<DesignFigure> ValuesFigures(const DesignState& state, const TuningValues& tuning,
                                        const PipeSections& built);

// The designs side by side, numbers as in the values files.
//
// JSON: {"format": "ostivo-compare", "version": 1, "designs": ["a.ostivo", ...], "rows":
// [{"key": "L01", "unit": "mm", "values": [...], "differences": [...], "percents": [...]}, ...]},
// a value a design and a difference and % a design after the first, null for an empty cell; in
// UTF-8, ended by a newline.
std::string CompareJson(const CompareTable& table);

// CSV (RFC 4180): a header line "key,unit,<first>,<second>,...,<second> difference,<second> %,..."
// (a column of values a design, then a difference and a % column for each design after the
// first), then a line a row, each ended by CR LF; an empty field for an empty cell.
std::string CompareCsv(const CompareTable& table);

}  // namespace ostivo
