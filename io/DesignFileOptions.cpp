// The options of a design file beside the design: the cone templates', the tuning's and the
// simulation's, to and from their JSON objects.
#include "DesignFileOptions.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <optional>

#include "DesignFileValues.h"

namespace ostivo::design_file {

namespace {

const QString kSimulation = QStringLiteral("Simulation");
// The position of each word is the value of its TuningMode: TuningObject indexes the list with the
// enum and ReadTuning casts the index back. Changing the order would give the words in existing
// files another meaning, so a new mode's word goes where its enum value stands.
const QStringList kTuningModes = {QStringLiteral("ThisDesign"), QStringLiteral("TypedLengths")};

// The cone templates' options, their names in the file and the words for their choices.
const QStringList kBases = {QStringLiteral("inside"), QStringLiteral("outside"),
                            QStringLiteral("mean")};
// Indexed by Paper's values in both directions, so the two must keep the same order: "Letter" is
// written for the value 1 and reads back as 1.
const QStringList kPapers = {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")};
// The position stands for the inches flag of TemplateSettings: 0, "mm", is false and 1, "in", is
// true.
const QStringList kUnits = {QStringLiteral("mm"), QStringLiteral("in")};

// The simulation's inputs, under these names in the file's "Simulation" object.
struct SimulationNumber {
    const char* key;
    // Returns a reference to the member, so one table row serves both directions: SimulationObject
    // reads through it and ReadNumbers assigns through it. The entries are lambdas without
    // captures, since only those convert to a plain function pointer.
    double& (*number)(SimulationInputs&);
};
// The same for the int members, kept apart from the doubles because the reader must also refuse
// fractions and figures an int cannot hold.
struct SimulationCount {
    const char* key;
    int& (*count)(SimulationInputs&);
};
// Each row here is written whenever a "Simulation" object is, default or not, unlike
// kEngineNumbers below. Adding a number here therefore changes what is written for each design
// with such an object; the reader accepts files without it and keeps the default.
const SimulationNumber kSimulationNumbers[] = {
    {"Rpm", [](SimulationInputs& i) -> double& { return i.rpm; }},
    {"SweepFrom", [](SimulationInputs& i) -> double& { return i.sweepFrom; }},
    {"SweepTo", [](SimulationInputs& i) -> double& { return i.sweepTo; }},
    {"Courant", [](SimulationInputs& i) -> double& { return i.settings.cfl; }},
    {"GasConstant", [](SimulationInputs& i) -> double& { return i.settings.gasConstant; }},
    {"Gamma", [](SimulationInputs& i) -> double& { return i.settings.gamma; }},
    {"CompressionRatio",
     [](SimulationInputs& i) -> double& { return i.settings.compressionRatio; }},
    {"ExhaustPressure", [](SimulationInputs& i) -> double& { return i.settings.exhaustPressure; }},
    {"ExhaustTemperature",
     [](SimulationInputs& i) -> double& { return i.settings.exhaustTemperature; }},
    {"ExhaustDischarge",
     [](SimulationInputs& i) -> double& { return i.settings.exhaustDischarge; }},
    {"TransferAreaFactor",
     [](SimulationInputs& i) -> double& { return i.settings.transferAreaFactor; }},
    {"TransferDischarge",
     [](SimulationInputs& i) -> double& { return i.settings.transferDischarge; }},
    {"CrankcaseVolumeFactor",
     [](SimulationInputs& i) -> double& { return i.settings.crankcaseVolumeFactor; }},
    {"CrankcasePressure",
     [](SimulationInputs& i) -> double& { return i.settings.crankcasePressure; }},
    {"CrankcaseTemperature",
     [](SimulationInputs& i) -> double& { return i.settings.crankcaseTemperature; }},
    {"AmbientPressure", [](SimulationInputs& i) -> double& { return i.settings.ambientPressure; }},
    {"AmbientTemperature",
     [](SimulationInputs& i) -> double& { return i.settings.ambientTemperature; }},
    {"Convergence", [](SimulationInputs& i) -> double& { return i.settings.convergence; }},
};
const SimulationCount kSimulationCounts[] = {
    {"SweepCount", [](SimulationInputs& i) -> int& { return i.sweepCount; }},
    {"Cells", [](SimulationInputs& i) -> int& { return i.settings.cells; }},
    {"ConvergedCycles", [](SimulationInputs& i) -> int& { return i.settings.convergedCycles; }},
    {"MaxCycles", [](SimulationInputs& i) -> int& { return i.settings.maxCycles; }},
    {"SweepChunk", [](SimulationInputs& i) -> int& { return i.settings.sweepChunk; }},
};

// The engine's settings, kept only where they differ from the defaults, so that a file written
// before they were settings reads and writes back as it was.
const SimulationNumber kEngineNumbers[] = {
    {"ShortCircuit",
     [](SimulationInputs& i) -> double& { return i.settings.scavenging.shortCircuit; }},
    {"Displacement",
     [](SimulationInputs& i) -> double& { return i.settings.scavenging.displacement; }},
    {"BoreStrokeRatio",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.boreStrokeRatio; }},
    {"ConRodRatio", [](SimulationInputs& i) -> double& { return i.settings.cycle.conRodRatio; }},
    {"BurnStart", [](SimulationInputs& i) -> double& { return i.settings.cycle.wiebeStart; }},
    {"BurnDuration", [](SimulationInputs& i) -> double& { return i.settings.cycle.wiebeDuration; }},
    {"BurnShape", [](SimulationInputs& i) -> double& { return i.settings.cycle.wiebeShape; }},
    {"BurnEfficiency",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.wiebeEfficiency; }},
    {"AirFuelRatio", [](SimulationInputs& i) -> double& { return i.settings.cycle.airFuelRatio; }},
    {"HeatingValue", [](SimulationInputs& i) -> double& { return i.settings.cycle.heatingValue; }},
    {"CombustionEfficiency",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.combustionEfficiency; }},
    {"WallHeatCoefficient",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.annandCoefficient; }},
    {"CylinderWallTemperature",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.wallTemperature; }},
    {"IntakeAreaFactor",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.intakeAreaFactor; }},
    {"IntakeLength", [](SimulationInputs& i) -> double& { return i.settings.cycle.intakeLength; }},
    {"IntakeDischarge",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.intakeDischarge; }},
    {"IntakeDuration",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.intakeDuration; }},
    {"FmepConstant", [](SimulationInputs& i) -> double& { return i.settings.cycle.fmepConstant; }},
    {"FmepLinear", [](SimulationInputs& i) -> double& { return i.settings.cycle.fmepLinear; }},
    {"FmepQuadratic",
     [](SimulationInputs& i) -> double& { return i.settings.cycle.fmepQuadratic; }},
    {"FrictionFactor",
     [](SimulationInputs& i) -> double& { return i.settings.losses.frictionFactor; }},
    {"PipeWallTemperature",
     [](SimulationInputs& i) -> double& { return i.settings.losses.wallTemperature; }},
};
struct SimulationSwitch {
    const char* key;
    bool& (*on)(SimulationInputs&);
};
const SimulationSwitch kEngineSwitches[] = {
    {"Friction", [](SimulationInputs& i) -> bool& { return i.settings.losses.friction; }},
    {"HeatTransfer", [](SimulationInputs& i) -> bool& { return i.settings.losses.heatTransfer; }},
};
// The words of the choices, in the order of their enums.
const QStringList kEngines = {QStringLiteral("Cycle"), QStringLiteral("FixedBlowdown")};
const QStringList kIntakes = {QStringLiteral("ReedValve"), QStringLiteral("PistonPort")};

