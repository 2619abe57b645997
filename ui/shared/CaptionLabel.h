#pragma once

#include <QLabel>
#include <QStringList>

namespace ostivo {

// A label whose caption wraps at spaces the way the program's labels always have: a line breaks
// at any space, leading spaces included, so a caption that starts with a run of spaces shows its
// words on the next line, and a CR LF starts a new line.
class CaptionLabel final : public QLabel {
    Q_OBJECT

  public:
    CaptionLabel(const QString& caption, QWidget* parent);

    // The lines of `caption` in a box `width` pixels wide, without the empty line a line break at
    // the very end would add.
    static QStringList Wrap(const QString& caption, const QFontMetrics& metrics, int width);

    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QStringList& LinesFor(int width) const;

    struct Wrapped {
        QString text;
        QFont font;
        int width = -1;
        QStringList lines;
    };
    mutable Wrapped wrapped_;
};

}  // namespace ostivo
