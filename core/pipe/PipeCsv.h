#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Bends.h"
#include "PipeModel.h"

namespace ostivo {

// The segments table as CSV: the header
//   segment,section,start_mm,end_mm,d_start_mm,d_end_mm,tilt_start_deg,tilt_end_deg,
//   edge_start_mm,edge_end_mm,generator_min_mm,generator_max_mm
// then one row a segment from the port. Tilts are signed as SegmentEnd's. Numbers have "." and
// their shortest form that reads back exactly; lines end with "\n".
std::string SegmentsCsv(const PipeModel& model);

// Bends as CSV: the header "at_mm,angle_deg,direction_deg,cuts,length_mm", then one row a bend;
// a bend given by its largest cut is written with the cuts that makes.
inline constexpr std::string_view kBendsHeader = "at_mm,angle_deg,direction_deg,cuts,length_mm";
std::string BendsCsv(const std::vector<Bend>& bends);

// Reads bends written as BendsCsv writes them (fields may have spaces round them, lines may end
// with "\r\n", empty lines are passed over). A bad row is refused with its row number, the
// header being row 1, and the column: "Row 3, angle_deg: "x" is not a number.".
struct CsvFault {
    std::string message;
};
std::variant<std::vector<Bend>, CsvFault> ReadBendsCsv(std::string_view text);

}  // namespace ostivo
