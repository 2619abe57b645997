// The cone templates window on a screen with room for it, at 96 dots to the inch: at the size it
// opens with, the table shows every column, and every heading whole.
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "Program.h"

namespace ostivo {

class TemplatesTableTest : public QObject {
    Q_OBJECT

  private:
    // The lines a heading takes in `width` pixels, broken greedily at spaces.
    static int Lines(const QString& heading, const QFontMetrics& metrics, int width) {
        int lines = 1;
        QString line;
        for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > width) {
                return 1000;  // a word that no line holds
            }
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(longer) <= width) {
                line = longer;
            } else {
                ++lines;
                line = word;
            }
        }
        return lines;
    }

    // Each column: inside the table's view, its heading whole in its section (measured bold, as
    // a heading shows while its column holds selected cells), its cells no wider than it.
    static QStringList Hidden(QTableView* table) {
        QStringList hidden;
        QHeaderView* header = table->horizontalHeader();
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < header->count(); ++column) {
            const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
            const int left = header->sectionViewportPosition(column);
            const int width = header->sectionSize(column);
            if (left < 0 || left + width > table->viewport()->width()) {
                hidden << heading + QStringLiteral(": outside the view");
                continue;
            }
            const int lines = Lines(heading, metrics, width - 2 * margin);
            if (lines * metrics.height() > header->height()) {
                hidden << QStringLiteral("%1: heading on %2 lines in %3 px")
                              .arg(heading)
                              .arg(lines)
                              .arg(width);
            }
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QString cell = table->model()->index(row, column).data().toString();
                if (table->fontMetrics().horizontalAdvance(cell) > width - 4) {
                    hidden << QStringLiteral("%1 row %2: %3 wider than its column")
                                  .arg(heading)
                                  .arg(row)
                                  .arg(cell);
                }
            }
        }
        if (table->horizontalScrollBar()->maximum() != 0) {
            hidden << QStringLiteral("the table scrolls sideways");
        }
        return hidden;
    }

  private slots:
    void EveryColumnShowsAtTheOpeningSize() {
        Program program;
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(980, 620));
        auto* table = program.In<QTableView>(window, "Sections");
        QCoreApplication::processEvents();  // the columns fit once the loop has run
        QStringList hidden = Hidden(table);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));

        // A faster engine: other lengths, the columns fit again.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("12500"));
        program.Calculate();
        QCoreApplication::processEvents();
        hidden = Hidden(table);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral("; "))));
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::TemplatesTableTest)
#include "TemplatesTableTest.moc"