// Takes a copy because the tables' accessors need a non-const reference, though nothing here
// changes it. ReadSimulation is the inverse: what is left out below is what it fills with
// defaults.
QJsonObject SimulationObject(SimulationInputs inputs) {
    QJsonObject object;
    for (const SimulationNumber& n : kSimulationNumbers) {
        object.insert(QLatin1String(n.key), n.number(inputs));
    }
    for (const SimulationCount& c : kSimulationCounts) {
        object.insert(QLatin1String(c.key), c.count(inputs));
    }
    // The baseline for the keys below that may be left out. ReadSimulation also starts from a
    // default-constructed SimulationInputs, so an omitted key reads back as the same value; a
    // change to a default changes what files without the key mean.
    SimulationInputs defaults;
    const simulation::SimulationSettings& s = inputs.settings;
    if (s.engine != defaults.settings.engine) {
        object.insert(QStringLiteral("Engine"), kEngines[static_cast<int>(s.engine)]);
    }
    if (s.cycle.intakeKind != defaults.settings.cycle.intakeKind) {
        object.insert(QStringLiteral("Intake"), kIntakes[static_cast<int>(s.cycle.intakeKind)]);
    }
    for (const SimulationNumber& n : kEngineNumbers) {
        // The comparison is exact because a tolerance would drop a small change by the user, and
        // the file would read back as the default.
        if (n.number(inputs) != n.number(defaults)) {
            object.insert(QLatin1String(n.key), n.number(inputs));
        }
    }
    for (const SimulationSwitch& w : kEngineSwitches) {
        if (w.on(inputs) != w.on(defaults)) {
            object.insert(QLatin1String(w.key), w.on(inputs));
        }
    }
    return object;
}

