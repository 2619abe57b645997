#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

namespace ostivo {

// A drawing surface with a sunken border that keeps a persistent image of its whole drawing
// area: everything is drawn into the image, the widget repaints from it, and a save writes it,
// so a covered or partly off-screen box still saves the complete picture.
class PictureBox final : public QWidget {
    Q_OBJECT

  public:
    explicit PictureBox(QWidget* parent);

    // The persistent image, as large as the drawing area inside the border.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    QRect DrawingArea() const;
    // Makes the image as large as the drawing area now is; what was drawn stays where it was.
    void SyncImageToArea();

    // Where a drawing goes: the persistent image, and on a screen of more than one pixel to the
    // point also a sharp copy at the screen's resolution, which the box shows instead. The
    // persistent image is what a save writes, whatever the screen.
    std::vector<QImage*> Surfaces();

    static constexpr int kBorder = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage image_;
    QImage sharp_;
};

}  // namespace ostivo
