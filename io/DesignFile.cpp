#include "DesignFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cmath>

#include "Quantities.h"

namespace ostivo {

namespace {

const QString kFormat = QStringLiteral("ostivo-design");
constexpr int kVersion = 1;
const QString kDiameter = QStringLiteral("diameter");
const QString kWidthAndHeight = QStringLiteral("width and height");
const QString kPort = QStringLiteral("Port");
const QString kEditMode = QStringLiteral("EditMode");
const QString kDependent = QStringLiteral("Dependent");
const QString kActiveField = QStringLiteral("ActiveField");
const QString kTemplates = QStringLiteral("ConeTemplates");
const QString kTuning = QStringLiteral("Tuning");
const QString kSimulation = QStringLiteral("Simulation");
const QStringList kTuningModes = {QStringLiteral("ThisDesign"), QStringLiteral("TypedLengths")};

// The cone templates' options, their names in the file and the words for their choices.
const QStringList kBases = {QStringLiteral("inside"), QStringLiteral("outside"),
                            QStringLiteral("mean")};
const QStringList kPapers = {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("A3")};
const QStringList kUnits = {QStringLiteral("mm"), QStringLiteral("in")};

QString Key(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString Quoted(const QString& key) {
    return QStringLiteral("\"") + key + QStringLiteral("\"");
}

constexpr const auto& kInputs = kInputQuantities;

// A text under `key` of `object`, or why there is none.
std::variant<std::string, QString> TextOf(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        return QStringLiteral("the key %1 is missing").arg(Quoted(key));
    }
    if (!value.isString()) {
        return QStringLiteral("expected a text for %1").arg(Quoted(key));
    }
    return value.toString().toStdString();
}

// A number with no fraction, tested without casting it: a cast of a double beyond the range of
// the integer is undefined.
bool WholeNumber(const QJsonValue& value) {
    return value.isDouble() && std::isfinite(value.toDouble()) &&
           std::trunc(value.toDouble()) == value.toDouble();
}

// A number in [low, high] under `key`, or why there is none.
std::variant<double, QString> NumberIn(const QJsonObject& object, const QString& key, double low,
                                       double high) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || !(value.toDouble() >= low) || !(value.toDouble() <= high)) {
        return QStringLiteral("expected a number from %1 to %2 for \"%3\"")
            .arg(low)
            .arg(high)
            .arg(key);
    }
    return value.toDouble();
}

// One of `words` under `key`: its index, or why there is none.
std::variant<int, QString> ChoiceOf(const QJsonObject& object, const QString& key,
                                    const QStringList& words) {
    const int index = static_cast<int>(words.indexOf(object.value(key).toString()));
    if (!object.value(key).isString() || index < 0) {
        return QStringLiteral("expected \"%1\" for \"%2\"")
            .arg(words.join(QStringLiteral("\", \"")), key);
    }
    return index;
}

std::variant<TemplateSettings, QString> ReadTemplates(const QJsonObject& object) {
    TemplateSettings t;
    const auto thickness = NumberIn(object, QStringLiteral("Thickness"), 0, 1e6);
    const auto segments = NumberIn(object, QStringLiteral("Segments"), 1, kMostSegments);
    const auto lap = NumberIn(object, QStringLiteral("Lap"), 0, kWidestLap);
    const auto basis = ChoiceOf(object, QStringLiteral("Diameters"), kBases);
    const auto paper = ChoiceOf(object, QStringLiteral("Paper"), kPapers);
    const auto units = ChoiceOf(object, QStringLiteral("DxfUnits"), kUnits);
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
    return t;
}

// The simulation's inputs, under these names in the file's "Simulation" object.
struct SimulationNumber {
    const char* key;
    double& (*number)(SimulationInputs&);
};
struct SimulationCount {
    const char* key;
    int& (*count)(SimulationInputs&);
};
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

QJsonObject SimulationObject(SimulationInputs inputs) {
    QJsonObject object;
    for (const SimulationNumber& n : kSimulationNumbers) {
        object.insert(QLatin1String(n.key), n.number(inputs));
    }
    for (const SimulationCount& c : kSimulationCounts) {
        object.insert(QLatin1String(c.key), c.count(inputs));
    }
    return object;
}

