// The results belong to the document they were calculated from: a change of the inputs on
// screen that would calculate to other results makes them stale, one that would not leaves them
// as they are; undo and redo bring back the results seen with each document; every change is
// told once.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DesignSession.h"
#include "Module1.h"

namespace ostivo {
namespace {

DesignDocument Start() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

struct Calculated {
    DesignSession session;
    Module1 module{session, "."};
    QSignalSpy changes{&session, &DesignSession::changed};
    QSignalSpy runs{&module, &Module1::calculated};

    Calculated() {
        session.Reset(Start(), QString());
        module.CalculateChamber();
    }
    void Count() {
        changes.clear();
        runs.clear();
    }
};

TEST(ResultsFollowTheDocument, AChangeIsStaleOnlyWhereItCalculatesToOtherResults) {
    struct Case {
        const char* what;
        InputField field;
        const char* text;
        bool stale;
    };
    const Case cases[] = {
        {"another speed", InputField::Text3, "9000", true},
        {"the same speed written otherwise", InputField::Text3, "7500.0", false},
        {"the same power with a comma", InputField::Text1, "24,0", false},
        {"a port width the diameter option ignores", InputField::Text5, "40", false},
        {"another port diameter", InputField::Text7, "34", true},
        {"a text without a number reads as 0 and faults", InputField::Text2, "x", true},
    };
    for (const Case& c : cases) {
        Calculated design;
        design.session.SetInput(c.field, c.text);
        EXPECT_EQ(design.module.Stale(), c.stale) << c.what;
        EXPECT_EQ(design.module.InvalidReason().has_value(), c.stale) << c.what;
        if (c.stale) {
            EXPECT_EQ(design.module.InvalidReason(),
                      QStringLiteral("Inputs changed: press Calculate"));
        }
    }

    Calculated option;
    option.session.SetPortOption(false);  // width and height: another EXD
    EXPECT_TRUE(option.module.Stale());
    option.module.CalculateChamber();
    EXPECT_FALSE(option.module.Stale());
}

TEST(ResultsFollowTheDocument, UndoAndRedoBringBackTheResultsSeenWithEachDocument) {
    Calculated design;
    // 7500 rpm gives a header of 117 mm, 9000 rpm one of 94.2 mm.
    design.session.SetInput(InputField::Text3, "9000");
    EXPECT_TRUE(design.module.Stale());
    EXPECT_EQ(design.module.State().L01, 117.0);
    design.module.CalculateChamber();
    EXPECT_EQ(design.module.State().L01, 94.2);
    EXPECT_FALSE(design.module.Stale());

    design.session.UndoStack().undo();
    EXPECT_EQ(design.session.Document().inputs[2], "7500");
    EXPECT_EQ(design.module.State().r, 7500.0);
    EXPECT_EQ(design.module.State().L01, 117.0);
    EXPECT_FALSE(design.module.Stale());

    // The step after it was calculated too, before the undo: redo brings that back.
    design.session.UndoStack().redo();
    EXPECT_EQ(design.module.State().L01, 94.2);
    EXPECT_FALSE(design.module.Stale());

    // A step that was never calculated comes back stale, with the results seen then.
    design.session.CloseEdit();
    design.session.SetInput(InputField::Text1, "30");
    design.session.CloseEdit();
    design.session.SetInput(InputField::Text2, "200");
    design.session.UndoStack().undo();
    EXPECT_EQ(design.session.Document().inputs[0], "30");
    EXPECT_EQ(design.module.State().L01, 94.2);
    EXPECT_TRUE(design.module.Stale());
    design.session.UndoStack().undo();
    EXPECT_FALSE(design.module.Stale());
}

TEST(ResultsFollowTheDocument, EveryChangeIsToldOnceAfterItsCalculation) {
    Calculated design;
    design.Count();
    design.session.SetInput(InputField::Text3, "8000");
    EXPECT_EQ(design.changes.count(), 1);
    EXPECT_EQ(design.runs.count(), 0);

    design.Count();
    design.module.CalculateChamber();
    EXPECT_EQ(design.changes.count(), 1);
    EXPECT_EQ(design.runs.count(), 1);

    // A keystroke in edit mode: the step and the run it makes, told once.
    design.module.SetEditSwitches(true, true);
    design.module.SetActiveField(1);
    design.Count();
    design.module.EditValue(1, "9");
    EXPECT_EQ(design.changes.count(), 1);
    EXPECT_EQ(design.runs.count(), 1);
    EXPECT_EQ(design.module.State().BMEP, 9.0);

    design.Count();
    design.session.UndoStack().undo();
    EXPECT_EQ(design.changes.count(), 1);
    EXPECT_EQ(design.runs.count(), 1);

    DesignDocument file = Start();
    file.inputs[2] = "9000";
    design.Count();
    EXPECT_EQ(design.module.Open(file, QStringLiteral("/tmp/opened.ostivo")), std::nullopt);
    EXPECT_EQ(design.changes.count(), 1);
    EXPECT_EQ(design.runs.count(), 1);
    EXPECT_EQ(design.module.State().L01, 94.2);
    EXPECT_FALSE(design.module.Stale());
    EXPECT_FALSE(design.session.Modified());
    EXPECT_EQ(design.session.UndoStack().count(), 0);
}

TEST(ResultsFollowTheDocument, OpeningRunsTheEditedValuesAsTheyWere) {
    DesignSession session;
    Module1 module(session, ".");
    DesignDocument file = Start();
    EditedValues edited;
    edited.activeField = 1;
    edited.texts = {"9", "", "", "", "", "", "", "", ""};  // the others follow from BMEP
    file.edit = edited;
    module.Open(file, QString());
    // BMEP 9 as the edit gave it: Tk 827.2854, a0 576.5443, Lt 1185.1188, L01 118.5.
    EXPECT_EQ(module.State().BMEP, 9.0);
    EXPECT_EQ(module.State().Tk, 827.2854);
    EXPECT_EQ(module.State().L01, 118.5);
    EXPECT_TRUE(module.LastRunWasEdit());
    EXPECT_FALSE(module.Stale());
    // The document keeps exactly the file's texts.
    EXPECT_EQ(session.Document(), file);
}

}  // namespace
}  // namespace ostivo
