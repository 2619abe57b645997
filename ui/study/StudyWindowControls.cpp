// The study window's controls: the dimension and its range, the run, the plots, the table and
// the "Move the peak" box.
#include <qcustomplot.h>

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "Module1.h"
#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "StudyPlots.h"
#include "StudyRunner.h"
#include "StudyWindow.h"

namespace ostivo {

namespace {

// The range is symmetric about zero; callers that need another narrow it afterwards. With keyboard
// tracking off, a number being typed is not reported digit by digit.
NumberSpinBox* Number(QWidget* parent, const char* name, int decimals, double high) {
    auto* box = new NumberSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(-high, high);
    box->setKeyboardTracking(false);
    box->setMinimumWidth(96);
    return box;
}

// The buddy gets the focus when the caption's & shortcut is pressed. The label is made without a
// parent and gets one when its layout is put on a widget.
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// A step of 1, 2 or 5 times a power of ten near a twentieth of `value`.
double RoundStep(double value) {
    // For 850 the target is 42.5 and the decade 10; 10 and 20 fall short, so the step is 50.
    const double target = std::fabs(value) / 20.0;
    // Written as a negated comparison so that NaN is caught along with zero; both, and infinity,
    // give a step of 1 and keep the logarithm off them.
    if (!(target > 0) || !std::isfinite(target)) {
        return 1;
    }
    const double decade = std::pow(10.0, std::floor(std::log10(target)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= target) {
            return m * decade;
        }
    }
    // Reached when the target lies above 5 decades: 1200 gives a target of 60, more than 50, so
    // the step is 100.
    return 10 * decade;
}

}  // namespace

QWidget* StudyWindow::BuildRangeRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    dimension_ = new QComboBox(row);
    dimension_->setObjectName(QStringLiteral("dimension"));
    dimension_->setMinimumContentsLength(16);
    dimension_->setToolTip(
        QStringLiteral("The input or the section's figure of the pipe as built "
                       "that the study varies"));
    from_ = Number(row, "from", 2, 1e6);
    to_ = Number(row, "to", 2, 1e6);
    step_ = Number(row, "step", 2, 1e6);
    // Number gave the box a negative minimum as well; a step starts from 0.
    step_->setMinimum(0);
    run_ = new QPushButton(QStringLiteral("&Run"), row);
    run_->setObjectName(QStringLiteral("run"));
    run_->setToolTip(QStringLiteral("Run every step's sweep on all cores"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), row);
    cancel_->setObjectName(QStringLiteral("cancel"));
    progress_ = new QProgressBar(row);
    progress_->setObjectName(QStringLiteral("progress"));
    // Thousandths of the work, the scale that the progress handler in BuildControls and Finished
    // write in.
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setMinimumWidth(160);
    layout->addWidget(Caption(QStringLiteral("&Dimension:"), dimension_));
    layout->addWidget(dimension_);
    layout->addSpacing(8);
    layout->addWidget(Caption(QStringLiteral("&From:"), from_));
    layout->addWidget(from_);
    layout->addWidget(Caption(QStringLiteral("&To:"), to_));
    layout->addWidget(to_);
    layout->addWidget(Caption(QStringLiteral("&Step:"), step_));
    layout->addWidget(step_);
    layout->addSpacing(8);
    layout->addWidget(run_);
    layout->addWidget(cancel_);
    layout->addWidget(progress_, 1);
    // Choosing another dimension overwrites the range with one around that dimension's present
    // value. FillDimensions blocks this signal while it rebuilds the list.
    connect(dimension_, &QComboBox::currentIndexChanged, this, [this] { PrefillRange(); });
    connect(run_, &QPushButton::clicked, this, &StudyWindow::Run);
    connect(cancel_, &QPushButton::clicked, this, &StudyWindow::Cancel);
    return row;
}

