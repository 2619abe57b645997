// The builder's changes to the calculated pipe: kept as changes, so that a new calculation moves
// what the builder left alone and keeps what was typed.
#include <gtest/gtest.h>

#include <cmath>

#include "PipeChanges.h"

namespace ostivo {
namespace {

// A calculated pipe in round figures, and the same pipe recalculated longer and wider.
PipeSections Calculation(double scale) {
    // Lengths and diameters grow by the same factor, so each taper is the same at any scale: L23
    // widens by 0.4 mm per mm at 1 and at 2. Where two sections meet, both rows carry the same
    // diameter, and a row changed alone would put a step in the pipe.
    const double s = scale;
    return {
        {SectionKind::Header, "L01", 100 * s, 40 * s, 40 * s},
        {SectionKind::Cone, "L12", 200 * s, 40 * s, 50 * s},
        {SectionKind::Cone, "L23", 100 * s, 50 * s, 90 * s},
        {SectionKind::Cone, "L34", 150 * s, 90 * s, 120 * s},
        {SectionKind::Belly, "L45", 300 * s, 120 * s, 120 * s},
        {SectionKind::BaffleCone, "L56", 250 * s, 120 * s, 22 * s},
        {SectionKind::Stinger, "L67", 200 * s, 22 * s, 22 * s},
    };
}

// Compared without tolerance: with nothing changed, a figure may not even pick up a rounding
// error. The scale 1.37 gives figures that are not round, where such an error would show.
TEST(PipeChanges, NoChangesBuildTheCalculatedPipeExactly) {
    EXPECT_EQ(BuildSections(Calculation(1), {}), Calculation(1));
    EXPECT_EQ(BuildSections(Calculation(1.37), {}), Calculation(1.37));
    // The section indices in the tests below count in this order, so 2 is L23 and 6 is L67, until
    // a split moves the later ones up by one.
    EXPECT_EQ(CalculatedSectionNames(),
              (std::vector<std::string>{"L01", "L12", "L23", "L34", "L45", "L56", "L67"}));
}

// The edits are made against scale 1 and built against scale 2, which shows that a typed value is
// kept in mm and not as a factor: the stinger stays 120 mm long where the new calculation says
// 400.
TEST(PipeChanges, ATypedValueStaysThroughARecalculationAndTheRestFollowsIt) {
    PipeChanges changes;
    ASSERT_EQ(ChangeLength(Calculation(1), changes, 6, 120), std::nullopt);  // a shorter stinger
    ASSERT_EQ(ChangeDiameter(Calculation(1), changes, 0, SectionEnd::End, 44), std::nullopt);
    const PipeSections built = BuildSections(Calculation(2), changes);
    PipeSections expected = Calculation(2);
    expected[6].length = 120;
    expected[0].d2 = 44;  // a tapered header: the joint with L12 moves for both
    expected[1].d1 = 44;
    EXPECT_EQ(built, expected);
    // Only what was typed is marked.
    for (std::size_t k = 0; k < built.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LengthChanged(Calculation(2), changes, k), k == 6);
        // One typed diameter is reported from both sides of its joint, as the end of section 0 and
        // as the start of section 1.
        EXPECT_EQ(DiameterChanged(Calculation(2), changes, k, SectionEnd::Start), k == 1);
        EXPECT_EQ(DiameterChanged(Calculation(2), changes, k, SectionEnd::End), k == 0);
    }
    // The port end of the first section is the port's own diameter.
    ASSERT_EQ(ChangeDiameter(Calculation(1), changes, 0, SectionEnd::Start, 38), std::nullopt);
    // No section comes before the port to share this diameter, so it has a field of its own. It
    // stays 38 at scale 2, where the calculation gives 80.
    EXPECT_EQ(changes.portDiameter, 38);
    EXPECT_EQ(BuildSections(Calculation(2), changes)[0].d1, 38);
}

// The steps work on one set of changes and depend on their order: the typed diameter needs the
// first split, and the joins undo both splits.
TEST(PipeChanges, ASplitKeepsTheTaperFollowsTheCalculationAndJoinsBack) {
    PipeChanges changes;
    // L23 is 100 mm long here, so a cut at 40 mm gives its parts the shares 0.4 and 0.6.
    ASSERT_EQ(SplitSection(Calculation(1), changes, 2, 40), std::nullopt);
    PipeSections built = BuildSections(Calculation(1), changes);
    ASSERT_EQ(built.size(), 8u);
    EXPECT_EQ(NameOf(built, 2), "L23a");
    EXPECT_EQ(NameOf(built, 3), "L23b");
    EXPECT_NEAR(built[2].length, 40, 1e-12);
    EXPECT_NEAR(built[3].length, 60, 1e-12);
    EXPECT_NEAR(built[2].d2, 50 + 40 * 0.4, 1e-12);  // on the straight taper 50 to 90
    // Equal to the last bit, unlike the taper above: both parts must carry the same figure for the
    // joint.
    EXPECT_EQ(built[3].d1, built[2].d2);
    // A split alone does not count as a typed length, so the part still follows the calculation.
    EXPECT_FALSE(LengthChanged(Calculation(1), changes, 2));

    // Recalculated twice as long and wide: the parts keep their shares and the taper.
    built = BuildSections(Calculation(2), changes);
    EXPECT_NEAR(built[2].length, 80, 1e-12);
    EXPECT_NEAR(built[3].length, 120, 1e-12);
    EXPECT_NEAR(built[2].d2, 100 + 80 * 0.4, 1e-12);

    // A diffuser in two stages: the diameter at the split is typed and stays.
    ASSERT_EQ(ChangeDiameter(Calculation(1), changes, 3, SectionEnd::Start, 80), std::nullopt);
    // Index 3 is now L23b. Its start would be 132 mm at this scale; the typed 80 replaces it on
    // both sides of the split, while the far end still follows the calculation to 2 * 90 = 180.
    built = BuildSections(Calculation(2), changes);
    EXPECT_EQ(built[2].d2, 80);
    EXPECT_EQ(built[3].d1, 80);
    EXPECT_EQ(built[3].d2, 180);

    // A second split of a part keeps its own straight taper, 80 to 180 over 120 mm.
    ASSERT_EQ(SplitSection(Calculation(2), changes, 3, 30), std::nullopt);
    built = BuildSections(Calculation(2), changes);
    ASSERT_EQ(built.size(), 9u);
    // A quarter of the way along the part: 80 + 100 * 30 / 120 = 105 mm.
    EXPECT_NEAR(built[3].d2, 80 + 100 * 30.0 / 120, 1e-12);
    EXPECT_NEAR(built[3].length, 30, 1e-12);

    // Joined back, nothing is left of the change.
    ASSERT_EQ(JoinSections(Calculation(2), changes, 3), std::nullopt);
    // The first join made one part of the two at index 3, which leaves two parts of L23 for this
    // one. The typed 80 goes with the joint it belonged to.
    ASSERT_EQ(JoinSections(Calculation(2), changes, 2), std::nullopt);
    // A section joined to a single part with nothing typed must leave no entry behind, or the
    // changes would not count as empty.
    EXPECT_TRUE(changes.Empty());
    EXPECT_EQ(BuildSections(Calculation(2), changes), Calculation(2));
}

// L45 is calculated as 300 mm and typed as 310. The split shares out the typed length, 110 and
// 200, and both parts stay so at scale 3, where the calculation says 900.
TEST(PipeChanges, ATypedLengthIsSharedAsTypedWhenSplit) {
    PipeChanges changes;
    ASSERT_EQ(ChangeLength(Calculation(1), changes, 4, 310), std::nullopt);
    ASSERT_EQ(SplitSection(Calculation(1), changes, 4, 110), std::nullopt);
    const PipeSections built = BuildSections(Calculation(3), changes);
    EXPECT_EQ(built[4].length, 110);
    EXPECT_EQ(built[5].length, 200);
    EXPECT_TRUE(LengthChanged(Calculation(3), changes, 5));
    ASSERT_EQ(JoinSections(Calculation(3), changes, 4), std::nullopt);
    // The join adds the typed parts, 110 + 200, and does not fall back to the calculated length.
    EXPECT_EQ(BuildSections(Calculation(3), changes)[4].length, 310);
}

TEST(PipeChanges, ResetsBringTheCalculationBack) {
    PipeChanges changes;
    ASSERT_EQ(ChangeLength(Calculation(1), changes, 1, 210), std::nullopt);
    ASSERT_EQ(ChangeDiameter(Calculation(1), changes, 1, SectionEnd::Start, 41), std::nullopt);
    ASSERT_EQ(ChangeDiameter(Calculation(1), changes, 0, SectionEnd::Start, 39), std::nullopt);
    ResetLength(Calculation(1), changes, 1);
    ResetDiameter(Calculation(1), changes, 1, SectionEnd::Start);
    // The port diameter of 39 still stands; the two resets above must not touch it.
    EXPECT_FALSE(changes.Empty());
    ResetDiameter(Calculation(1), changes, 0, SectionEnd::Start);
    EXPECT_TRUE(changes.Empty());
    EXPECT_EQ(BuildSections(Calculation(1), changes), Calculation(1));
}

TEST(PipeChanges, EditsThatCannotBeDoneLeaveTheChangesAsTheyWere) {
    PipeChanges changes;
    // One valid change is made first, so that an edit that failed and also cleared the changes
    // would be noticed.
    ASSERT_EQ(ChangeLength(Calculation(1), changes, 0, 90), std::nullopt);
    const PipeChanges before = changes;
    // Indices 2 and 3 are L23 and L34, two calculated sections and not parts of one, so they
    // cannot be joined. Index 6 has no section after it. A split at 100 mm, the whole length of
    // L23, would leave a second part of no length.
    const struct {
        const char* what;
        std::optional<std::string> (*edit)(PipeChanges&);
    } cases[] = {
        {"length 0", [](PipeChanges& c) { return ChangeLength(Calculation(1), c, 2, 0); }},
        {"no section 7", [](PipeChanges& c) { return ChangeLength(Calculation(1), c, 7, 10); }},
        {"diameter NaN",
         [](PipeChanges& c) {
             // NaN compares false with every number, so a test for values of 0 or less would let
             // it through.
             return ChangeDiameter(Calculation(1), c, 2, SectionEnd::End, std::nan(""));
         }},
        {"split at the end",
         [](PipeChanges& c) { return SplitSection(Calculation(1), c, 2, 100); }},
        {"join across sections", [](PipeChanges& c) { return JoinSections(Calculation(1), c, 2); }},
        {"join the last", [](PipeChanges& c) { return JoinSections(Calculation(1), c, 6); }},
    };
    // The same changes go through all the cases, so damage done by one would also show in those
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.edit(changes), std::nullopt);
        EXPECT_EQ(changes, before);
    }
}

