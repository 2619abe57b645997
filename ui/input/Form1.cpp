/*
 * Builds the input window and keeps it in step with the design held by the session. Typing in a
 * field or clicking an option writes to the session; the session's changed signal comes back
 * through FollowDesign(), which updates the fields, the option and the title. The two port options
 * decide whether the diameter row or the width and height rows are shown. Calculation goes through
 * the module and the file commands through the actions object, while both Exit commands and
 * closing the window share one path guarded by exiting_.
 */
#include "Form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "Controls.h"
#include "DesignActions.h"
#include "DesignSession.h"
#include "DesignUndoKeys.h"
#include "Desktop.h"
#include "Module1.h"
#include "RecentMenu.h"
#include "Twips.h"

namespace ostivo {

namespace {

// Used both by the Exit action and by eventFilter(), which must agree on the key for Exit to work
// while a field has the focus.
const QKeySequence kExitShortcut(Qt::CTRL | Qt::Key_X);

}  // namespace

Form1::Form1(Module1& module, Desktop& desktop, DesignActions& actions)
    : QMainWindow(nullptr), module_(module), desktop_(desktop), actions_(actions) {
    SetUpWindow(this, QStringLiteral("Form1"), QStringLiteral("Vantorel"), std::nullopt);

    BuildMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    BuildControls(client);
    setCentralWidget(client);
    // The menu bar takes its height from the window, so it is added to keep the full height for
    // the controls.
    resize(Px(4920), Px(4335) + menuBar()->sizeHint().height());
    FitCaptions(this);
    // Needs the finished controls, since it selects an option and shows or hides rows.
    Form_Load();
    // Connected last, so that FollowDesign() cannot run before the widgets it writes to exist.
    connect(&module_.Session(), &DesignSession::changed, this, &Form1::FollowDesign);
}

// In the order of the fields Text1 to Text7; BuildControls() and StartTexts() both read them by
// position.
const std::array<QString, 7> Form1::kStartTexts = {
    QStringLiteral("24"), QStringLiteral("167"), QStringLiteral("7500"), QStringLiteral("185"),
    QStringLiteral("35"), QStringLiteral("25"),  QStringLiteral("33.4")};

void Form1::BuildMenu() {
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Design files, above Exit.
    const struct {
        const char* name;
        QString caption;
        QKeySequence shortcut;
        void (Form1::*handler)();
    } designItems[] = {
        {"mnuNew", QStringLiteral("&New design"), QKeySequence(Qt::CTRL | Qt::Key_N),
         &Form1::mnuNew_Click},
        {"mnuOpen", QStringLiteral("&Open design..."), QKeySequence(Qt::CTRL | Qt::Key_O),
         &Form1::mnuOpen_Click},
        {"mnuSave", QStringLiteral("&Save design"), QKeySequence(Qt::CTRL | Qt::Key_S),
         &Form1::mnuSave_Click},
        {"mnuSaveAs", QStringLiteral("Save design &as..."),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &Form1::mnuSaveAs_Click},
    };
    for (const auto& item : designItems) {
        QAction* action = mnuFile->addAction(item.caption);
        action->setObjectName(QLatin1String(item.name));
        action->setShortcut(item.shortcut);
        // The design's shortcuts work from every window of the design.
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, item.handler);
        // Placed inside the loop so that the submenu lands directly below Open, before Save is
        // added.
        if (qstrcmp(item.name, "mnuOpen") == 0) {
            QMenu* recent = new QMenu(QStringLiteral("Open &Recent"), mnuFile);
            recent->setObjectName(QStringLiteral("mnuRecent"));
            mnuFile->addMenu(recent);
            // Refreshed as the File menu opens: a greyed submenu never opens to refresh itself.
            connect(mnuFile, &QMenu::aboutToShow, this,
                    [this, recent] { ShowRecentFiles(recent); });
            // Filled now as well, so the submenu has its contents before the File menu is first
            // opened.
            ShowRecentFiles(recent);
        }
    }
    mnuFile->addSeparator();
    mnuExit_ = mnuFile->addAction(QStringLiteral("&Exit"));
    mnuExit_->setObjectName(QStringLiteral("mnuExit"));
    // Keeps Qt's default window context, unlike the design shortcuts above, so Ctrl+X in another
    // window does not trigger this action.
    mnuExit_->setShortcut(kExitShortcut);
    connect(mnuExit_, &QAction::triggered, this, &Form1::mnuExit_Click);