QWidget* StudyWindow::BuildPeakBox() {
    auto* box = new QGroupBox(QStringLiteral("Move the peak"), this);
    box->setObjectName(QStringLiteral("movePeak"));
    auto* layout = new QGridLayout(box);
    peakOf_ = new QComboBox(box);
    peakOf_->setObjectName(QStringLiteral("peakOf"));
    peakOf_->addItems({QStringLiteral("Plugging collapse"), QStringLiteral("Peak power")});
    wanted_ = Number(box, "wanted", 0, 100000);
    // Replaces the symmetric range from Number: a wanted speed below 100 rpm cannot be entered.
    wanted_->setRange(100, 100000);
    wanted_->setSuffix(QStringLiteral(" rpm"));
    // Its caption is the choice's, before it: a screen reader hears the box by its own name.
    wanted_->setAccessibleName(QStringLiteral("Wanted speed"));
    peakOf_->setToolTip(QStringLiteral("Whether the wanted speed is the plugging collapse's or "
                                       "the peak power's"));
    predict_ = new QPushButton(QStringLiteral("&Predict"), box);
    predict_->setObjectName(QStringLiteral("predict"));
    predict_->setToolTip(
        QStringLiteral("Sweep the design as it is, and scale the distance from "
                       "the port to the middle of the baffle cone by the current "
                       "speed over the wanted one: the header takes the change"));
    confirm_ = new QPushButton(QStringLiteral("C&onfirm"), box);
    confirm_->setObjectName(QStringLiteral("confirm"));
    confirm_->setToolTip(
        QStringLiteral("Study five header lengths around the predicted one, a "
                       "quarter of the change apart in 5 mm cuts"));
    prediction_ = new QLabel(box);
    prediction_->setObjectName(QStringLiteral("prediction"));
    prediction_->setWordWrap(true);
    // Selectable, so that the predicted figures can be copied out.
    prediction_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    landing_ = new QLabel(box);
    landing_->setObjectName(QStringLiteral("landing"));
    landing_->setWordWrap(true);
    landing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Caption(QStringLiteral("&Wanted speed of the:"), peakOf_), 0, 0);
    layout->addWidget(peakOf_, 0, 1);
    layout->addWidget(wanted_, 0, 2);
    layout->addWidget(predict_, 0, 3);
    layout->addWidget(confirm_, 0, 4);
    // Both texts span all six columns. The sixth holds no control and takes the spare width, which
    // keeps the controls above together on the left.
    layout->addWidget(prediction_, 1, 0, 1, 6);
    layout->addWidget(landing_, 2, 0, 1, 6);
    layout->setColumnStretch(5, 1);
    connect(predict_, &QPushButton::clicked, this, &StudyWindow::Predict);
    connect(confirm_, &QPushButton::clicked, this, &StudyWindow::Confirm);
    return box;
}

QWidget* StudyWindow::BuildBandRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString tip = QStringLiteral(
        "The band whose edges the table gives the power at; at 0, "
        "the design's acoustic working band at the pipe's "
        "simulated temperature");
    // The loop goes over the addresses of the members because the boxes do not exist yet: each is
    // created here and stored through the pointer. The special text is shown at the minimum, so
    // the range has to start at 0 for that value to read as the design's band, which is how
    // StartStudy takes it when both are 0.
    for (NumberSpinBox** box : {&bandLow_, &bandHigh_}) {
        *box = Number(row, box == &bandLow_ ? "bandLow" : "bandHigh", 0, 100000);
        (*box)->setRange(0, 100000);
        (*box)->setSingleStep(100);
        (*box)->setSpecialValueText(QStringLiteral("the design's"));
        (*box)->setSuffix(QStringLiteral(" rpm"));
        (*box)->setToolTip(tip);
    }
    layout->addWidget(Caption(QStringLiteral("&Band from:"), bandLow_));
    layout->addWidget(bandLow_);
    layout->addWidget(Caption(QStringLiteral("to:"), bandHigh_));
    layout->addWidget(bandHigh_);
    layout->addStretch(1);
    return row;
}

void StudyWindow::BuildControls() {
    setObjectName(QStringLiteral("StudyWindow"));
    setWindowTitle(QStringLiteral("Study"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildRangeRow());
    layout->addWidget(BuildBandRow());
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("reason"));
    reason_->setWordWrap(true);
    layout->addWidget(reason_);
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("plot"));
    plot_->setMinimumHeight(360);
    // StudyPlots keeps a reference to the plot, so the plot is made first. On destruction the
    // order is right too: the member plots_ goes before the QWidget base deletes its child
    // widgets.
    plots_ = std::make_unique<StudyPlots>(*plot_, separator_);
    // The plot takes ownership of the effect. It stays switched off until ShowState finds the
    // study stale.
    grey_ = new QGraphicsOpacityEffect(plot_);
    grey_->setOpacity(0.35);
    grey_->setEnabled(false);
    plot_->setGraphicsEffect(grey_);
    layout->addWidget(plot_, 3);
    // kColumns is the enum's last entry and so equals the number of columns; a new column belongs
    // before it.
    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    // Rows at the font's height, as the pipe's tables have them: five steps show without a scroll.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setWordWrap(false);
    table_->setMinimumHeight(150);
    layout->addWidget(table_, 1);
    layout->addWidget(BuildPeakBox());
    // A child of the window, so it is destroyed with it, and its destructor cancels a study under
    // way and waits for the worker.
    runner_ = new StudyRunner(this);
    connect(runner_, &StudyRunner::progressed, this, [this](double share, int done, int total) {
        // A share of 0.437 sets the bar to 437 of 1000. The text changes from a percentage to a
        // count of speeds here; StartStudy puts the percentage back for the next run.
        progress_->setValue(static_cast<int>(std::lround(1000.0 * share)));
        progress_->setFormat(QStringLiteral("%1 of %2 speeds").arg(done).arg(total));
    });
    connect(runner_, &StudyRunner::finished, this, &StudyWindow::Finished);
    QSize size(1240, 880);
    if (const QScreen* shown = screen()) {
        // Width and height are limited separately: with 1280 by 720 available, the window opens at
        // 1240 by 672.
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 48));
    }
    resize(size);
}

