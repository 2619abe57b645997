// The simulation's settings as ostivo export takes them, one row each: the option, whether it is
// a count, and where it goes in the simulation's inputs.
#include <cmath>
#include <limits>

#include "EngineSimulation.h"
#include "ExportArguments.h"

namespace ostivo {

namespace {

// Makes a row whose value is one of a few words. Both accessors stay null, so
// ApplySimulationOption has to test choose before anything else. The function gets the position of
// the word in words, counted from 0, which ties the order of the words to the numbers it compares
// with.
SimulationOption Choice(const QString& option, const QStringList& words,
                        void (*choose)(SimulationInputs&, int)) {
    SimulationOption row{option, false, nullptr, nullptr};
    row.words = words;
    row.choose = choose;
    return row;
}

// Makes a row for a real number that TakeSimulationValue checks on the spot with
// simulation::Validate. That check is given SimulationInputs::settings alone, so the accessor must
// point somewhere inside it; a figure elsewhere would not be seen.
SimulationOption Ranged(const QString& option, double& (*number)(SimulationInputs&)) {
    SimulationOption row{option, false, number, nullptr};
    row.ranged = true;
    return row;
}

}  // namespace

// Writes one parsed value into the inputs. The row's kind decides the way: a word by its position,
// a count as an int, anything else as a double. TakeSimulationValue uses it too, to try a figure
// on default inputs.
void ApplySimulationOption(const SimulationOption& setting, double value,
                           SimulationInputs& inputs) {
    // First, because a word row has whole false and no number accessor: further down it would call
    // a null pointer.
    if (setting.choose != nullptr) {
        setting.choose(inputs, static_cast<int>(value));  // an index of its words, by the parse
    } else if (setting.whole) {
        setting.count(inputs) = static_cast<int>(value);  // bounded by the parse
    } else {
        setting.number(inputs) = value;
    }
}

// Gives the one table that ties each option to its field. A request keeps a row's index and not
// its name, so an index means something only with this same table and order.
const std::vector<SimulationOption>& SimulationOptions() {
    using I = SimulationInputs;
    // Built on the first call and kept for the rest of the program, so references to its rows stay
    // good. A plain row gives the option, whether it is a count, the accessor of a double and that
    // of an int; just the accessor that whole selects is set. The lambdas capture nothing, which
    // lets them turn into function pointers, and their written-out return types make them yield
    // the field itself and not a copy.
    static const std::vector<SimulationOption> options = {
        {QStringLiteral("--rpm"), false, [](I& i) -> double& { return i.rpm; }, nullptr},
        {QStringLiteral("--sweep-from"), false, [](I& i) -> double& { return i.sweepFrom; },
         nullptr},
        {QStringLiteral("--sweep-to"), false, [](I& i) -> double& { return i.sweepTo; }, nullptr},
        {QStringLiteral("--sweep-count"), true, nullptr, [](I& i) -> int& { return i.sweepCount; }},
        {QStringLiteral("--cells"), true, nullptr, [](I& i) -> int& { return i.settings.cells; }},
        {QStringLiteral("--courant"), false, [](I& i) -> double& { return i.settings.cfl; },
         nullptr},
        {QStringLiteral("--gas-constant"), false,
         [](I& i) -> double& { return i.settings.gasConstant; }, nullptr},
        {QStringLiteral("--gamma"), false, [](I& i) -> double& { return i.settings.gamma; },
         nullptr},
        {QStringLiteral("--compression-ratio"), false,
         [](I& i) -> double& { return i.settings.compressionRatio; }, nullptr},
        {QStringLiteral("--exhaust-pressure"), false,
         [](I& i) -> double& { return i.settings.exhaustPressure; }, nullptr},
        {QStringLiteral("--exhaust-temperature"), false,
         [](I& i) -> double& { return i.settings.exhaustTemperature; }, nullptr},
        {QStringLiteral("--exhaust-discharge"), false,
         [](I& i) -> double& { return i.settings.exhaustDischarge; }, nullptr},
        {QStringLiteral("--transfer-area"), false,
         [](I& i) -> double& { return i.settings.transferAreaFactor; }, nullptr},
        {QStringLiteral("--transfer-discharge"), false,
         [](I& i) -> double& { return i.settings.transferDischarge; }, nullptr},
        {QStringLiteral("--crankcase-volume"), false,
         [](I& i) -> double& { return i.settings.crankcaseVolumeFactor; }, nullptr},
        {QStringLiteral("--crankcase-pressure"), false,
         [](I& i) -> double& { return i.settings.crankcasePressure; }, nullptr},
        {QStringLiteral("--crankcase-temperature"), false,
         [](I& i) -> double& { return i.settings.crankcaseTemperature; }, nullptr},
        {QStringLiteral("--ambient-pressure"), false,
         [](I& i) -> double& { return i.settings.ambientPressure; }, nullptr},
        {QStringLiteral("--ambient-temperature"), false,
         [](I& i) -> double& { return i.settings.ambientTemperature; }, nullptr},
        {QStringLiteral("--convergence"), false,
         [](I& i) -> double& { return i.settings.convergence; }, nullptr},
        {QStringLiteral("--converged-cycles"), true, nullptr,
         [](I& i) -> int& { return i.settings.convergedCycles; }},
        {QStringLiteral("--max-cycles"), true, nullptr,
         [](I& i) -> int& { return i.settings.maxCycles; }},
        {QStringLiteral("--sweep-chunk"), true, nullptr,
         [](I& i) -> int& { return i.settings.sweepChunk; }},
        // The engine behind the pipe.
        Choice(QStringLiteral("--engine"),
               {QStringLiteral("cycle"), QStringLiteral("fixed-blowdown")},
               [](I& i, int k) {
                   // The second word, fixed-blowdown, has position 1; position 0 leads to Cycle.
                   i.settings.engine = k == 1 ? simulation::EngineKind::FixedBlowdown
                                              : simulation::EngineKind::Cycle;
               }),
        Choice(QStringLiteral("--scavenging"),
               {QStringLiteral("mixing"), QStringLiteral("displacement"), QStringLiteral("loop")},
               [](I& i, int k) {
                   // Replaces the whole scavenging setting, and with it the two figures of
                   // --short-circuit and --displacement. A figure given for either has to be
                   // applied after this choice, or the model's own value takes its place.
                   // Positions 0, 1 and 2 follow the words, so loop is what is left after the
                   // first two tests.
                   i.settings.scavenging = k == 0   ? simulation::PerfectMixing()
                                           : k == 1 ? simulation::PerfectDisplacement()
                                                    : simulation::LoopScavenging();
               }),
        Ranged(QStringLiteral("--short-circuit"),
               [](I& i) -> double& { return i.settings.scavenging.shortCircuit; }),
        Ranged(QStringLiteral("--displacement"),
               [](I& i) -> double& { return i.settings.scavenging.displacement; }),
        Ranged(QStringLiteral("--conrod-ratio"),
               [](I& i) -> double& { return i.settings.cycle.conRodRatio; }),
        Ranged(QStringLiteral("--bore-stroke"),
               [](I& i) -> double& { return i.settings.cycle.boreStrokeRatio; }),
        Ranged(QStringLiteral("--burn-start"),
               [](I& i) -> double& { return i.settings.cycle.wiebeStart; }),
        Ranged(QStringLiteral("--burn-duration"),
               [](I& i) -> double& { return i.settings.cycle.wiebeDuration; }),
        Ranged(QStringLiteral("--burn-shape"),
               [](I& i) -> double& { return i.settings.cycle.wiebeShape; }),
        Ranged(QStringLiteral("--burn-efficiency"),
               [](I& i) -> double& { return i.settings.cycle.wiebeEfficiency; }),
        Ranged(QStringLiteral("--air-fuel"),
               [](I& i) -> double& { return i.settings.cycle.airFuelRatio; }),
        Ranged(QStringLiteral("--heating-value"),
               [](I& i) -> double& { return i.settings.cycle.heatingValue; }),
        Ranged(QStringLiteral("--combustion-efficiency"),
               [](I& i) -> double& { return i.settings.cycle.combustionEfficiency; }),
        Ranged(QStringLiteral("--wall-heat"),
               [](I& i) -> double& { return i.settings.cycle.annandCoefficient; }),
        Ranged(QStringLiteral("--cylinder-wall-temperature"),
               [](I& i) -> double& { return i.settings.cycle.wallTemperature; }),
        Choice(QStringLiteral("--intake"), {QStringLiteral("reed"), QStringLiteral("port")},
               [](I& i, int k) {
                   // Here reed is position 0 and port is 1, so PistonPort depends on the word
                   // order given just above.
                   i.settings.cycle.intakeKind = k == 1 ? simulation::IntakeKind::PistonPort
                                                        : simulation::IntakeKind::ReedValve;
               }),
        Ranged(QStringLiteral("--intake-area"),
               [](I& i) -> double& { return i.settings.cycle.intakeAreaFactor; }),
        Ranged(QStringLiteral("--intake-length"),
               [](I& i) -> double& { return i.settings.cycle.intakeLength; }),
        Ranged(QStringLiteral("--intake-discharge"),
               [](I& i) -> double& { return i.settings.cycle.intakeDischarge; }),
        Ranged(QStringLiteral("--intake-duration"),
               [](I& i) -> double& { return i.settings.cycle.intakeDuration; }),
        Ranged(QStringLiteral("--fmep-a"),
               [](I& i) -> double& { return i.settings.cycle.fmepConstant; }),
        Ranged(QStringLiteral("--fmep-b"),
               [](I& i) -> double& { return i.settings.cycle.fmepLinear; }),
        Ranged(QStringLiteral("--fmep-c"),
               [](I& i) -> double& { return i.settings.cycle.fmepQuadratic; }),
        Choice(QStringLiteral("--friction"), {QStringLiteral("off"), QStringLiteral("on")},
               [](I& i, int k) { i.settings.losses.friction = k == 1; }),
        Ranged(QStringLiteral("--friction-factor"),
               [](I& i) -> double& { return i.settings.losses.frictionFactor; }),
        Choice(QStringLiteral("--heat-transfer"), {QStringLiteral("off"), QStringLiteral("on")},
               [](I& i, int k) { i.settings.losses.heatTransfer = k == 1; }),
        Ranged(QStringLiteral("--pipe-wall-temperature"),
               [](I& i) -> double& { return i.settings.losses.wallTemperature; }),
    };
    return options;
}

namespace export_arguments {

// Turns one option's text into a number beside its row index, or returns the message to show. The
// index is used without a range check, so it must be that of a row in SimulationOptions(). The
// request is written only at the two successful exits; a refused value leaves it as it was.
std::optional<QString> TakeSimulationValue(ExportRequest& request, std::size_t index,
                                           const QString& value) {
    const SimulationOption& setting = SimulationOptions()[index];
    const QString& option = setting.option;
    if (setting.choose != nullptr) {
        // An exact match, case included: On is not taken for on. A word that is not in the list
        // gives -1.
        const auto word = setting.words.indexOf(value);
        if (word < 0) {
            return Quote(option, value) + QStringLiteral(": expected ") +
                   setting.words.join(QStringLiteral(" or "));
        }
        // The position travels as a double, since the request holds one type of value for all
        // rows. For --scavenging loop it is 2, which ApplySimulationOption turns back into the int
        // 2 and so into LoopScavenging.
        request.simulation.emplace_back(static_cast<int>(index), static_cast<double>(word));
        return std::nullopt;
    }
    // Whether the figure can be run is the simulation's to tell, with its reason; here only a
    // number, and for a count a whole one within the range of an int.
    const auto number = setting.whole
                            ? NumberFrom(option, value, -1e9, 1e9, QStringLiteral("a whole number"))
                            : NumberFrom(option, value, -std::numeric_limits<double>::max(),
                                         std::numeric_limits<double>::max(),
                                         QStringLiteral("a number written with a point"));
    if (const auto* usage = std::get_if<QString>(&number)) {
        return *usage;
    }
    // 40.0 equals its truncation and passes, while 40.5 truncates to 40 and is refused. The bounds
    // of a billion either way lie inside an int's 2147483647, so the later cast to int cannot
    // overflow.
    if (setting.whole && std::trunc(std::get<double>(number)) != std::get<double>(number)) {
        return Quote(option, value) + QStringLiteral(": expected a whole number");
    }
    // The engine's figures have their ranges at hand: told at once, on the defaults, which are
    // good whatever else the run takes.
    if (setting.ranged) {
        // A fresh set of inputs for each value, so the reason can come only from this figure. With
        // the request's other values in it, the message could blame this option for something
        // else.
        SimulationInputs alone;
        ApplySimulationOption(setting, std::get<double>(number), alone);
        if (const auto reason = simulation::Validate(alone.settings)) {
            return Quote(option, value) + QStringLiteral(": ") + QString::fromStdString(*reason);
        }
    }
    // Appended, not replaced: taking the same option again adds a second entry with the same
    // index.
    request.simulation.emplace_back(static_cast<int>(index), std::get<double>(number));
    return std::nullopt;
}

}  // namespace export_arguments

}  // namespace ostivo
