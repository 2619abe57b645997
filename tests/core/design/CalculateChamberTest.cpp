/*
 * Runs CalculateChamber against a DesignState and in-memory form fields, then compares the texts,
 * the order of writes and the stored numbers with worked values. The fixture holds the state and
 * the fields, and both last through a test, so a second run starts from what the first one left.
 * Edit tests depend on this: a default run fills the result fields, then one text is changed and
 * the run repeated. The fault cases follow the same path and check where the second run stopped,
 * which they measure as a prefix of the complete write order.
 */
#include "CalculateChamber.h"
#include "Quantities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "InMemoryFields.h"

namespace ostivo {
namespace {

using F = ResultField;

// The field texts of the default engine data with the diameter option.
const std::map<F, std::string> kDefaultTexts = {
    {F::Text8, "8.4618"},     {F::Text9, "805.9704"}, {F::Text10, "569.0685"},
    {F::Text16, "1169.7519"}, {F::Text11, "33.4"},    {F::Text12, "0.6773"},
    {F::Text13, "1.2171"},    {F::Text14, "2.2682"},  {F::Text15, "1.2295"},
    {F::Text1, "117"},        {F::Text2, "321.7"},    {F::Text3, "214.1"},
    {F::Text4, "107.6"},      {F::Text5, "128.7"},    {F::Text6, "280.7"},
    {F::Text7, "280.7"},      {F::Text17, "40.7"},    {F::Text20, "75.8"},
    {F::Text18, "53.1"},      {F::Text19, "66.9"},    {F::Text21, "22.6"},
};

// The order is part of what is tested, and positions in it carry meaning. Entries 0 to 8 are the
// nine intermediate values, 9 to 15 the seven lengths and 16 to 20 the five diameters. The fault
// tests count along this list, so moving an entry changes what their fieldsWritten numbers mean.
const std::vector<F> kCompleteWriteOrder = {
    F::Text8,  F::Text9,  F::Text10, F::Text16, F::Text11, F::Text12, F::Text13,
    F::Text14, F::Text15, F::Text1,  F::Text2,  F::Text3,  F::Text4,  F::Text5,
    F::Text6,  F::Text7,  F::Text17, F::Text20, F::Text18, F::Text19, F::Text21,
};

// Takes the base texts by value, so the shared constant stays as it is and the changes land in the
// copy. A field in both maps gets the changed text.
std::map<F, std::string> With(std::map<F, std::string> texts,
                              const std::map<F, std::string>& changes) {
    for (const auto& [field, text] : changes) {
        texts[field] = text;
    }
    return texts;
}

class CalculateChamberTest : public ::testing::Test {
  protected:
    // Clears the write log first, so that it holds the writes of the latest run alone. The count
    // in fields.shown is not reset and adds up over the runs of a test.
    std::optional<CalculationFault> Run(std::string_view separator = ".") {
        fields.writes.clear();
        return CalculateChamber(state, fields, separator);
    }

    // A complete run on the default data, then edit mode as the user would switch it on.
    void StartFromDefaultResults(bool dependent, std::int16_t activeField) {
        // ASSERT_EQ leaves the enclosing function with a plain return, which is why this helper
        // has to return void. The edit settings come after the run because the run must compute
        // everything first, to give each result field a text.
        ASSERT_EQ(Run(), std::nullopt);
        fields.editMode = true;
        fields.dependentMode = dependent;
        state.ActiveField = activeField;
    }

    void ExpectTexts(const std::map<F, std::string>& expected) {
        for (const auto& [field, text] : expected) {
            EXPECT_EQ(fields.Result(field), text) << "Text" << static_cast<int>(field);
        }
    }

    // Looks in the write log and not at the text, because a field rewritten with the same text
    // would otherwise pass for one left alone.
    bool Written(F field) const {
        return std::find(fields.writes.begin(), fields.writes.end(), field) != fields.writes.end();
    }