// A key left out keeps its default; one present must be a number, a count a whole one. Whether
// the figures can be run is the simulation's to tell, with its reasons.
std::variant<SimulationInputs, QString> ReadSimulation(const QJsonObject& object) {
    SimulationInputs inputs;
    for (const SimulationNumber& n : kSimulationNumbers) {
        const QJsonValue value = object.value(QLatin1String(n.key));
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            return QStringLiteral("expected a number for \"%1\"").arg(QLatin1String(n.key));
        }
        n.number(inputs) = value.toDouble();
    }
    for (const SimulationCount& c : kSimulationCounts) {
        const QJsonValue value = object.value(QLatin1String(c.key));
        if (value.isUndefined()) {
            continue;
        }
        if (!WholeNumber(value) || std::fabs(value.toDouble()) > 1e9) {
            return QStringLiteral("expected a whole number for \"%1\"").arg(QLatin1String(c.key));
        }
        c.count(inputs) = static_cast<int>(value.toDouble());
    }
    return inputs;
}

// The tuning's inputs, texts as typed like the inputs of the design.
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
    if (!lengths.isArray() || lengths.toArray().size() != 7) {
        return QStringLiteral("expected seven texts for \"Lengths\"");
    }
    for (qsizetype i = 0; i < 7; ++i) {
        const QJsonValue length = lengths.toArray().at(i);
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

}  // namespace

