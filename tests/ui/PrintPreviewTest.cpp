// Print preview of the picture's page and of the templates: the preview shows the pages Print...
// prints, without the print dialog, and is greyed whenever Print... is.
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "Program.h"
#include "TestFiles.h"

namespace ostivo {

// Runs one scenario twice, once from the picture window and once from the templates window. It
// prints through the real button into a PDF, sends the preview to a second PDF, and compares the
// two with the pdfinfo and pdftotext tools. The FakeDesktop answers both requests, so its file
// names must be set before the clicks. A last step changes an input and checks that both buttons
// of the window agree on being enabled.
class PrintPreviewTest : public QObject {
    Q_OBJECT

  private:
    // Gives the whole line from the field's name to the line end, or an empty string when pdfinfo
    // printed no such field.
    static QString Info(const QString& pdf, const QString& field) {
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        return QRegularExpression(field + QStringLiteral(":[^\\n]*"))
            .match(QString::fromUtf8(info.output))
            .captured(0);
    }
    // The final "-" sends the text to standard output, and -layout keeps its placing on the page,
    // so a moved label shows up as a difference too.
    static QString Text(const QString& pdf) {
        const ToolRun text = RunTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        return text.ok ? QString::fromUtf8(text.output) : QStringLiteral("pdftotext failed");
    }

  private slots:
    void ThePreviewShowsWhatPrintPrints_data() {
        QTest::addColumn<bool>("templates");
        QTest::newRow("picture") << false;
        QTest::newRow("templates") << true;
    }
    void ThePreviewShowsWhatPrintPrints() {
        QFETCH(bool, templates);
        QTemporaryDir folder;
        Program program;
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        QWidget* window = program.module->PictureWindow();
        if (templates) {
            program.Click(program.In(window, "Command5"));
            window = program.module->TemplatesWindow();
        }
        auto* print = program.In<QPushButton>(window, templates ? "Print" : "Command3");
        auto* preview = program.In<QPushButton>(window, "PrintPreview");
        QVERIFY(preview->isEnabled());

        const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
        // Plays the person in the print dialog: it turns the printer to a PDF file and returns
        // true to accept.
        program.desktop.printerAnswer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };
        program.Click(print);
        program.desktop.previewFile = folder.filePath(QStringLiteral("preview.pdf"));
        program.Click(preview);
        QCOMPARE(program.desktop.printPreviews, 1);
        QCOMPARE(program.desktop.printDialogs, 1);  // Print's own, none for the preview
        QVERIFY(program.desktop.messages.empty());
        // Two absent fields would compare equal as empty strings, so the printed file's field is
        // first required to exist.
        for (const QString& field : {QStringLiteral("Pages"), QStringLiteral("Page size")}) {
            QVERIFY(!Info(printed, field).isEmpty());
            QCOMPARE(Info(program.desktop.previewFile, field), Info(printed, field));
        }
        // The same pages but for the printer's document name in the PDF's metadata.
        QCOMPARE(Text(program.desktop.previewFile), Text(printed));

        // Greyed with Print...: the inputs changed since the drawing.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("12500"));
        // Calculate renews the results but does not redraw the picture, so the picture's button
        // stays greyed while the templates follow the new results.
        program.Calculate();
        if (!templates) {
            QVERIFY(!print->isEnabled());
        }
        QCOMPARE(preview->isEnabled(), print->isEnabled());
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::PrintPreviewTest)
#include "PrintPreviewTest.moc"
