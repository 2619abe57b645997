/*
 * Checks how ReadTuningPipe turns the typed tuning fields and a design into a TuningPipe, or into
 * a TuningProblem that names the field and the reason. Most tests start from a calculated design
 * and the valid settings of Typed, change some fields and look at which side of the variant comes
 * back. The refusals are tables of one change each, with the message compared word for word. The
 * other tests cover the ends of the ranges, the ways a number may be written, and the figures
 * taken from the design when nothing is typed.
 */
#include "TuningSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "TuningDesigns.h"

namespace ostivo {
namespace {

// Valid settings with typed lengths, the baseline the tests spoil or vary. The first six lengths
// add up to 1169.8 mm, close to the calculated Lt; the seventh, L67, is not part of the tuned
// length. Transfer duration and gas temperature keep their defaults.
TuningSettings Typed() {
    TuningSettings settings;
    settings.mode = TuningMode::TypedLengths;
    settings.lengths = {"117", "321.7", "214.1", "107.6", "128.7", "280.7", "280.7"};
    return settings;
}

TEST(TuningSettings, BadFieldsAreRefusedWithTheirReasons) {
    // The message quotes the design's own Qep, so the 185 here holds only for the default
    // calculated design.
    const std::string kQtRange =
        "Transfer duration Qt must be below the exhaust duration Qep (185 degrees) and at least 60 "
        "degrees.";
    const std::string kGasRange = "Gas temperature must be from 250 to 1500 K.";
    struct Case {
        std::function<void(TuningSettings&)> change;
        TuningField field;
        std::string reason;
    };
    // The reasons show the order of judgement: empty, then not a number, then not finite, then out
    // of range. So 1e400 is beyond the range of numbers, while 1e9 is a number that breaks the 1
    // to 5000 mm limit. The words inf and nan are refused as text, not as values that are not
    // finite.
    const Case cases[] = {
        {[](TuningSettings& s) { s.transferDuration = ""; }, TuningField::TransferDuration,
         "Transfer duration Qt is empty."},
        {[](TuningSettings& s) { s.transferDuration = " \t "; }, TuningField::TransferDuration,
         "Transfer duration Qt is empty."},
        {[](TuningSettings& s) { s.transferDuration = "abc"; }, TuningField::TransferDuration,
         "Transfer duration Qt is not a number."},
        {[](TuningSettings& s) { s.transferDuration = "0"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "-0.0"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "-130"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "185"; }, TuningField::TransferDuration,
         kQtRange},
        // The keystrokes on the way to 400: none makes a two-stroke.
        {[](TuningSettings& s) { s.transferDuration = "4"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "40"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "59.99"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "400"; }, TuningField::TransferDuration,
         kQtRange},
        {[](TuningSettings& s) { s.transferDuration = "1e999"; }, TuningField::TransferDuration,
         "Transfer duration Qt is beyond the range of numbers (not finite)."},
        {[](TuningSettings& s) { s.gasTemperature = "inf"; }, TuningField::GasTemperature,
         "Gas temperature is not a number."},
        {[](TuningSettings& s) { s.gasTemperature = "nan"; }, TuningField::GasTemperature,
         "Gas temperature is not a number."},
        {[](TuningSettings& s) { s.gasTemperature = "800 K"; }, TuningField::GasTemperature,
         "Gas temperature is not a number."},
        {[](TuningSettings& s) { s.gasTemperature = "-300"; }, TuningField::GasTemperature,
         kGasRange},
        {[](TuningSettings& s) { s.gasTemperature = "0"; }, TuningField::GasTemperature, kGasRange},
        {[](TuningSettings& s) { s.gasTemperature = "249.9"; }, TuningField::GasTemperature,
         kGasRange},
        {[](TuningSettings& s) { s.gasTemperature = "1500.1"; }, TuningField::GasTemperature,
         kGasRange},
        {[](TuningSettings& s) { s.gasTemperature = "1e9"; }, TuningField::GasTemperature,
         kGasRange},
        {[](TuningSettings& s) { s.lengths[0] = ""; }, TuningField::L01, "L01 is empty."},
        {[](TuningSettings& s) { s.lengths[3] = "1.2.3"; }, TuningField::L34,
         "L34 is not a number."},
        {[](TuningSettings& s) { s.lengths[5] = "-280"; }, TuningField::L56,
         "L56 must be from 1 to 5000 mm."},
        {[](TuningSettings& s) { s.lengths[6] = "0"; }, TuningField::L67,
         "L67 must be from 1 to 5000 mm."},
        {[](TuningSettings& s) { s.lengths[0] = "0.99"; }, TuningField::L01,
         "L01 must be from 1 to 5000 mm."},
        {[](TuningSettings& s) { s.lengths[4] = "5000.1"; }, TuningField::L45,
         "L45 must be from 1 to 5000 mm."},
        {[](TuningSettings& s) { s.lengths[1] = "1e400"; }, TuningField::L12,
         "L12 is beyond the range of numbers (not finite)."},
        {[](TuningSettings& s) { s.lengths[1] = "1e9"; }, TuningField::L12,
         "L12 must be from 1 to 5000 mm."},
    };
    const DesignState design = Calculated();
    for (const Case& c : cases) {
        // Fresh settings for each case, so the changed field is the only bad one and the problem
        // reported must be its own.
        TuningSettings settings = Typed();
        c.change(settings);
        const auto read = ReadTuningPipe(design, settings);
        ASSERT_TRUE(std::holds_alternative<TuningProblem>(read)) << c.reason;
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(std::get<TuningProblem>(read), (TuningProblem{c.field, c.reason}));
    }
}

TEST(TuningSettings, EachRangeHoldsItsEnds) {
    const DesignState design = Calculated();
    // The ends of 60 degrees, 250 and 1500 K, and 1 and 5000 mm belong to their ranges. Qt must
    // stay below Qep, so 184.99 stands in for the excluded 185.
    for (const auto& [qt, gas, length] :
         {std::tuple{"60", "250", "1"}, std::tuple{"184.99", "1500", "5000"}}) {
        TuningSettings settings = Typed();
        settings.transferDuration = qt;
        settings.gasTemperature = gas;
        settings.lengths.fill(length);
        const auto read = ReadTuningPipe(design, settings);
        // The streamed reason is evaluated only when the assertion fails; on a good pipe this
        // std::get would throw.
        ASSERT_TRUE(std::holds_alternative<TuningPipe>(read))
            << std::get<TuningProblem>(read).reason;
        const TuningPipe& pipe = std::get<TuningPipe>(read);
        EXPECT_EQ(pipe.Qt, std::stod(qt));
        EXPECT_EQ(pipe.gasTemperature, std::stod(gas));
        // Six of the seven equal lengths count, the stinger being left out: 6 mm and 30000 mm.
        // Sums of whole numbers are exact, so no tolerance is needed.
        EXPECT_EQ(pipe.Lt, 6 * std::stod(length));
    }
}

TEST(TuningSettings, GoodFieldsAreReadAsTheProgramReadsNumbers) {
    const DesignState design = Calculated();
    TuningSettings settings = Typed();
    settings.transferDuration = " 1 2 5 ";  // blanks are ignored wherever they stand
    settings.gasTemperature = "7,5e2";      // the first comma stands for the point
    // A leading plus sign is accepted and changes nothing.
    settings.lengths[1] = "+321.7";
    const auto read = ReadTuningPipe(design, settings);
    ASSERT_TRUE(std::holds_alternative<TuningPipe>(read));
    const TuningPipe& pipe = std::get<TuningPipe>(read);
    EXPECT_EQ(pipe.Qt, 125);
    EXPECT_EQ(pipe.gasTemperature, 750);
    EXPECT_EQ(pipe.lengths[1], 321.7);
    // Still the 1169.8 mm of the baseline, since the plus sign left L12 as it was. The tolerance
    // allows for rounding when decimal fractions are added.
    EXPECT_NEAR(pipe.Lt, 1169.8, 1e-9);

    // A user whose separator is the Arabic one types it as such.
    settings.gasTemperature = "668\u066b2";
    // The separator has to be passed in; it is a string because this character takes more than one
    // byte in UTF-8.
    const auto arabic = ReadTuningPipe(design, settings, "\u066b");
    ASSERT_TRUE(std::holds_alternative<TuningPipe>(arabic));
    EXPECT_EQ(std::get<TuningPipe>(arabic).gasTemperature, 668.2);
}

// The mode is left at its default, so the empty lengths and the "x" would be refused if they were
// read at all. A blank gas temperature means the design's Tk here, whereas a blank transfer
// duration is an error.
TEST(TuningSettings, ThisDesignTakesTheDesignsFiguresAndLeavesTypedLengthsUnread) {
    const DesignState design = Calculated();
    TuningSettings settings;
    settings.lengths = {"", "x", "", "", "", "", ""};
    settings.gasTemperature = "   ";
    const auto read = ReadTuningPipe(design, settings);
    ASSERT_TRUE(std::holds_alternative<TuningPipe>(read));
    const TuningPipe& pipe = std::get<TuningPipe>(read);
    // Equal to the last bit: Lt is the design's own figure, not the sum of its rounded sections,
    // which may differ by up to 0.1 mm.
    EXPECT_EQ(pipe.Lt, design.Lt);
    EXPECT_EQ(pipe.gasTemperature, design.Tk);
    // The default transfer duration, as the settings were not given one.
    EXPECT_EQ(pipe.Qt, 130);
    EXPECT_EQ(pipe.lengths[5], design.L56);
}

// These problems carry TuningField::Design, because no typed field could put them right.
TEST(TuningSettings, ADesignTheTuningCannotWorkFromIsNamed) {
    struct Case {
        std::function<void(DesignState&)> change;
        std::string reason;
    };
    // Qep is held between 0 and 360 degrees, both ends excluded, and each message quotes the
    // offending value.
    const Case cases[] = {
        {[](DesignState& d) { d.Qep = -185; },
         "The design's exhaust duration Qep (-185) must be above 0 for the tuning."},
        {[](DesignState& d) { d.Qep = 360; },
         "The design's exhaust duration Qep (360) must be below 360 degrees."},
        {[](DesignState& d) { d.r = 0; },
         "The design's speed r (0) must be above 0 for the tuning."},
        {[](DesignState& d) { d.Tk = -1; },
         "The design's gas temperature Tk (-1) must be above 0 for the tuning."},
        {[](DesignState& d) { d.L45 = 0; }, "The design's L45 (0) must be above 0 for the tuning."},
    };
    for (const Case& c : cases) {
        // The figure is changed after the calculation, so nothing else in the design follows it
        // and only one thing is wrong.
        DesignState design = Calculated();
        c.change(design);
        // Default settings make the reader use the design's own Tk and lengths, which the last two
        // cases depend on.
        const auto read = ReadTuningPipe(design, {});
        ASSERT_TRUE(std::holds_alternative<TuningProblem>(read)) << c.reason;
        EXPECT_EQ(std::get<TuningProblem>(read), (TuningProblem{TuningField::Design, c.reason}));
    }
}

}  // namespace
}  // namespace ostivo
