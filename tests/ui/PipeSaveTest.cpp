// The pipe window's Save STEP... and Save STL... with the STEP writer module beside the program,
// as it lies beside ostivo as built: the dialogs propose the design's name, and the files hold
// one solid (one closed shell) a segment of the segments table, judged here from their bytes.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QtEndian>
#include <QtTest>
#include <array>
#include <cstring>
#include <map>

#include "PipeTableModel.h"
#include "PipeWindow.h"
#include "Program.h"
#include "TestFiles.h"

namespace ostivo {

// Saves a bent pipe through the window's own buttons and reads the written files back as raw
// bytes. Each test calls Open, which calculates and opens the window from the menu, and then
// BendTheBelly, so that both formats are given cut segments. The save dialog is stood in for by
// program.desktop: its saveAnswers must be filled before the button is pressed, and its
// saveRequests and messages are looked at afterwards.
class PipeSaveTest : public QObject {
    Q_OBJECT

    static PipeWindow* Open(Program& program) {
        // Comes first, because the menu entry is greyed until there is a calculation to show.
        program.Calculate();
        program.In<QAction>(&program.input(), "mnuPipe")->trigger();
        PipeWindow* window = program.module->PipeView();
        if (window == nullptr || !window->isVisible()) {
            // Ends the whole run: QVERIFY returns without a value and so cannot be used in a
            // function that returns a pointer.
            qFatal("Tools > Pipe... opened no window");
        }
        return window;
    }
    static PipeTableModel* Table(Program& program, const char* name) {
        auto* view = program.In<QTableView>(program.module->PipeView(), name);
        return qobject_cast<PipeTableModel*>(view->model());
    }
    static void Press(Program& program, const char* name) {
        auto* button = program.In<QPushButton>(program.module->PipeView(), name);
        // click() does nothing on a greyed button, so without this check a press that had no
        // effect would show up only later, as a puzzling result.
        QVERIFY2(button->isEnabled(), name);
        button->click();
    }
    // A bend of 40 degrees in 4 cuts in the middle of the belly: L45 in five segments.
    static void BendTheBelly(Program& program) {
        const DesignState s = program.module->State();
        Press(program, "AddBend");
        PipeTableModel* bends = Table(program, "Bends");
        const auto type = [&](int column, double value) {
            // 17 significant digits bring a double back exactly after its trip through text.
            bends->setData(bends->index(0, column), QString::number(value, 'g', 17), Qt::EditRole);
        };
        type(PipeWindow::BendLength, 100);
        type(PipeWindow::Cuts, 4);
        // The four sections before L45 and half of L45 itself, so all the cuts stay inside one
        // section.
        type(PipeWindow::At, s.L01 + s.L12 + s.L23 + s.L34 + s.L45 / 2);
        type(PipeWindow::Angle, 40);
    }
    static QStringList SegmentNames(Program& program) {
        PipeTableModel* segments = Table(program, "Segments");
        QStringList names;
        for (int row = 0; row < segments->Rows(); ++row) {
            names << segments->index(row, 0).data().toString();
        }
        return names;
    }

  private slots:
    void SaveStepWritesANamedSolidASegment() {
        Program program;
        Open(program);
        BendTheBelly(program);
        const QStringList names = SegmentNames(program);
        // Seven sections, of which L45 falls into five pieces at its 4 cuts: 6 + 5 = 11.
        QCOMPARE(names.size(), 11);
        // The answer carries no suffix, yet the file is read back as bent.step: the save has to
        // add it.
        program.desktop.saveAnswers = {QDir::current().filePath(QStringLiteral("bent"))};
        Press(program, "SaveStep");
        QVERIFY2(program.desktop.messages.empty(),
                 qPrintable(program.desktop.messages.empty() ? QString()
                                                             : program.desktop.messages[0].text));
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t(1));
        const SaveDialogRequest& asked = program.desktop.saveRequests[0];
        QCOMPARE(QFileInfo(asked.fileName).fileName(), QStringLiteral("Untitled.step"));
        QCOMPARE(asked.filters, QStringList{QStringLiteral("Pipe as STEP (*.step *.stp)")});
        const QByteArray step = Contents(QDir::current().filePath(QStringLiteral("bent.step")));
        QVERIFY(step.startsWith("ISO-10303-21;"));
        QCOMPARE(step.count("MANIFOLD_SOLID_BREP("), names.size());
        for (const QString& name : names) {
            // The closing quote makes the match exact, so that a name cannot be found as the
            // beginning of a longer one.
            QVERIFY2(step.contains("PRODUCT('" + name.toLatin1() + "'"), qPrintable(name));
        }
    }

    // Binary STL: the header, the count of triangles, 50 bytes each; every edge of a shell is
    // in exactly two triangles, so the pipe is closed.
    void SaveStlWritesClosedShells() {
        Program program;
        Open(program);
        BendTheBelly(program);
        program.desktop.saveAnswers = {QDir::current().filePath(QStringLiteral("bent"))};
        Press(program, "SaveStl");
        QVERIFY(program.desktop.messages.empty());
        QCOMPARE(QFileInfo(program.desktop.saveRequests.at(0).fileName).fileName(),
                 QStringLiteral("Untitled.stl"));
        const QByteArray stl = Contents(QDir::current().filePath(QStringLiteral("bent.stl")));
        // 80 bytes of header and 4 of count; it must hold before the count is read at offset 80.
        QVERIFY(stl.size() >= 84);
        const quint32 count = qFromLittleEndian<quint32>(stl.constData() + 80);
        QVERIFY(count > 0);
        QCOMPARE(stl.size(), qsizetype(84 + 50 * qsizetype(count)));
        using Corner = std::array<char, 12>;
        // Corners are kept as their raw 12 bytes, so two triangles share an edge only if their
        // coordinates agree bit for bit, with no tolerance.
        std::map<std::pair<Corner, Corner>, int> edges;
        for (quint32 t = 0; t < count; ++t) {
            std::array<Corner, 3> corners;
            for (int c = 0; c < 3; ++c) {
                // The 12 skips the triangle's normal. Corner 2 of triangle 1 starts at 84 + 50 +
                // 12 + 24 = 170.
                std::memcpy(corners[c].data(), stl.constData() + 84 + 50 * t + 12 + 12 * c, 12);
            }
            for (int c = 0; c < 3; ++c) {
                const Corner& a = corners[c];
                const Corner& b = corners[(c + 1) % 3];
                // Neighbouring triangles run along their common edge in opposite directions;
                // putting the smaller corner first gives both the same key.
                ++edges[a < b ? std::pair{a, b} : std::pair{b, a}];
            }
        }
        for (const auto& [edge, uses] : edges) {
            // A count of 1 would be an edge at a hole in the shell.
            QCOMPARE(uses, 2);
        }
    }
};

}  // namespace ostivo

// Creates the application and runs every private slot as a test. The .moc below has to be included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ostivo::PipeSaveTest)
#include "PipeSaveTest.moc"