void StudyWindow::FillDimensions() {
    // The choice is remembered by its data before the list is cleared, since its position may
    // differ in the new list.
    const QString current = dimension_->currentData().toString();
    // Clearing and refilling change the current index; unblocked, that would run PrefillRange and
    // overwrite the range the user had entered. The constructor therefore calls PrefillRange
    // itself after the first fill.
    const QSignalBlocker quiet(dimension_);
    dimension_->clear();
    for (const Quantity input : kInputQuantities) {
        const QuantityInfo& about = About(input);
        dimension_->addItem(
            QStringLiteral("%1 (%2, %3)")
                .arg(
                    QString::fromUtf8(about.name.data(), static_cast<qsizetype>(about.name.size())),
                    QString::fromUtf8(about.label.data(),
                                      static_cast<qsizetype>(about.label.size())),
                    QString::fromUtf8(about.unit.data(),
                                      static_cast<qsizetype>(about.unit.size()))),
            QString::fromUtf8(about.name.data(), static_cast<qsizetype>(about.name.size())));
    }
    const PipeSections pipe = module_.PipeAsBuilt();
    // Three entries for each section: the bare name stands for its length, and the name with " d1"
    // or " d2" for a diameter. These endings have to match what ParseDimension reads.
    for (std::size_t k = 0; k < pipe.size(); ++k) {
        const QString name = QString::fromStdString(NameOf(pipe, k));
        dimension_->addItem(name + QStringLiteral(" length (mm)"), name);
        dimension_->addItem(name + QStringLiteral(" d1, port end (mm)"),
                            name + QStringLiteral(" d1"));
        dimension_->addItem(name + QStringLiteral(" d2, outlet end (mm)"),
                            name + QStringLiteral(" d2"));
    }
    // An empty choice, as on the first fill, looks for L01. If the entry is not found, findData
    // gives -1 and the first item is taken.
    const int keep = dimension_->findData(current.isEmpty() ? QStringLiteral("L01") : current);
    dimension_->setCurrentIndex(std::max(keep, 0));
}

// Sets a range of two round steps either side of the present value. For 312 the step is 20; 312 /
// 20 is 15.6, rounded to 16, so the centre is 320 and the range runs from 280 to 360. If the
// dimension cannot be parsed or has no value, the boxes keep what they hold.
void StudyWindow::PrefillRange() {
    const PipeSections pipe = module_.PipeAsBuilt();
    const auto key = ParseDimension(dimension_->currentData().toString().toStdString(), pipe);
    if (!std::holds_alternative<DimensionKey>(key)) {
        return;
    }
    const auto value = DimensionValue(std::get<DimensionKey>(key), module_.State(), pipe);
    if (!value) {
        return;
    }
    const double step = RoundStep(*value);
    const double centre = RoundTo(*value / step, 0) * step;
    step_->setValue(step);
    from_->setValue(centre - 2 * step);
    to_->setValue(centre + 2 * step);
}

// Rounds before converting to text, and uses the separator taken from the module, the same one the
// spin boxes and plots were given.
QString StudyWindow::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

// Rounds to the nearest 10 rpm: 8437 becomes 843.7, then 844, and is shown as 8440 rpm. This
// affects the text alone; the study keeps its full figure.
QString StudyWindow::Speed(double rpm) const {
    return Figure(RoundTo(rpm / 10.0, 0) * 10.0, 0) + QStringLiteral(" rpm");
}

}  // namespace ostivo
