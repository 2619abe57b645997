#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QCheckBox;
class QFontMetrics;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ostivo {

// Small builders for the windows' controls: each sets the control's name, caption, place (a
// rectangle from TwipsRect) and tool tip. A CR LF in a caption or tool tip is a line break.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QRect place,
                  const QString& toolTip = {});
QLineEdit* MakeField(QWidget* parent, const QString& name, QRect place,
                     const QString& toolTip = {});
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, QRect place,
                     const QString& toolTip = {});
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        const QString& toolTip = {});
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        const QString& toolTip = {});
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, QRect place,
                         const QString& toolTip = {});

// Names `field` after `label` for assistive technology: the label's caption on one line (a word
// the caption parts with "- " for its wrapping whole again), and the label its buddy. Without it
// a field inside a group box is named after the group box.
void NameAfter(QLabel* label, QWidget* field);

// A caption or tool tip with CR LF line ends, as Qt shows it.
QString LineBreaks(const QString& text);

// The width of the widest word of a caption, words being parted by white space.
int WidestWordWidth(const QString& caption, const QFontMetrics& metrics);

// The room a control's caption needs in the window's font: the width of a check box's or option
// button's caption with its indicator, or of the widest word of a caption that wraps (labels and
// command buttons); the height of a wrapping caption in `width` (a line break at the very end
// makes an empty last line, which is not counted).
int CaptionWidth(const QWidget* control);
int CaptionHeight(const QWidget* control, int width);

// The layouts give every control a designed box. Where the font needs more room than the box
// gives, the box grows: to the right first, then (for a label) downwards, never into a
// neighbour or out of its group box. Designed places stay as they are.
void FitCaptions(QWidget* window);

// Names and captions a top-level window and gives it the program's icon and a title bar without
// system menu or minimize, maximize and close buttons. A `fixedSize` window cannot be resized.
void SetUpWindow(QWidget* window, const QString& name, const QString& caption,
                 std::optional<QSize> fixedSize);

// Places a top-level window in the middle of the available area of its screen.
void CenterOnScreen(QWidget* window);

}  // namespace ostivo
