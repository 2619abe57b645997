#include "ConeTemplatesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "ChamberIcon.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberSpinBox.h"
#include "Printing.h"
#include "SaveFlow.h"
#include "SectionTableModel.h"
#include "SheetFiles.h"
#include "TemplateDxf.h"
#include "TemplatePreview.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

QPageSize::PageSizeId PageSizeOf(Paper paper) {
    switch (paper) {
        case Paper::Letter:
            return QPageSize::Letter;
        case Paper::A3:
            return QPageSize::A3;
        case Paper::A4:
            break;
    }
    return QPageSize::A4;
}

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
    connect(&module_, &Module1::calculated, this, &ConeTemplatesWindow::FollowRun);
    SetDesignName(module_.Session().DisplayName());
}

void ConeTemplatesWindow::FollowDesign() {
    const TemplateSettings settings = module_.Session().TemplateSettingsInUse();
    if (settings != settings_) {
        SetSettings(settings);
    }
    SetDesignName(module_.Session().DisplayName());
}

void ConeTemplatesWindow::FollowRun() {
    if (const auto& fault = module_.Fault()) {
        ShowInvalid(QString::fromStdString(EditFaultMessage(*fault)));
    } else {
        SetDesign(module_.State(), module_.DecimalSeparator(), false);
    }
}

void ConeTemplatesWindow::SetDesignName(const QString& name) {
    designName_ = name.isEmpty() ? QStringLiteral("Untitled") : name;
}

