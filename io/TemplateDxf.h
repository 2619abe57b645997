#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ConeTemplate.h"

namespace ostivo {

// The chosen sections' pieces as an ASCII AutoCAD 2000 (AC1015) drawing for CAM software, laid
// out as TemplateLayout lays them: each piece's cut contour closed, of LINE and true ARC
// entities, on layer CUT; lap fold lines and guide lines on MARK; labels and match marks on
// TEXT. In millimetres, or in inches, as the header's $INSUNITS and $MEASUREMENT say. Nothing
// when the drawing could not be written (the writer works through a temporary file).
std::optional<std::string> TemplateDxf(const std::vector<Development>& sections,
                                       const TemplateOptions& options, bool inches);

}  // namespace ostivo