    BuildEditMenu();

    BuildToolsMenu();

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction* mnuAbout = mnuHelp->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &Form1::mnuAbout_Click);
    QAction* mnuManual = mnuHelp->addAction(QStringLiteral("&Manual"));
    mnuManual->setObjectName(QStringLiteral("mnuManual"));
    connect(mnuManual, &QAction::triggered, this, [this] { actions_.ShowManual(); });
}

// Refills the submenu from the session's present list. Opening an entry goes through the actions
// object, while clearing acts directly on the list.
void Form1::ShowRecentFiles(QMenu* menu) {
    FillRecentMenu(
        menu, module_.Session().Recent().List(),
        [this](const QString& path) { actions_.OpenRecentDesign(path); },
        [this] { module_.Session().Recent().Clear(); });
}

// Creates the controls at fixed positions, wires them to the session and sets the tab order. The
// seven input rows come from one table whose order fixes each field's index in texts_, in
// kStartTexts and in the design's inputs.
void Form1::BuildControls(QWidget* client) {
    QGroupBox* frame1 =
        MakeFrame(client, "Frame1", QStringLiteral("Input data"), TwipsRect(120, 120, 3255, 4095),
                  QStringLiteral("Enter the data of your engine."));
    QGroupBox* frame2 =
        MakeFrame(client, "Frame2", QStringLiteral("Info"), TwipsRect(3480, 120, 1335, 2415));
    MakeLabel(frame2, "Label13",
              QStringLiteral("You need to enter these values. If you want to change para- meters "
                             "manu- ally you have to do it on the results page."),
              TwipsRect(120, 240, 1095, 2055));

    struct Row {
        const char* label;
        int labelTop;
        int labelWidth;
        int labelHeight;
        QString caption;
        const char* field;
        int fieldTop;
        QString text;
        QString toolTip;
    };
    const QString diameterTip =
        QStringLiteral("If you have calculated the mean diameter of your exhaust");
    // Text5 and Text7 have the same top, 3120, and so take the same place in the frame;
    // ShowDiameterRow() keeps only one of them visible.
    const Row rows[] = {
        {"Label1", 360, 975, 255, QStringLiteral("Power, P"), "Text1", 360, kStartTexts[0],
         QStringLiteral("The power of one cylinder.")},
        {"Label3", 840, 975, 255, QStringLiteral("Volume, V"), "Text2", 840, kStartTexts[1],
         QStringLiteral("The volume of one cylinder.")},
        {"Label5", 1320, 975, 255, QStringLiteral("Rotation, r"), "Text3", 1320, kStartTexts[2],
         QStringLiteral("The desired tuned engine speed.")},
        {"Label7", 1680, 975, 375, QStringLiteral("Exhaust duration, Qep"), "Text4", 1800,
         kStartTexts[3], QStringLiteral("The total exhaust open time.")},
        {"Label9", 3120, 1095, 255, QStringLiteral("Exhaust width"), "Text5", 3120, kStartTexts[4],
         QStringLiteral("If your exhaust is bridged, don't count the bridge :)")},
        {"Label11", 3600, 1095, 255, QStringLiteral("Exhaust height"), "Text6", 3600,
         kStartTexts[5],
         QStringLiteral("Make shure to measure with piston installed, in case it's covering the "
                        "exhaust a bit.")},
        {"Label14", 3000, 855, 375, QStringLiteral("Exhaust diameter"), "Text7", 3120,
         kStartTexts[6], diameterTip},
    };
    std::array<QLabel*, 7> captions{};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        captions[i] =
            MakeLabel(frame1, row.label, row.caption,
                      TwipsRect(120, row.labelTop, row.labelWidth, row.labelHeight), row.toolTip);
        texts_[i] =
            MakeField(frame1, row.field, TwipsRect(1320, row.fieldTop, 1215, 285), row.toolTip);
        // Set before the textChanged connection below, so the start text is not reported to the
        // session as an input.
        texts_[i]->setText(row.text);
        NameAfter(captions[i], texts_[i]);
        // Lets eventFilter() see the field's key events before the field does.
        texts_[i]->installEventFilter(this);
        // InputField counts from 1 where the array counts from 0: index 4 is Text5.
        const auto field = static_cast<InputField>(i + 1);
        // Whatever changes the field changes the design; text the design itself puts there
        // changes nothing.
        connect(texts_[i], &QLineEdit::textChanged, texts_[i],
                [session = &module_.Session(), field](const QString& text) {
                    session->SetInput(field, text.toStdString());
                });
        RouteUndoKeys(texts_[i], module_.Session());
    }
    // Only the captions that change with the port option are kept; the indices follow the order of
    // rows[].
    label9_ = captions[4];
    label11_ = captions[5];
    label14_ = captions[6];

    MakeLabel(frame1, "Label2", QStringLiteral("hp"), TwipsRect(2640, 360, 255, 255));
    MakeLabel(frame1, "Label4", QStringLiteral("cm^3"), TwipsRect(2640, 840, 495, 255));
    MakeLabel(frame1, "Label6", QStringLiteral("rpm"), TwipsRect(2640, 1320, 375, 255));
    // Crank degrees, shown with the currency sign U+00A4 as the program always has.
    MakeLabel(frame1, "Label8", QString(QChar(0x00A4)), TwipsRect(2640, 1800, 255, 255));
    // Serves whichever of the diameter and width rows is shown, so it is never hidden.
    MakeLabel(frame1, "Label10", QStringLiteral("mm"), TwipsRect(2640, 3120, 375, 255));
    label12_ = MakeLabel(frame1, "Label12", QStringLiteral("mm"), TwipsRect(2640, 3600, 375, 255));

    option1_ = MakeOption(frame1, "Option1", QStringLiteral("Enter Effective Exhaust diameter"),
                          TwipsRect(120, 2280, 2655, 255), diameterTip);
    option2_ = MakeOption(
        frame1, "Option2", QStringLiteral("Enter Exhaust width and height"),
        TwipsRect(120, 2640, 2535, 255),
        QStringLiteral("If you DON'T have calculated the mean diameter of your exhaust"));
    // toggled also fires for the button being switched off, so only the one switched on acts.
    // Otherwise a single change would run both handlers.
    connect(option1_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            Option1_Click();
        }
    });
    connect(option2_, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            Option2_Click();
        }
    });
    // Uses clicked rather than toggled because setChecked() does not emit it. Only the user's own
    // choice is written to the session; an option set by FollowDesign() is not sent back.
    for (QRadioButton* option : {option1_, option2_}) {
        connect(option, &QRadioButton::clicked, this,
                [this] { module_.Session().SetPortOption(option1_->isChecked()); });
    }

    command1_ = MakeButton(client, "Command1", QStringLiteral("Calculate"),
                           TwipsRect(3600, 2760, 1095, 495),
                           QStringLiteral("Calculate the expansion chamber with the given data."));
    command2_ =
        MakeButton(client, "Command2", QStringLiteral("Exit"), TwipsRect(3600, 3720, 1095, 495));
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);

    // Hidden controls are skipped; of the two options only the selected one takes the focus.
    QWidget* order[] = {texts_[0], texts_[1], texts_[2], texts_[3], texts_[4], texts_[5],
                        command1_, option1_,  option2_,  texts_[6], command2_};
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs,
    // front to back.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    texts_[0]->setFocus();
}

