#pragma once

#include <QMetaObject>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "EngineSimulation.h"
#include "SimulationCase.h"
#include "TuningModel.h"

class QCPAxisRect;
class QCPGraph;
class QCPItemRect;
class QCPItemStraightLine;
class QCPItemText;
class QCPTextElement;
class QCustomPlot;

namespace ostivo {

// What the simulation tab shows: the last single run and the last sweep that still apply, each
// only when every speed of it finished.
struct SimulationView {
    std::optional<simulation::SpeedResult> trace;
    simulation::PortTiming timing;  // of the engine the trace was run for
    std::vector<simulation::SpeedResult> sweep;
    // While a sweep goes: all its speeds, those without a result yet drawn as gaps.
    std::vector<double> sweepSpeeds;
    // The acoustic working band beside the sweep: at the design's Tk, and at the pipe's mean
    // temperature simulated at the speed of the highest plugging.
    double tk = 0;
    std::optional<WorkingBand> bandAtTk;
    double pipeTemperature = 0;
    std::optional<WorkingBand> bandAtPipe;
};

// The speed of the sweep's highest plugging and the pipe's mean temperature there; none for an
// empty sweep.
std::optional<simulation::SpeedResult> PluggingPeak(
    const std::vector<simulation::SpeedResult>& sweep);

// The sweep's wave timing in one sentence: the speed where the plugging collapses above its
// maximum (PluggingCollapse) and the high edge of `run`'s acoustic band at the pipe's mean
// temperature simulated there; when it does not collapse within the sweep, the band at the
// temperature of the highest plugging. Speeds to 10 rpm, the temperature to 1 K, thousands
// grouped apart from the user's decimal separator. Empty for an empty sweep.
// The sweep's highest brake power in one sentence, "Peak power 17.9 kW (24.3 hp) at 8,100 rpm.",
// in the plots' locale; empty when no speed gave any power (a fixed blowdown).
QString PeakPowerSentence(const std::vector<simulation::SpeedResult>& sweep,
                          const std::string& decimalSeparator);

QString CollapseSentence(const SimulationCase& run,
                         const std::vector<simulation::SpeedResult>& sweep,
                         const std::string& decimalSeparator);

// The simulation's three plots on one QCustomPlot, for the tab and for an export: the port,
// crankcase and cylinder pressures over one converged cycle with the port events marked, plugging
// and suction against engine speed with the acoustic working bands as bars along the top, and the
// brake power and the torque against engine speed.
class SimulationPlots {
  public:
    SimulationPlots(QCustomPlot& plot, std::string decimalSeparator);
    ~SimulationPlots();
    SimulationPlots(const SimulationPlots&) = delete;
    SimulationPlots& operator=(const SimulationPlots&) = delete;

    // Sets every curve, mark and label from `view`; replot() shows them.
    void Show(const SimulationView& view);

    static const QString kTraceTitle;
    static const QString kSweepTitle;
    static const QString kPowerTitle;

    // The graphs, for tests: the trace with the cylinder's and the crankcase's pressures, then
    // plugging and suction, then the brake power and the torque.
    QCPGraph* TraceGraph() const { return trace_; }
    QCPGraph* CylinderGraph() const { return cylinder_; }
    QCPGraph* CrankcaseGraph() const { return crankcase_; }
    QCPGraph* PluggingGraph() const { return plugging_; }
    QCPGraph* SuctionGraph() const { return suction_; }
    QCPGraph* PowerGraph() const { return power_; }
    QCPGraph* TorqueGraph() const { return torque_; }

  private:
    void BuildTracePlot();
    void BuildSweepPlot();
    void BuildPowerPlot();
    QString Figure(double value, int decimals) const;
    // Puts each band's name beside its bar where it fits, in pixels of the layout just made;
    // where it fits on neither side, against the plot's edge over the bar.
    void PlaceBandLabels();

    QCustomPlot& plot_;
    QMetaObject::Connection afterLayout_;
    std::string separator_;

    QCPAxisRect* traceRect_ = nullptr;
    QCPTextElement* traceTitle_ = nullptr;
    QCPGraph* trace_ = nullptr;
    QCPGraph* cylinder_ = nullptr;
    QCPGraph* crankcase_ = nullptr;
    std::array<QCPItemStraightLine*, 5> eventLines_{};
    std::array<QCPItemText*, 5> eventLabels_{};

    QCPAxisRect* sweepRect_ = nullptr;
    QCPTextElement* sweepTitle_ = nullptr;
    QCPGraph* plugging_ = nullptr;
    QCPGraph* suction_ = nullptr;
    std::array<QCPItemRect*, 2> bands_{};
    std::array<QCPItemText*, 2> bandLabels_{};
    std::array<double, 2> bandLow_{}, bandHigh_{};  // rpm
    std::array<double, 2> bandRow_{};               // share of the rect's height from its top

    QCPAxisRect* powerRect_ = nullptr;
    QCPTextElement* powerTitle_ = nullptr;
    QCPGraph* power_ = nullptr;
    QCPGraph* torque_ = nullptr;
};

}  // namespace ostivo