    // googletest builds a new fixture for each test, so each one begins with default state and
    // fields.
    DesignState state;
    InMemoryFields fields;
};

TEST_F(CalculateChamberTest, DefaultDataWithTheDiameterOption) {
    ASSERT_EQ(Run(), std::nullopt);
    ExpectTexts(kDefaultTexts);
    EXPECT_EQ(fields.writes, kCompleteWriteOrder);
    EXPECT_EQ(fields.shown, 1);
    // Kh and D5 are compared as singles, BMEP and Lt as doubles. The exact comparison shows that
    // the state holds the rounded number, 8.4618, and not just a rounded text in the field.
    EXPECT_EQ(state.Kh, 1.2295f);
    EXPECT_EQ(state.D5, 22.6f);
    EXPECT_EQ(state.BMEP, 8.4618);
    EXPECT_EQ(state.Lt, 1169.7519);
}

TEST_F(CalculateChamberTest, DefaultDataWithWidthAndHeight) {
    fields.diameterOption = false;
    ASSERT_EQ(Run(), std::nullopt);
    // The slightly smaller diameter moves four of the five diameter texts. Text21 stays: 0.6773 *
    // 33.3779 = 22.607, which rounds to 22.6 just as 0.6773 * 33.4 = 22.622 does.
    ExpectTexts(With(kDefaultTexts, {{F::Text11, "33.3779"},
                                     {F::Text17, "40.6"},
                                     {F::Text20, "75.7"},
                                     {F::Text18, "53"},
                                     {F::Text19, "66.8"},
                                     {F::Text21, "22.6"}}));
    EXPECT_EQ(fields.writes, kCompleteWriteOrder);
}

// The option picks either the diameter or the width and height. Unusable text in the fields not
// picked must cause neither a fault nor a different result, and this is tried in both directions.
TEST_F(CalculateChamberTest, TheOptionDecidesWhichPortFieldsCount) {
    fields.Input(InputField::Text5) = "junk";
    fields.Input(InputField::Text6) = "";
    ASSERT_EQ(Run(), std::nullopt);
    ExpectTexts(kDefaultTexts);

    fields.diameterOption = false;
    fields.Input(InputField::Text5) = "35";
    fields.Input(InputField::Text6) = "25";
    fields.Input(InputField::Text7) = "";
    ASSERT_EQ(Run(), std::nullopt);
    // A circle with the area of the port, 35 * 25 = 875, has the diameter sqrt(4 * 875 / pi) =
    // 33.3779.
    EXPECT_EQ(fields.Result(F::Text11), "33.3779");
}

TEST_F(CalculateChamberTest, ACommaTypedInTheDiameterReadsAsAPoint) {
    fields.Input(InputField::Text7) = "33,4";
    ASSERT_EQ(Run(), std::nullopt);
    ExpectTexts(kDefaultTexts);
}

TEST_F(CalculateChamberTest, WritesTheUsersDecimalSeparator) {
    ASSERT_EQ(Run(","), std::nullopt);
    ExpectTexts({{F::Text8, "8,4618"},
                 {F::Text15, "1,2295"},
                 {F::Text1, "117"},
                 {F::Text21, "22,6"},
                 {F::Text16, "1169,7519"}});
    // The separator changes the texts only; the number in the state is the same as with a point.
    EXPECT_EQ(state.BMEP, 8.4618);
}

// In dependent mode the edited value is read from its field and the values that follow from it are
// computed again. Text11 stays at 33.4 because the exhaust diameter does not depend on BMEP. The
// first length is a tenth of Lt: 1185.1188 gives 118.5.
TEST_F(CalculateChamberTest, DependentEditOfBmep) {
    StartFromDefaultResults(true, 1);
    fields.Result(F::Text8) = "9";
    ASSERT_EQ(Run(), std::nullopt);
    // The edited field is left out of the writes, so the user's own text is not replaced while it
    // is being edited.
    EXPECT_FALSE(Written(F::Text8));
    EXPECT_EQ(fields.Result(F::Text8), "9");
    EXPECT_EQ(state.BMEP, 9);
    ExpectTexts({{F::Text9, "827.2854"}, {F::Text10, "576.5443"}, {F::Text16, "1185.1188"},
                 {F::Text11, "33.4"},    {F::Text12, "0.6593"},   {F::Text13, "1.1796"},
                 {F::Text14, "2.4478"},  {F::Text15, "1.3632"},   {F::Text1, "118.5"},
                 {F::Text2, "325.9"},    {F::Text3, "216.9"},     {F::Text4, "109"},
                 {F::Text5, "130.4"},    {F::Text6, "284.4"},     {F::Text7, "284.4"},
                 {F::Text17, "39.4"},    {F::Text20, "81.8"},     {F::Text18, "52.3"},
                 {F::Text19, "69.6"},    {F::Text21, "22"}});
    EXPECT_EQ(fields.writes.size(), kCompleteWriteOrder.size() - 1);
}

// Only Text18 and Text19 change, as no other result depends on Kh. The text "1,5" stays as typed
// although the run writes with a point.
TEST_F(CalculateChamberTest, DependentEditOfKhWithAComma) {
    StartFromDefaultResults(true, 7);
    fields.Result(F::Text15) = "1,5";
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_FALSE(Written(F::Text15));
    EXPECT_EQ(state.Kh, 1.5f);
    ExpectTexts(
        With(kDefaultTexts, {{F::Text15, "1,5"}, {F::Text18, "50.7"}, {F::Text19, "65.3"}}));
}

TEST_F(CalculateChamberTest, IndependentEditTakesAllNineFromTheirFields) {
    StartFromDefaultResults(false, 6);
    fields.Result(F::Text14) = "2.5";
    fields.Result(F::Text9) = "junk that is never read as Tk";  // BMEP and Tk are read too
    ASSERT_EQ(Run(), std::nullopt);
    for (const F field : {F::Text8, F::Text9, F::Text10, F::Text11, F::Text12, F::Text13, F::Text14,
                          F::Text15, F::Text16}) {
        EXPECT_FALSE(Written(field)) << static_cast<int>(field);
    }
    // Text without a leading number reads as 0 and is no fault, so a Tk of 0 proves that the field
    // was read and not computed. The lengths and diameters come out unharmed because they do not
    // use Tk.
    EXPECT_EQ(state.Tk, 0);
    // Text20 is the exhaust diameter times the edited factor, 33.4 * 2.5 = 83.5. The lengths keep
    // their default texts because Lt was read back unchanged.
    ExpectTexts({{F::Text1, "117"},
                 {F::Text7, "280.7"},
                 {F::Text17, "40.7"},
                 {F::Text20, "83.5"},
                 {F::Text18, "55.3"},
                 {F::Text19, "72.2"},
                 {F::Text21, "22.6"}});
    // The complete order has 21 fields; without the nine that were read, seven lengths and five
    // diameters remain.
    EXPECT_EQ(fields.writes.size(), 12u);
}

TEST_F(CalculateChamberTest, AReadValueIsTakenUnrounded) {
    StartFromDefaultResults(true, 9);
    fields.Result(F::Text16) = "1000.123456789";
    ASSERT_EQ(Run(), std::nullopt);
    // Computed values are rounded to four decimals, but a typed one keeps all its digits. Only the
    // results are rounded: a tenth of it, 100.012, is written as "100".
    EXPECT_EQ(state.Lt, 1000.123456789);
    EXPECT_EQ(fields.Result(F::Text1), "100");
}

TEST_F(CalculateChamberTest, AnEditRunReadsTheInputFieldsAsTheyStand) {
    StartFromDefaultResults(true, 1);
    fields.Input(InputField::Text3) = "10000";
    // The same BMEP as before, so that the changed rotation is the only cause of a new result.
    // Since BMEP is the edited field, it is read and not computed again from that rotation.
    fields.Result(F::Text8) = "8.4618";
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_EQ(state.r, 10000);
    EXPECT_EQ(fields.Result(F::Text16), "877.3139");  // 1000 * 569.0685 * 185 / 120000
}

// An active field of 0 stands for no edit, so nothing is read back and no write is left out, even
// with edit mode on.
TEST_F(CalculateChamberTest, EditModeWithoutAnActiveFieldComputesEverything) {
    StartFromDefaultResults(true, 0);
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_EQ(fields.writes, kCompleteWriteOrder);
}

// A fault stops the run at its quantity: earlier steps keep their new values and fields, the
// faulting quantity and later ones keep their previous values, nothing later is written and the
// results are not shown.
struct FaultCase {
    // Also becomes the suffix of the test name, so it has to be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name = "";
    std::map<InputField, std::string> inputs = {};
    bool diameterOption = true;
    std::int16_t editedField = 0;  // edit of this field, after a default run
    bool independent = false;      // "Data dependent" unchecked for the edit
    std::map<F, std::string> edits = {};
    // The quantity must be one that the switch in the test handles, or the case fails there.
    CalculationFault fault = {};
    std::size_t fieldsWritten = 0;  // a prefix of the complete write order
};

// googletest finds this overload through the namespace of FaultCase and prints the name in
// messages; without it, it would dump the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class CalculationFaults : public CalculateChamberTest,
                          public ::testing::WithParamInterface<FaultCase> {};

// A default run comes first, so that there are earlier values to keep. The case is then laid over
// it and run a second time.
TEST_P(CalculationFaults, StopAtTheFaultingQuantity) {
    const FaultCase& c = GetParam();
    ASSERT_EQ(Run(), std::nullopt);
    // A copy and not a reference, because the second run changes the state.
    const DesignState before = state;
    if (c.editedField != 0 || c.independent) {
        fields.editMode = true;
        fields.dependentMode = !c.independent;
        state.ActiveField = c.editedField;
    }
    for (const auto& [field, text] : c.inputs) {
        fields.Input(field) = text;
    }
    // The edits have to follow the first run, which would overwrite them with its own results.
    for (const auto& [field, text] : c.edits) {
        fields.Result(field) = text;
    }
    fields.diameterOption = c.diameterOption;
    const auto fault = Run();
    // Must be an ASSERT: the next line dereferences the optional, so the test may not go on
    // without a fault.
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, c.fault);
    EXPECT_EQ(fields.shown, 1);  // only the first, complete run showed the results

