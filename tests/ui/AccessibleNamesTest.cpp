// What a screen reader hears: every field of the input, results, templates, tuning, simulation,
// pipe and tools' windows is named after its own label, never after the group box round it, and every
// combo box says what it chooses.
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

#include "CalculatedDesign.h"
#include "CompareWindow.h"
#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "PipeWindow.h"
#include "RetargetWindow.h"
#include "Program.h"
#include "SimulationPanel.h"
#include "StudyWindow.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

// Asks Qt's accessibility layer, the same source a screen reader reads. A widget without an
// interface gives a readable placeholder instead of a null dereference, so a comparison with an
// expected label fails with a text that says why.
QString Spoken(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QStringLiteral("(no interface)") : face->text(text);
}

// Every field and combo box of `window` that is not named as it should be.
QStringList Unnamed(QWidget* window) {
    // The titles are gathered first because a field without a label of its own can be announced by
    // the title of the box round it. A name found in this list therefore counts as wrong, though
    // it is not empty.
    QStringList groups;
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (!group->title().isEmpty()) {
            groups << group->title();
        }
    }
    QStringList wrong;
    QList<QWidget*> fields;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // findChildren searches the whole tree, so it also returns the line edits that Qt places
        // inside spin boxes and editable combo boxes. Those are left out here: the spin boxes are
        // added whole below, and the combo boxes are judged by their description.
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr &&
            qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) {
            fields << edit;  // a spin box's own line edit is named with its box
        }
    }
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>()) {
        fields << box;
    }
    for (QWidget* field : fields) {
        const QString name = Spoken(field, QAccessible::Name);
        if (name.isEmpty() || groups.contains(name)) {
            wrong << QStringLiteral("%1 named \"%2\"").arg(field->objectName(), name);
        }
    }
    // A combo box is held to its description rather than its name, so one whose label is right
    // still fails here when nothing says what it chooses.
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (Spoken(combo, QAccessible::Description).isEmpty()) {
            wrong << combo->objectName() + QStringLiteral(" without a description");
        }
    }
    return wrong;
}

}  // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void FieldsAreNamedAfterTheirLabels() {
        // The order matters: the results come first, their Command3 opens the picture window, and
        // only that window's Command5 opens the templates.
        Program program;
        program.StartEditMode();
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        ConeTemplatesWindow* templates = program.module->TemplatesWindow();
        QVERIFY(templates != nullptr);
        // Declared after the program, the window is destroyed before it, while the desktop it was
        // given still exists.
        TuningWindow tuning(program.desktop, ".");
        tuning.ShowDesign(Calculated(), true, {});
        program.module->OpenPipe();
        PipeWindow* pipe = program.module->PipeView();
        QVERIFY(pipe != nullptr);

        // The names are compared whole, so the symbol after the comma, as in "Header, L01", is
        // part of what has to be spoken.
        const struct {
            QWidget* window;
            const char* field;
            const char* name;
        } cases[] = {
            {&program.input(), "Text1", "Power, P"},
            {&program.input(), "Text4", "Exhaust duration, Qep"},
            {&program.input(), "Text7", "Exhaust diameter"},
            {&program.results(), "Text1", "Header, L01"},
            {&program.results(), "Text17", "Header, D1"},
            {&program.results(), "Text16", "Tuned length, Lt"},
            {&program.results(), "Text8", "Brake Mean Effective Pressure, BMEP"},
            {templates, "Thickness", "Sheet thickness"},
            {templates, "Lap", "Lap allowance"},
            {&tuning, "GasTemperature", "Gas temperature (K)"},
            {&tuning, "Speed", "Wave timing at"},
            {tuning.Simulation(), "Cells", "Cells along the pipe (50 to 2000)"},
            {pipe, "SplitAt", "Split at"},
        };
        for (const auto& c : cases) {
            QWidget* field = program.In(c.window, c.field);
            QCOMPARE(Spoken(field, QAccessible::Name), QString::fromUtf8(c.name));
        }
        // The table above pins a few exact names; this pass takes in the remaining fields of the
        // windows, where it is enough that a name is there and is no group title.
        for (QWidget* window : std::initializer_list<QWidget*>{
                 &program.input(), &program.results(), templates, &tuning, pipe}) {
            const QStringList wrong = Unnamed(window);
            QVERIFY2(wrong.isEmpty(), qPrintable(window->objectName() + QStringLiteral(": ") +
                                                 wrong.join(QStringLiteral("; "))));
        }
    }

    // The tools' windows likewise: the comparison, the study and the retarget.
    void ToolWindowsFieldsAreNamed() {
        Program program;
        // The tools work on a calculated design, so the calculation comes before they are opened.
        program.Calculate();
        program.module->OpenCompare();
        program.module->OpenStudy();
        program.module->OpenRetarget();
        for (QWidget* window : std::initializer_list<QWidget*>{program.module->CompareView(),
                                                               program.module->StudyView(),
                                                               program.module->RetargetView()}) {
            // Checked before Unnamed, which would dereference the pointer.
            QVERIFY(window != nullptr);
            const QStringList wrong = Unnamed(window);
            QVERIFY2(wrong.isEmpty(), qPrintable(window->metaObject()->className() +
                                                 QStringLiteral(": ") +
                                                 wrong.join(QStringLiteral("; "))));
        }
    }
};

}  // namespace ostivo

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// rather than in a header.
QTEST_MAIN(ostivo::AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
