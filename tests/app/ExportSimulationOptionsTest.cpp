// The engine's settings on ostivo export's command line: each option reaches its setting, in the
// order given, and a value it cannot take is refused naming the option and what it takes.
#include <QtTest>

#include "ExportRequest.h"

namespace ostivo {

// Drives the option parser directly, without starting the program. ParseExport hands back a
// variant that holds either an ExportRequest or, for a refusal, the message as a QString, so each
// test first finds out which of the two it got before it reads it.
class ExportSimulationOptionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Parses a command line of engine settings, applies the parsed options to fresh inputs, and
    // compares these with inputs whose fields are set by hand. An option wired to the wrong field
    // shows up twice: its own field keeps the default and another one changes.
    void EachOptionReachesItsSetting() {
        // An option that reached no setting would go unnoticed if its value here equalled the
        // default, so a new option needs a value that differs from it. The order matters too: the
        // preset mixing stands before --displacement 0.3, which must win over the preset's own
        // share.
        const QStringList options = {"--engine",
                                     "fixed-blowdown",
                                     "--scavenging",
                                     "mixing",
                                     "--displacement",
                                     "0.3",
                                     "--conrod-ratio",
                                     "3.5",
                                     "--bore-stroke",
                                     "1.2",
                                     "--burn-start",
                                     "-20",
                                     "--burn-duration",
                                     "55",
                                     "--burn-shape",
                                     "2.5",
                                     "--air-fuel",
                                     "13",
                                     "--heating-value",
                                     "42",
                                     "--combustion-efficiency",
                                     "0.85",
                                     "--wall-heat",
                                     "0.5",
                                     "--cylinder-wall-temperature",
                                     "480",
                                     "--intake",
                                     "port",
                                     "--intake-area",
                                     "1.5",
                                     "--intake-length",
                                     "0",
                                     "--intake-discharge",
                                     "0.6",
                                     "--intake-duration",
                                     "170",
                                     "--fmep-a",
                                     "0.4",
                                     "--fmep-b",
                                     "0.03",
                                     "--fmep-c",
                                     "0.002",
                                     "--friction",
                                     "off",
                                     "--friction-factor",
                                     "0.006",
                                     "--heat-transfer",
                                     "off",
                                     "--pipe-wall-temperature",
                                     "700"};
        const auto parsed = ParseExport(QStringList{"design.ostivo", "--trace", "t.csv"} + options);
        // A refusal is reported with its own text. Without this check, the std::get below would
        // throw std::bad_variant_access and the reason would be lost.
        if (const auto* usage = std::get_if<QString>(&parsed)) {
            QFAIL(qPrintable(*usage));
        }
        SimulationInputs inputs;
        // The request keeps each option as a position in SimulationOptions() and the text of its
        // value, in the order typed. Applying them in that order lets a single option refine a
        // preset given before it.
        for (const auto& [index, value] : std::get<ExportRequest>(parsed).simulation) {
            ApplySimulationOption(SimulationOptions()[static_cast<std::size_t>(index)], value,
                                  inputs);
        }
        // Both sides start from a default SimulationInputs, so the comparison also catches a
        // setting that changed although no option here names it.
        SimulationInputs expected;
        auto& s = expected.settings;
        s.engine = simulation::EngineKind::FixedBlowdown;
        // The first number is the short-circuited share and the second the displacement share. The
        // 0.3 comes from --displacement and the 0.0 from the preset.
        s.scavenging = {0.0, 0.3};  // perfect mixing short-circuits nothing
        s.cycle.conRodRatio = 3.5;
        s.cycle.boreStrokeRatio = 1.2;
        s.cycle.wiebeStart = -20;
        s.cycle.wiebeDuration = 55;
        s.cycle.wiebeShape = 2.5;
        s.cycle.airFuelRatio = 13;
        s.cycle.heatingValue = 42;
        s.cycle.combustionEfficiency = 0.85;
        s.cycle.annandCoefficient = 0.5;
        s.cycle.wallTemperature = 480;
        s.cycle.intakeKind = simulation::IntakeKind::PistonPort;
        s.cycle.intakeAreaFactor = 1.5;
        s.cycle.intakeLength = 0;
        s.cycle.intakeDischarge = 0.6;
        s.cycle.intakeDuration = 170;
        s.cycle.fmepConstant = 0.4;
        s.cycle.fmepLinear = 0.03;
        s.cycle.fmepQuadratic = 0.002;
        // Filled by position: friction off, its factor 0.006, heat transfer off, pipe wall at 700
        // K. A field added in between would shift these values.
        s.losses = {false, 0.006, false, 700};
        QVERIFY(inputs == expected);
    }

    // Each row gives one option with a bad value and the whole message expected for it: the
    // option, the value as typed, a colon and the reason. The reason lists the words for a choice,
    // and gives the range or the expected form for a number.
    void AValueItCannotTakeIsRefusedByTheOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("an unknown engine")
            << QStringList{"--engine", "otto"} << "--engine otto: expected cycle or fixed-blowdown";
        QTest::newRow("an unknown preset")
            << QStringList{"--scavenging", "uniflow"}
            << "--scavenging uniflow: expected mixing or displacement or loop";
        QTest::newRow("friction yes")
            << QStringList{"--friction", "yes"} << "--friction yes: expected off or on";
        // The 1 reads well as a number, so this row gets past the parsing and meets the range, 2.5
        // to 10. The text "much" further down stops at the parsing and gets the other kind of
        // reason.
        QTest::newRow("a rod too short")
            << QStringList{"--conrod-ratio", "1"}
            << "--conrod-ratio 1: The connecting-rod ratio must be from 2.5 to 10 rod lengths "
               "over crank radius.";
        QTest::newRow("too much short-circuited")
            << QStringList{"--short-circuit", "0.9"}
            << "--short-circuit 0.9: The short-circuited share of the delivered charge must be "
               "from 0 to 0.5.";
        QTest::newRow("a hot pipe wall")
            << QStringList{"--pipe-wall-temperature", "5000"}
            << "--pipe-wall-temperature 5000: The pipe's wall temperature must be from 250 to "
               "1500 K.";
        QTest::newRow("a text for a number")
            << QStringList{"--fmep-a", "much"}
            << "--fmep-a much: expected a number written with a point";
    }

    // The design name and the --trace output are the same for every row and correct in themselves,
    // so the row's option is the one thing left to refuse.
    void AValueItCannotTakeIsRefusedByTheOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto parsed =
            ParseExport(QStringList{"design.ostivo", "--trace", "t.csv"} + arguments);
        QVERIFY(std::holds_alternative<QString>(parsed));
        // Compared in full and not by a fragment, so a change to the wording of a range or a
        // choice has to be made in the rows as well.
        QCOMPARE(std::get<QString>(parsed), message);
    }
};

}  // namespace ostivo

// A guiless main makes a QCoreApplication, which is enough for the parser and needs no display.
// The moc file is included after it because the Q_OBJECT class is declared in this source and not
// in a header.
QTEST_GUILESS_MAIN(ostivo::ExportSimulationOptionsTest)
#include "ExportSimulationOptionsTest.moc"