QByteArray DesignFileBytes(const DesignDocument& design) {
    QJsonObject file;
    file.insert(QStringLiteral("format"), kFormat);
    file.insert(QStringLiteral("version"), kVersion);
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        file.insert(Key(About(kInputs[i]).name), QString::fromStdString(design.inputs[i]));
    }
    file.insert(kPort, design.diameterOption ? kDiameter : kWidthAndHeight);
    if (design.edit) {
        QJsonObject edit;
        edit.insert(kDependent, design.edit->dependent);
        edit.insert(kActiveField, design.edit->activeField);
        for (std::int16_t index = 1; index <= 9; ++index) {
            edit.insert(Key(EditableQuantity(index)->name),
                        QString::fromStdString(design.edit->texts[index - 1]));
        }
        file.insert(kEditMode, edit);
    }
    if (design.templates) {
        const TemplateSettings& t = *design.templates;
        QJsonObject templates;
        templates.insert(QStringLiteral("Thickness"), t.options.thickness);
        templates.insert(QStringLiteral("Diameters"), kBases[static_cast<int>(t.options.basis)]);
        templates.insert(QStringLiteral("Segments"), t.options.segments);
        templates.insert(QStringLiteral("Lap"), t.options.lap);
        templates.insert(QStringLiteral("GuideLines"), t.options.guides);
        templates.insert(QStringLiteral("Paper"), kPapers[static_cast<int>(t.paper)]);
        templates.insert(QStringLiteral("DxfUnits"), kUnits[t.inches ? 1 : 0]);
        file.insert(kTemplates, templates);
    }
    if (design.tuning) {
        const TuningSettings& t = *design.tuning;
        QJsonObject tuning;
        tuning.insert(QStringLiteral("TransferDuration"),
                      QString::fromStdString(t.transferDuration));
        tuning.insert(QStringLiteral("GasTemperature"), QString::fromStdString(t.gasTemperature));
        tuning.insert(QStringLiteral("Mode"), kTuningModes[static_cast<int>(t.mode)]);
        QJsonArray lengths;
        for (const std::string& length : t.lengths) {
            lengths.append(QString::fromStdString(length));
        }
        tuning.insert(QStringLiteral("Lengths"), lengths);
        if (t.simulation != SimulationInputs{}) {
            tuning.insert(kSimulation, SimulationObject(t.simulation));
        }
        file.insert(kTuning, tuning);
    }
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::variant<DesignDocument, QString> ParseDesignFile(const QByteArray& bytes) {
    if (bytes.size() > kLargestDesignFile) {
        return QStringLiteral("the file is larger than 1 MiB");
    }
    if (bytes.trimmed().isEmpty()) {
        return QStringLiteral("the file is empty");
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return QStringLiteral("it is not JSON (%1 at byte %2)")
            .arg(error.errorString())
            .arg(error.offset);
    }
    if (!json.isObject()) {
        return QStringLiteral("it holds no JSON object");
    }
    const QJsonObject file = json.object();
    const QJsonValue format = file.value(QStringLiteral("format"));
    if (format.toString() != kFormat) {
        return format.isUndefined()
                   ? QStringLiteral("it is not an Ostivo design (it has no \"format\")")
                   : QStringLiteral("it is not an Ostivo design (\"format\" is not \"%1\")")
                         .arg(kFormat);
    }
    const QJsonValue version = file.value(QStringLiteral("version"));
    if (!WholeNumber(version)) {
        return QStringLiteral("expected a whole number for \"version\"");
    }
    if (version.toDouble() > kVersion) {
        return QStringLiteral(
                   "it was saved by a later Ostivo (\"version\" is %1; this one reads %2)")
            .arg(version.toDouble())
            .arg(kVersion);
    }
    if (version.toDouble() < 1) {
        return QStringLiteral("there is no \"version\" %1").arg(version.toDouble());
    }

    DesignDocument design;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        auto text = TextOf(file, Key(About(kInputs[i]).name));
        if (auto* problem = std::get_if<QString>(&text)) {
            return *problem;
        }
        design.inputs[i] = std::get<std::string>(std::move(text));
    }
    const QJsonValue port = file.value(kPort);
    if (!port.isString()) {
        return port.isUndefined() ? QStringLiteral("the key \"Port\" is missing")
                                  : QStringLiteral("expected a text for \"Port\"");
    }
    if (port.toString() != kDiameter && port.toString() != kWidthAndHeight) {
        return QStringLiteral("unknown \"Port\" \"%1\": expected \"%2\" or \"%3\"")
            .arg(port.toString(), kDiameter, kWidthAndHeight);
    }
    design.diameterOption = port.toString() == kDiameter;

    const QJsonValue editMode = file.value(kEditMode);
    if (!editMode.isUndefined()) {
        if (!editMode.isObject()) {
            return QStringLiteral("expected an object for \"EditMode\"");
        }
        const QJsonObject edit = editMode.toObject();
        EditedValues values;
        const QJsonValue dependent = edit.value(kDependent);
        if (!dependent.isBool()) {
            return QStringLiteral("expected true or false for \"Dependent\"");
        }
        values.dependent = dependent.toBool();
        const QJsonValue active = edit.value(kActiveField);
        if (!WholeNumber(active) || active.toDouble() < 0 || active.toDouble() > 9) {
            return QStringLiteral("expected a whole number from 0 to 9 for \"ActiveField\"");
        }
        values.activeField = static_cast<std::int16_t>(active.toDouble());
        for (std::int16_t index = 1; index <= 9; ++index) {
            auto text = TextOf(edit, Key(EditableQuantity(index)->name));
            if (auto* problem = std::get_if<QString>(&text)) {
                return *problem;
            }
            values.texts[index - 1] = std::get<std::string>(std::move(text));
        }
        design.edit = std::move(values);
    }

    const QJsonValue templates = file.value(kTemplates);
    if (!templates.isUndefined()) {
        if (!templates.isObject()) {
            return QStringLiteral("expected an object for \"ConeTemplates\"");
        }
        auto read = ReadTemplates(templates.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        design.templates = std::get<TemplateSettings>(read);
    }

    const QJsonValue tuning = file.value(kTuning);
    if (!tuning.isUndefined()) {
        if (!tuning.isObject()) {
            return QStringLiteral("expected an object for \"Tuning\"");
        }
        auto read = ReadTuning(tuning.toObject());
        if (auto* problem = std::get_if<QString>(&read)) {
            return *problem;
        }
        design.tuning = std::get<TuningSettings>(read);
    }
    return design;
}

std::variant<DesignDocument, QString> ReadDesignFile(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("it is a folder");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    // One byte more than allowed tells a file that is too large without reading it all.
    const QByteArray bytes = file.read(kLargestDesignFile + 1);
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return ParseDesignFile(bytes);
}

}  // namespace ostivo
