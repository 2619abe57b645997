// The simulation panel's fields and the inputs: each shown from them, each taken into them, and
// greyed where the inputs do not use it.
#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "SimulationPanelField.h"

namespace ostivo {

namespace {

// Whether a field's setting is used by the inputs as they are (Applies).
constexpr const char* kAppliesProperty = "ostivoApplies";

// Whether a field is used by the inputs as they are: the set blowdown's only under a fixed
// blowdown, the cycle's only under the cycle, the piston port's duration only with one, and each
// of the pipe's losses only when it is on.
bool Applies(std::string_view name, const SimulationInputs& inputs) {
    using simulation::EngineKind;
    const simulation::SimulationSettings& s = inputs.settings;
    const bool cycle = s.engine == EngineKind::Cycle;
    for (const char* fixed :
         {"ExhaustPressure", "ExhaustTemperature", "CrankcasePressure", "CrankcaseTemperature"}) {
        if (name == fixed) {
            return !cycle;
        }
    }
    for (const char* cycleField :
         {"BoreStroke", "ConRodRatio", "BurnStart", "BurnDuration", "BurnShape", "BurnEfficiency",
          "AirFuel", "HeatingValue", "CombustionEfficiency", "WallHeat", "CylinderWallTemperature",
          "IntakeArea", "IntakeLength", "IntakeDischarge", "FmepA", "FmepB", "FmepC"}) {
        if (name == cycleField) {
            return cycle;
        }
    }
    if (name == "IntakeDuration") {
        return cycle && s.cycle.intakeKind == simulation::IntakeKind::PistonPort;
    }
    if (name == "FrictionFactor") {
        return s.losses.friction;
    }
    if (name == "PipeWallTemperature") {
        return s.losses.heatTransfer;
    }
    return true;
}

}  // namespace

void SimulationPanel::ShowInputs() {
    updating_ = true;
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields_[i]->setValue(fields[i].get(inputs_));
    }
    const simulation::SimulationSettings& s = inputs_.settings;
    engine_->setCurrentIndex(s.engine == simulation::EngineKind::FixedBlowdown ? 1 : 0);
    const std::array<simulation::ScavengingSettings, 3> presets{simulation::PerfectMixing(),
                                                                simulation::PerfectDisplacement(),
                                                                simulation::LoopScavenging()};
    const auto preset = std::find(presets.begin(), presets.end(), s.scavenging);
    scavenging_->setCurrentIndex(static_cast<int>(preset - presets.begin()));
    intake_->setCurrentIndex(s.cycle.intakeKind == simulation::IntakeKind::PistonPort ? 1 : 0);
    friction_->setChecked(s.losses.friction);
    heatTransfer_->setChecked(s.losses.heatTransfer);
    note_->setText(
        s.engine == simulation::EngineKind::Cycle
            ? QStringLiteral("The engine's cycle drives the pipe: the piston, the burn, the "
                             "crankcase and its intake, as set on the engine's page.")
            : QStringLiteral("A fixed blowdown drives the pipe: the cylinder is refilled at EO "
                             "and the crankcase at TO with the set states; the engine's page "
                             "holds the scavenging and the pipe's losses."));
    updating_ = false;
}

void SimulationPanel::TakeChoice() {
    if (updating_) {
        return;
    }
    SimulationInputs taken = inputs_;
    simulation::SimulationSettings& s = taken.settings;
    s.engine = engine_->currentIndex() == 1 ? simulation::EngineKind::FixedBlowdown
                                            : simulation::EngineKind::Cycle;
    switch (scavenging_->currentIndex()) {
        case 0:
            s.scavenging = simulation::PerfectMixing();
            break;
        case 1:
            s.scavenging = simulation::PerfectDisplacement();
            break;
        case 2:
            s.scavenging = simulation::LoopScavenging();
            break;
        default:
            break;  // custom: the shares as they are
    }
    s.cycle.intakeKind = intake_->currentIndex() == 1 ? simulation::IntakeKind::PistonPort
                                                      : simulation::IntakeKind::ReedValve;
    s.losses.friction = friction_->isChecked();
    s.losses.heatTransfer = heatTransfer_->isChecked();
    if (taken == inputs_) {
        return;
    }
    inputs_ = taken;
    ShowInputs();
    emit inputsChanged(inputs_);
    Refresh();
}

namespace {

// Greys a field that the inputs do not use, and its label, in the colours of a disabled one; it
// stays editable, so that a setting can be made before the choice that uses it.
void ShowApplies(QWidget* field, bool applies) {
    if (field->property(kAppliesProperty).isValid() &&
        field->property(kAppliesProperty).toBool() == applies) {
        return;
    }
    field->setProperty(kAppliesProperty, applies);
    QWidget* label = nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(field->parentWidget()->layout())) {
        label = form->labelForField(field);
    }
    for (QWidget* widget : {field, label}) {
        if (widget == nullptr) {
            continue;
        }
        QPalette palette = widget->parentWidget()->palette();
        if (!applies) {
            for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
                for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                    palette.setColor(group, role, palette.color(QPalette::Disabled, role));
                }
            }
        }
        widget->setPalette(palette);
    }
}

}  // namespace

void SimulationPanel::ShowApplicable() {
    // A run belongs to the settings it started with: they hold still until it ends.
    const bool running = runner_->Running().has_value();
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields_[i]->setEnabled(!running);
        ShowApplies(fields_[i], Applies(fields[i].name, inputs_));
    }
    for (QWidget* choice :
         std::initializer_list<QWidget*>{engine_, scavenging_, intake_, friction_, heatTransfer_}) {
        choice->setEnabled(!running);
    }
    ShowApplies(intake_, inputs_.settings.engine == simulation::EngineKind::Cycle);
}

void SimulationPanel::TakeField(std::size_t index) {
    if (updating_) {
        return;
    }
    const Field& f = Fields()[index];
    const double shown = fields_[index]->value();
    // The spin box shows a stored value rounded to its decimals: only a value the user changed
    // is taken, so a setting from a file keeps its digits.
    if (shown == RoundTo(f.get(inputs_), f.decimals)) {
        return;
    }
    f.set(inputs_, shown);
    // Shares edited by hand are no preset's.
    if (std::string_view(f.name) == "ShortCircuit" || std::string_view(f.name) == "Displacement") {
        ShowInputs();
    }
    emit inputsChanged(inputs_);
    Refresh();
}

}  // namespace ostivo
