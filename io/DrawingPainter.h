#pragma once

#include "Drawing.h"

class QPainter;

namespace ostivo {

// Paints a drawing in millimetres on whatever device `painter` is open on. The painter's
// transform maps millimetres onto the device; lines keep their widths in millimetres (a hairline
// stays one device pixel) and texts keep their sizes, in the application's font. Paths and texts
// are two passes, so a caller can let the user see the outline before its texts.
void PaintPaths(QPainter& painter, const Drawing& drawing);
void PaintTexts(QPainter& painter, const Drawing& drawing);
void PaintDrawing(QPainter& painter, const Drawing& drawing);

}  // namespace ostivo
