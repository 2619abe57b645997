// The input window's Edit and Tools menus: the design's history and its variants, and the views
// of the design beyond its windows.
#include <QAction>
#include <QMenuBar>
#include <QUndoStack>

#include "DesignActions.h"
#include "DesignSession.h"
#include "Form1.h"
#include "Module1.h"
#include "VariantFlow.h"

namespace ostivo {

// Undo and Redo come from the session's own stack, so Qt greys them when there is nothing to take
// back or repeat and adds the command's text to their captions.
void Form1::BuildEditMenu() {
    QMenu* mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QUndoStack& stack = module_.Session().UndoStack();
    QAction* undo = stack.createUndoAction(mnuEdit, QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = stack.createRedoAction(mnuEdit, QStringLiteral("&Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The stack only makes the two actions, with the menu as their parent; they appear once added
    // here. The application-wide context lets the shortcuts work while another of the program's
    // windows is active.
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::ApplicationShortcut);
        mnuEdit->addAction(action);
    }
    mnuEdit->addSeparator();
    QAction* mnuKeepVariant = mnuEdit->addAction(QStringLiteral("Keep as &variant..."));
    mnuKeepVariant->setObjectName(QStringLiteral("mnuKeepVariant"));
    connect(mnuKeepVariant, &QAction::triggered, this,
            [this] { KeepAsVariant(desktop_, this, module_.Session()); });
}

void Form1::BuildToolsMenu() {
    // Greyed until a calculation has run: each works from the results.
    QMenu* mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    // One row a view: object name, caption and the method that opens it. A further view needs only
    // a row here, as the loop below treats them alike.
    const struct {
        const char* name;
        QString caption;
        void (DesignActions::*open)();
    } views[] = {
        {"mnuTuning", QStringLiteral("&Tuning..."), &DesignActions::OpenTuning},
        {"mnuPipe", QStringLiteral("&Pipe..."), &DesignActions::OpenPipe},
        {"mnuCompare", QStringLiteral("&Compare..."), &DesignActions::OpenCompare},
        {"mnuStudy", QStringLiteral("&Study..."), &DesignActions::OpenStudy},
        {"mnuRetarget", QStringLiteral("&Retarget..."), &DesignActions::OpenRetarget},
    };
    for (const auto& view : views) {
        QAction* action = mnuTools->addAction(view.caption);
        action->setObjectName(QLatin1String(view.name));
        action->setEnabled(false);
        // The method pointer is copied into the lambda, because the table is gone by the time the
        // user picks an entry.
        connect(action, &QAction::triggered, this, [this, open = view.open] { (actions_.*open)(); });
        // Asked again at each change of the session, so an entry can also turn grey again. With
        // the action as context, the connection ends when the action does.
        connect(&module_.Session(), &DesignSession::changed, action,
                [this, action] { action->setEnabled(module_.ResultsShown()); });
    }
}

}  // namespace ostivo
