// The cone templates window's controls: the table of sections, the options, the preview and the
// buttons, and how the options go to and from the settings.
#include "ConeTemplatesWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

#include "DesignSession.h"
#include "Module1.h"
#include "NumberSpinBox.h"
#include "SectionTableModel.h"
#include "TemplatePreview.h"

namespace ostivo {

namespace {

// The table's header: a heading too wide for its column's cells goes on two lines, broken at
// the space that leaves the narrowest column, so that the columns take the window's width.
class SectionHeader final : public QHeaderView {
  public:
    explicit SectionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // As a table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
        setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    }

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QSize best = QHeaderView::sectionSizeFromContents(logicalIndex);
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        // Measured bold, as a heading shows while its column holds selected cells.
        option.fontMetrics = QFontMetrics(BoldFont());
        const QString heading = option.text;
        for (qsizetype space = heading.indexOf(QLatin1Char(' ')); space >= 0;
             space = heading.indexOf(QLatin1Char(' '), space + 1)) {
            option.text = heading.left(space) + QLatin1Char('\n') + heading.mid(space + 1);
            QSize size =
                style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
            option.text = heading;
            // The style measures whole pixels, the painter's wrapping fractions of them.
            while (size.width() < best.width() && !HoldsOnTwoLines(option, size)) {
                size.rwidth() += 1;
            }
            if (size.width() < best.width()) {
                best = size;
            }
        }
        return best;
    }

  private:
    QFont BoldFont() const {
        QFont bold = font();
        bold.setBold(true);
        return bold;
    }
    // Whether a section of `size` shows its heading whole, wrapped as it is painted.
    bool HoldsOnTwoLines(QStyleOptionHeader option, QSize size) const {
        option.rect = QRect(QPoint(), size);
        const QRectF label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        const QRectF text = QFontMetricsF(BoldFont())
                                .boundingRect(QRectF(label.topLeft(), QSizeF(label.width(), 1e6)),
                                              Qt::AlignHCenter | Qt::TextWordWrap, option.text);
        return text.width() <= label.width() && text.height() <= label.height();
    }
};

}  // namespace

void ConeTemplatesWindow::BuildControls() {
    model_ = new SectionTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Sections"));
    table_->setHorizontalHeader(new SectionHeader(table_));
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
    basis_->setAccessibleDescription(
        QStringLiteral("What the design's diameters measure: inside, outside or mean."));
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
    paper_->setAccessibleDescription(
        QStringLiteral("The paper the templates are printed and saved as PDF on."));
    units_ = new QComboBox(options);
    units_->setObjectName(QStringLiteral("DxfUnits"));
    units_->addItems({QStringLiteral("Millimetres"), QStringLiteral("Inches")});
    units_->setAccessibleDescription(QStringLiteral("The unit a saved DXF file is drawn in."));
    form->addRow(QStringLiteral("Sheet thickness"), thickness_);
    form->addRow(QStringLiteral("Diameters are"), basis_);
    form->addRow(QStringLiteral("Pieces"), segments_);
    form->addRow(QStringLiteral("Lap allowance"), lap_);
    form->addRow(QString(), guides_);
    form->addRow(QStringLiteral("Paper"), paper_);
    form->addRow(QStringLiteral("DXF units"), units_);
    // The stock sheet the pieces are cut from, for the material; 0 by 0 when none is given.
    auto* stock = new QHBoxLayout;
    stock->setContentsMargins(0, 0, 0, 0);
    for (NumberSpinBox** side : {&stockWidth_, &stockHeight_}) {
        auto* box = new NumberSpinBox(options);
        box->setRange(0, kLargestStock);
        box->setDecimals(0);
        box->setSingleStep(100);
        box->setSuffix(QStringLiteral(" mm"));
        box->setSpecialValueText(QStringLiteral("none"));
        *side = box;
    }
    stockWidth_->setObjectName(QStringLiteral("StockWidth"));
    stockHeight_->setObjectName(QStringLiteral("StockHeight"));
    stockWidth_->setAccessibleName(QStringLiteral("Stock sheet width"));
    stockHeight_->setAccessibleName(QStringLiteral("Stock sheet height"));
    stockWidth_->setToolTip(QStringLiteral(
        "The width of the stock sheet the pieces are cut from, for the number of sheets and "
        "their weight; none to leave them out."));
    stockHeight_->setToolTip(QStringLiteral("The height of the stock sheet."));
    stock->addWidget(stockWidth_);
    stock->addWidget(new QLabel(QStringLiteral("\u00d7"), options));
    stock->addWidget(stockHeight_);
    form->addRow(QStringLiteral("Stock sheet"), stock);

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
    // Right of the stretch, so that the described buttons keep their places.
    auto* preview = new QPushButton(QStringLiteral("Print preview..."), this);
    preview->setObjectName(QStringLiteral("PrintPreview"));
    preview->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, &ConeTemplatesWindow::PrintPreview);
    buttons->addWidget(preview);
    outputs_.push_back(preview);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);

    // The material the chosen rows take, under the preview where the window has room.
    material_ = new QLabel(this);
    material_->setObjectName(QStringLiteral("Material"));
    material_->setWordWrap(true);
    material_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* shown = new QVBoxLayout;
    shown->addWidget(preview_, 1);
    shown->addWidget(material_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(options);
    lower->addLayout(shown, 1);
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
    connect(stockWidth_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(stockHeight_, &QDoubleSpinBox::valueChanged, this, changed);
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
    stockWidth_->setValue(settings_.stock.width);
    stockHeight_->setValue(settings_.stock.height);
    updating_ = false;
}

void ConeTemplatesWindow::TakeSettings() {
    // The fields refuse what the options cannot take, so what they hold is good.
    // The box shows the design's own thickness clamped to what its diameters allow; only a value
    // the user set there is taken, so a recalculation never changes the design's options.
    if (thickness_->value() != std::min(settings_.options.thickness, thickness_->maximum())) {
        settings_.options.thickness = thickness_->value();
    }
    settings_.options.basis = static_cast<DiameterBasis>(basis_->currentIndex());
    settings_.options.segments = segments_->value();
    settings_.options.lap = lap_->value();
    settings_.options.guides = guides_->isChecked();
    settings_.paper = static_cast<Paper>(paper_->currentIndex());
    settings_.inches = units_->currentIndex() == 1;
    settings_.stock = {stockWidth_->value(), stockHeight_->value()};
    module_.Session().SetTemplateSettings(settings_);
}

}  // namespace ostivo
