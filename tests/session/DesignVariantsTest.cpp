// Variants in the session: keeping one and removing one are each one step of the history,
// undone and redone whole, a refusal is no step, and the file saved holds them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DesignSession.h"

namespace ostivo {
namespace {

DesignDocument Start() {
    DesignDocument design;
    // The texts stand in field order: index 0 is Text1, 1 is Text2 and 2 is Text3, so the "8000"
    // typed into Text3 below is read back as inputs[2].
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

TEST(DesignVariants, KeepingAVariantIsOneStepUndoneAndRedoneWhole) {
    DesignSession session;
    session.Reset(Start(), QString());
    session.SetInput(InputField::Text3, "8000");
    session.CloseEdit();
    const int steps = session.UndoStack().count();
    // Copied while the list of variants is still empty; both comparisons through DocumentOf below
    // rest on that.
    DesignDocument kept = session.Document();

    // nullopt means the variant was kept; a refusal comes back as its reason. The spaces round the
    // name are cut off, so "Higher" is what the list holds.
    ASSERT_EQ(session.KeepVariant("  Higher  ", session.Document()), std::nullopt);
    EXPECT_EQ(session.UndoStack().count(), steps + 1);
    EXPECT_EQ(session.UndoStack().undoText(), QStringLiteral("Keep variant"));
    EXPECT_TRUE(session.Modified());
    ASSERT_EQ(session.Document().variants.size(), 1u);
    // A copy and not a reference, because the undo below empties the list that a reference would
    // point into.
    const DesignVariant variant = session.Document().variants[0];
    EXPECT_EQ(variant.name, "Higher");
    EXPECT_TRUE(DocumentOf(variant) == kept);
    EXPECT_EQ(variant.inputs[2], "8000");

    session.UndoStack().undo();
    EXPECT_TRUE(session.Document().variants.empty());
    EXPECT_EQ(session.Document().inputs[2], "8000");  // only the variant is undone
    session.UndoStack().redo();
    ASSERT_EQ(session.Document().variants.size(), 1u);
    EXPECT_TRUE(session.Document().variants[0] == variant);

    // A design handed in with variants of its own is kept without them.
    ASSERT_EQ(session.KeepVariant("Again", session.Document()), std::nullopt);
    EXPECT_TRUE(session.Document().variants[1].name == "Again");
    // The document handed in already held "Higher" while the copy in kept holds no variants, so
    // the two are equal only if that list was dropped.
    EXPECT_TRUE(DocumentOf(session.Document().variants[1]) == kept);

    ASSERT_EQ(session.RemoveVariant("Higher"), std::nullopt);
    EXPECT_EQ(session.UndoStack().undoText(), QStringLiteral("Remove variant"));
    ASSERT_EQ(session.Document().variants.size(), 1u);
    EXPECT_EQ(session.Document().variants[0].name, "Again");
    session.UndoStack().undo();
    ASSERT_EQ(session.Document().variants.size(), 2u);
    // The undone removal puts "Higher" back at its old place, index 0, ahead of "Again", and not
    // at the end.
    EXPECT_TRUE(session.Document().variants[0] == variant);
}

TEST(DesignVariants, ARefusedVariantIsNoStep) {
    DesignSession session;
    session.Reset(Start(), QString());
    ASSERT_EQ(session.KeepVariant("A", Start()), std::nullopt);
    // Counted after "A" is in, so the comparison at the end covers all five refusals: four names
    // that cannot be kept and one that cannot be removed.
    const int steps = session.UndoStack().count();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"", "a variant needs a name"},
        {"   ", "a variant needs a name"},
        {"A", "there is a variant named \"A\" already"},
        {" A ", "there is a variant named \"A\" already"},
    };
    // The name is trimmed before it is checked: "   " becomes empty, and " A " meets the "A"
    // already there.
    for (const auto& c : cases) {
        const auto refused = session.KeepVariant(c.name, Start());
        ASSERT_TRUE(refused.has_value()) << c.name;
        EXPECT_EQ(refused->toStdString(), c.reason);
    }
    const auto none = session.RemoveVariant("B");
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->toStdString(), "there is no variant named \"B\"");
    EXPECT_EQ(session.UndoStack().count(), steps);
    EXPECT_EQ(session.Document().variants.size(), 1u);
}

TEST(DesignVariants, TheSavedFileHoldsTheVariants) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.ostivo"));
    DesignSession session;
    session.Reset(Start(), QString());
    DesignDocument other = Start();
    // Differs from the session's own "24", so the "30" read back can only have come from the
    // variant and not from the document's inputs.
    other.inputs[0] = "30";
    ASSERT_EQ(session.KeepVariant("More power", other), std::nullopt);
    ASSERT_EQ(session.Save(path), std::nullopt);
    // Keeping the variant had marked the session modified; the save clears that.
    EXPECT_FALSE(session.Modified());
    const auto read = ReadDesignFile(path);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    const DesignDocument& back = std::get<DesignDocument>(read);
    ASSERT_EQ(back.variants.size(), 1u);
    EXPECT_EQ(back.variants[0].name, "More power");
    EXPECT_EQ(back.variants[0].inputs[0], "30");
}

}  // namespace
}  // namespace ostivo
