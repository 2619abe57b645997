/*
 * Turns a calculated design into a picture without needing a window. PlanPicture checks the tuned
 * length, fits the scale to the screen and lays out the geometry; it returns a plan, or the
 * sentence that tells why there is none. ChamberBitmap paints a plan on a white image, the outline
 * first and the texts over it. Both passes can also be run separately on a caller's surface.
 */
#include "ChamberBitmap.h"

#include <QPainter>

#include "ChamberGeometry.h"
#include "DrawingPainter.h"
#include "NumberConventions.h"
#include "PictureBox.h"
#include "Twips.h"

namespace ostivo {

namespace {

void UseScale(QPainter& painter, const QImage& surface, const PictureScale& scale) {
    // A painter works in device-independent units, so raw pixels would apply a high-resolution
    // surface's ratio twice. For example, a surface 400 units wide with a scaleWidth of 800 gets
    // 0.5 units per millimetre.
    const QSizeF size = surface.deviceIndependentSize();
    painter.scale(size.width() / static_cast<double>(scale.scaleWidth),
                  size.height() / static_cast<double>(scale.scaleHeight));
}

}  // namespace

void PaintPictureOutline(QImage& surface, const Drawing& drawing, const PictureScale& scale) {
    QPainter painter(&surface);
    UseScale(painter, surface, scale);
    PaintPaths(painter, drawing);
}

void PaintPictureTexts(QImage& surface, const Drawing& drawing, const PictureScale& scale) {
    QPainter painter(&surface);
    UseScale(painter, surface, scale);
    PaintTexts(painter, drawing);
}

QString PictureProblemText(PictureProblem problem, double tunedLength,
                           std::string_view decimalSeparator) {
    const QString lt = QString::fromStdString(NumberToText(tunedLength, decimalSeparator));
    switch (problem) {
        case PictureProblem::NoTunedLength:
            return QStringLiteral(
                       "The chamber cannot be drawn: the tuned length Lt is %1, and a "
                       "drawing to scale needs more than 0.")
                .arg(lt);
        case PictureProblem::TunedLengthTooSmall:
            return QStringLiteral(
                       "The chamber cannot be drawn: the tuned length Lt is %1, too "
                       "small for a drawing to scale.")
                .arg(lt);
        case PictureProblem::ScreenTooNarrow:
            return QStringLiteral(
                "The chamber cannot be drawn: the screen is too narrow for the picture.");
        // Shares the sentence after the switch.
        case PictureProblem::OutOfRange:
            break;
    }
    return QStringLiteral("The chamber cannot be drawn: its sizes are too large for a picture.");
}

std::variant<PicturePlan, QString> PlanPicture(const DesignState& state, int screenWidth,
                                               std::string_view decimalSeparator) {
    if (const auto problem = TunedLengthProblem(state.Lt)) {
        return PictureProblemText(*problem, state.Lt, decimalSeparator);
    }
    const int boxHeight = Px(kPictureBoxHeight);
    const auto scale = ScalePicture(state.Lt, static_cast<double>(screenWidth) * kTwipsPerPixel,
                                    static_cast<double>(boxHeight) * kTwipsPerPixel);
    const auto* sizes = std::get_if<PictureScale>(&scale);
    // Without sizes there is no yc to plan with, so the geometry stays empty and the test below
    // catches both cases.
    const auto geometry = sizes ? PlanGeometry(state, sizes->yc, decimalSeparator) : std::nullopt;
    if (!geometry) {
        const auto* problem = std::get_if<PictureProblem>(&scale);
        // A failed scale names its own problem; a good scale whose geometry could not be planned
        // is told as OutOfRange.
        return PictureProblemText(problem ? *problem : PictureProblem::OutOfRange, state.Lt,
                                  decimalSeparator);
    }
    // The box's drawing area inside its border, as wide as the drawing makes the box.
    const QSize area = QSize(qRound(sizes->boxWidth / kTwipsPerPixel) - 2 * PictureBox::kBorder,
                             boxHeight - 2 * PictureBox::kBorder)
                           .expandedTo(QSize(1, 1));
    return PicturePlan{PictureDrawing(*geometry), *sizes, area};
}

QImage ChamberBitmap(const PicturePlan& plan) {
    QImage image(plan.area, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and neither pass clears them.
    image.fill(Qt::white);
    PaintPictureOutline(image, plan.drawing, plan.scale);
    PaintPictureTexts(image, plan.drawing, plan.scale);
    return image;
}

}  // namespace ostivo
