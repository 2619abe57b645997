// The Pipe window's edits, each one step of the design through the session, and its files.
#include "PipeWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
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

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A message of the core's that may start with a name ("bend 2 has 3 cuts, ...") as a sentence.
QString Sentence(const std::string& text) {
    // The empty check matters because sentence[0] needs a first character. "bend 2 has 3 cuts"
    // becomes "Bend 2 has 3 cuts", and a message that starts with a capital or a digit stays as it
    // is.
    QString sentence = FromStd(text);
    if (!sentence.isEmpty()) {
        sentence[0] = sentence[0].toUpper();
    }
    return sentence;
}

}  // namespace

// The last step of the edits here: it takes down an earlier refusal and hands the session a whole
// pipe with the words that describe the step. Callers build that pipe as a copy of pipe_ and leave
// pipe_ itself alone.
void PipeWindow::Change(const BuiltPipe& pipe, const QString& what) {
    problem_->hide();
    module_.Session().SetPipe(pipe, what);
}

// Shows why an edit was not made. Callers return straight after it without reaching Change, so the
// design stays as it was and the message stands until an edit goes through or another refusal
// replaces it.
void PipeWindow::Refuse(const QString& reason) {
    problem_->setText(reason);
    problem_->show();
}

// Takes text typed into a cell of the sections table. The row is an index into built_, and a
// column other than Length or StartDiameter is taken as the end diameter.
void PipeWindow::SectionEdited(int row, int column, const QString& text) {
    if (row < 0 || row >= static_cast<int>(built_.size())) {
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    const QString name = FromStd(NameOf(built_, k));
    const QString what = column == Length          ? QStringLiteral("length")
                         : column == StartDiameter ? QStringLiteral("start diameter")
                                                   : QStringLiteral("end diameter");
    const auto value = Number(text);
    if (!value) {
        Refuse(QStringLiteral("\u201c%1\u201d is not a number: the %2 of %3 is a number of mm.")
                   .arg(text.trimmed(), what, name));
        return;
    }
    // ChangeLength and ChangeDiameter write into the changes of this copy and give back a reason
    // if they refuse. Working on pipe_ directly could leave a refused value in the window's pipe.
    BuiltPipe pipe = pipe_;
    const auto why =
        column == Length
            ? ChangeLength(calculated_, pipe.changes, k, *value)
            : ChangeDiameter(calculated_, pipe.changes, k,
                             column == StartDiameter ? SectionEnd::Start : SectionEnd::End,
                             *value);
    if (why) {
        Refuse(Sentence(*why));
        return;
    }
    Change(pipe, QStringLiteral("%1 %2 change").arg(name, what));
}

// Takes text typed into a cell of the bends table: the number is read, put into a copy of the one
// bend, checked there, and only then placed in a copy of the pipe.
void PipeWindow::BendEdited(int row, int column, const QString& text) {
    if (row < 0 || row >= static_cast<int>(pipe_.bends.size())) {
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    // Rows count from 0 and bends from 1 in what the user reads, so row 1 is "bend 2".
    const std::string name = "bend " + std::to_string(k + 1);
    // Both arrays are indexed by the table's column, so their order must stay that of the columns
    // and the column must lie within their six entries.
    static const char* const kFigures[] = {"position", "angle",  "direction",
                                           "cuts",     "length", "largest cut"};
    static const char* const kUnits[] = {"a number of mm",      "a number of degrees",
                                         "a number of degrees", "a whole number",
                                         "a number of mm",      "a number of degrees"};
    const auto value = Number(text);
    if (!value) {
        Refuse(QStringLiteral("\u201c%1\u201d is not a number: the %2 of %3 is %4.")
                   .arg(text.trimmed(), QLatin1String(kFigures[column]), FromStd(name),
                        QLatin1String(kUnits[column])));
        return;
    }
    Bend bend = pipe_.bends[k];
    switch (column) {
        case At:
            bend.at = *value;
            break;
        case Angle:
            bend.angle = *value;
            break;
        case Direction:
            bend.direction = *value;
            break;
        case Cuts:
            // The test comes before the cast because converting a double outside the range of int
            // is undefined. 2.5 fails the first part, 0 the second and 1001 the third; a NaN fails
            // the first, being unequal even to itself.
            if (*value != std::floor(*value) || *value < 1 || *value > 1000) {
                Refuse(QStringLiteral("The cuts of %1 must be a whole number from 1 to 1000.")
                           .arg(FromStd(name)));
                return;
            }
            bend.cuts = static_cast<int>(*value);
            // The number of cuts and the largest cut exclude each other, and a zero marks the one
            // not in use. Typing 4 here gives cuts 4 and largestCut 0; typing 15 as the largest
            // cut gives cuts 0 and largestCut 15.
            bend.largestCut = 0;
            break;
        case LargestCut:
            bend.cuts = 0;
            bend.largestCut = *value;
            break;
        // The length column comes here, having no case of its own.
        default:
            bend.length = *value;
            break;
    }
    // The bend is checked as a whole with the new value in it, so the new figure is judged
    // together with the others. The name goes along for the message, which Sentence then starts
    // with a capital.
    if (const auto why = Validate(bend, name)) {
        Refuse(Sentence(*why));
        return;
    }
    BuiltPipe pipe = pipe_;
    pipe.bends[k] = bend;
    Change(pipe, QStringLiteral("Bend %1 %2 change").arg(k + 1).arg(QLatin1String(kFigures[column])));
}

// Splits the selected section at the figure in splitAt_. A negative row means that no section is
// selected, and then nothing happens.
void PipeWindow::SplitCurrent() {
    const int row = CurrentSection();
    if (row < 0) {
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    const double at = splitAt_->value();
    BuiltPipe pipe = pipe_;
    if (const auto why = SplitSection(calculated_, pipe.changes, k, at)) {
        Refuse(Sentence(*why));
        return;
    }
    // NameOf runs before the session gets the pipe, so the step carries the name the section had
    // before the split.
    Change(pipe, QStringLiteral("%1 split").arg(FromStd(NameOf(built_, k))));
    // The index is made after Change, from the table as it then stands, and selects the row that
    // was split.
    sectionsView_->setCurrentIndex(sections_->index(row, Name));
}

// Joins the selected section to the one after it and keeps the same row selected.
void PipeWindow::JoinCurrent() {
    const int row = CurrentSection();
    if (row < 0) {
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    BuiltPipe pipe = pipe_;
    if (const auto why = JoinSections(calculated_, pipe.changes, k)) {
        Refuse(Sentence(*why));
        return;
    }
    // Both names are read after JoinSections has accepted, since k + 1 needs a following section,
    // and before Change, while built_ still holds the two apart.
    const QString what = QStringLiteral("%1 and %2 joined")
                             .arg(FromStd(NameOf(built_, k)), FromStd(NameOf(built_, k + 1)));
    Change(pipe, what);
    sectionsView_->setCurrentIndex(sections_->index(row, Name));
}

// Takes one value of the selected section back to the calculation. In a column other than the
// length and the two diameters it does nothing.
void PipeWindow::ResetCurrentValue() {
    const int row = CurrentSection();
    const int column = sectionsView_->currentIndex().column();
    if (row < 0 || (column != Length && column != StartDiameter && column != EndDiameter)) {
        return;
    }
    const auto k = static_cast<std::size_t>(row);
    BuiltPipe pipe = pipe_;
    QString what;
    if (column == Length) {
        // The resets give no reason to check, unlike the changes, so this path has no refusal and
        // goes on to Change even if the value had not been edited.
        ResetLength(calculated_, pipe.changes, k);
        what = QStringLiteral("length");
    } else {
        ResetDiameter(calculated_, pipe.changes, k,
                      column == StartDiameter ? SectionEnd::Start : SectionEnd::End);
        what = column == StartDiameter ? QStringLiteral("start diameter")
                                       : QStringLiteral("end diameter");
    }
    Change(pipe, QStringLiteral("%1 %2 reset").arg(FromStd(NameOf(built_, k)), what));
    // Selects the same cell again, not just the row, because the column decides what the next
    // reset acts on.
    sectionsView_->setCurrentIndex(sections_->index(row, column));
}

// Drops the changes to the sections, splits and joins included, and keeps the bends.
void PipeWindow::ResetAll() {
    BuiltPipe pipe = pipe_;
    pipe.changes = PipeChanges{};
    Change(pipe, QStringLiteral("Sections reset to the calculation"));
}

void PipeWindow::AddBend() {
    // Beyond the last bend, in the middle of the longest stretch of one section there, so that
    // its cuts keep clear of the joints.
    double from = 0;
    // A bend reaches half its length to either side of its position: one at 500 mm with a length
    // of 90 mm ends at 545 mm. Taking the largest end means that the bends need not be in order.
    for (const Bend& bend : pipe_.bends) {
        from = std::max(from, bend.at + bend.length / 2);
    }
    const std::vector<double> starts = SectionStarts(built_);
    double longest = 0;
    double middle = from;
    // Two neighbouring starts enclose a stretch, and writing k + 1 < size() keeps an empty list
    // from wrapping below zero. With starts 0, 400, 1000 and 1300 and from at 545, the first
    // stretch is negative and is passed over, the second leaves 455 and the third 300, so middle
    // is 772.5, rounded below to 773. If no stretch is left, middle stays at from.
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        const double low = std::max(starts[k], from);
        if (starts[k + 1] - low > longest) {
            longest = starts[k + 1] - low;
            middle = (low + starts[k + 1]) / 2;
        }
    }
    Bend bend;
    bend.at = std::max(0.0, std::round(middle));
    bend.angle = 30;
    bend.direction = 0;
    bend.cuts = 3;
    bend.length = 90;
    BuiltPipe pipe = pipe_;
    pipe.bends.push_back(bend);
    Change(pipe, QStringLiteral("Bend added"));
    // The new bend was put at the end of the list, so it is the last row. The rows are counted
    // after Change, when the table can have taken it in.
    bendsView_->setCurrentIndex(bends_->index(bends_->Rows() - 1, At));
}

// Replaces all the bends with those worked out from a file of points. Each check returns on
// failure, so the present bends stay until the whole file has been read and turned into bends.
void PipeWindow::BendsFromPoints() {
    pointsDialog_.filters = {QStringLiteral("Points as CSV (*.csv)")};
    pointsDialog_.selectedFilter = 0;
    const auto path = desktop_.ChooseOpenFile(this, pointsDialog_);
    if (!path) {
        return;
    }
    const QString name = QFileInfo(*path).fileName();
    // Asked before opening, so that a folder gets its own message and not the system's error text.
    if (QFileInfo(*path).isDir()) {
        Refuse(name + QStringLiteral(": it is a folder."));
        return;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        Refuse(name + QStringLiteral(": ") + file.errorString());
        return;
    }
    // One byte beyond the limit is enough to tell a file that is too large from one that just
    // fits, without reading all of it.
    const QByteArray bytes = file.read(kLargestDesignFile + 1);
    // Tested before the size and the contents, since a failed read can return part of the file,
    // which could pass for a complete one.
    if (file.error() != QFileDevice::NoError) {
        Refuse(name + QStringLiteral(": ") + file.errorString());
        return;
    }
    if (bytes.size() > kLargestDesignFile) {
        // The size in this text is written out separately from kLargestDesignFile, so the two must
        // be changed together.
        Refuse(name + QStringLiteral(": the file is larger than 1 MiB."));
        return;
    }
    // The view points into bytes, which must therefore stay alive and unchanged during the call.
    auto points = ReadPointsCsv(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (const auto* fault = std::get_if<PointsFault>(&points)) {
        Refuse(name + QStringLiteral(": ") + FromStd(fault->message));
        return;
    }
    const BendPath bent = BendsThroughPoints(std::get<std::vector<Vec3>>(points),
                                             bendRadius_->value(), pathLargestCut_->value());
    if (!bent.problem.empty()) {
        Refuse(name + QStringLiteral(": ") + FromStd(bent.problem));
        return;
    }
    BuiltPipe pipe = pipe_;
    // The bends are replaced, not added to; the changes to the sections stay.
    pipe.bends = bent.bends;
    Change(pipe, QStringLiteral("Bends from points"));
}

// The bends after the removed one move up a row and so get a lower number. The step's text uses
// the number from before the removal.
void PipeWindow::RemoveCurrentBend() {
    const int row = CurrentBend();
    if (row < 0) {
        return;
    }
    BuiltPipe pipe = pipe_;
    pipe.bends.erase(pipe.bends.begin() + row);
    Change(pipe, QStringLiteral("Bend %1 removed").arg(row + 1));
}

// Writes the segments to a file and leaves the design alone. Without a calculation or a usable
// layout it does nothing. The three kinds of export have a dialog state each, so the name and
// filter of one do not carry over to another.
void PipeWindow::SaveSegments() {
    if (!haveCalculation_ || !layout_.Usable()) {
        return;
    }
    csvDialog_.filters = {QStringLiteral("Segments as CSV (*.csv)")};
    csvDialog_.selectedFilter = 0;
    csvDialog_.confirmOverwrite = true;
    csvDialog_.fileName =
        ProposedName(csvDialog_, module_.Session().FilePath(), QStringLiteral(".csv"));
    if (const auto choice = AskSavePath(desktop_, this, csvDialog_, QStringLiteral(".csv"))) {
        WriteAndTell(desktop_, this, choice->path, QByteArray::fromStdString(SegmentsCsv(layout_)));
    }
}

void PipeWindow::SaveStep() {
    if (!haveCalculation_ || !layout_.Usable()) {
        return;
    }
    stepDialog_.filters = {QStringLiteral("Pipe as STEP (*.step *.stp)")};
    stepDialog_.selectedFilter = 0;
    stepDialog_.confirmOverwrite = true;
    stepDialog_.fileName =
        ProposedName(stepDialog_, module_.Session().FilePath(), QStringLiteral(".step"));
    if (const auto choice = AskSavePath(desktop_, this, stepDialog_, QStringLiteral(".step"))) {
        // The shape is made after a path is chosen, so a cancelled dialog costs no work. The
        // result is either the file's bytes or a QString with the reason, and with a reason
        // nothing is written.
        const auto step =
            PipeStepThroughModule(layout_, module_.Session().TemplateSettingsInUse().options);
        if (const auto* why = std::get_if<QString>(&step)) {
            TellSaveFailure(desktop_, this, choice->path, *why);
        } else {
            WriteAndTell(desktop_, this, choice->path, std::get<QByteArray>(step));
        }
    }
}

void PipeWindow::SaveStl() {
    if (!haveCalculation_ || !layout_.Usable()) {
        return;
    }
    stlDialog_.filters = {QStringLiteral("Pipe as STL (*.stl)")};
    stlDialog_.selectedFilter = 0;
    stlDialog_.confirmOverwrite = true;
    stlDialog_.fileName =
        ProposedName(stlDialog_, module_.Session().FilePath(), QStringLiteral(".stl"));
    if (const auto choice = AskSavePath(desktop_, this, stlDialog_, QStringLiteral(".stl"))) {
        // Like the STEP export, this yields either bytes or a reason, and uses the template
        // options now in use in the session.
        const auto stl = PipeStlBytes(layout_, module_.Session().TemplateSettingsInUse().options);
        if (const auto* why = std::get_if<QString>(&stl)) {
            TellSaveFailure(desktop_, this, choice->path, *why);
        } else {
            WriteAndTell(desktop_, this, choice->path, std::get<QByteArray>(stl));
        }
    }
}

}  // namespace ostivo
