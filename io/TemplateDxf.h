#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ConeTemplate.h"
#include "TemplateSheets.h"

namespace ostivo {

// The chosen sections' drawable pieces as an ASCII AutoCAD 2000 (AC1015) drawing for CAM
// software, packed and turned as TemplateLayout lays them, in the first quadrant, under the
// title block: each piece's cut contour closed, of LINE and true ARC entities (LINEs along arcs
// of more than 100 m), on layer CUT; guide lines on GUIDE (CENTER), match marks on MARK, lap fold
// lines on FOLD (DASHED), labels on TEXT. In millimetres, or in inches, as the header's $INSUNITS
// and $MEASUREMENT say. The same bytes for the same input: no clock time, no handle of chance.
// Nothing when no piece is drawable.
std::optional<std::string> TemplateDxf(const std::vector<Development>& sections,
                                       const TemplateOptions& options, bool inches,
                                       const SheetHeading& heading = {},
                                       const StockSheet& stock = {});

}  // namespace ostivo
