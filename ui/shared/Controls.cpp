/*
 * Builds labels, fields, frames and buttons at fixed pixel rectangles, then enlarges those whose
 * captions do not fit. The Make functions share Place for name, geometry and tool tip, and leave
 * ownership with the parent widget. FitCaptions works on the finished window: it measures a
 * caption with CaptionWidth and CaptionHeight, asks GrowthLimit how much room there is, and widens
 * a box before it makes it taller. It never shrinks a box, and it has to run after captions, fonts
 * and positions are set, since it measures them as they stand.
 */
#include "Controls.h"

#include "CaptionLabel.h"
#include "ChamberIcon.h"
#include "CommandButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace ostivo {

namespace {

// Returns the pointer with its own type, so a Make function can create, place and return a control
// in one expression.
template <typename Control>
Control* Place(Control* control, const QString& name, QRect place, const QString& toolTip) {
    control->setObjectName(name);
    control->setGeometry(place);
    if (!toolTip.isEmpty()) {
        control->setToolTip(LineBreaks(toolTip));
    }
    return control;
}

}  // namespace

// Turns CR LF into a single LF; a CR on its own stays.
QString LineBreaks(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Gives the field the label's caption as its accessible name, for screen readers. Line breaks
// become spaces first, so a word hyphenated over two lines, "Dia-" and "meter", reads "Dia- meter"
// and is then joined to "Diameter". The second part must start with a lower-case letter, which
// leaves "A- B" alone.
void NameAfter(QLabel* label, QWidget* field) {
    static const QRegularExpression brokenWord(QStringLiteral("(\\w)- (\\p{Ll})"));
    QString name = label->text().simplified();
    name.replace(brokenWord, QStringLiteral("\\1\\2"));
    field->setAccessibleName(name);
    label->setBuddy(field);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QRect place,
                  const QString& toolTip) {
    return Place(new CaptionLabel(caption, parent), name, place, toolTip);
}

QLineEdit* MakeField(QWidget* parent, const QString& name, QRect place, const QString& toolTip) {
    auto* field = new QLineEdit(parent);
    // A line edit otherwise cuts its text at 32767 characters.
    field->setMaxLength(std::numeric_limits<int>::max());
    return Place(field, name, place, toolTip);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, QRect place,
                     const QString& toolTip) {
    return Place(new QGroupBox(caption, parent), name, place, toolTip);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        const QString& toolTip) {
    auto* button = new CommandButton(caption, parent);
    // Keeps Enter in a dialog from pressing whichever button happens to have the focus or come
    // first.
    button->setAutoDefault(false);
    return Place(button, name, place, toolTip);
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, QRect place,
                        const QString& toolTip) {
    return Place(new QCheckBox(caption, parent), name, place, toolTip);
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, QRect place,
                         const QString& toolTip) {
    return Place(new QRadioButton(caption, parent), name, place, toolTip);
}

namespace {

// How far a control may grow, right and down, before it meets a sibling or its parent's edge.
// Siblings it already overlaps share its place (rows that take turns) and do not count.
QPoint GrowthLimit(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    const QRect box = control->geometry();
    // Keeps a grown control off the frame that a group box draws along its edge.
    const int margin = qobject_cast<const QGroupBox*>(parent) ? 3 : 0;
    // The limit is the last pixel a control may cover, not a size, hence the 1 taken off here and
    // added back in FitCaptions.
    QPoint limit(parent->width() - 1 - margin, parent->height() - 1 - margin);
    for (const QObject* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        // A child that is a window of its own takes up no room inside the parent. Hidden siblings
        // do count.
        if (sibling == nullptr || sibling == control || sibling->isWindow()) {
            continue;
        }
        const QRect other = sibling->geometry();
        if (other.intersects(box)) {
            continue;
        }
        // A sibling to the right matters only if it shares some height with the control, and one
        // below only if it shares some width.
        const bool besideIt = other.top() <= box.bottom() && other.bottom() >= box.top();
        const bool belowIt = other.left() <= box.right() && other.right() >= box.left();
        if (besideIt && other.left() > box.right()) {
            limit.setX(std::min(limit.x(), other.left() - 1));
        }
        if (belowIt && other.top() > box.bottom()) {
            limit.setY(std::min(limit.y(), other.top() - 1));
        }
    }
    return limit;
}

}  // namespace

int WidestWordWidth(const QString& caption, const QFontMetrics& metrics) {
    int widest = 0;
    qsizetype start = 0;
    // Runs one step past the end, so that the last word is closed and measured like the others.
    for (qsizetype i = 0; i <= caption.size(); ++i) {
        if (i == caption.size() || caption[i].isSpace()) {
            if (i > start) {
                widest = std::max(widest, metrics.horizontalAdvance(caption.mid(start, i - start)));
            }
            start = i + 1;
        }
    }
    return widest;
}

// The least width that the caption needs: for wrapping controls that of the widest word, as a word
// is not broken.
int CaptionWidth(const QWidget* control) {
    if (const auto* label = qobject_cast<const CaptionLabel*>(control)) {
        return WidestWordWidth(label->text(), label->fontMetrics());  // lines break at spaces
    }
    if (const auto* button = qobject_cast<const CommandButton*>(control)) {
        return WidestWordWidth(button->text(), button->fontMetrics()) + 2 * CommandButton::kPadding;
    }
    return control->sizeHint().width();  // check boxes and option buttons do not wrap
}

int CaptionHeight(const QWidget* control, int width) {
    if (const auto* label = qobject_cast<const CaptionLabel*>(control)) {
        // A blank caption needs no height, so it never makes its box grow.
        return label->text().trimmed().isEmpty() ? 0 : label->heightForWidth(width);
    }
    if (const auto* button = qobject_cast<const CommandButton*>(control)) {
        return button->WrappedCaptionHeight(width);
    }
    return control->fontMetrics().height();
}

void FitCaptions(QWidget* window) {
    // The search goes through all levels, so controls inside frames are fitted too, each within
    // its own parent.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool wraps = qobject_cast<CaptionLabel*>(control) != nullptr ||
                           qobject_cast<CommandButton*>(control) != nullptr;
        if (!wraps && !qobject_cast<QAbstractButton*>(control)) {
            continue;
        }
        QRect box = control->geometry();
        // A cheap test for the common case. Captions with a line break are left out, because their
        // advance measured as one line says nothing about their lines.
        if (auto* label = qobject_cast<CaptionLabel*>(control);
            label != nullptr && !label->text().contains(QLatin1Char('\n')) &&
            label->fontMetrics().height() <= box.height() &&
            label->fontMetrics().horizontalAdvance(label->text()) <= box.width()) {
            continue;  // on one line in its box: its widest word and its height fit too
        }
        const int neededWidth = CaptionWidth(control);
        if (neededWidth <= box.width() &&
            (!wraps || CaptionHeight(control, box.width()) <= box.height())) {
            continue;  // the designed box holds its caption, as it nearly always does
        }
        const QPoint limit = GrowthLimit(control);
        // With the left edge at 10 and a limit of 99, the box may be 90 pixels wide: a need of 70
        // gives 70, a need of 120 gives 90. Taking the larger of room and present width keeps the
        // clamp's bounds in order.
        const int maxWidth = std::max(box.width(), limit.x() - box.left() + 1);
        box.setWidth(std::clamp(neededWidth, box.width(), maxWidth));
        if (wraps && CaptionHeight(control, box.width()) > box.height()) {
            // The narrowest width up to the limit at which the wrapped caption fits the height.
            int narrow = box.width();
            int wide = maxWidth;
            if (CaptionHeight(control, wide) <= box.height()) {
                // Halving works because a wider box does not need more lines. From 60 to 90 with
                // 72 as the first width that fits, the upper end goes 75, 73, 72 and the lower end
                // 68, 72.
                while (narrow < wide) {
                    const int middle = (narrow + wide) / 2;
                    if (CaptionHeight(control, middle) <= box.height()) {
                        wide = middle;
                    } else {
                        narrow = middle + 1;
                    }
                }
            }
            // If even the full width is too low for the caption, `wide` is still maxWidth, and the
            // height grows next, as far as the limit allows.
            box.setWidth(wide);
            const int neededHeight = CaptionHeight(control, box.width());
            if (neededHeight > box.height()) {
                const int maxHeight = std::max(box.height(), limit.y() - box.top() + 1);
                box.setHeight(std::min(maxHeight, neededHeight));
            }
        }
        // Applied at once, so controls fitted later measure their room against the enlarged box.
        control->setGeometry(box);
    }
}

void SetUpWindow(QWidget* window, const QString& name, const QString& caption,
                 std::optional<QSize> fixedSize) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    // With the customize hint, the window gets just the decorations named here: a title bar
    // without the usual buttons.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (fixedSize) {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
        window->setFixedSize(*fixedSize);
    }
    // Changing the flags hides a window that is already visible, so this belongs before it is
    // shown.
    window->setWindowFlags(flags);
    window->setWindowIcon(ChamberIcon());
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // The available area leaves out task bars and may not start at zero, so its origin is added.
    // An 800 x 600 window in a 1920 x 1040 area at the origin goes to 560, 220.
    const QRect available = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

}  // namespace ostivo