void Form1::Form_Load() {
    option1_->setChecked(true);  // runs Option1_Click
    option2_->setChecked(false);
    // Called directly as well, because toggled does not fire if Option1 was already checked, and
    // the rows would then keep their earlier visibility.
    ShowDiameterRow(true);
}

bool Form1::DiameterOptionSelected() const {
    return option1_->isChecked();
}

// Gives the start texts as standard strings, in field order, without needing a window.
std::array<std::string, 7> Form1::StartTexts() {
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = kStartTexts[i].toStdString();
    }
    return texts;
}

void Form1::FocusFirstField() {
    texts_[0]->setFocus();
}

// Brings the whole form in line with the session's document, whatever changed it.
void Form1::FollowDesign() {
    const DesignSession& session = module_.Session();
    const DesignDocument& design = session.Document();
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const QString text = QString::fromStdString(design.inputs[i]);
        // setText() moves the cursor to the end and clears the selection even when the text is the
        // same. Skipping equal texts leaves the field the user is typing in undisturbed.
        if (texts_[i]->text() != text) {
            texts_[i]->setText(text);
        }
    }
    // Selecting an option runs its click handler when it was not selected.
    (design.diameterOption ? option1_ : option2_)->setChecked(true);
    // Qt replaces [*] with the modified mark, or with nothing, according to setWindowModified().
    setWindowTitle(session.TiedToFile() ? session.DisplayName() + QStringLiteral("[*] - Vantorel")
                                        : QStringLiteral("Vantorel"));
    // The plain title has no [*] for the mark, so a design not tied to a file is never flagged as
    // modified.
    setWindowModified(session.TiedToFile() && session.Modified());
}

