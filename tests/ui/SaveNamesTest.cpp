// The names the Save As dialogs propose: the design's, with the suffix of what is saved, in the
// folder last chosen there or else in the design's own.
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "Program.h"
#include "SimulationPanel.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

// One dialog, as a person reaches it.
struct Dialog {
    const char* what;
    std::function<void(Program&)> open;
    QString suffix;
};

void Press(Program& program, QWidget* window, const char* button) {
    program.Click(program.In<QPushButton>(window, button));
}

Form3* Picture(Program& program) {
    if (program.module->PictureWindow() == nullptr) {
        program.Click(program.In(&program.results(), "Command3"));
    }
    return program.module->PictureWindow();
}

ConeTemplatesWindow* Templates(Program& program) {
    if (program.module->TemplatesWindow() == nullptr) {
        program.Click(program.In(Picture(program), "Command5"));
    }
    return program.module->TemplatesWindow();
}

TuningWindow* Tuning(Program& program) {
    program.module->OpenTuning();
    return program.module->TuningView();
}

const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs = {
        {"design", [](Program& p) { p.module->SaveDesignAs(); }, QStringLiteral(".ostivo")},
        {"picture", [](Program& p) { Press(p, Picture(p), "Command4"); }, QStringLiteral(".pdf")},
        {"templates PDF", [](Program& p) { Press(p, Templates(p), "SavePdf"); },
         QStringLiteral(".pdf")},
        {"templates SVG", [](Program& p) { Press(p, Templates(p), "SaveSvg"); },
         QStringLiteral(".svg")},
        {"templates DXF", [](Program& p) { Press(p, Templates(p), "SaveDxf"); },
         QStringLiteral(".dxf")},
        {"tuning", [](Program& p) { Tuning(p)->Export(); }, QStringLiteral(".png")},
        {"simulation", [](Program& p) { Tuning(p)->Simulation()->Export(); },
         QStringLiteral(".png")},
    };
    return dialogs;
}

}  // namespace

class SaveNamesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;

    // The name the next dialog of `dialog` proposes; the dialog is cancelled.
    static QString Proposed(Program& program, const Dialog& dialog) {
        const std::size_t before = program.desktop.saveRequests.size();
        dialog.open(program);
        if (program.desktop.saveRequests.size() != before + 1) {
            return QStringLiteral("(no dialog)");
        }
        return program.desktop.saveRequests.back().fileName;
    }

    // A calculated design with a trace to export; few cells keep the run short.
    static void Prepare(Program& program) {
        program.Calculate();
        TuningSettings quick = program.module->Session().TuningSettingsInUse();
        quick.simulation.settings.cells = 60;
        program.module->Session().SetTuningSettings(quick);
        SimulationPanel* panel = Tuning(program)->Simulation();
        QSignalSpy ended(panel, &SimulationPanel::runEnded);
        panel->Run();
        QVERIFY(ended.wait(60000));
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void EveryDialogProposesTheDesignsName() {
        Program program;
        Prepare(program);
        for (const Dialog& dialog : Dialogs()) {
            QCOMPARE(Proposed(program, dialog), QStringLiteral("Untitled") + dialog.suffix);
            // The same name in several dialogs: none replaces a file without asking.
            QVERIFY2(program.desktop.saveRequests.back().confirmOverwrite, dialog.what);
        }
        // Saved under a name, beside which the files are proposed.
        const QString design = folder_->filePath(QStringLiteral("racer.v2.ostivo"));
        program.desktop.saveAnswers = {design};
        QVERIFY(program.module->SaveDesignAs());
        for (const Dialog& dialog : Dialogs()) {
            QCOMPARE(Proposed(program, dialog),
                     folder_->filePath(QStringLiteral("racer.v2") + dialog.suffix));
        }
    }

    // The Open dialog is no Save As: it names no file that is not there.
    void TheOpenDialogProposesNoNewName() {
        Program program;
        program.Calculate();
        program.module->OpenDesign();  // cancelled
        QCOMPARE(program.desktop.openRequests.back().fileName, QString());
        const QString design = folder_->filePath(QStringLiteral("racer.ostivo"));
        program.desktop.saveAnswers = {design};
        QVERIFY(program.module->SaveDesignAs());
        program.module->NewDesign();
        program.module->OpenDesign();
        QCOMPARE(program.desktop.openRequests.back().fileName, QString());
    }

    void TheFolderLastChosenStaysTheNameFollowsTheDesign() {
        Program program;
        Prepare(program);
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("out")));
        const QString out = folder_->filePath(QStringLiteral("out"));
        for (const Dialog& dialog : Dialogs()) {
            if (dialog.suffix == QStringLiteral(".ostivo")) {
                continue;  // a saved design is offered its own path
            }
            program.desktop.saveAnswers = {
                QDir(out).filePath(QStringLiteral("mine") + dialog.suffix)};
            dialog.open(program);
            QVERIFY2(program.desktop.saveAnswers.empty(), dialog.what);
        }
        const QString design = folder_->filePath(QStringLiteral("racer.ostivo"));
        program.desktop.saveAnswers = {design};
        QVERIFY(program.module->SaveDesignAs());
        for (const Dialog& dialog : Dialogs()) {
            const QString expected =
                dialog.suffix == QStringLiteral(".ostivo")
                    ? design
                    : QDir(out).filePath(QStringLiteral("racer") + dialog.suffix);
            QVERIFY2(Proposed(program, dialog) == expected, dialog.what);
        }
        // A picture chosen as SVG: the next proposal is an SVG too.
        program.desktop.saveAnswers = {QDir(out).filePath(QStringLiteral("side.svg"))};
        Press(program, Picture(program), "Command4");
        QCOMPARE(Proposed(program, Dialogs()[1]), QDir(out).filePath(QStringLiteral("racer.svg")));
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::SaveNamesTest)
#include "SaveNamesTest.moc"
