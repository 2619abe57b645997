// The sections of the pipe as built: the calculation's seven exactly, and the edits of the
// sections table.
#include <gtest/gtest.h>

#include <cmath>

#include "CalculatedDesign.h"
#include "PipeSections.h"

namespace ostivo {
namespace {

// The figures are compared with EXPECT_EQ, with no tolerance, so SectionsOf has to hand the
// design's values through unchanged. Recomputing one, even with an error in the last bit, fails
// here.
TEST(PipeSections, TheSevenCalculatedSectionsAreTheDesignsFiguresExactly) {
    const DesignState s = Calculated();
    const PipeSections sections = SectionsOf(s);
    const double d5 = s.D5;
    struct Expected {
        const char* name;
        SectionKind kind;
        double length, d1, d2;
    };
    // Each row ends on the diameter the next one starts with: L12 ends on D2 and L23 starts on it.
    // The header, belly and stinger repeat one diameter because they are straight.
    const Expected expected[] = {
        {"L01", SectionKind::Header, s.L01, s.D1, s.D1},
        {"L12", SectionKind::Cone, s.L12, s.D1, s.D2},
        {"L23", SectionKind::Cone, s.L23, s.D2, s.D3},
        {"L34", SectionKind::Cone, s.L34, s.D3, s.D4},
        {"L45", SectionKind::Belly, s.L45, s.D4, s.D4},
        {"L56", SectionKind::BaffleCone, s.L56, s.D4, d5},
        {"L67", SectionKind::Stinger, s.L67, d5, d5},
    };
    // A fatal check, since the loop below indexes expected by the size of sections and would read
    // past the array if there were more.
    ASSERT_EQ(sections.size(), std::size(expected));
    for (std::size_t k = 0; k < sections.size(); ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(NameOf(sections, k), expected[k].name);
        EXPECT_EQ(sections[k].kind, expected[k].kind);
        EXPECT_EQ(sections[k].length, expected[k].length);
        EXPECT_EQ(sections[k].d1, expected[k].d1);
        EXPECT_EQ(sections[k].d2, expected[k].d2);
    }
    EXPECT_EQ(Validate(sections), std::nullopt);
    // A sum of doubles depends on the order of adding, so this allows a few units in the last
    // place where the single figures above allow none.
    EXPECT_DOUBLE_EQ(TotalLength(sections), s.L01 + s.L12 + s.L23 + s.L34 + s.L45 + s.L56 + s.L67);
}

TEST(PipeSections, ASplitKeepsTheTaperAndAJoinGivesTheSectionBack) {
    const PipeSections calculated = SectionsOf(Calculated());
    PipeSections sections = calculated;
    // A copy, not a reference: the split rewrites this entry and grows the table.
    const Section cone = sections[1];
    // The split point is measured from the section's own start, not from the port, so the first
    // part's length is exactly this value.
    const double at = cone.length * 0.3;
    ASSERT_EQ(Split(sections, 1, at), std::nullopt);
    ASSERT_EQ(sections.size(), 8u);
    EXPECT_EQ(NameOf(sections, 1), "L12a");
    EXPECT_EQ(NameOf(sections, 2), "L12b");
    EXPECT_EQ(NameOf(sections, 3), "L23");
    EXPECT_EQ(FindSection(sections, "L12b"), 2u);
    EXPECT_EQ(sections[1].length, at);
    EXPECT_DOUBLE_EQ(sections[1].length + sections[2].length, cone.length);
    // Both parts keep the cone's taper: diameter change per mm.
    const double taper = (cone.d2 - cone.d1) / cone.length;
    // The taper is a quotient of rounded differences, hence a small tolerance, while the outer
    // diameters below must stay exact.
    EXPECT_NEAR((sections[1].d2 - sections[1].d1) / sections[1].length, taper, 1e-12);
    EXPECT_NEAR((sections[2].d2 - sections[2].d1) / sections[2].length, taper, 1e-12);
    EXPECT_EQ(sections[1].d1, cone.d1);
    EXPECT_EQ(sections[2].d2, cone.d2);
    // The joint's diameter is stored twice, as the end of one part and the start of the next, and
    // both copies must be equal.
    EXPECT_EQ(sections[1].d2, sections[2].d1);

    // A diffuser in two stages: the part after the split gets its own end.
    ASSERT_EQ(SetDiameter(sections, 2, SectionEnd::Start, cone.d1 + 1), std::nullopt);
    EXPECT_EQ(sections[1].d2, cone.d1 + 1) << "the joint moves for both parts";

    // The joint was moved just before, so the two parts no longer share a taper. The join drops
    // the joint's diameter and keeps only the outer ends, which is why the original cone comes
    // back.
    ASSERT_EQ(JoinWithNext(sections, 1), std::nullopt);
    ASSERT_EQ(sections.size(), 7u);
    EXPECT_EQ(NameOf(sections, 1), "L12");
    EXPECT_DOUBLE_EQ(sections[1].length, cone.length);
    EXPECT_EQ(sections[1].d1, cone.d1);
    EXPECT_EQ(sections[1].d2, cone.d2);
}

TEST(PipeSections, ATaperedHeaderChangesOnlyItsPortEnd) {
    PipeSections sections = SectionsOf(Calculated());
    const PipeSections before = sections;
    // No section precedes index 0, so its start is not a joint and no neighbour has to follow the
    // change.
    ASSERT_EQ(SetDiameter(sections, 0, SectionEnd::Start, before[0].d1 - 4), std::nullopt);
    EXPECT_EQ(sections[0].d1, before[0].d1 - 4);
    EXPECT_EQ(sections[0].d2, before[0].d2);
    EXPECT_EQ(sections[1], before[1]);
    ASSERT_EQ(SetLength(sections, 6, 200), std::nullopt);
    EXPECT_EQ(sections[6].length, 200);
    EXPECT_EQ(sections[6].d1, before[6].d1);
}

TEST(PipeSections, EditsThatCannotBeDoneSayWhyAndChangeNothing) {
    const PipeSections calculated = SectionsOf(Calculated());
    struct Case {
        const char* what;
        std::optional<std::string> (*edit)(PipeSections&);
        // Null where only a refusal is required and its wording is left open.
        const char* message;
    };
    // Indices count from zero while messages count from one: with seven sections, index 7 is one
    // past the last and is reported as section 8. NaN has its own case because every ordered
    // comparison with it is false, so a test for length <= 0 alone would let it through.
    const Case cases[] = {
        {"zero length", [](PipeSections& p) { return SetLength(p, 2, 0); },
         "The length of L23 must be a positive number of mm."},
        {"not a number", [](PipeSections& p) { return SetLength(p, 2, std::nan("")); },
         "The length of L23 must be a positive number of mm."},
        {"negative diameter",
         [](PipeSections& p) { return SetDiameter(p, 4, SectionEnd::End, -1); },
         "The end diameter of L45 must be a positive number of mm."},
        {"split at the end", [](PipeSections& p) { return Split(p, 0, p[0].length); }, nullptr},
        {"split before the start", [](PipeSections& p) { return Split(p, 0, -1); }, nullptr},
        {"join different sections", [](PipeSections& p) { return JoinWithNext(p, 1); },
         "L12 and L23 are parts of different sections and cannot be joined."},
        {"join the last", [](PipeSections& p) { return JoinWithNext(p, 6); },
         "There is no section after L67 to join it with."},
        {"no such section", [](PipeSections& p) { return SetLength(p, 7, 10); },
         "There is no section 8."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that one edit cannot affect the next.
        PipeSections sections = calculated;
        const auto message = c.edit(sections);
        // Fatal, because the message is dereferenced below.
        ASSERT_TRUE(message.has_value());
        if (c.message != nullptr) {
            EXPECT_EQ(*message, c.message);
        }
        EXPECT_EQ(sections, calculated);
    }
}

TEST(PipeSections, ValidateNamesTheSectionAndTheFigure) {
    PipeSections sections = SectionsOf(Calculated());
    // Written straight into the table, past SetDiameter, so the end of L23 keeps its old value.
    // The message expected is still the one about the zero figure.
    sections[3].d1 = 0;
    EXPECT_EQ(Validate(sections), "The start diameter of L34 must be a positive number of mm.");
    EXPECT_EQ(Validate(PipeSections{}), "The pipe has no sections.");
}

}  // namespace
}  // namespace ostivo