// The numbers of `table` that `object` holds into `inputs`, or why one is not a number.
template <std::size_t N>
std::optional<QString> ReadNumbers(const QJsonObject& object, const SimulationNumber (&table)[N],
                                   SimulationInputs& inputs) {
    // Fills `inputs` as it goes, so when a later row fails the earlier ones are already stored;
    // ReadSimulation then returns the message and drops its partly filled copy. N is deduced from
    // the table, which lets one function serve tables of different lengths.
    for (const SimulationNumber& n : table) {
        const QJsonValue value = object.value(QLatin1String(n.key));
        // Undefined means the key is absent. A key present with null is not undefined and is
        // refused by the next check.
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            return QStringLiteral("expected a number for \"%1\"").arg(QLatin1String(n.key));
        }
        n.number(inputs) = value.toDouble();
    }
    return std::nullopt;
}

// A key left out keeps its default; one present must be a number, a count a whole one. Whether
// the figures can be run is the simulation's to tell, with its reasons.
std::variant<SimulationInputs, QString> ReadSimulation(const QJsonObject& object) {
    SimulationInputs inputs;
    if (auto problem = ReadNumbers(object, kSimulationNumbers, inputs)) {
        return *problem;
    }
    for (const SimulationCount& c : kSimulationCounts) {
        const QJsonValue value = object.value(QLatin1String(c.key));
        if (value.isUndefined()) {
            continue;
        }
        // The bound keeps the cast to int below within range: 3e9 is whole but above the
        // 2147483647 a 32-bit int holds, and converting it would be undefined behaviour. It is on
        // the size, so it holds for negative figures too.
        if (!WholeNumber(value) || std::fabs(value.toDouble()) > 1e9) {
            return QStringLiteral("expected a whole number for \"%1\"").arg(QLatin1String(c.key));
        }
        c.count(inputs) = static_cast<int>(value.toDouble());
    }
    if (auto problem = ReadNumbers(object, kEngineNumbers, inputs)) {
        return *problem;
    }
    for (const SimulationSwitch& w : kEngineSwitches) {
        const QJsonValue value = object.value(QLatin1String(w.key));
        if (value.isUndefined()) {
            continue;
        }
        // Only JSON true and false pass. Without this check toBool would silently turn a 1 or the
        // text "true" into false.
        if (!value.isBool()) {
            return QStringLiteral("expected true or false for \"%1\"").arg(QLatin1String(w.key));
        }
        w.on(inputs) = value.toBool();
    }
    // Tested first because the key is optional: without it the default engine stays, and ChoiceOf
    // is asked only about a word that is there.
    if (object.contains(QStringLiteral("Engine"))) {
        const auto engine = ChoiceOf(object, QStringLiteral("Engine"), kEngines);
        if (const auto* problem = std::get_if<QString>(&engine)) {
            return *problem;
        }
        inputs.settings.engine = static_cast<simulation::EngineKind>(std::get<int>(engine));
    }
    if (object.contains(QStringLiteral("Intake"))) {
        const auto intake = ChoiceOf(object, QStringLiteral("Intake"), kIntakes);
        if (const auto* problem = std::get_if<QString>(&intake)) {
            return *problem;
        }
        inputs.settings.cycle.intakeKind =
            static_cast<simulation::IntakeKind>(std::get<int>(intake));
    }
    return inputs;
}

}  // namespace

