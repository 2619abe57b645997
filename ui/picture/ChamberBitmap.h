#pragma once

#include <QImage>
#include <QString>
#include <string_view>
#include <variant>

#include "DesignState.h"
#include "Drawing.h"
#include "PictureScale.h"

namespace ostivo {

// The picture window's picture box in twips, as laid out, before the drawing sets its width.
inline constexpr int kPictureBoxLeft = 120;
inline constexpr int kPictureBoxTop = 600;
inline constexpr int kPictureBoxWidth = 3495;
inline constexpr int kPictureBoxHeight = 3615;

// The two passes of a drawing on a picture's surface, in the picture's user scale: scaleWidth
// millimetres across the surface, scaleHeight down it. The outline is drawn over whatever is
// there; the caller clears it first.
void PaintPictureOutline(QImage& surface, const Drawing& drawing, const PictureScale& scale);
void PaintPictureTexts(QImage& surface, const Drawing& drawing, const PictureScale& scale);

// What the picture window draws on a screen `screenWidth` pixels wide: the drawing, its scale and
// the size of the picture box's drawing area.
struct PicturePlan {
    Drawing drawing;
    PictureScale scale;
    QSize area;
};

// Why the chamber cannot be drawn, in the picture window's words; `tunedLength` is told when it
// is the reason.
QString PictureProblemText(PictureProblem problem, double tunedLength,
                           std::string_view decimalSeparator);

// The plan, or why the chamber cannot be drawn, in the picture window's words.
std::variant<PicturePlan, QString> PlanPicture(const DesignState& state, int screenWidth,
                                               std::string_view decimalSeparator);

// The picture the window draws and its Save writes (CHAMBER.BMP), made without a window: the
// picture box's persistent image with the outline and the texts.
QImage ChamberBitmap(const PicturePlan& plan);

}  // namespace ostivo