void Form1::Option1_Click() {
    ShowDiameterRow(true);
}

void Form1::Option2_Click() {
    ShowDiameterRow(false);
}

// Shows one way of entering the port and hides the other; the hidden fields keep their texts.
void Form1::ShowDiameterRow(bool diameter) {
    for (QWidget* widthAndHeight :
         {static_cast<QWidget*>(label9_), static_cast<QWidget*>(label11_),
          static_cast<QWidget*>(label12_), static_cast<QWidget*>(Text(InputField::Text5)),
          static_cast<QWidget*>(Text(InputField::Text6))}) {
        widthAndHeight->setVisible(!diameter);
    }
    label14_->setVisible(diameter);
    Text(InputField::Text7)->setVisible(diameter);
}

void Form1::Command1_Click() {
    // A returned fault means there is no new result: the user gets the message, worded for the
    // selected port option, and the results are raised only on success.
    if (const auto fault = module_.CalculateChamber()) {
        desktop_.ShowMessage(this,
                             QString::fromStdString(FaultMessage(*fault, DiameterOptionSelected())),
                             kApplicationTitle);
        return;
    }
    actions_.RaiseResults();
}

void Form1::Command2_Click() {
    // Set before Exit() runs: should this window be closed on the way, closeEvent() finds the flag
    // and accepts instead of starting the exit a second time.
    exiting_ = true;
    exiting_ = actions_.Exit();  // false: the user kept the program open
}

void Form1::mnuExit_Click() {
    Command2_Click();
}

void Form1::mnuAbout_Click() {
    desktop_.ShowMessage(
        this,
        QStringLiteral("Ostivo %1, the expansion chamber designer.\n"
                       "It works out the section lengths and diameters of the tuned exhaust for "
                       "one cylinder of a two-stroke engine.")
            .arg(QCoreApplication::applicationVersion()),
        kApplicationTitle);
}

void Form1::mnuNew_Click() {
    actions_.NewDesign();
}

void Form1::mnuOpen_Click() {
    actions_.OpenDesign();
}

void Form1::mnuSave_Click() {
    actions_.SaveDesign();
}

void Form1::mnuSaveAs_Click() {
    actions_.SaveDesignAs();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closed by the desktop (Alt+F4, the window manager): end the program as Exit does, unless
    // the user keeps it open at the question about unsaved changes.
    if (!exiting_) {
        Command2_Click();
    }
    // Command2_Click() has left the user's decision in exiting_; when it is false the event is
    // refused and the window stays open.
    event->setAccepted(exiting_);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // A line edit claims Ctrl+X (cut) before the window's shortcuts see it. Here Ctrl+X is Exit,
    // so the field must not claim it: leaving the override event unaccepted lets it through.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Compares the key together with its modifiers, so Ctrl+Shift+X, for one, is not caught.
        if (QKeySequence(key->keyCombination()) == kExitShortcut) {
            event->ignore();
            // Stops the event here; passed on, it would reach the field, which would accept it as
            // its cut command.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace ostivo