// Seven keys are written regardless of their values, defaults included; only "StockSheet" is
// conditional. ReadTemplates counts on this: it refuses, for example, an object without
// "GuideLines".
QJsonObject TemplatesObject(const TemplateSettings& t) {
    QJsonObject templates;
    templates.insert(QStringLiteral("Thickness"), t.options.thickness);
    // The enum's value picks the word, so kBases must have an entry for each DiameterBasis, in its
    // order. An added value with no word would index past the end of the list.
    templates.insert(QStringLiteral("Diameters"), kBases[static_cast<int>(t.options.basis)]);
    templates.insert(QStringLiteral("Segments"), t.options.segments);
    templates.insert(QStringLiteral("Lap"), t.options.lap);
    templates.insert(QStringLiteral("GuideLines"), t.options.guides);
    templates.insert(QStringLiteral("Paper"), kPapers[static_cast<int>(t.paper)]);
    templates.insert(QStringLiteral("DxfUnits"), kUnits[t.inches ? 1 : 0]);
    // Only a sheet the builder gave, so that files without one stay as they were.
    if (t.stock.Given()) {
        templates.insert(QStringLiteral("StockSheet"),
                         QJsonObject{{QStringLiteral("Width"), t.stock.width},
                                     {QStringLiteral("Height"), t.stock.height}});
    }
    return templates;
}

std::variant<TemplateSettings, QString> ReadTemplates(const QJsonObject& object) {
    TemplateSettings t;
    const auto thickness = NumberIn(object, QStringLiteral("Thickness"), 0, 1e6);
    const auto segments = NumberIn(object, QStringLiteral("Segments"), 1, kMostSegments);
    const auto lap = NumberIn(object, QStringLiteral("Lap"), 0, kWidestLap);
    const auto basis = ChoiceOf(object, QStringLiteral("Diameters"), kBases);
    const auto paper = ChoiceOf(object, QStringLiteral("Paper"), kPapers);
    const auto units = ChoiceOf(object, QStringLiteral("DxfUnits"), kUnits);
    // get_if gives null for a result that holds a value, so the non-null pointers are the
    // failures. The order of the list decides which message wins: with both "Lap" and "Paper"
    // wrong, the one for "Lap" is returned.
    for (const auto* problem : {std::get_if<QString>(&thickness), std::get_if<QString>(&segments),
                                std::get_if<QString>(&lap), std::get_if<QString>(&basis),
                                std::get_if<QString>(&paper), std::get_if<QString>(&units)}) {
        if (problem != nullptr) {
            return *problem;
        }
    }
    const QJsonValue guides = object.value(QStringLiteral("GuideLines"));
    if (!guides.isBool()) {
        return QStringLiteral("expected true or false for \"GuideLines\"");
    }
    // The number arrives as a double and may have a fraction: 12.5 truncates to 12, which differs,
    // so it is refused instead of being cut to 12 by the cast below.
    if (std::trunc(std::get<double>(segments)) != std::get<double>(segments)) {
        return QStringLiteral("expected a whole number for \"Segments\"");
    }
    t.options.thickness = std::get<double>(thickness);
    t.options.segments = static_cast<int>(std::get<double>(segments));
    t.options.lap = std::get<double>(lap);
    t.options.basis = static_cast<DiameterBasis>(std::get<int>(basis));
    t.options.guides = guides.toBool();
    t.paper = static_cast<Paper>(std::get<int>(paper));
    t.inches = std::get<int>(units) == 1;
    const QJsonValue stock = object.value(QStringLiteral("StockSheet"));
    // Absence is normal, as TemplatesObject writes the sheet only when one was given; `t.stock`
    // then stays as constructed. Once the object is there, both sides are read from it.
    if (!stock.isUndefined()) {
        if (!stock.isObject()) {
            return QStringLiteral("expected an object for \"StockSheet\"");
        }
        const auto width = NumberIn(stock.toObject(), QStringLiteral("Width"), 0, kLargestStock);
        const auto height = NumberIn(stock.toObject(), QStringLiteral("Height"), 0, kLargestStock);
        for (const auto* problem : {std::get_if<QString>(&width), std::get_if<QString>(&height)}) {
            if (problem != nullptr) {
                // The prefix places the message, because "Width" or "Height" alone would not tell
                // which object it belongs to.
                return QStringLiteral("in \"StockSheet\": %1").arg(*problem);
            }
        }
        t.stock = {std::get<double>(width), std::get<double>(height)};
    }
    return t;
}

