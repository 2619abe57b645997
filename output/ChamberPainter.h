#pragma once

#include <QImage>

#include "ChamberPlan.h"

namespace ostivo {

// Paints a chamber plan into a picture's persistent image. The plan's scale maps drawing units
// onto the whole image; lines are one pixel wide, texts are in the default font with their
// top-left corner at their point, all in a dark foreground on white.
class ChamberPainter {
  public:
    ChamberPainter(QImage& image, const ChamberPlan& plan) : image_(image), plan_(plan) {}

    // White everywhere: everything drawn before is gone.
    void Clear();
    void DrawOutline();
    void DrawTexts();

    // Where a point in drawing units lands in the image, in pixels.
    QPointF ToPixels(PlanPoint point) const;

  private:
    QImage& image_;
    const ChamberPlan& plan_;
};

}  // namespace ostivo
