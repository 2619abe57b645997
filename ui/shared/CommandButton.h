#pragma once

#include <QPushButton>

namespace ostivo {

// A push button whose caption wraps at spaces when it is wider than the button, centred, the way
// the program's buttons have always shown a long caption such as "Show me the pipe".
class CommandButton final : public QPushButton {
    Q_OBJECT

  public:
    CommandButton(const QString& caption, QWidget* parent);

    // The caption's wrapped height within the button's text area of `width`.
    int WrappedCaptionHeight(int width) const;
    static constexpr int kPadding = 6;  // between the caption and the button's edge

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ostivo
