// Every window's visible texts against a golden file: titles, and each control's class, name,
// caption and tool tip, and each menu item with its shortcut. A change to what a person sees
// shows up here as a diff to review; OSTIVO_UPDATE_GOLDEN=1 writes the file anew.
#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "CompareWindow.h"
#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "PipeWindow.h"
#include "Program.h"
#include "RetargetWindow.h"
#include "StudyWindow.h"
#include "TuningWindow.h"

namespace ostivo {

// Walks the program through its windows, turns each into lines of text and compares the joined
// lines with the golden file byte for byte. Describe writes a window's title, its menus through
// DescribeMenu and then its named controls, with Escaped keeping a caption on one line. The order
// in which the windows are opened and described is the order of the file, so moving a step changes
// the result as much as a new caption does.
class VisibleTextsTest : public QObject {
    Q_OBJECT

  private:
    // Backslashes go first: done after the line breaks, the step would double the backslash of
    // each \n just written. The text is taken by value because replace changes it in place.
    static QString Escaped(QString text) {
        return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }

    // Writes one line an item, then the items of its submenu under the longer path: C in submenu B
    // of menu A becomes "menu A > B > C", followed by shortcut and tip.
    static void DescribeMenu(QStringList& lines, const QMenu* menu, const QString& path) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                lines << path + QStringLiteral(" | ---");
                continue;
            }
            const QString here = path + QStringLiteral(" > ") + action->text();
            // An item without a shortcut leaves its field empty, so the bars stay in place. For an
            // item with no tool tip of its own Qt gives one made from its text.
            lines << here + QStringLiteral(" | ") + action->shortcut().toString() +
                         QStringLiteral(" | ") + Escaped(action->toolTip());
            if (action->menu() != nullptr) {
                DescribeMenu(lines, action->menu(), here);
            }
        }
    }

    // The window and every named control in it, in the order of their creation.
    static QStringList Describe(const QWidget* window) {
        QStringList lines;
        lines
            << QStringLiteral("window %1 \"%2\"").arg(window->objectName(), window->windowTitle());
        // A window without a menu bar gives null here and goes straight on to its controls.
        if (const auto* bar = window->findChild<QMenuBar*>()) {
            for (const QAction* action : bar->actions()) {
                if (action->menu() != nullptr) {
                    DescribeMenu(lines, action->menu(), QStringLiteral("  menu ") + action->text());
                }
            }
        }
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            // Names that begin with qt_ are those Qt gives to its own inner widgets, such as the
            // viewport of a scroll area.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
                text = button->text();
            } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
                text = box->title();
            } else if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
                // What a field holds is written too, so a changed figure shows up as a difference
                // just as a changed caption does.
                text = field->text();
            } else if (!w->property("text").toString().isEmpty()) {
                // For other classes the text comes from a property of that name; a widget without
                // one gives an empty string.
                text = w->property("text").toString();
            }
            // One arg call with all four texts fills the places in a single pass, so a "%1" within
            // a caption is left as it is.
            lines << QStringLiteral("  %1 %2 \"%3\" tip \"%4\"")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                              Escaped(text), Escaped(w->toolTip()));
        }
        return lines;
    }

  private slots:
    void EveryWindowShowsWhatItShowed() {
        Program program;
        QStringList lines;
        lines << Describe(&program.input());
        program.Calculate();
        lines << Describe(&program.results());
        program.Click(program.Check("Check1"));
        program.Click(program.Check("Check2"));
        lines << QStringLiteral("-- edit mode") << Describe(&program.results());
        // Both boxes are put back, in reverse order, before the other windows are opened and
        // described.
        program.Click(program.Check("Check2"));
        program.Click(program.Check("Check1"));
        program.Click(program.In(&program.results(), "Command3"));
        Form3* picture = program.module->PictureWindow();
        QVERIFY(picture != nullptr);
        lines << Describe(picture);
        program.Click(program.In(picture, "Command5"));
        QVERIFY(program.module->TemplatesWindow() != nullptr);
        lines << Describe(program.module->TemplatesWindow());
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        QVERIFY(program.module->PipeView() != nullptr);
        lines << Describe(program.module->PipeView());
        for (const char* tool : {"mnuTuning", "mnuCompare", "mnuStudy", "mnuRetarget"}) {
            program.In<QAction>(&program.input(), tool)->trigger();
        }
        // Built after the loop, since the views are asked for only once their menu entries have
        // been triggered.
        const std::initializer_list<QWidget*> tools{
            program.module->TuningView(), program.module->CompareView(),
            program.module->StudyView(), program.module->RetargetView()};
        for (QWidget* window : tools) {
            QVERIFY(window != nullptr);
            lines << Describe(window);
        }
        const QByteArray actual = lines.join(QLatin1Char('\n')).toUtf8() + '\n';

        const QString golden = QStringLiteral(OSTIVO_GOLDEN_TEXTS);
        // Being set is what counts, not the value: 0 writes the file as well. Nothing is compared
        // in such a run.
        if (qEnvironmentVariableIsSet("OSTIVO_UPDATE_GOLDEN")) {
            QFile out(golden);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(actual);
            return;
        }
        // Opened without the Text flag, so line ends are not translated: a golden file with CRLF
        // differs from the LF written here.
        QFile in(golden);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(golden));
        const QByteArray expected = in.readAll();
        if (actual != expected) {
            const QList<QByteArray> a = actual.split('\n');
            const QList<QByteArray> e = expected.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
                const QByteArray got = i < a.size() ? a[i] : QByteArray("<none>");
                const QByteArray want = i < e.size() ? e[i] : QByteArray("<none>");
                if (got != want) {
                    QFAIL(qPrintable(QStringLiteral("line %1:\n  golden: %2\n  now:    %3")
                                         .arg(i + 1)
                                         .arg(QString::fromUtf8(want), QString::fromUtf8(got))));
                }
            }
        }
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::VisibleTextsTest)
#include "VisibleTextsTest.moc"
