/*
 * Shows how one piece of a section falls on the printed pages. Show plans the print and keeps the
 * turned piece with its tiling, then asks for a repaint; paintEvent only reads what Show left, so
 * a repaint or resize plans nothing anew. Without a piece, a message takes the place of the
 * drawing.
 */
#include "TemplatePreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "TemplatePacking.h"
#include "TemplateSheets.h"

namespace ostivo {

TemplatePreview::TemplatePreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(240, 200);
    // Tells Qt not to clear the background, which obliges paintEvent to fill the whole widget
    // itself, as its first step does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TemplatePreview::Show(const std::optional<Development>& section,
                           const TemplateOptions& options, QSizeF paper) {
    section_ = section;
    // Cleared first, so that a section that cannot be drawn leaves no earlier piece behind.
    // tiling_ may keep its old value then, as it is read only when piece_ is set.
    piece_.reset();
    if (section_ && section_->Drawable()) {
        // Turned as it is printed: across its fewest tiles, or whole on a page.
        const std::vector<Development> alone{*section_};
        const PrintPlan plan = PlanPrint(alone, options, paper.width(), paper.height());
        if (!plan.tiled.empty()) {
            // The piece must be turned by the plan's own angle, because the tiling was chosen for
            // that position.
            piece_ = Turned(PieceOf(*section_, options, 1), plan.tiled.front().degrees);
            tiling_ = plan.tiled.front().tiling;
        } else if (!plan.shared.empty() && !plan.shared.front().empty()) {
            // A piece that shares a page comes from the plan as it is; a tiling of the bare paper
            // size then stands for its page.
            piece_ = plan.shared.front().front().piece;
            tiling_ = TileFor(0, 0, paper.width(), paper.height());
        }
    }
    update();
}

void TemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is made
    // one pixel smaller to stay in view.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!piece_) {
        painter.setPen(palette().color(QPalette::WindowText));
        const QString text =
            !section_ ? QStringLiteral("Choose a section in the table.")
            : !section_->Usable()
                ? QStringLiteral("%1 gives no pattern.").arg(QString::fromStdString(section_->name))
                : QStringLiteral("%1: the point table only.")
                      .arg(QString::fromStdString(section_->name));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    // Tiles start one stride apart and only the last adds its full content: 3 columns with a
    // stride of 180 and a content width of 190 span 2 * 180 + 190 = 550.
    const double pagesWidth = (tiling_.columns - 1) * tiling_.strideX + tiling_.contentWidth;
    const double pagesHeight = (tiling_.rows - 1) * tiling_.strideY + tiling_.contentHeight;
    const Extent extent = ExtentOf(*piece_);
    const double width = std::max(extent.width, pagesWidth);
    const double height = std::max(extent.height, pagesHeight);
    // The 16 pixels are the 8-pixel margin on both sides. The smaller ratio serves both axes, so
    // the piece fits without distortion: a widget 256 wide showing 480 units gives (256 - 16) /
    // 480 = 0.5.
    const double scale = std::min((this->width() - 16) / width, (this->height() - 16) / height);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved before scaling, so the margin stays 8 pixels at every scale.
    painter.translate(8, 8);
    painter.scale(scale, scale);

    // The tiles, each page's share of the pattern, over which the pattern lies.
    QPen tilePen(QColor(0x00, 0x4c, 0xa3, 120));
    // A cosmetic pen keeps its width in pixels; otherwise the scale would thicken or thin the
    // lines.
    tilePen.setCosmetic(true);
    tilePen.setStyle(Qt::DashLine);
    painter.setPen(tilePen);
    for (int row = 0; row < tiling_.rows; ++row) {
        for (int column = 0; column < tiling_.columns; ++column) {
            painter.drawRect(QRectF(column * tiling_.strideX, row * tiling_.strideY,
                                    tiling_.contentWidth, tiling_.contentHeight));
        }
    }
    QPen cut(Qt::black);
    cut.setCosmetic(true);
    cut.setWidthF(1.5);
    painter.setPen(cut);
    QPolygonF outline;
    for (const PatternPoint& p : piece_->cut) {
        outline << QPointF(p.x, p.y);
    }
    // Closes the outline by itself, and with no brush set the tiles stay visible inside it.
    painter.drawPolygon(outline);
    QPen mark(QColor(0x00, 0x4c, 0xa3));
    mark.setCosmetic(true);
    painter.setPen(mark);
    for (const auto& guide : piece_->guides) {
        // Only the two end points are used, so a guide must hold at least one point.
        painter.drawLine(QPointF(guide.front().x, guide.front().y),
                         QPointF(guide.back().x, guide.back().y));
    }
    if (!piece_->lapLine.empty()) {
        mark.setStyle(Qt::DashLine);
        // The painter holds its own copy of the pen, so the dashed style takes effect only once
        // the pen is set again.
        painter.setPen(mark);
        painter.drawLine(QPointF(piece_->lapLine.front().x, piece_->lapLine.front().y),
                         QPointF(piece_->lapLine.back().x, piece_->lapLine.back().y));
    }
}

}  // namespace ostivo
