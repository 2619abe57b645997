// A design set to a dimension: an input typed and calculated again as opening the design does, a
// section's figure kept as the builder's change with the other sections as they were, and a
// value that cannot be refused naming what it is.
#include <gtest/gtest.h>

#include <cstring>

#include "DesignCases.h"
#include "InMemoryFields.h"

namespace ostivo::test {
namespace {

DesignDocument StartUp() {
    DesignDocument document;
    document.inputs = InMemoryFields{}.inputs;
    return document;
}

DesignCase Calculate(const DesignDocument& document) {
    auto calculated = CalculateDocument(document, ".");
    if (const auto* fault = std::get_if<std::string>(&calculated)) {
        ADD_FAILURE() << *fault;
        return {};
    }
    return std::get<DesignCase>(std::move(calculated));
}

DimensionKey Key(const char* text, const PipeSections& built) {
    auto parsed = ParseDimension(text, built);
    if (const auto* said = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *said;
        return {};
    }
    return std::get<DimensionKey>(parsed);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DesignCases, AnInputIsTypedAndTheDesignCalculatedAgain) {
    const DesignCase design = Calculate(StartUp());
    const struct {
        const char* key;
        double value;
        std::size_t field;
        const char* typed;
    } cases[] = {
        {"P", 26, 0, "26"},
        {"V", 172.5, 1, "172.5"},
        {"r", 8000, 2, "8000"},
        {"Qep", 190, 3, "190"},
        {"ExhaustDiameter", 34.1, 6, "34.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto set = SetDimension(design, Key(c.key, design.pipe), c.value, ",");
        ASSERT_TRUE(std::holds_alternative<DesignCase>(set)) << std::get<std::string>(set);
        const DesignCase& changed = std::get<DesignCase>(set);
        DesignDocument typed = StartUp();
        typed.inputs[c.field] = c.typed;
        EXPECT_EQ(changed.document, typed);
        const DesignCase expected = Calculate(typed);
        EXPECT_EQ(changed.pipe, expected.pipe);
        EXPECT_NE(changed.pipe, design.pipe);
        for (const auto& [got, want] : {std::pair{changed.state.Lt, expected.state.Lt},
                                        {changed.state.Tk, expected.state.Tk},
                                        {changed.state.EXD, expected.state.EXD},
                                        {changed.state.L01, expected.state.L01},
                                        {changed.state.L56, expected.state.L56},
                                        {changed.state.D4, expected.state.D4}}) {
            EXPECT_TRUE(SameBits(got, want)) << got << " against " << want;
        }
    }
}

TEST(DesignCases, ASectionsFigureKeepsTheOtherSections) {
    const DesignCase design = Calculate(StartUp());
    const struct {
        const char* key;
        std::size_t index;
        double value;
    } cases[] = {{"L01", 0, 290}, {"L45 length", 4, 123.5}, {"L67", 6, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto set = SetDimension(design, Key(c.key, design.pipe), c.value, ".");
        ASSERT_TRUE(std::holds_alternative<DesignCase>(set)) << std::get<std::string>(set);
        const DesignCase& changed = std::get<DesignCase>(set);
        ASSERT_EQ(changed.pipe.size(), design.pipe.size());
        for (std::size_t k = 0; k < design.pipe.size(); ++k) {
            Section want = design.pipe[k];
            if (k == c.index) {
                want.length = c.value;
            }
            EXPECT_EQ(changed.pipe[k], want) << k;
        }
        // The calculation and the inputs stay; the change is the builder's, kept in the file.
        EXPECT_EQ(changed.document.inputs, design.document.inputs);
        EXPECT_TRUE(SameBits(changed.state.Lt, design.state.Lt));
        ASSERT_TRUE(changed.document.pipe);
        // Opening the changed document gives the same pipe as built.
        EXPECT_EQ(Calculate(changed.document).pipe, changed.pipe);
    }
    // A diameter keeps the pipe one piece: the neighbour's end at the joint moves with it.
    auto set = SetDimension(design, Key("L12 d2", design.pipe), 60, ".");
    ASSERT_TRUE(std::holds_alternative<DesignCase>(set)) << std::get<std::string>(set);
    const PipeSections& pipe = std::get<DesignCase>(set).pipe;
    EXPECT_EQ(pipe[1].d2, 60);
    EXPECT_EQ(pipe[2].d1, 60);
    EXPECT_EQ(pipe[0], design.pipe[0]);
    EXPECT_EQ(pipe[3], design.pipe[3]);
}

TEST(DesignCases, ABadValueIsRefusedNamingTheKey) {
    const DesignCase design = Calculate(StartUp());
    for (const auto& [key, value] :
         {std::pair{"L01", -5.0}, {"L01", 0.0}, {"L45 d1", -1.0}, {"L56 d2", 0.0}}) {
        SCOPED_TRACE(key);
        auto set = SetDimension(design, Key(key, design.pipe), value, ".");
        ASSERT_TRUE(std::holds_alternative<std::string>(set));
        EXPECT_EQ(std::get<std::string>(set).rfind(std::string(key) + ": ", 0), 0u)
            << std::get<std::string>(set);
    }
    // An input the calculation cannot take gives its fault as the window tells it, naming the
    // input to check.
    auto set = SetDimension(design, Key("V", design.pipe), 0, ".");
    ASSERT_TRUE(std::holds_alternative<std::string>(set));
    EXPECT_NE(std::get<std::string>(set).find("Volume"), std::string::npos)
        << std::get<std::string>(set);
}

}  // namespace
}  // namespace ostivo::test
