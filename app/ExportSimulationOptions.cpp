// The simulation's settings as ostivo export takes them, one row each: the option, whether it is
// a count, and where it goes in the simulation's inputs.
#include <cmath>
#include <limits>

#include "ExportArguments.h"

namespace ostivo {

const std::vector<SimulationOption>& SimulationOptions() {
    using I = SimulationInputs;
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
    };
    return options;
}

namespace export_arguments {

std::optional<QString> TakeSimulationValue(ExportRequest& request, std::size_t index,
                                           const QString& value) {
    const SimulationOption& setting = SimulationOptions()[index];
    const QString& option = setting.option;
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
    if (setting.whole && std::trunc(std::get<double>(number)) != std::get<double>(number)) {
        return Quote(option, value) + QStringLiteral(": expected a whole number");
    }
    request.simulation.emplace_back(static_cast<int>(index), std::get<double>(number));
    return std::nullopt;
}

}  // namespace export_arguments

}  // namespace ostivo
