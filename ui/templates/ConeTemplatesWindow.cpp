#include "ConeTemplatesWindow.h"

#include <QTimer>

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <algorithm>
#include <limits>

#include "ChamberIcon.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberSpinBox.h"
#include "PipeChanges.h"
#include "SectionTableModel.h"
#include "TemplatePreview.h"

namespace ostivo {

namespace {

QSizeF SizeF(Paper paper) {
    const PaperSize size = SizeOf(paper);
    return {size.width, size.height};
}

}  // namespace

ConeTemplatesWindow::ConeTemplatesWindow(Module1& module, Desktop& desktop)
    : QWidget(nullptr),
      module_(module),
      desktop_(desktop),
      settings_(module.Session().TemplateSettingsInUse()) {
    setObjectName(QStringLiteral("ConeTemplates"));
    setWindowTitle(QStringLiteral("Cone templates"));
    setWindowIcon(ChamberIcon());
    BuildControls();
    ShowSettings();
    // As large as designed where the screen has room, never larger than what it has: the
    // table scrolls.
    QSize size(980, 620);
    if (const QScreen* shown = screen()) {
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    }
    resize(size);
    connect(&module_.Session(), &DesignSession::changed, this, &ConeTemplatesWindow::FollowDesign);
    generation_ = module_.Generation();
    SetDesignName(module_.Session().DisplayName());
}

void ConeTemplatesWindow::FollowDesign() {
    const TemplateSettings settings = module_.Session().TemplateSettingsInUse();
    if (settings != settings_) {
        SetSettings(settings);
    }
    SetDesignName(module_.Session().DisplayName());
    // A new run, or the builder's pipe changed: the pieces are the pipe as built.
    if (module_.Generation() != generation_ || module_.Session().PipeInUse() != builtPipe_) {
        generation_ = module_.Generation();
        FollowRun();
    }
    ShowValidity();
}

void ConeTemplatesWindow::ShowValidity() {
    // Stale or faulted results: nothing is printed or saved from them.
    if (const auto reason = module_.InvalidReason()) {
        ShowInvalid(*reason);
    } else if (invalid_) {
        EnableOutputs(false);
    }
}

void ConeTemplatesWindow::FollowRun() {
    if (module_.Fault()) {
        return;  // the table keeps the last valid design, its outputs greyed
    }
    // A recalculation keeps the rows the user chose; the columns fit their new texts once the
    // event loop runs again, so keystrokes in a row cost one fitting.
    const std::size_t rows = model_->Sections().size();
    TakeDesign(module_.State(), module_.DecimalSeparator());
    Recompute();
    // Another pipe is another table (segments for a bent one): every usable row is chosen, as
    // when the window opens.
    if (model_->Sections().size() != rows) {
        SelectUsableRows();
    }
    EnableOutputs(false);
    if (!fitPending_) {
        fitPending_ = true;
        QTimer::singleShot(0, this, [this] {
            fitPending_ = false;
            table_->resizeColumnsToContents();
        });
    }
}

void ConeTemplatesWindow::SetDesignName(const QString& name) {
    designName_ = name.isEmpty() ? QStringLiteral("Untitled") : name;
}

void ConeTemplatesWindow::SetSettings(const TemplateSettings& settings) {
    settings_ = settings;
    ShowSettings();
    Recompute();
}

void ConeTemplatesWindow::ShowInvalid(const QString& reason) {
    invalid_ = true;
    for (QPushButton* button : outputs_) {
        button->setEnabled(false);
        button->setToolTip(reason);
    }
}

void ConeTemplatesWindow::SetDesign(const DesignState& state, const std::string& separator,
                                    bool tellUnusable) {
    TakeDesign(state, separator);
    Recompute();
    SelectUsableRows();
    EnableOutputs(tellUnusable);
    ShowValidity();
}

void ConeTemplatesWindow::TakeDesign(const DesignState& state, const std::string& separator) {
    state_ = state;
    builtPipe_ = module_.Session().PipeInUse();
    pipe_ = BuildSections(SectionsOf(state), builtPipe_.changes);
    separator_ = separator;
    thickness_->SetSeparator(QString::fromStdString(separator));
    lap_->SetSeparator(QString::fromStdString(separator));
    // The sheet is thinner than the smallest diameter it is rolled to.
    updating_ = true;
    thickness_->setRange(0, ThickestSheet(pipe_));
    updating_ = false;
}

void ConeTemplatesWindow::EnableOutputs(bool tellUnusable) {
    const auto& sections = model_->Sections();
    const bool any = std::any_of(sections.begin(), sections.end(),
                                 [](const Development& d) { return d.Usable(); });
    invalid_ = false;
    for (QPushButton* button : outputs_) {
        button->setEnabled(any);
        button->setToolTip(QString());
    }
    if (!any && tellUnusable) {
        desktop_.ShowMessage(
            this,
            QStringLiteral("No section of this design can be developed: every one has a length "
                           "or a diameter of zero or less."),
            kApplicationTitle);
    }
}

TemplateOptions ConeTemplatesWindow::Options() const {
    TemplateOptions options = settings_.options;
    options.thickness = std::min(options.thickness, ThickestSheet(pipe_));
    return options;
}

void ConeTemplatesWindow::Recompute() {
    model_->SetSections(DevelopPipe(pipe_, builtPipe_.bends, Options()), Options(),
                        SizeF(settings_.paper),
                        separator_);
    ShowSelected();
}

void ConeTemplatesWindow::SelectUsableRows() {
    table_->clearSelection();
    // A current cell, so that the table taking the focus selects nothing of its own.
    table_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    const auto& sections = model_->Sections();
    for (std::size_t row = 0; row < sections.size(); ++row) {
        if (sections[row].Usable()) {
            // Select adds to what is selected, so the rows build up over the loop; Rows widens the
            // one index to its whole row.
            table_->selectionModel()->select(
                model_->index(static_cast<int>(row), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    table_->resizeColumnsToContents();
    ShowSelected();
}

void ConeTemplatesWindow::ShowSelected() {
    const QModelIndex current = table_->selectionModel()->currentIndex();
    std::optional<Development> shown;
    const auto rows = table_->selectionModel()->selectedRows();
    const int row = current.isValid() && table_->selectionModel()->isRowSelected(current.row())
                        ? current.row()
                        : (rows.isEmpty() ? -1 : rows.front().row());
    if (row >= 0) {
        shown = model_->Sections()[static_cast<std::size_t>(row)];
    }
    preview_->Show(shown, Options(), SizeF(settings_.paper));
    const std::vector<Development> chosen = Chosen();
    material_->setText(
        chosen.empty()
            ? QString()
            : QString::fromStdString(
                  MaterialText(MaterialOf(chosen, Options(), settings_.stock), settings_.stock,
                               separator_)));
}

// Walks the sections and not the selection, so the result follows the table from top to bottom in
// whatever order the rows were clicked.
std::vector<Development> ConeTemplatesWindow::Chosen() const {
    std::vector<Development> chosen;
    const auto& sections = model_->Sections();
    for (std::size_t row = 0; row < sections.size(); ++row) {
        if (sections[row].Usable() &&
            table_->selectionModel()->isRowSelected(static_cast<int>(row))) {
            chosen.push_back(sections[row]);
        }
    }
    return chosen;
}

}  // namespace ostivo
