/*
 * Builds the window that searches for a design with more brake power over a band of speeds, and
 * keeps its inputs in step with the calculated design. The constructor makes the controls, calls
 * FollowDesign once itself and then connects it to the session's change signal. FollowDesign
 * compares the run's generation and the pipe in use with those it last filled from; when either is
 * new it has FillDimensions rewrite the table and, until the user touches the band, sets both
 * speeds from the simulation case. An answer already found is kept and marked stale once the
 * design differs.
 */
#include "RetargetWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "ChamberIcon.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberConventions.h"
#include "Quantities.h"
#include "SimulationCase.h"

namespace ostivo {

namespace {

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The keys the table offers: each section's length and end diameters, then the inputs.
std::vector<std::string> KeysOf(const PipeSections& pipe) {
    // The position of a key in this list becomes its row in the table. A pipe of 7 sections gives
    // 7 length keys, then 14 diameter keys, then the inputs.
    std::vector<std::string> keys;
    for (std::size_t k = 0; k < pipe.size(); ++k) {
        keys.push_back(NameOf(pipe, k));
    }
    for (std::size_t k = 0; k < pipe.size(); ++k) {
        // The suffix is part of the key: FillDimensions hands these strings to ParseDimension, so
        // the spelling has to be one it understands.
        keys.push_back(NameOf(pipe, k) + " d1");
        keys.push_back(NameOf(pipe, k) + " d2");
    }
    for (const Quantity input : kInputQuantities) {
        keys.emplace_back(About(input).name);
    }
    return keys;
}

QTableWidgetItem* Cell(const QString& text, bool editable) {
    // The item has no owner yet; the table takes it over in setItem, which also deletes the item
    // it replaces. New items are editable by default, so a read-only cell has to have that flag
    // taken away.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                            : item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The header, the belly and the baffle cone: where a band moves with the least change.
bool VariedAtFirst(const std::string& key) {
    // Used only for the first filling of the table. A pipe whose sections have other names simply
    // starts with nothing checked.
    return key == "L01" || key == "L45" || key == "L56";
}

}  // namespace

RetargetWindow::RetargetWindow(Module1& module, Desktop& desktop)
    : QWidget(nullptr), module_(module), desktop_(desktop), separator_(module.DecimalSeparator()) {
    setObjectName(QStringLiteral("Retarget"));
    setWindowTitle(QStringLiteral("Retarget"));
    setWindowIcon(ChamberIcon());
    BuildControls();
    QSize size(900, 760);
    // Leaves room for the window's frame on a small screen: an available area of 1366 by 728
    // limits the size to 1350 by 680, so the window opens at 900 by 680. Without a screen the full
    // size stands.
    if (const QScreen* shown = screen()) {
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    }
    resize(size);
    saveDialog_.filters = {QStringLiteral("Ostivo design (*.ostivo)")};
    saveDialog_.confirmOverwrite = true;
    // FollowDesign refills only when the generations differ, so the number is set one off on
    // purpose. If there are no results to show yet, it stays off and a later change does the
    // filling.
    generation_ = module_.Generation() - 1;  // fill from the results shown now
    FollowDesign();
    connect(&module_.Session(), &DesignSession::changed, this, &RetargetWindow::FollowDesign);
}

void RetargetWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    status_->hide();
    layout->addWidget(status_);
    layout->addWidget(BuildSearchControls(), 3);
    layout->addWidget(BuildAnswerControls(), 2);
}

QWidget* RetargetWindow::BuildSearchControls() {
    auto* box = new QGroupBox(QStringLiteral("Search"), this);
    box->setObjectName(QStringLiteral("SearchBox"));
    auto* layout = new QVBoxLayout(box);
    auto* form = new QFormLayout;
    // Both ends of the band share one range, and QSpinBox moves a value outside it to the nearer
    // limit, so FollowDesign can set a speed without checking it first.
    const auto speed = [box](const char* name, const QString& tip) {
        auto* spin = new QSpinBox(box);
        spin->setObjectName(QLatin1String(name));
        spin->setRange(100, 100000);
        spin->setSingleStep(50);
        spin->setSuffix(QStringLiteral(" rpm"));
        spin->setToolTip(tip);
        return spin;
    };
    bandLow_ = speed("BandLow", QStringLiteral("The band's lowest speed."));
    bandHigh_ = speed("BandHigh", QStringLiteral("The band's highest speed."));
    // The row's caption names neither box alone: a screen reader hears each by its own name.
    bandLow_->setAccessibleName(QStringLiteral("Band from"));
    bandHigh_->setAccessibleName(QStringLiteral("Band to"));
    auto* band = new QHBoxLayout;
    band->addWidget(bandLow_);
    band->addWidget(new QLabel(QStringLiteral("to"), box));
    band->addWidget(bandHigh_);
    band->addStretch();
    form->addRow(QStringLiteral("Band:"), band);
    for (QSpinBox* edge : {bandLow_, bandHigh_}) {
        // valueChanged does not tell the user's typing from setValue, so FollowDesign clears the
        // flag again after setting the speeds itself.
        connect(edge, &QSpinBox::valueChanged, this, [this] { bandTouched_ = true; });
    }
    objective_ = new QComboBox(box);
    objective_->setObjectName(QStringLiteral("Objective"));
    // The entries carry no data of their own, so only their position or text tells them apart;
    // reordering them changes what an index means.
    objective_->addItems({QStringLiteral("Raise the mean brake power over the band"),
                          QStringLiteral("Raise the lowest brake power over the band")});
    objective_->setToolTip(QStringLiteral("What the search raises over the band."));
    form->addRow(QStringLiteral("Objective:"), objective_);
    layout->addLayout(form);

    dimensions_ = new QTableWidget(0, 6, box);
    dimensions_->setObjectName(QStringLiteral("Dimensions"));
    // The captions stand in the order of the column constants Vary, Dimension, Value, Low, High
    // and Found, with which FillDimensions places its cells. A new column needs both.
    dimensions_->setHorizontalHeaderLabels({QStringLiteral("Vary"), QStringLiteral("Dimension"),
                                            QStringLiteral("Value"), QStringLiteral("Low"),
                                            QStringLiteral("High"), QStringLiteral("Found")});
    dimensions_->verticalHeader()->hide();
    dimensions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Has to follow the line above, which sets the mode of all columns and would overwrite this
    // one.
    dimensions_->horizontalHeader()->setSectionResizeMode(Vary, QHeaderView::ResizeToContents);
    dimensions_->setToolTip(
        QStringLiteral("Check the dimensions the search may change and type their bounds; a "
                       "bound is 15 % of the value either way to start with."));
    layout->addWidget(dimensions_);

    auto* runRow = new QHBoxLayout;
    runRow->addWidget(new QLabel(QStringLiteral("Budget:"), box));
    budget_ = new QSpinBox(box);
    budget_->setObjectName(QStringLiteral("Budget"));
    budget_->setRange(1, kLargestSearchBudget);
    budget_->setValue(60);
    budget_->setSuffix(QStringLiteral(" sweeps"));
    budget_->setToolTip(QStringLiteral("The band sweeps the search may run."));
    budget_->setAccessibleName(QStringLiteral("Budget"));
    runRow->addWidget(budget_);
    run_ = new QPushButton(QStringLiteral("&Run"), box);
    run_->setObjectName(QStringLiteral("Run"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), box);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    runRow->addWidget(run_);
    runRow->addWidget(cancel_);
    progress_ = new QProgressBar(box);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setFormat(QStringLiteral("%v of %m sweeps"));
    progress_->setRange(0, budget_->value());
    progress_->setValue(0);
    // While a search runs, the bar counts that search's sweeps, so a budget typed meanwhile must
    // not change its range or send it back to 0. The starting range is set by hand above, because
    // the budget got its value before this connection was made.
    connect(budget_, &QSpinBox::valueChanged, this, [this](int budget) {
        if (!jobs_.Running()) {
            progress_->setRange(0, budget);
            progress_->setValue(0);
        }
    });
    runRow->addWidget(progress_, 1);
    layout->addLayout(runRow);
    best_ = new QLabel(box);
    best_->setObjectName(QStringLiteral("Best"));
    layout->addWidget(best_);
    connect(run_, &QPushButton::clicked, this, &RetargetWindow::Run);
    connect(cancel_, &QPushButton::clicked, this, &RetargetWindow::Cancel);
    return box;
}

QWidget* RetargetWindow::BuildAnswerControls() {
    auto* box = new QGroupBox(QStringLiteral("Best design found"), this);
    box->setObjectName(QStringLiteral("AnswerBox"));
    auto* layout = new QVBoxLayout(box);
    figures_ = new QTableWidget(0, 4, box);
    figures_->setObjectName(QStringLiteral("Figures"));
    figures_->setHorizontalHeaderLabels({QStringLiteral("Figure"), QStringLiteral("Original"),
                                         QStringLiteral("Found"), QStringLiteral("Change")});
    figures_->verticalHeader()->hide();
    figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figures_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Switches off editing for the whole table, whereas the dimensions table decides it cell by
    // cell to leave its bounds open to typing.
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(figures_);
    auto* keepRow = new QHBoxLayout;
    keepRow->addWidget(new QLabel(QStringLiteral("Variant name:"), box));
    variantName_ = new QLineEdit(box);
    variantName_->setObjectName(QStringLiteral("VariantName"));
    variantName_->setAccessibleName(QStringLiteral("Variant name"));
    keepRow->addWidget(variantName_, 1);
    keep_ = new QPushButton(QStringLiteral("&Keep as variant"), box);
    keep_->setObjectName(QStringLiteral("KeepVariant"));
    saveAs_ = new QPushButton(QStringLiteral("&Save as..."), box);
    saveAs_->setObjectName(QStringLiteral("SaveAs"));
    saveAs_->setToolTip(QStringLiteral("Write the best design found to a design file."));
    keepRow->addWidget(keep_);
    keepRow->addWidget(saveAs_);
    layout->addLayout(keepRow);
    connect(keep_, &QPushButton::clicked, this, &RetargetWindow::KeepAsVariant);
    connect(saveAs_, &QPushButton::clicked, this, &RetargetWindow::SaveAs);
    return box;
}

void RetargetWindow::FollowDesign() {
    const bool renew =
        module_.Generation() != generation_ || module_.Session().PipeInUse() != filledPipe_;
    // With a fault or no results the stored generation and pipe stay as they were. The difference
    // then remains, and the next change signal tries again instead of missing the new run.
    if (renew && module_.ResultsShown() && !module_.Fault()) {
        generation_ = module_.Generation();
        filledPipe_ = module_.Session().PipeInUse();
        FillDimensions();
        if (!bandTouched_) {
            const TuningSettings tuning = module_.Session().TuningSettingsInUse();
            auto read =
                ReadSimulationCase(module_.State(), module_.PipeAsBuilt(), tuning, separator_);
            if (const auto* run = std::get_if<SimulationCase>(&read)) {
                // The band is taken at the gas temperature of the case just read. If the case
                // cannot be read or no band comes out, the speeds keep their present values.
                // Speeds are rounded to whole turns, 9499.6 becoming 9500.
                if (const auto band = BandAt(*run, run->acoustic.gasTemperature)) {
                    bandLow_->setValue(static_cast<int>(std::lround(band->low)));
                    bandHigh_->setValue(static_cast<int>(std::lround(band->high)));
                }
            }
            // The two setValue calls have just set this flag through their signal. Left set, it
            // would pass for the user's choice and the band would stop following the design.
            bandTouched_ = false;
        }
    }
    // The mark stays once it is set: nothing here takes it back, even if an undo returns to the
    // design the answer was found for.
    if (answer_ && !answerStale_ && !SameDesign(module_.Session().Document(), answerFor_)) {
        answerStale_ = true;
    }
    UpdateState();
}

// Rewrites all rows from the current design. Only the check marks survive; bounds the user typed
// are replaced by fresh ones around the new values, and the found values are emptied.
void RetargetWindow::FillDimensions() {
    // The checks the user made stay with their keys.
    std::vector<std::string> checked;
    // Has to come before the rows are rewritten, since the marks live only in the table's items.
    // They are remembered by key and not by row, because another pipe can move a key to a
    // different row.
    for (int row = 0; row < dimensions_->rowCount(); ++row) {
        if (dimensions_->item(row, Vary)->checkState() == Qt::Checked) {
            checked.push_back(dimensions_->item(row, Dimension)->text().toStdString());
        }
    }
    const bool first = dimensions_->rowCount() == 0;
    const PipeSections pipe = module_.PipeAsBuilt();
    const std::vector<std::string> keys = KeysOf(pipe);
    dimensions_->setRowCount(static_cast<int>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int row = static_cast<int>(i);
        // The keys were made from this same pipe, so they are expected to parse; std::get throws
        // if one does not.
        const auto key = std::get<DimensionKey>(ParseDimension(keys[i], pipe));
        const double value = DimensionValue(key, module_.State(), pipe).value_or(0);
        const auto shown = [this](double v) {
            return FromStd(NumberToText(RoundTo(v, 3), separator_));
        };
        auto* vary = Cell({}, false);
        vary->setFlags(vary->flags() | Qt::ItemIsUserCheckable);
        // On later fillings a key keeps its mark only if it was checked before. A key the table
        // did not have starts unchecked, and the mark of a key that has gone is dropped.
        const bool on = first ? VariedAtFirst(keys[i])
                              : std::find(checked.begin(), checked.end(), keys[i]) != checked.end();
        vary->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        dimensions_->setItem(row, Vary, vary);
        dimensions_->setItem(row, Dimension, Cell(FromStd(keys[i]), false));
        dimensions_->setItem(row, Value,
                             Cell(shown(value) + QLatin1Char(' ') + FromStd(key.Unit()), false));
        // The share is taken of the absolute value so that the low bound stays below the high one
        // for a negative value too: at 15 %, 200 gives 170 and 230, and -10 gives -11.5 and -8.5.
        // A value of 0 gives 0 for both.
        dimensions_->setItem(row, Low,
                             Cell(shown(value - kDefaultBoundShare * std::abs(value)), true));
        dimensions_->setItem(row, High,
                             Cell(shown(value + kDefaultBoundShare * std::abs(value)), true));
        dimensions_->setItem(row, Found, Cell({}, false));
    }
}

}  // namespace ostivo
