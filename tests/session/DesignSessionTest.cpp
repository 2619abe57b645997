// The design session on its own: one change is one step and one `changed`, keystrokes of a field
// merge until its edit is complete, undo gives back each document and the saved state, and a
// save ties the session to its file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "DesignSession.h"

namespace ostivo {
namespace {

DesignDocument Start() {
    DesignDocument design;
    design.inputs = {"24", "167", "7500", "185", "35", "25", "33.4"};
    return design;
}

TEST(DesignSession, OneEditIsOneStepAndOneChange) {
    DesignSession session;
    session.Reset(Start(), QString());
    int changes = 0;
    int restores = 0;
    QObject::connect(&session, &DesignSession::changed, [&] { ++changes; });
    QObject::connect(&session, &DesignSession::restored, [&] { ++restores; });

    session.SetInput(InputField::Text1, "25");
    EXPECT_EQ(session.UndoStack().count(), 1);
    EXPECT_EQ(session.UndoStack().undoText(), QStringLiteral("Power change"));
    EXPECT_TRUE(session.Modified());
    EXPECT_GE(changes, 1);

    changes = 0;
    session.SetInput(InputField::Text1, "25");  // the same text: nothing
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(session.UndoStack().count(), 1);

    session.SetInput(InputField::Text1, "256");  // the same field, its edit still open
    EXPECT_EQ(session.UndoStack().count(), 1);
    session.CloseEdit();
    session.SetInput(InputField::Text1, "2567");
    EXPECT_EQ(session.UndoStack().count(), 2);
    session.SetInput(InputField::Text2, "250");  // another field: a step of its own
    EXPECT_EQ(session.UndoStack().count(), 3);
    EXPECT_EQ(session.UndoStack().undoText(), QStringLiteral("Volume change"));

    session.UndoStack().undo();
    EXPECT_EQ(session.Document().inputs[1], "167");
    session.UndoStack().undo();
    EXPECT_EQ(session.Document().inputs[0], "256");
    session.UndoStack().undo();
    EXPECT_EQ(session.Document().inputs[0], "24");
    EXPECT_EQ(restores, 3);
    EXPECT_FALSE(session.Modified());
    session.UndoStack().redo();
    EXPECT_EQ(session.Document().inputs[0], "256");
}

TEST(DesignSession, WhatAWindowDoesInAnswerToAnUndoIsNoStep) {
    DesignSession session;
    session.Reset(Start(), QString());
    session.SetInput(InputField::Text1, "30");
    session.CloseEdit();
    session.SetInput(InputField::Text2, "250");
    // A view that changes something when the document comes back, as a clamped field would.
    QObject::connect(&session, &DesignSession::restored,
                     [&] { session.SetInput(InputField::Text4, "180"); });
    session.UndoStack().undo();
    EXPECT_EQ(session.UndoStack().count(), 2);
    EXPECT_EQ(session.UndoStack().index(), 1);
    EXPECT_EQ(session.Document().inputs[1], "167");
    EXPECT_EQ(session.Document().inputs[3], "180");  // kept, as no step
    session.UndoStack().redo();
    EXPECT_EQ(session.Document().inputs[1], "250");
}

TEST(DesignSession, KeystrokesBackToTheStartLeaveNoStep) {
    DesignSession session;
    session.Reset(Start(), QString());
    session.SetInput(InputField::Text3, "750");
    session.SetInput(InputField::Text3, "7500");
    EXPECT_EQ(session.UndoStack().count(), 0);
    EXPECT_FALSE(session.Modified());
}

TEST(DesignSession, EachChangeOfThePipeIsOneStepWithTheResultsSeenWithIt) {
    DesignSession session;
    session.Reset(Start(), QString());
    session.SetResultsOf(Start());
    session.SetPipe(BuiltPipe{}, QStringLiteral("Length change"));  // the calculated pipe: none
    EXPECT_EQ(session.UndoStack().count(), 0);
    EXPECT_FALSE(session.Document().pipe.has_value());

    BuiltPipe shorter;
    shorter.changes.sections = {{"L67", {{1, 120.0, std::nullopt}}}};
    session.SetPipe(shorter, QStringLiteral("Length change"));
    BuiltPipe bent = shorter;
    bent.bends = {{300, 90, 0, 4, 120, 0}};
    session.SetPipe(bent, QStringLiteral("Bend added"));
    bent.bends[0].angle = 80;
    session.SetPipe(bent, QStringLiteral("Bend change"));
    EXPECT_EQ(session.UndoStack().count(), 3);  // no two merge
    EXPECT_EQ(session.UndoStack().undoText(), QStringLiteral("Bend change"));
    EXPECT_TRUE(session.Modified());

    // Results run after the second step are those undo brings back with it.
    DesignDocument ran = session.Document();
    session.UndoStack().undo();
    EXPECT_EQ(session.Document().pipe->bends.at(0).angle, 90);
    session.SetResultsOf(session.Document());
    ran = session.Document();
    session.UndoStack().undo();
    EXPECT_EQ(session.Document().pipe, shorter);
    session.UndoStack().undo();
    EXPECT_FALSE(session.Document().pipe.has_value());
    EXPECT_FALSE(session.Modified());
    session.UndoStack().redo();
    session.UndoStack().redo();
    EXPECT_EQ(session.Document().pipe->bends.at(0).angle, 90);
    ASSERT_TRUE(session.ResultsOf().has_value());
    EXPECT_TRUE(*session.ResultsOf() == ran);
}

TEST(DesignSession, ASaveTiesItToItsFileAndMarksItUnchanged) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    DesignSession session;
    session.Reset(Start(), QString());
    EXPECT_EQ(session.DisplayName(), QStringLiteral("Untitled"));
    session.SetPortOption(false);
    const QString path = folder.filePath(QStringLiteral("engine.ostivo"));
    EXPECT_EQ(session.Save(path), std::nullopt);
    EXPECT_TRUE(session.TiedToFile());
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.DisplayName(), QStringLiteral("engine.ostivo"));
    const auto read = ReadDesignFile(path);
    ASSERT_TRUE(std::holds_alternative<DesignDocument>(read));
    EXPECT_FALSE(std::get<DesignDocument>(read).diameterOption);

    // A folder that does not exist: the reason in words, and nothing changes.
    session.SetPortOption(true);
    const auto failure = session.Save(folder.filePath(QStringLiteral("none/engine.ostivo")));
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_EQ(session.FilePath(), path);
    EXPECT_TRUE(session.Modified());
}

}  // namespace
}  // namespace ostivo
