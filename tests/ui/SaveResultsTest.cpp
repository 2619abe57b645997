// Saving the report through the results window, with the Save As dialog answered by the test.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "Program.h"
#include "TestFiles.h"

namespace ostivo {

// Saves the report by clicking the results window's own button and checks three things: the
// request the dialog received, the bytes on disk and the message shown afterwards. The FakeDesktop
// takes its answers from `saveAnswers`, so a test fills that before it calls Save, and it records
// requests and messages for the checks. Files go to a temporary folder that init renews before
// each test.
class SaveResultsTest : public QObject {
    Q_OBJECT

  private:
    // Held by pointer so that init can replace it. Destroying a QTemporaryDir removes the folder
    // with its contents, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> folder_;
    QString Folder() const { return folder_->path(); }
    QString Path(const char* name) const { return folder_->filePath(QLatin1String(name)); }

    // Both windows have a button named Command1. This one is in the results window, while
    // Calculate clicks the one in the input window.
    static void Save(Program& program) {
        program.Click(program.In(&program.results(), "Command1"));
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void SavesTheReportAndSaysWhere() {
        Program program;
        program.Calculate();
        const QString path = Path("report");  // no extension, none is added
        program.desktop.saveAnswers = {path};
        Save(program);

        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{1});
        const SaveDialogRequest& request = program.desktop.saveRequests[0];
        QCOMPARE(request.filters, QStringList({QStringLiteral("All Files (*.*)"),
                                               QStringLiteral("Text Files(*.txt)")}));
        QCOMPARE(request.selectedFilter, 1);
        // Nothing has been saved in this Program yet, so the dialog has no name to offer. After a
        // save it offers the last path, as a later test shows.
        QVERIFY(request.fileName.isEmpty());

        const QByteArray report = Contents(path);
        // The exact size covers the whole report cheaply, and the start is compared byte for byte.
        // Lines end in a carriage return and a line feed, so both count towards the size.
        QCOMPARE(report.size(), 1503);
        QVERIFY(report.startsWith(QByteArray(64, '_') +
                                  "\r\nBrake Mean Effective Pressure, BMEP        8.4618 Bar\r\n"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".txt")));
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Results Saved"));
        QCOMPARE(program.desktop.messages[0].text, path);
    }

    void ACancelTouchesNothingAndSaysNothing() {
        Program program;
        program.Calculate();
        const QString path = Path("kept.txt");
        QVERIFY(Write(path, "before"));
        Save(program);  // no answer: cancelled
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{1});
        QVERIFY(program.desktop.messages.empty());
        QCOMPARE(Contents(path), QByteArray("before"));
        QCOMPARE(QDir(Folder()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
    }

    void AnExistingFileIsReplacedAndTheNextSaveOffersItsName() {
        Program program;
        program.Calculate();
        const QString path = Path("results.txt");
        // The old file is longer than the 1503 bytes of the report, so a save that wrote over its
        // start without replacing the rest would leave 5000 bytes.
        QVERIFY(Write(path, QByteArray(5000, 'x')));
        // The second answer is a null string because the second save matters only for the file
        // name its dialog is given.
        program.desktop.saveAnswers = {path, QString()};
        Save(program);
        QCOMPARE(Contents(path).size(), 1503);
        Save(program);
        QCOMPARE(program.desktop.saveRequests.size(), std::size_t{2});
        QCOMPARE(program.desktop.saveRequests[1].fileName, path);
    }

    void TheReportShowsTheDesignNotTheFieldTexts() {
        Program program;
        program.Calculate();
        // Both fields are changed on screen only, since no rerun starts outside edit mode. The
        // report must still give 8.4618 and 117, which come from the calculated design.
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("99"));  // edit mode off
        program.TypeOver(program.ResultField("Text1"), QStringLiteral("1"));
        const QString path = Path("design.txt");
        program.desktop.saveAnswers = {path};
        Save(program);
        const QByteArray report = Contents(path);
        QVERIFY(report.contains("BMEP        8.4618 Bar\r\n"));
        QVERIFY(report.contains("Header, L01                  117 mm\r\n"));
    }

    void AFailedSaveIsToldAndLeavesTheOldFileWhole() {
        const QByteArray old(3000, 'o');
        // The three cases share one folder, as init runs once for the whole test. The case that
        // creates full.txt has to stay last, because the others expect the folder to be empty at
        // the end.
        const struct {
            const char* name;
            QString path;
            bool limitSize;
        } cases[] = {
            {"folder without write access", QStringLiteral("/proc/ostivo-results.txt"), false},
            {"a name that is a folder", Folder(), false},
            {"disk full part-way", Path("full.txt"), true},
        };
        for (const auto& c : cases) {
            Program program;
            program.Calculate();
            if (c.limitSize) {
                QVERIFY(Write(c.path, old));
            }
            program.desktop.saveAnswers = {c.path};
            {
                // The limit lasts only for this block, so it covers the save and neither the old
                // file written before it nor the checks after it. At 100 bytes it stops the
                // 1503-byte report part-way.
                std::optional<FileSizeLimit> limit;
                if (c.limitSize) {
                    limit.emplace(100);
                }
                Save(program);
            }
            QCOMPARE(program.desktop.messages.size(), std::size_t{1});
            const auto& message = program.desktop.messages[0];
            QCOMPARE(message.title, QStringLiteral("Ostivo"));
            QVERIFY2(
                message.text.startsWith(QStringLiteral("The results could not be saved to ") +
                                        QDir::toNativeSeparators(c.path) + QStringLiteral(": ")),
                qPrintable(message.text));
            QVERIFY2(message.text.size() > 40, qPrintable(message.text));  // the system's reason
            if (c.limitSize) {
                // The old content must survive in full even though the write had already begun, so
                // the report may not be written straight into the existing file.
                QCOMPARE(Contents(c.path), old);
            }
            // No temporary file is left behind.
            const QStringList left = QDir(Folder()).entryList(QDir::Files | QDir::Hidden);
            QCOMPARE(left, c.limitSize ? QStringList{QStringLiteral("full.txt")} : QStringList{});
        }
    }
};

}  // namespace ostivo

// Runs init before each of the test slots. A failed check in init skips the test it was called
// for.
QTEST_MAIN(ostivo::SaveResultsTest)
#include "SaveResultsTest.moc"
