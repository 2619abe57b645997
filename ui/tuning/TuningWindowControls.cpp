// The tuning window's controls: the tabs, the plots with the speed they time the waves at, the
// pipe panel, and how its fields go to and from the settings.
#include "TuningWindow.h"

#include <qcustomplot.h>

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "NumberConventions.h"
#include "Quantities.h"
#include "SimulationPanel.h"
#include "TuningPlots.h"

namespace ostivo {

namespace {

// Builds the widgets and carries text between the input fields and `settings_`, which is the one
// store both directions share. User edits go through TakeSettings or ModeChosen, which update
// `settings_`, emit settingsChanged, then call Recompute and ShowSimulation. ShowSettings goes the
// other way and raises `updating_` so that its own changes are not taken for the user's. The
// widgets must exist before ShowSettings runs, so the constructor builds first and fills
// afterwards. The order of the sections here is shared by index with `lengths_`,
// `settings_.lengths` and both `designLengths` arrays: index 0 is L01, index 6 is L67.
constexpr std::array<Quantity, 7> kSections{Quantity::L01, Quantity::L12, Quantity::L23,
                                            Quantity::L34, Quantity::L45, Quantity::L56,
                                            Quantity::L67};

}  // namespace

TuningWindow::TuningWindow(Desktop& desktop, std::string decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop), separator_(std::move(decimalSeparator)) {
    setWindowTitle(QStringLiteral("Tuning"));
    setObjectName(QStringLiteral("TuningWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    tabs_->addTab(BuildTuningPage(), QStringLiteral("Tuning"));
    simulation_ = new SimulationPanel(desktop_, separator_, tabs_);
    tabs_->addTab(simulation_, QStringLiteral("Simulation"));
    // The inputs are stored before the signal goes out, so a listener that calls Settings()
    // already sees them. This path emits simulationChanged alone and does not recompute the tuning
    // curves.
    connect(simulation_, &SimulationPanel::inputsChanged, this,
            [this](const SimulationInputs& inputs) {
                settings_.simulation = inputs;
                emit simulationChanged(inputs);
            });
    layout->addWidget(tabs_);

    // Width and height are capped separately at 95 % of the free screen area: with 1280 x 720
    // available the window opens at 1216 x 684.
    QSize size(1240, 800);
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    }
    resize(size);
    // No design has been given yet, so this leaves the length fields blank in the design mode and
    // the gas temperature hint at a bare "Tk".
    ShowSettings();
    Recompute();
}

// Defined here because the unique_ptr needs the complete TuningPlots, which the header only
// forward-declares. Members go before the QWidget base deletes its children, so `plots_` is
// destroyed while the plot it was built on still exists.
TuningWindow::~TuningWindow() = default;

// Returns a page without a parent; the tab widget takes ownership when the constructor adds it.
QWidget* TuningWindow::BuildTuningPage() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* left = new QVBoxLayout;
    plot_ = new QCustomPlot(page);
    plot_->setObjectName(QStringLiteral("Plots"));
    plot_->setMinimumSize(560, 440);
    plots_ = std::make_unique<TuningPlots>(*plot_, separator_);
    // The effect is installed once but disabled, so greying the plots later is just a matter of
    // enabling it. The plot widget owns it after setGraphicsEffect.
    grey_ = new QGraphicsOpacityEffect(plot_);
    grey_->setOpacity(0.35);
    grey_->setEnabled(false);
    plot_->setGraphicsEffect(grey_);
    left->addWidget(plot_, 1);

    auto* speedRow = new QHBoxLayout;
    auto* speedLabel = new QLabel(QStringLiteral("Wave timing at"), page);
    speedSlider_ = new QSlider(Qt::Horizontal, page);
    speedSlider_->setObjectName(QStringLiteral("SpeedSlider"));
    speedSlider_->setRange(0, kSliderSteps);
    speed_ = new QDoubleSpinBox(page);
    speed_->setObjectName(QStringLiteral("Speed"));
    speed_->setDecimals(0);
    speed_->setSuffix(QStringLiteral(" rpm"));
    // Without this, typing 9500 would report 9, 95 and 950 on the way; now the value is reported
    // once the entry is finished.
    speed_->setKeyboardTracking(false);
    speedLabel->setBuddy(speed_);
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(speedSlider_, 1);
    speedRow->addWidget(speed_);
    left->addLayout(speedRow);
    // Slider steps are fractions of the design speed r, so nothing can be worked out until there
    // are curves. With r = 8000, step 0 gives 4800 rpm, step 400 gives 8000 and step 800 gives
    // 11200, or 8 rpm a step. The product is formed in double before the division, so no step is
    // lost to integer rounding.
    connect(speedSlider_, &QSlider::valueChanged, this, [this](int step) {
        if (updating_ || !curves_) {
            return;
        }
        const double r = curves_->pipe.r;
        SetChosenSpeed(0.6 * r + 0.8 * r * step / kSliderSteps);
    });
    connect(speed_, &QDoubleSpinBox::valueChanged, this, [this](double speed) {
        if (!updating_) {
            SetChosenSpeed(speed);
        }
    });

    reason_ = new QLabel(page);
    reason_->setObjectName(QStringLiteral("Reason"));
    reason_->setWordWrap(true);
    reason_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Keeps one line of height even while the label is empty, so the plots do not change size when
    // a short reason comes or goes.
    reason_->setMinimumHeight(reason_->fontMetrics().height() + 4);
    left->addWidget(reason_);
    layout->addLayout(left, 1);
    layout->addWidget(BuildPipePanel());
    return page;
}

QWidget* TuningWindow::BuildPipePanel() {
    auto* panel = new QWidget;
    panel->setFixedWidth(320);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* pipe = new QGroupBox(QStringLiteral("Pipe"), panel);
    auto* pipeLayout = new QVBoxLayout(pipe);
    thisDesign_ = new QRadioButton(QStringLiteral("This design"), pipe);
    thisDesign_->setObjectName(QStringLiteral("ThisDesign"));
    typedLengths_ = new QRadioButton(QStringLiteral("Lengths I type"), pipe);
    typedLengths_->setObjectName(QStringLiteral("TypedLengths"));
    auto* modes = new QButtonGroup(pipe);
    modes->addButton(thisDesign_);
    modes->addButton(typedLengths_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(thisDesign_);
    modeRow->addWidget(typedLengths_);
    modeRow->addStretch();
    pipeLayout->addLayout(modeRow);
    // One connection covers both buttons: they are exclusive, so picking either one toggles
    // `thisDesign_`. Connecting the other as well would run ModeChosen twice for each change.
    connect(thisDesign_, &QRadioButton::toggled, this, [this] {
        if (!updating_) {
            ModeChosen();
        }
    });

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const QuantityInfo& info = About(kSections[i]);
        auto* edit = new QLineEdit(pipe);
        const QString name = Text(std::string(info.name));
        edit->setObjectName(name);
        lengths_[i] = edit;
        form->addRow(QStringLiteral("%1 %2 (mm)").arg(name, Text(std::string(info.description))),
                     edit);
        // textEdited fires for the user's typing but not for setText, so filling the fields from
        // ShowSettings does not come back here.
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeSettings(); });
    }
    tunedLength_ = new QLabel(pipe);
    tunedLength_->setObjectName(QStringLiteral("TunedLength"));
    form->addRow(QStringLiteral("Tuned length Lt, L01 to L56"), tunedLength_);
    gasTemperature_ = new QLineEdit(pipe);
    gasTemperature_->setObjectName(QStringLiteral("GasTemperature"));
    form->addRow(QStringLiteral("Gas temperature (K)"), gasTemperature_);
    transferDuration_ = new QLineEdit(pipe);
    transferDuration_->setObjectName(QStringLiteral("TransferDuration"));
    form->addRow(QStringLiteral("Transfer duration Qt (\u00b0)"), transferDuration_);
    for (QLineEdit* edit : {gasTemperature_, transferDuration_}) {
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeSettings(); });
    }
    pipeLayout->addLayout(form);
    layout->addWidget(pipe);

    auto* band = new QGroupBox(QStringLiteral("Working band"), panel);
    auto* bandLayout = new QVBoxLayout(band);
    figures_ = new QLabel(band);
    figures_->setObjectName(QStringLiteral("Figures"));
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bandLayout->addWidget(figures_);
    auto* note = new QLabel(
        QStringLiteral("An acoustic estimate: the speeds at which the wave reflected at the "
                       "middle of L56 returns between the transfers' and the exhaust's "
                       "closing. The engine may pull beyond it."),
        band);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #505050;"));
    bandLayout->addWidget(note);
    layout->addWidget(band);

    auto* checks = new QGroupBox(QStringLiteral("Design checks"), panel);
    auto* checksLayout = new QVBoxLayout(checks);
    warningsLabel_ = new QLabel(checks);
    warningsLabel_->setObjectName(QStringLiteral("Warnings"));
    warningsLabel_->setWordWrap(true);
    checksLayout->addWidget(warningsLabel_);
    layout->addWidget(checks);
    layout->addStretch(1);

    export_ = new QPushButton(QStringLiteral("Export..."), panel);
    export_->setObjectName(QStringLiteral("Export"));
    connect(export_, &QPushButton::clicked, this, &TuningWindow::Export);
    layout->addWidget(export_, 0, Qt::AlignRight);
    return panel;
}