SheetHeading ConeTemplatesWindow::Heading(bool dated) const {
    SheetHeading heading;
    heading.design = designName_.toStdString();
    heading.engine = EngineLine(state_, separator_);
    if (dated) {
        heading.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    return heading;
}

bool ConeTemplatesWindow::Announce(bool drawings) {
    const auto chosen = Chosen();
    const QString large = QString::fromStdString(TooLargeToDraw(chosen));
    if (large.isEmpty()) {
        return true;
    }
    const bool any = std::any_of(chosen.begin(), chosen.end(),
                                 [](const Development& d) { return d.Drawable(); });
    if (drawings && !any) {
        desktop_.ShowMessage(
            this,
            QStringLiteral("Nothing is saved: %1 is too large to draw (a piece over 3 m). Mark it "
                           "out from the point table in the PDF.")
                .arg(large),
            kApplicationTitle);
        return false;
    }
    desktop_.ShowMessage(
        this,
        drawings ? QStringLiteral("%1 is too large to draw (a piece over 3 m) and is left out of "
                                  "the drawing. Mark it out from the point table in the PDF.")
                       .arg(large)
                 : QStringLiteral("%1 is too large to draw (a piece over 3 m): only its point "
                                  "table is given.")
                       .arg(large),
        kApplicationTitle);
    return true;
}

bool ConeTemplatesWindow::AskPages(int pages) {
    if (pages <= kMostPagesUnasked) {
        return true;
    }
    return desktop_.AskYesNo(
        this, QStringLiteral("The templates take %1 pages. Make them all?").arg(pages),
        kApplicationTitle);
}

void ConeTemplatesWindow::BuildControls() {
    model_ = new SectionTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Sections"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    // Tab goes on to the next control; the arrow keys move within the table, so tabbing past it
    // never changes what is printed.
    table_->setTabKeyNavigation(false);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* form = new QFormLayout(options);
    // Numbers as every other field writes them: Latin digits, the program's separator.
    thickness_ = new NumberSpinBox(options);
    thickness_->setObjectName(QStringLiteral("Thickness"));
    thickness_->setDecimals(2);
    thickness_->setSingleStep(0.1);
    thickness_->setSuffix(QStringLiteral(" mm"));
    thickness_->setToolTip(QStringLiteral(
        "The sheet's thickness. The pattern is developed on the sheet's mean diameter."));
    basis_ = new QComboBox(options);
    basis_->setObjectName(QStringLiteral("Diameters"));
    basis_->addItems({QStringLiteral("Inside"), QStringLiteral("Outside"), QStringLiteral("Mean")});
    basis_->setToolTip(QStringLiteral("What the design's diameters measure."));
    segments_ = new QSpinBox(options);
    segments_->setObjectName(QStringLiteral("Segments"));
    segments_->setRange(1, kMostSegments);
    segments_->setLocale(QLocale::c());
    segments_->setToolTip(
        QStringLiteral("Pieces round the circumference, joined at their match marks."));
    lap_ = new NumberSpinBox(options);
    lap_->setObjectName(QStringLiteral("Lap"));
    lap_->setRange(0, kWidestLap);
    lap_->setDecimals(1);
    lap_->setSuffix(QStringLiteral(" mm"));
    lap_->setToolTip(QStringLiteral("A strip along one edge to lap the seam; 0 for a butt weld."));
    guides_ = new QCheckBox(QStringLiteral("Rolling guide lines every 15\u00b0"), options);
    guides_->setObjectName(QStringLiteral("Guides"));
    paper_ = new QComboBox(options);
    paper_->setObjectName(QStringLiteral("Paper"));
    paper_->addItems({QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")});
    units_ = new QComboBox(options);
    units_->setObjectName(QStringLiteral("DxfUnits"));
    units_->addItems({QStringLiteral("Millimetres"), QStringLiteral("Inches")});
    form->addRow(QStringLiteral("Sheet thickness"), thickness_);
    form->addRow(QStringLiteral("Diameters are"), basis_);
    form->addRow(QStringLiteral("Pieces"), segments_);
    form->addRow(QStringLiteral("Lap allowance"), lap_);
    form->addRow(QString(), guides_);
    form->addRow(QStringLiteral("Paper"), paper_);
    form->addRow(QStringLiteral("DXF units"), units_);

    preview_ = new TemplatePreview(this);
    preview_->setObjectName(QStringLiteral("Preview"));

    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        QString caption;
        void (ConeTemplatesWindow::*handler)();
    } actions[] = {
        {"Print", QStringLiteral("Print..."), &ConeTemplatesWindow::Print},
        {"SavePdf", QStringLiteral("Save PDF..."), &ConeTemplatesWindow::SavePdf},
        {"SaveSvg", QStringLiteral("Save SVG..."), &ConeTemplatesWindow::SaveSvg},
        {"SaveDxf", QStringLiteral("Save DXF..."), &ConeTemplatesWindow::SaveDxf},
    };
    for (const auto& action : actions) {
        auto* button = new QPushButton(action.caption, this);
        button->setObjectName(QLatin1String(action.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action.handler);
        buttons->addWidget(button);
        outputs_.push_back(button);
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);

    auto* lower = new QHBoxLayout;
    lower->addWidget(options);
    lower->addWidget(preview_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(lower, 1);
    layout->addLayout(buttons);

    auto changed = [this] {
        if (!updating_) {
            TakeSettings();
            Recompute();
        }
    };
    connect(thickness_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(basis_, &QComboBox::currentIndexChanged, this, changed);
    connect(segments_, &QSpinBox::valueChanged, this, changed);
    connect(lap_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(guides_, &QCheckBox::toggled, this, changed);
    connect(paper_, &QComboBox::currentIndexChanged, this, changed);
    connect(units_, &QComboBox::currentIndexChanged, this, changed);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConeTemplatesWindow::ShowSelected);
}

void ConeTemplatesWindow::ShowSettings() {
    updating_ = true;
    thickness_->setValue(settings_.options.thickness);
    basis_->setCurrentIndex(static_cast<int>(settings_.options.basis));
    segments_->setValue(settings_.options.segments);
    lap_->setValue(settings_.options.lap);
    guides_->setChecked(settings_.options.guides);
    paper_->setCurrentIndex(static_cast<int>(settings_.paper));
    units_->setCurrentIndex(settings_.inches ? 1 : 0);
    updating_ = false;
}

void ConeTemplatesWindow::SetSettings(const TemplateSettings& settings) {
    settings_ = settings;
    ShowSettings();
    Recompute();
}

void ConeTemplatesWindow::TakeSettings() {
    // The fields refuse what the options cannot take, so what they hold is good.
    settings_.options.thickness = thickness_->value();
    settings_.options.basis = static_cast<DiameterBasis>(basis_->currentIndex());
    settings_.options.segments = segments_->value();
    settings_.options.lap = lap_->value();
    settings_.options.guides = guides_->isChecked();
    settings_.paper = static_cast<Paper>(paper_->currentIndex());
    settings_.inches = units_->currentIndex() == 1;
    module_.Session().SetTemplateSettings(settings_);
}

void ConeTemplatesWindow::ShowInvalid(const QString& reason) {
    for (QPushButton* button : outputs_) {
        button->setEnabled(false);
        button->setToolTip(reason);
    }
}

void ConeTemplatesWindow::SetDesign(const DesignState& state, const std::string& separator,
                                    bool tellUnusable) {
    state_ = state;
    separator_ = separator;
    thickness_->SetSeparator(QString::fromStdString(separator));
    lap_->SetSeparator(QString::fromStdString(separator));
    // The sheet is thinner than the smallest diameter it is rolled to.
    double smallest = std::numeric_limits<double>::max();
    for (const double d : {state.D1, state.D2, state.D3, state.D4, static_cast<double>(state.D5)}) {
        if (d > 0) {
            smallest = std::min(smallest, d);
        }
    }
    updating_ = true;
    thickness_->setRange(0, smallest == std::numeric_limits<double>::max() ? 0 : smallest - 0.01);
    updating_ = false;
    if (thickness_->value() != settings_.options.thickness) {
        TakeSettings();
    }
    Recompute();
    SelectUsableRows();
    const auto& sections = model_->Sections();
    const bool any = std::any_of(sections.begin(), sections.end(),
                                 [](const Development& d) { return d.Usable(); });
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

void ConeTemplatesWindow::Recompute() {
    const QList<int> selected = [&] {
        QList<int> rows;
        for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
            rows << index.row();
        }
        return rows;
    }();
    model_->SetSections(DevelopSections(state_, settings_.options), settings_.options,
                        SizeF(settings_.paper), separator_);
    for (const int row : selected) {
        table_->selectionModel()->select(model_->index(row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ShowSelected();
}

void ConeTemplatesWindow::SelectUsableRows() {
    table_->clearSelection();
    // A current cell, so that the table taking the focus selects nothing of its own.
    table_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    const auto& sections = model_->Sections();
    for (std::size_t row = 0; row < sections.size(); ++row) {
        if (sections[row].Usable()) {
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
    preview_->Show(shown, settings_.options, SizeF(settings_.paper));
}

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

bool ConeTemplatesWindow::Refuse() {
    if (!Chosen().empty()) {
        return false;
    }
    desktop_.ShowMessage(
        this, QStringLiteral("Choose in the table the sections whose templates you want."),
        kApplicationTitle);
    return true;
}

void ConeTemplatesWindow::Print() {
    if (Refuse()) {
        return;
    }
    const auto chosen = Chosen();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Ostivo cone templates"));
    printer.setPageSize(QPageSize(PageSizeOf(settings_.paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    if (!desktop_.ChoosePrinter(this, printer)) {
        return;
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const int count = TemplatePageCount(chosen, settings_.options, page.width(), page.height());
    if (!AskPages(count) || !Announce(false)) {
        return;
    }
    PrintPages(printer,
               TemplatePages(chosen, settings_.options, page.width(), page.height(), separator_,
                             Heading(true)),
               desktop_, this, QStringLiteral("The templates"));
}

std::optional<QString> ConeTemplatesWindow::AskPath(const QString& filter, const QString& suffix,
                                                    SaveDialogRequest& dialog) {
    if (Refuse()) {
        return std::nullopt;
    }
    dialog.filters = {filter};
    dialog.confirmOverwrite = true;
    const auto choice = AskSavePath(desktop_, this, dialog, suffix);
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
}

void ConeTemplatesWindow::Write(const QString& path, const QByteArray& bytes) {
    WriteAndTell(desktop_, this, path, bytes);
}

void ConeTemplatesWindow::SavePdf() {
    if (const auto path =
            AskPath(QStringLiteral("PDF document (*.pdf)"), QStringLiteral(".pdf"), pdfDialog_)) {
        const PaperSize size = SizeOf(settings_.paper);
        const auto chosen = Chosen();
        const int count = TemplatePageCount(chosen, settings_.options, size.width, size.height);
        if (!AskPages(count) || !Announce(false)) {
            return;
        }
        Write(*path, PagesPdf(TemplatePages(chosen, settings_.options, size.width, size.height,
                                            separator_, Heading(true)),
                              PageSizeOf(settings_.paper), QPageLayout::Portrait));
    }
}

void ConeTemplatesWindow::SaveSvg() {
    if (const auto path =
            AskPath(QStringLiteral("SVG drawing (*.svg)"), QStringLiteral(".svg"), svgDialog_)) {
        if (!Announce(true)) {
            return;
        }
        Write(*path, QByteArray::fromStdString(TemplateSvg(TemplateLayout(
                         Chosen(), settings_.options, Pen::Fine, Heading(false), separator_))));
    }
}

void ConeTemplatesWindow::SaveDxf() {
    if (const auto path =
            AskPath(QStringLiteral("DXF drawing (*.dxf)"), QStringLiteral(".dxf"), dxfDialog_)) {
        if (!Announce(true)) {
            return;
        }
        const auto dxf = TemplateDxf(Chosen(), settings_.options, settings_.inches, Heading(false));
        if (!dxf) {
            TellSaveFailure(desktop_, this, *path,
                            QStringLiteral("the drawing could not be made in the temporary "
                                           "folder."));
            return;
        }
        Write(*path, QByteArray::fromStdString(*dxf));
    }
}

}  // namespace ostivo
