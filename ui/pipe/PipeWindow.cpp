/*
 * Fills the pipe window from the design session and keeps it current. FollowDesign runs on the
 * session's changed signal and fetches the last valid sections and the builder's pipe. Show then
 * derives the built sections and the segment model from them and refreshes the tables, checks,
 * buttons and 3D page, which read those stored results and so must come after them. ShowValidity
 * is called apart from Show, because figures can go stale while they stay on screen. Numbers are
 * written by Figure and Exact and read by Number, all with the module's decimal separator.
 */
#include "PipeWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>
#include <variant>

#include "BendPath.h"
#include "ChamberIcon.h"
#include "DesignFile.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "PipeCsv.h"
#include "PipeStepLoader.h"
#include "PipeStl.h"
#include "PipeTableModel.h"
#include "PipeView3D.h"
#include "SaveFlow.h"
#include "StingerCheck.h"

namespace ostivo {

namespace {

// Radians in one degree. The model's tilts and turns are in radians, and dividing by this gives
// degrees: pi/4 becomes 45.
constexpr double kDegree = std::numbers::pi / 180;

// The builder's splits of the calculated sections with nothing typed: the calculation's figures
// for each section as built.
PipeChanges SplitsOf(PipeChanges changes) {
    // Only the typed figures go and the parts stay, so a section split in two still gives two
    // rows. The argument is a copy, so the caller's changes keep their figures.
    changes.portDiameter.reset();
    for (SectionChange& section : changes.sections) {
        for (PartChange& part : section.parts) {
            part.length.reset();
            part.endDiameter.reset();
        }
    }
    return changes;
}

// Ignores rounding noise from the arithmetic. The tolerance grows with the calculated figure but
// is never below 1e-9: at 250 mm it is 2.5e-7 mm, at 0.5 mm it is 1e-9 mm.
bool Differs(double built, double calculated) {
    return std::fabs(built - calculated) > 1e-9 * std::max(1.0, std::fabs(calculated));
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A cell that only shows `text`.
PipeCell Shown(QString text) {
    PipeCell cell;
    cell.text = std::move(text);
    return cell;
}

}  // namespace

// The order matters: the controls must exist before Show fills them, and the session is connected
// last, so its signal cannot arrive before the first fill. With no valid run yet, the calculated
// sections stay empty and haveCalculation_ stays false.
PipeWindow::PipeWindow(Module1& module, Desktop& desktop)
    : QWidget(nullptr),
      module_(module),
      desktop_(desktop),
      separator_(module.DecimalSeparator()) {
    setObjectName(QStringLiteral("Pipe"));
    setWindowTitle(QStringLiteral("Pipe"));
    setWindowIcon(ChamberIcon());
    BuildControls();
    splitAt_->SetSeparator(FromStd(separator_));
    bendRadius_->SetSeparator(FromStd(separator_));
    // As large as designed where the screen has room, never larger than what it has: the
    // tables scroll.
    QSize size(1280, 760);
    // An available area of 1366 by 728 leaves 1350 by 680, so the window opens at 1280 by 680.
    // Without a screen the designed size stands.
    if (const QScreen* shown = screen()) {
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    }
    resize(size);
    generation_ = module_.Generation();
    if (module_.ResultsShown() && !module_.Fault()) {
        calculated_ = SectionsOf(module_.State());
        haveCalculation_ = true;
    }
    pipe_ = module_.Session().PipeInUse();
    Show();
    ShowValidity();
    connect(&module_.Session(), &DesignSession::changed, this, &PipeWindow::FollowDesign);
}

// BuildControls uses this too, for the 3D page, so views_ must exist by then. The tab widget takes
// the page over as its child.
void PipeWindow::AddView(QWidget* page, const QString& title) {
    views_->addTab(page, title);
}

// The label is the only store of the reason, so this returns just what ShowValidity last put
// there.
QString PipeWindow::Reason() const {
    return reason_->text();
}

// The changed signal does not say what changed, so the run, the pipe and the sheet are each
// compared with the copies kept here. The tables are rebuilt only for a new valid run or another
// pipe.
void PipeWindow::FollowDesign() {
    bool renew = false;
    if (module_.Generation() != generation_) {
        // Noted for a faulted run as well, so the same run is not looked at again on the next
        // signal.
        generation_ = module_.Generation();
        // A faulted run leaves the last valid sections, greyed.
        if (module_.ResultsShown() && !module_.Fault()) {
            calculated_ = SectionsOf(module_.State());
            haveCalculation_ = true;
            renew = true;
        }
    }
    if (module_.Session().PipeInUse() != pipe_) {
        pipe_ = module_.Session().PipeInUse();
        // A refusal shown for an earlier edit no longer applies once the pipe has changed.
        problem_->hide();
        renew = true;
    }
    const Wall wall = WallOf(module_.Session().TemplateSettingsInUse().options);
    if (renew) {
        Show();
    } else if (wall.inside != wall_.inside || wall.outside != wall_.outside) {
        // The tables do not depend on the sheet's surfaces, so only the 3D page is given the new
        // ones. After a renewal Show has already done this.
        wall_ = wall;
        view3d_->Follow(layout_, wall_);
    }
    view3d_->SetDesignFile(module_.Session().FilePath());
    ShowValidity();
}

// plain_ and built_ are made with the same splits, so row k means the same part in both;
// ShowSections relies on that. The model comes from the built sections, and without a calculation
// it is an empty one.
void PipeWindow::Show() {
    plain_ = BuildSections(calculated_, SplitsOf(pipe_.changes));
    built_ = BuildSections(calculated_, pipe_.changes);
    layout_ =
        haveCalculation_ ? BuildPipeModel(built_, pipe_.bends, pipe_.clearance) : PipeModel{};
    {
        // Setting the value would otherwise signal a change, as if the builder had typed it.
        const QSignalBlocker quiet(clearance_);
        clearance_->setValue(pipe_.clearance);
    }
    ShowSections();
    ShowBends();
    ShowSegments();
    ShowChecks();
    ShowButtons();
    wall_ = WallOf(module_.Session().TemplateSettingsInUse().options);
    view3d_->SetDesignFile(module_.Session().FilePath());
    view3d_->Follow(layout_, wall_);
}

// For derived figures, where more decimals would only be noise: 152.6489 to one decimal is shown
// as 152.6.
QString PipeWindow::Figure(double value, int decimals) const {
    return FromStd(NumberToText(RoundTo(value, decimals), separator_));
}

// For figures the builder gave: no rounding, so what was typed is not shown as something else.
QString PipeWindow::Exact(double value) const {
    return FromStd(NumberToText(value, separator_));
}

// Both the program's separator and a comma are read as a point, so 12,5 gives 12.5. Text left over
// after the number refuses the whole, as in 12 mm or 1.234,5, which turns into 1.234.5. from_chars
// also reads inf and nan, hence the test for a finite value. Negative numbers pass; no range is
// checked here.
std::optional<double> PipeWindow::Number(const QString& typed) const {
    QString text = typed.trimmed();
    text.replace(FromStd(separator_), QStringLiteral("."));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string plain = text.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void PipeWindow::ShowSections() {
    std::vector<std::vector<PipeCell>> rows;
    int typed = 0;
    for (std::size_t k = 0; k < built_.size(); ++k) {
        const Section& built = built_[k];
        const Section& plain = plain_[k];
        // A figure as built: typed (bold, with the calculated one in its tool tip), following the
        // typed ones beside it (tinted), or the calculation's.
        auto figure = [&](double value, double calculated, bool changed) {
            PipeCell cell;
            cell.text = changed ? Exact(value) : Figure(value, 1);
            cell.editable = true;
            cell.typed = changed;
            cell.differs = Differs(value, calculated);
            if (changed) {
                cell.tip = QStringLiteral("Changed from the calculated %1 mm").arg(
                    Figure(calculated, 1));
            } else if (cell.differs) {
                cell.tip = QStringLiteral("Follows the changed figures beside it; calculated "
                                          "%1 mm")
                               .arg(Figure(calculated, 1));
            }
            return cell;
        };
        auto calculated = [&](double value) { return Shown(Figure(value, 1)); };
        const bool length = LengthChanged(calculated_, pipe_.changes, k);
        const bool start = DiameterChanged(calculated_, pipe_.changes, k, SectionEnd::Start);
        const bool end = DiameterChanged(calculated_, pipe_.changes, k, SectionEnd::End);
        // Each joint's diameter counts once: the port's, and each section's outlet end.
        typed += (length ? 1 : 0) + (end ? 1 : 0) + (k == 0 && start ? 1 : 0);
        // The cells stand in the order of SectionColumn, which ShowButtons compares the current
        // column with. The calculated cells come from plain_, so a split section shows a
        // calculated figure for each part.
        rows.push_back({Shown(FromStd(NameOf(built_, k))), calculated(plain.length),
                        figure(built.length, plain.length, length), calculated(plain.d1),
                        figure(built.d1, plain.d1, start), calculated(plain.d2),
                        figure(built.d2, plain.d2, end)});
    }
    sections_->SetRows(std::move(rows));
    sectionsView_->resizeColumnsToContents();

    if (!haveCalculation_) {
        differences_->setText(QString());
        return;
    }
    QStringList changes;
    if (typed > 0) {
        changes << (typed == 1 ? QStringLiteral("1 figure typed (bold)")
                               : QStringLiteral("%1 figures typed (bold)").arg(typed));
    }
    for (const SectionChange& section : pipe_.changes.sections) {
        if (section.parts.size() > 1) {
            changes << QStringLiteral("%1 split in %2").arg(FromStd(section.origin)).arg(
                section.parts.size());
        }
    }
    // The total as built is set beside that of the calculation without splits.
    const QString built = Figure(TotalLength(built_), 1);
    const QString whole = Figure(TotalLength(calculated_), 1);
    // The three texts go in with one arg call, so a percent sign within the joined list is not
    // taken for a place to fill.
    differences_->setText(
        changes.isEmpty()
            ? QStringLiteral("As calculated: nothing changed. %1 mm along the centreline.")
                  .arg(built)
            : QStringLiteral("Changed from the calculation: %1. %2 mm along the centreline, "
                             "calculated %3 mm.")
                  .arg(changes.join(QStringLiteral(", ")), built, whole));
}

void PipeWindow::ShowBends() {
    std::vector<std::vector<PipeCell>> rows;
    for (const Bend& bend : pipe_.bends) {
        auto cell = [](QString text) {
            PipeCell c = Shown(std::move(text));
            c.editable = true;
            return c;
        };
        // The figure the builder gave of the two is bold; the other follows from it.
        const int count = CutCount(bend);
        // A bend stores either a number of cuts or, with cuts at 0, the largest cut, and CutCount
        // covers both. With 6 cuts for 90 degrees the largest cut shows as 15. A count of 0 shows
        // 0 instead of dividing by it.
        PipeCell cuts = cell(QString::number(count));
        PipeCell largest = cell(bend.cuts == 0 ? Exact(bend.largestCut)
                                               : Figure(count > 0 ? bend.angle / count : 0, 2));
        (bend.cuts == 0 ? largest : cuts).typed = true;
        if (bend.cuts == 0) {
            cuts.tip = QStringLiteral("As many as the largest cut of %1\u00b0 needs")
                           .arg(Exact(bend.largestCut));
        } else {
            largest.tip = QStringLiteral("Each of the %1 cuts turns this much.").arg(count);
        }
        // In the order of BendColumn.
        rows.push_back({cell(Exact(bend.at)), cell(Exact(bend.angle)),
                        cell(Exact(bend.direction)), cuts, cell(Exact(bend.length)), largest});
    }
    bends_->SetRows(std::move(rows));
    bendsView_->resizeColumnsToContents();
}

// One row a segment, in the order of the captions set in BuildControls: two names, then eleven
// figures. The shortest and longest generators fill the Inside and Outside columns.
void PipeWindow::ShowSegments() {
    std::vector<std::vector<PipeCell>> rows;
    for (const Segment& s : layout_.segments) {
        std::vector<PipeCell> row{Shown(FromStd(s.name)), Shown(FromStd(s.sectionName))};
        for (const double value :
             {s.start, s.end, s.d1, s.d2, s.first.tilt / kDegree, s.last.tilt / kDegree,
              s.turn / kDegree, s.edgeStart, s.edgeEnd, s.generatorMin, s.generatorMax}) {
            row.push_back(Shown(Figure(value, 1)));
        }
        rows.push_back(std::move(row));
    }
    segments_->SetRows(std::move(rows));
    segmentsView_->resizeColumnsToContents();
}

// Collects the messages from the builder's changes, the model and the stinger check, in that
// order. Without a calculation there is nothing to judge, so the label stays empty instead of
// saying that nothing odd was found.
void PipeWindow::ShowChecks() {
    warnings_.clear();
    if (haveCalculation_) {
        if (const auto why = Validate(pipe_.changes)) {
            warnings_ << FromStd(*why);
        }
        if (!layout_.Usable()) {
            warnings_ << FromStd(layout_.problem);
        }
        for (const std::string& check : layout_.checks) {
            warnings_ << FromStd(check);
        }
        if (const auto stinger = StingerCheck(built_)) {
            warnings_ << FromStd(*stinger);
        }
    }
    warningsLabel_->setText(
        warnings_.isEmpty()
            ? (haveCalculation_ ? QStringLiteral("Nothing odd found.") : QString())
            : QStringLiteral("\u2022 ") + warnings_.join(QStringLiteral("\n\u2022 ")));
}

void PipeWindow::ShowValidity() {
    // The module's own reason goes first; the missing calculation is named only when the module
    // gives none.
    std::optional<QString> reason = module_.InvalidReason();
    if (!reason && !haveCalculation_) {
        reason = QStringLiteral("No design has been calculated yet.");
    }
    reason_->setText(reason.value_or(QString()));
    reason_->setVisible(reason.has_value());
    // The sections, the segments and their checks come from the results; the bends are the
    // builder's own.
    for (QWidget* derived : {static_cast<QWidget*>(sectionsBox_), static_cast<QWidget*>(views_),
                             static_cast<QWidget*>(checks_)}) {
        derived->setEnabled(!reason);
        derived->setToolTip(reason.value_or(QString()));
    }
}

// The row is checked against built_, so a result of 0 or more can be used as an index; -1 means no
// section is chosen.
int PipeWindow::CurrentSection() const {
    const QModelIndex current = sectionsView_->currentIndex();
    return current.isValid() && current.row() < static_cast<int>(built_.size()) ? current.row()
                                                                                : -1;
}

int PipeWindow::CurrentBend() const {
    const QModelIndex current = bendsView_->currentIndex();
    return current.isValid() && current.row() < static_cast<int>(pipe_.bends.size())
               ? current.row()
               : -1;
}

// Runs at the end of Show and whenever the current cell of the sections or bends table moves. With
// no section chosen, k wraps round to a huge number, so each use of it stands behind a test of the
// row.
void PipeWindow::ShowButtons() {
    const int row = CurrentSection();
    const auto k = static_cast<std::size_t>(row);
    split_->setEnabled(row >= 0);
    splitAt_->setEnabled(row >= 0);
    // While the section and its length are the same, a position already typed in the field is
    // kept. A section of 300 mm is offered a split at 150.
    if (row >= 0 && (row != splitRow_ || built_[k].length != splitLength_)) {
        // Another section, or another length of it: the field offers its middle.
        splitRow_ = row;
        splitLength_ = built_[k].length;
        splitAt_->setRange(0, built_[k].length);
        splitAt_->setValue(RoundTo(built_[k].length / 2, 1));
    }
    // Only neighbouring parts of the same calculated section can be joined; the last row has no
    // neighbour.
    join_->setEnabled(row >= 0 && k + 1 < built_.size() &&
                      built_[k].origin == built_[k + 1].origin);
    const int column = sectionsView_->currentIndex().column();
    bool typed = false;
    if (row >= 0) {
        // Only a typed figure can be reset, so a calculated column, or a figure that merely
        // follows a typed one, leaves the button off.
        typed = (column == Length && LengthChanged(calculated_, pipe_.changes, k)) ||
                (column == StartDiameter &&
                 DiameterChanged(calculated_, pipe_.changes, k, SectionEnd::Start)) ||
                (column == EndDiameter &&
                 DiameterChanged(calculated_, pipe_.changes, k, SectionEnd::End));
    }
    resetValue_->setEnabled(typed);
    resetAll_->setEnabled(!pipe_.changes.Empty());
    removeBend_->setEnabled(CurrentBend() >= 0);
    // Saving needs both a calculation and a model that could be built.
    saveSegments_->setEnabled(haveCalculation_ && layout_.Usable());
    saveStep_->setEnabled(haveCalculation_ && layout_.Usable());
    saveStl_->setEnabled(haveCalculation_ && layout_.Usable());
}

}  // namespace ostivo