TEST(PipeChanges, ChangesThatFitNoPipeAreRefusedNamingTheSection) {
    const struct {
        // The braces give the port diameter, then each changed section by name with its parts; a
        // part is its share, its typed length and its typed diameter, with {} for what was not
        // typed. The shares 0 and 1 do add up to 1, so that case reaches the check on each share,
        // while 0.5 and 0.4 fail on their sum of 0.9.
        PipeChanges changes;
        const char* message;
    } cases[] = {
        {{-1.0, {}}, "The port diameter must be a positive number of mm."},
        {{{}, {{"L99", {{}}}}}, "There is no section L99."},
        {{{}, {{"L12", {{1, 5.0, {}}}}, {"L12", {{1, 6.0, {}}}}}}, "L12 is changed twice."},
        {{{}, {{"L23", {}}}}, "L23 must have from 1 to 1000 parts."},
        {{{}, {{"L23", {{0.5, {}, {}}, {0.4, {}, {}}}}}}, "The shares of L23 must add up to 1."},
        {{{}, {{"L23", {{0, {}, {}}, {1, {}, {}}}}}},
         "The shares of L23 must be above 0 and at most 1."},
        {{{}, {{"L34", {{1, 0.0, {}}}}}}, "The lengths of L34 must be positive numbers of mm."},
        {{{}, {{"L34", {{1, {}, -3.0}}}}}, "The diameters of L34 must be positive numbers of mm."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Validate(c.changes), std::optional<std::string>(c.message));
    }
    // The shares that a split makes itself, here 30 and 70 of 100 mm, must pass the same checks.
    PipeChanges good;
    ASSERT_EQ(SplitSection(Calculation(1), good, 2, 30), std::nullopt);
    EXPECT_EQ(Validate(good), std::nullopt);
}

}  // namespace
}  // namespace ostivo