void TuningWindow::ShowSettings() {
    updating_ = true;
    const bool typed = settings_.mode == TuningMode::TypedLengths;
    (typed ? typedLengths_ : thisDesign_)->setChecked(true);
    // The fields are the calculated sections', one each, as a pipe is measured.
    const PipeSections calculated = SectionsOf(design_);
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const QString text =
            typed
                ? Text(settings_.lengths[i])
                : (haveDesign_ ? Text(NumberToText(calculated[i].length, separator_)) : QString());
        if (lengths_[i]->text() != text) {
            lengths_[i]->setText(text);
        }
        lengths_[i]->setReadOnly(!typed);
        lengths_[i]->setEnabled(typed);
    }
    for (auto [edit, text] : {std::pair{gasTemperature_, &settings_.gasTemperature},
                              std::pair{transferDuration_, &settings_.transferDuration}}) {
        if (edit->text() != Text(*text)) {
            edit->setText(Text(*text));
        }
    }
    gasTemperature_->setPlaceholderText(
        haveDesign_ ? QStringLiteral("Tk %1").arg(Text(NumberToText(design_.Tk, separator_)))
                    : QStringLiteral("Tk"));
    updating_ = false;
}

void TuningWindow::TakeSettings() {
    if (updating_) {
        return;
    }
    // In the design mode the fields hold the design's lengths. Storing those would overwrite what
    // the user typed earlier, which has to survive a switch to the design and back.
    if (settings_.mode == TuningMode::TypedLengths) {
        for (std::size_t i = 0; i < lengths_.size(); ++i) {
            settings_.lengths[i] = lengths_[i]->text().toStdString();
        }
    }
    // The text is kept exactly as typed, even half-finished, so it is not reformatted under the
    // user's cursor.
    settings_.gasTemperature = gasTemperature_->text().toStdString();
    settings_.transferDuration = transferDuration_->text().toStdString();
    emit settingsChanged(settings_);
    Recompute();
    ShowSimulation();
}

void TuningWindow::ModeChosen() {
    settings_.mode = typedLengths_->isChecked() ? TuningMode::TypedLengths : TuningMode::ThisDesign;
    bool none = true;
    for (const std::string& length : settings_.lengths) {
        none = none && length.empty();
    }
    if (settings_.mode == TuningMode::TypedLengths && none && haveDesign_) {
        // A measured pipe starts from the design's lengths: most builders change one or two.
        const PipeSections calculated = SectionsOf(design_);
        for (std::size_t i = 0; i < settings_.lengths.size(); ++i) {
            settings_.lengths[i] = NumberToText(calculated[i].length, separator_);
        }
    }
    ShowSettings();
    emit settingsChanged(settings_);
    Recompute();
    ShowSimulation();
}

}  // namespace ostivo
