// The engine's settings in a design file's "Simulation" object: kept only where they differ from
// the defaults, read back whole when every one is changed, and each bad value refused by its key.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "DesignFile.h"

namespace ostivo {
namespace {

// `tuning` is an optional, so it has to be given a value before its `simulation` can be set.
DesignDocument WithSimulation(const SimulationInputs& inputs) {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    design.tuning = TuningSettings{};
    design.tuning->simulation = inputs;
    return design;
}

// A missing "Tuning" or "Simulation" gives an empty object, not an error, so a test that expects
// keys to be absent has to check first that the object is there.
QJsonObject SimulationOf(const QByteArray& bytes) {
    return QJsonDocument::fromJson(bytes)
        .object()
        .value(QStringLiteral("Tuning"))
        .toObject()
        .value(QStringLiteral("Simulation"))
        .toObject();
}

// Every engine setting away from its default (and a cell count, which writes the object today).
SimulationInputs EveryEngineSettingChanged() {
    SimulationInputs i;
    i.settings.cells = 120;
    // A reference, so the lines below change `i` itself, next to the cell count set above.
    auto& s = i.settings;
    // From here to the end 26 settings are changed: the engine, 2 of scavenging, 19 of the cycle
    // and 4 of the losses. Each value has to differ from its default, or its key is not written
    // and the key count in the read-back test falls short. A new setting needs a line here and a
    // higher count there.
    s.engine = simulation::EngineKind::FixedBlowdown;
    s.scavenging = {0.07, 0.55};
    s.cycle.boreStrokeRatio = 1.2;
    s.cycle.conRodRatio = 3.6;
    s.cycle.wiebeStart = -20.5;
    s.cycle.wiebeDuration = 55;
    s.cycle.wiebeShape = 2.5;
    s.cycle.wiebeEfficiency = 5.5;
    s.cycle.airFuelRatio = 13.1;
    s.cycle.heatingValue = 42.5;
    s.cycle.combustionEfficiency = 0.85;
    s.cycle.annandCoefficient = 0.5;
    s.cycle.wallTemperature = 480;
    s.cycle.intakeKind = simulation::IntakeKind::PistonPort;
    s.cycle.intakeAreaFactor = 1.25;
    s.cycle.intakeLength = 120;
    s.cycle.intakeDischarge = 0.65;
    s.cycle.intakeDuration = 170;
    s.cycle.fmepConstant = 0.35;
    s.cycle.fmepLinear = 0.025;
    s.cycle.fmepQuadratic = 0.002;
    s.losses.friction = false;
    s.losses.frictionFactor = 0.006;
    s.losses.heatTransfer = false;
    s.losses.wallTemperature = 650;
    return i;
}

TEST(DesignFileSimulation, TheEngineSettingsAreKeptOnlyWhenChanged) {
    // The object as it was before the engine's settings: none of their keys.
    SimulationInputs plain;
    // One changed value outside the engine's settings, so that the "Simulation" object is written
    // at all.
    plain.settings.cells = 120;
    const QByteArray bytes = DesignFileBytes(WithSimulation(plain));
    const QJsonObject object = SimulationOf(bytes);
    // Without this, an absent object would pass all the key checks below.
    ASSERT_FALSE(object.isEmpty());
    for (const char* key : {"Engine", "Intake", "ShortCircuit", "ConRodRatio", "Friction",
                            "HeatTransfer", "FrictionFactor", "PipeWallTemperature"}) {
        EXPECT_FALSE(object.contains(QLatin1String(key))) << key;
    }
    // The loop names only eight of the engine's keys; the count catches any other one that is
    // written while still at its default.
    EXPECT_EQ(object.size(), 23);  // the keys the object held before
    const auto read = ParseDesignFile(bytes);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    // Writing again what was read must give the same bytes, so reading may not turn a default into
    // a changed value.
    EXPECT_EQ(DesignFileBytes(std::get<DesignDocument>(read)), bytes);
}

TEST(DesignFileSimulation, EveryEngineSettingChangedReadsBack) {
    const DesignDocument changed = WithSimulation(EveryEngineSettingChanged());
    const QByteArray bytes = DesignFileBytes(changed);
    const QJsonObject object = SimulationOf(bytes);
    // The two kinds are stored by name, not by number, so these texts are part of the file format.
    EXPECT_EQ(object.value(QStringLiteral("Engine")).toString(), QStringLiteral("FixedBlowdown"));
    EXPECT_EQ(object.value(QStringLiteral("Intake")).toString(), QStringLiteral("PistonPort"));
    // Compared as a QJsonValue because toBool() would give false for a missing key as well.
    EXPECT_EQ(object.value(QStringLiteral("Friction")), QJsonValue(false));
    EXPECT_EQ(object.value(QStringLiteral("ConRodRatio")).toDouble(), 3.6);
    // The 23 keys of the plain object plus one for each of the 26 changed engine settings.
    EXPECT_EQ(object.size(), 23 + 26);
    const auto read = ParseDesignFile(bytes);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    // Comparing documents shows that each value reached its own field; two keys swapped in both
    // the writer and the reader would still pass, but a value lost on either side does not.
    EXPECT_EQ(std::get<DesignDocument>(read), changed);
    EXPECT_EQ(DesignFileBytes(std::get<DesignDocument>(read)), bytes);
}

TEST(DesignFileSimulation, EachBadValueIsRefusedByItsKey) {
    // `value` is a QJsonValue so that a case can have the wrong type. Nothing is converted: the
    // text "4" is no number and 1 is not true. "Otto" has the right type but is no known name, and
    // the message then lists the names that are accepted.
    const struct {
        const char* key;
        QJsonValue value;
        const char* reason;
    } cases[] = {
        {"ConRodRatio", QStringLiteral("4"), "expected a number for \"ConRodRatio\""},
        {"PipeWallTemperature", true, "expected a number for \"PipeWallTemperature\""},
        {"Friction", QStringLiteral("on"), "expected true or false for \"Friction\""},
        {"HeatTransfer", 1, "expected true or false for \"HeatTransfer\""},
        {"Engine", QStringLiteral("Otto"), "expected \"Cycle\", \"FixedBlowdown\" for \"Engine\""},
        {"Intake", 2, "expected \"ReedValve\", \"PistonPort\" for \"Intake\""},
    };
    // With every setting changed, each key under test is already in the file, so the insert below
    // replaces a good value.
    const QByteArray good = DesignFileBytes(WithSimulation(EveryEngineSettingChanged()));
    for (const auto& c : cases) {
        QJsonObject file = QJsonDocument::fromJson(good).object();
        QJsonObject tuning = file.value(QStringLiteral("Tuning")).toObject();
        QJsonObject simulation = tuning.value(QStringLiteral("Simulation")).toObject();
        // The objects are copies, so the change is stored back from "Simulation" to "Tuning" to
        // the file before it is written.
        simulation.insert(QLatin1String(c.key), c.value);
        tuning.insert(QStringLiteral("Simulation"), simulation);
        file.insert(QStringLiteral("Tuning"), tuning);
        const auto read = ParseDesignFile(QJsonDocument(file).toJson());
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.key;
        EXPECT_EQ(std::get<QString>(read).toStdString(), c.reason);
    }
}

}  // namespace
}  // namespace ostivo