    // Independent edits write no intermediate field, so their writes start at the lengths.
    const auto first = kCompleteWriteOrder.begin() + (c.independent ? 9 : 0);
    // The count starts at the first entry that this mode can write. NegativeBellyFactor skips nine
    // entries and then expects nine: seven lengths, Text17 and Text20.
    std::vector<F> expectedWrites(first, first + static_cast<std::ptrdiff_t>(c.fieldsWritten));
    if (!c.independent && c.editedField != 0) {
        // fieldsWritten counts the edited field although the run does not write it, so it is taken
        // out here. ZeroTunedLengthInEditMode gives 18 and expects 17 writes. If the field lies
        // beyond the prefix, as Text15 does with a count of 8, nothing is erased. The number must
        // name an editable field, as the result is dereferenced unchecked.
        std::erase(expectedWrites, *EditableField(c.editedField));
    }
    EXPECT_EQ(fields.writes, expectedWrites);

    // The faulting quantity keeps its value from the run before.
    switch (c.fault.quantity) {
        case Quantity::P:
            EXPECT_EQ(state.P, before.P);
            break;
        case Quantity::BMEP:
            EXPECT_EQ(state.BMEP, before.BMEP);
            break;
        case Quantity::Tk:
            EXPECT_EQ(state.Tk, before.Tk);
            break;
        case Quantity::EXD:
            EXPECT_EQ(state.EXD, before.EXD);
            break;
        case Quantity::Kh:
            EXPECT_EQ(state.Kh, before.Kh);
            break;
        case Quantity::D2:
            // D3 and D5 come after D2 in the run, so they must keep their earlier values too.
            EXPECT_EQ(state.D2, before.D2);
            EXPECT_EQ(state.D3, before.D3);
            EXPECT_EQ(state.D5, before.D5);
            break;
        // Makes a new case with another quantity fail until its expectation is added above.
        default:
            FAIL() << "no expectation for this quantity";
    }
}

// Empty or blank input reads as 0, so it faults at the first division by it and not when read.
// "1E400" does not fit a double and faults while being read, before any write. With a power of
// 1e10, BMEP still fits and is written, and Tk is the first to overflow. Kh is kept as a single,
// whose limit is about 3.4e38, so a typed 1e39 faults although a double could hold it. The D2
// cases stop at 18 because Text17 and Text20 are written before Text18.
INSTANTIATE_TEST_SUITE_P(
    , CalculationFaults,
    ::testing::Values(FaultCase{.name = "EmptyRotation",
                                .inputs = {{InputField::Text3, ""}},
                                .fault = {Quantity::BMEP, FaultKind::DivisionByZero},
                                .fieldsWritten = 0},
                      FaultCase{.name = "EmptyVolume",
                                .inputs = {{InputField::Text2, "  "}},
                                .fault = {Quantity::BMEP, FaultKind::DivisionByZero},
                                .fieldsWritten = 0},
                      FaultCase{.name = "ZeroDiameter",
                                .inputs = {{InputField::Text7, "0"}},
                                .fault = {Quantity::D2, FaultKind::DivisionByZero},
                                .fieldsWritten = 18},
                      FaultCase{.name = "NegativePortArea",
                                .inputs = {{InputField::Text5, "-35"}},
                                .diameterOption = false,
                                .fault = {Quantity::EXD, FaultKind::NegativeSquareRoot},
                                .fieldsWritten = 4},
                      FaultCase{.name = "HugeExponentTypedAsPower",
                                .inputs = {{InputField::Text1, "1E400"}},
                                .fault = {Quantity::P, FaultKind::Overflow},
                                .fieldsWritten = 0},
                      FaultCase{.name = "PowerSoLargeTkOverflows",
                                .inputs = {{InputField::Text1, "1e10"}},
                                .fault = {Quantity::Tk, FaultKind::Overflow},
                                .fieldsWritten = 1},
                      FaultCase{.name = "ZeroTunedLengthInEditMode",
                                .editedField = 9,
                                .edits = {{F::Text16, "0"}},
                                .fault = {Quantity::D2, FaultKind::DivisionByZero},
                                .fieldsWritten = 18},
                      FaultCase{.name = "BmepSoLargeKhLeavesTheSingleRange",
                                .editedField = 1,
                                .edits = {{F::Text8, "1000"}},
                                .fault = {Quantity::Kh, FaultKind::Overflow},
                                .fieldsWritten = 8},
                      FaultCase{.name = "NegativeBellyFactor",
                                .editedField = 6,
                                .independent = true,
                                .edits = {{F::Text14, "-2.5"}},
                                .fault = {Quantity::D2, FaultKind::NonPositiveLogarithm},
                                .fieldsWritten = 9},
                      FaultCase{.name = "KhTypedBeyondTheSingleRange",
                                .editedField = 7,
                                .edits = {{F::Text15, "1e39"}},
                                .fault = {Quantity::Kh, FaultKind::Overflow},
                                .fieldsWritten = 8}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// With a diameter of 0, D1 and D4 are products and become 0 without a fault; D2 is the first to
// divide. The fields then show a mix of two runs.
TEST_F(CalculateChamberTest, AFaultLeavesEarlierQuantitiesWithTheirNewValues) {
    ASSERT_EQ(Run(), std::nullopt);
    fields.Input(InputField::Text7) = "0";
    ASSERT_TRUE(Run().has_value());
    EXPECT_EQ(state.EXD, 0);
    EXPECT_EQ(state.D1, 0);
    EXPECT_EQ(state.D4, 0);
    EXPECT_EQ(fields.Result(F::Text17), "0");
    EXPECT_EQ(fields.Result(F::Text20), "0");
    EXPECT_EQ(fields.Result(F::Text18), "53.1");  // not written by the faulting run
}

TEST_F(CalculateChamberTest, TheNextRunAfterAFaultIsComplete) {
    fields.Input(InputField::Text3) = "";
    ASSERT_TRUE(Run().has_value());
    fields.Input(InputField::Text3) = "7500";
    ASSERT_EQ(Run(), std::nullopt);
    ExpectTexts(kDefaultTexts);
    // The faulting run did not show the results, so the count is 1 and not 2. No fault is carried
    // over into the next run.
    EXPECT_EQ(fields.shown, 1);
}

}  // namespace
}  // namespace ostivo