// The texts are stored as strings, not converted to numbers, so what the user typed comes back as
// it was, even if it is no number.
QJsonObject TuningObject(const TuningSettings& t) {
    QJsonObject tuning;
    tuning.insert(QStringLiteral("TransferDuration"), QString::fromStdString(t.transferDuration));
    tuning.insert(QStringLiteral("GasTemperature"), QString::fromStdString(t.gasTemperature));
    tuning.insert(QStringLiteral("Mode"), kTuningModes[static_cast<int>(t.mode)]);
    QJsonArray lengths;
    // The list's order alone ties a length to its field. ReadTuning assigns by index and insists
    // on seven entries, so an empty text must be written too rather than skipped.
    for (const std::string& length : t.lengths) {
        lengths.append(QString::fromStdString(length));
    }
    tuning.insert(QStringLiteral("Lengths"), lengths);
    // With all inputs at their defaults no object is written. With only the rpm changed, the
    // object holds the whole of kSimulationNumbers and kSimulationCounts but none of the engine
    // keys.
    if (t.simulation != SimulationInputs{}) {
        tuning.insert(kSimulation, SimulationObject(t.simulation));
    }
    return tuning;
}

// The texts are taken without checking that they are numbers, so a design saved half typed can be
// opened again.
std::variant<TuningSettings, QString> ReadTuning(const QJsonObject& object) {
    TuningSettings t;
    const auto duration = TextOf(object, QStringLiteral("TransferDuration"));
    const auto temperature = TextOf(object, QStringLiteral("GasTemperature"));
    const auto mode = ChoiceOf(object, QStringLiteral("Mode"), kTuningModes);
    for (const auto* problem : {std::get_if<QString>(&duration), std::get_if<QString>(&temperature),
                                std::get_if<QString>(&mode)}) {
        if (problem != nullptr) {
            return *problem;
        }
    }
    const QJsonValue lengths = object.value(QStringLiteral("Lengths"));
    // A list of six or eight is refused rather than padded or cut, so that index i below means the
    // same field as when TuningObject wrote it.
    if (!lengths.isArray() || lengths.toArray().size() != 7) {
        return QStringLiteral("expected seven texts for \"Lengths\"");
    }
    for (qsizetype i = 0; i < 7; ++i) {
        const QJsonValue length = lengths.toArray().at(i);
        // toString would give an empty text for a number or null, which would pass for a field
        // left empty, so the type is checked first.
        if (!length.isString()) {
            return QStringLiteral("expected seven texts for \"Lengths\"");
        }
        t.lengths[static_cast<std::size_t>(i)] = length.toString().toStdString();
    }
    t.transferDuration = std::get<std::string>(duration);
    t.gasTemperature = std::get<std::string>(temperature);
    t.mode = static_cast<TuningMode>(std::get<int>(mode));
    const QJsonValue simulation = object.value(kSimulation);
    if (!simulation.isUndefined()) {
        if (!simulation.isObject()) {
            return QStringLiteral("expected an object for \"Simulation\"");
        }
        auto read = ReadSimulation(simulation.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        t.simulation = std::get<SimulationInputs>(read);
    }
    return t;
}

}  // namespace ostivo::design_file
