#pragma once

#include <string>

#include "Drawing.h"

namespace ostivo {

// A layout of the templates as an SVG document, one user unit to a millimetre, its width and
// height given in millimetres: each line in a group of its kind's class ("cut", "guide", "mark",
// "fold", "plain"), dashes in millimetres as DashPattern gives them, texts as text. Written
// without clock time or locale: the same bytes for the same layout.
std::string TemplateSvg(const Drawing& layout);

}  // namespace ostivo
