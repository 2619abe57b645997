// What the comparison window shows of its designs: the legend, the side views, the overlaid
// plots and the table.
#include <qcustomplot.h>

#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <cmath>

#include "CompareWindow.h"
#include "NumberConventions.h"
#include "Module1.h"
#include "OverlayPlots.h"
#include "SideViews.h"

namespace ostivo {

namespace {

// Makes the small colour square beside a design's name in the legend; its colour is the one the
// design's curves and table headers use.
QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QString SourceText(const ComparedDesign& design) {
    switch (design.source) {
        case DesignSource::OnScreen:
            return QStringLiteral("the inputs on screen");
        case DesignSource::Variant:
            return QStringLiteral("a variant of this design");
        case DesignSource::File:
            return QDir::toNativeSeparators(design.path);
    }
    return {};
}

// Copies the values into the QVector that AddCurve takes; an empty vector gives an empty curve.
QVector<double> Of(const std::vector<double>& values) {
    return QVector<double>(values.begin(), values.end());
}

}  // namespace

// Each step replaces what its own view showed with the present contents of designs_, so a repeated
// call leaves no duplicates.
void CompareWindow::ShowAll() {
    ShowLegend();
    ShowSideViews();
    ShowTuning();
    ShowSweeps();
    ShowTable();
}

void CompareWindow::ShowLegend() {
    // Read before clear(), which drops the current row along with the items.
    const int row = list_->currentRow();
    list_->clear();
    for (const ComparedDesign& design : designs_) {
        QString text = QStringLiteral("%1 (%2)").arg(design.name, SourceText(design));
        // Its figures are those of its inputs; the results windows show them after Calculate.
        if (design.source == DesignSource::OnScreen && module_.Stale()) {
            text += QStringLiteral(", not calculated in the results window yet");
        }
        if (!design.Calculated()) {
            text += QStringLiteral(": cannot be calculated: ") + design.problem;
        }
        list_->addItem(new QListWidgetItem(Swatch(design.colour), text));
    }
    // Puts the selection back, held within the list: row 3 with three designs left becomes row 2.
    // A row of -1, for no selection, stays -1, and an empty list gives -1 too.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    // Row 0 and no selection both keep the button off, so the first design cannot be removed with
    // it, nor any design while a sweep runs.
    remove_->setEnabled(list_->currentRow() > 0 && !sweeps_.Running());
}

void CompareWindow::ShowSideViews() {
    std::vector<SideViews::Shown> shown;
    for (const ComparedDesign& design : designs_) {
        // The pipe exists only in a calculated design, so this test must come before the
        // dereference. Name and colour travel with the pipe, so a skipped design does not shift
        // the colours of the others.
        if (design.Calculated()) {
            shown.push_back({design.name, design.colour, design.calculated->pipe});
        }
    }
    sideViews_->SetDesigns(std::move(shown));
}

// Panel 0 gets tuned length over speed, panel 1 speed over temperature and panel 2 the wave
// windows as horizontal bars, one row per design. A design without tuning curves is left out of
// all three.
void CompareWindow::ShowTuning() {
    tuning_->Clear();
    // A new ticker each time, so that no name from an earlier set of designs stays on the axis.
    QSharedPointer<QCPAxisTickerText> rows(new QCPAxisTickerText);
    double row = 0;
    for (const ComparedDesign& design : designs_) {
        if (!design.tuning) {
            continue;
        }
        const TuningCurves& c = *design.tuning;
        const QVector<double> speeds = Of(c.speeds);
        // Only the third of the length curves is drawn, to keep one curve per design; the set must
        // hold at least three.
        tuning_->AddCurve(0, speeds, Of(c.lengthCurves[2].length), design.colour);
        // This pipe's tuned length across the speeds: where it meets the curve, it is tuned.
        tuning_->AddCurve(0, {speeds.front(), speeds.back()}, {c.pipe.Lt, c.pipe.Lt}, design.colour,
                          1, Qt::DashLine);
        tuning_->AddCurve(1, Of(c.temperatures), Of(c.speedByTemperature), design.colour);
        // The waves' return windows at the design's speed: suction thin, plugging thick.
        row += 1;
        tuning_->AddCurve(2, {c.suction.from, c.suction.to}, {row + 0.15, row + 0.15},
                          design.colour, 3);
        tuning_->AddCurve(2, {c.plugging.from, c.plugging.to}, {row - 0.15, row - 0.15},
                          design.colour, 7);
        rows->addTick(row, design.name);
    }
    // Must come before the ranges set below: Fit() sets the axes of every panel and would
    // overwrite them.
    tuning_->Fit();
    // The windows end at the port's events: a margin keeps their ends off the frame.
    QCPAxis* angles = tuning_->Rect(2)->axis(QCPAxis::atBottom);
    angles->setRange(angles->range().lower - 10, angles->range().upper + 10);
    QCPAxis* left = tuning_->Rect(2)->axis(QCPAxis::atLeft);
    left->setTicker(rows);
    // Leaves room above and below the rows: two designs give 0.4 to 2.6, which holds the bars from
    // 0.85 to 2.15.
    left->setRange(0.4, row + 0.6);
    tuningPlot_->replot();
}

void CompareWindow::ShowSweeps() {
    sweep_->Clear();
    // Clear() has deleted the graphs the old pointers led to, so they are all replaced. There is
    // one entry per design, run or not, to keep the indices equal to those of designs_; a design
    // without a sweep keeps null pointers.
    sweepGraphs_.assign(designs_.size(), {});
    for (std::size_t i = 0; i < designs_.size(); ++i) {
        const ComparedDesign& design = designs_[i];
        if (design.sweep.empty()) {
            continue;
        }
        QVector<double> rpm;
        std::array<QVector<double>, 4> figures;
        for (const simulation::SpeedResult& r : design.sweep) {
            rpm.push_back(r.rpm);
            // A SweepFigure value is an index into figures, and below it is also the panel number
            // and the slot in sweepGraphs_. Reordering the enumerators therefore means reordering
            // the panels as well.
            figures[Power].push_back(r.brakePower);
            figures[Torque].push_back(r.torque);
            figures[Plugging].push_back(r.plugging);
            figures[Suction].push_back(r.suction);
        }
        for (std::size_t f = 0; f < figures.size(); ++f) {
            sweepGraphs_[i][f] = sweep_->AddCurve(f, rpm, figures[f], design.colour, 2);
        }
    }
    sweep_->Fit();
    sweepPlot_->replot();
}

// Gives null for an index past the end and for a design whose sweep is empty. The pointer lasts
// until the next ShowSweeps(), which deletes the graphs; `figure` itself is not checked.
QCPGraph* CompareWindow::SweepGraph(std::size_t index, SweepFigure figure) const {
    return index < sweepGraphs_.size() ? sweepGraphs_[index][figure] : nullptr;
}

// Lays out the columns as figure, unit, one value per calculated design, then a difference and a
// percentage for each of them but the first. The headers, their colours and the cells are built
// separately and must keep to this order.
void CompareWindow::ShowTable() {
    std::vector<std::string> names;
    std::vector<std::vector<DesignFigure>> figures;
    std::vector<QColor> colours;
    // The three vectors grow together, so one index means the same design in each, even when a
    // design that could not be calculated is skipped.
    for (const ComparedDesign& design : designs_) {
        if (design.Calculated()) {
            names.push_back(design.name.toStdString());
            figures.push_back(design.figures);
            colours.push_back(design.colour);
        }
    }
    table_ = BuildCompareTable(names, figures);
    const std::string& separator = module_.DecimalSeparator();
    // Figures to the ten-thousandth the results window gives its own, a share to 0.01 %: six
    // significant digits would round a tuned length of 1169.7519 mm to 1169.75.
    const auto text = [&](const std::optional<double>& value, int decimals = 4) {
        // A missing value becomes an empty cell, which still takes its place so that the later
        // cells stay under their headers.
        return value ? QString::fromStdString(NumberToText(RoundTo(*value, decimals), separator))
                     : QString();
    };
    const int designs = static_cast<int>(names.size());
    QStringList headers = {QStringLiteral("Figure"), QStringLiteral("Unit")};
    for (const std::string& name : names) {
        headers << QString::fromStdString(name);
    }
    for (int d = 1; d < designs; ++d) {
        headers << QStringLiteral("%1 difference").arg(QString::fromStdString(names[d]))
                << QStringLiteral("%1 %").arg(QString::fromStdString(names[d]));
    }
    tableView_->clear();
    tableView_->setColumnCount(static_cast<int>(headers.size()));
    tableView_->setHorizontalHeaderLabels(headers);
    for (int d = 0; d < designs; ++d) {
        // The header items exist only once the labels are set, so the colouring has to follow. Two
        // fixed columns precede the values, hence the 2.
        tableView_->horizontalHeaderItem(2 + d)->setForeground(colours[d]);
    }
    for (int d = 1; d < designs; ++d) {
        // The pairs start after the 2 + designs leading columns, and d starts at 1. With three
        // designs the values are in columns 2 to 4, the second design's pair in 3 + 2 = 5 and 6,
        // and the third's in 7 and 8.
        tableView_->horizontalHeaderItem(designs + 2 * d)->setForeground(colours[d]);
        tableView_->horizontalHeaderItem(designs + 2 * d + 1)->setForeground(colours[d]);
    }
    tableView_->setRowCount(static_cast<int>(table_.rows.size()));
    for (int r = 0; r < static_cast<int>(table_.rows.size()); ++r) {
        const CompareRow& row = table_.rows[static_cast<std::size_t>(r)];
        QStringList cells = {QString::fromStdString(row.key), QString::fromStdString(row.unit)};
        for (const auto& value : row.values) {
            cells << text(value);
        }
        // Differences and percentages are read with one index and must be equally long.
        for (std::size_t d = 0; d < row.differences.size(); ++d) {
            cells << text(row.differences[d]) << text(row.percents[d], 2);
        }
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table takes ownership of the item and deletes it when it is cleared or replaced.
            tableView_->setItem(r, c, item);
        }
    }
    tableView_->resizeColumnsToContents();
}

}  // namespace ostivo
