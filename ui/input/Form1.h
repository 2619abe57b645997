#pragma once

#include <QMainWindow>
#include <array>
#include <string>

#include "Fields.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace ostivo {

class DesignActions;
class Desktop;
class Module1;

// The input window: the engine data, Calculate, Exit and the program's menu.
class Form1 final : public QMainWindow {
    Q_OBJECT

  public:
    Form1(Module1& module, Desktop& desktop, DesignActions& actions);

    QLineEdit* Text(InputField field) const { return texts_[static_cast<std::size_t>(field) - 1]; }
    bool DiameterOptionSelected() const;

    // The texts the window starts with, as a design holds them.
    static std::array<std::string, 7> StartTexts();
    // The focus in Text1, as at the start.
    void FocusFirstField();

    void Command1_Click();  // Calculate
    void Command2_Click();  // Exit
    void mnuExit_Click();
    void mnuAbout_Click();
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenu();
    void BuildEditMenu();
    void BuildToolsMenu();
    void ShowRecentFiles(QMenu* menu);
    void BuildControls(QWidget* client);
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void ShowDiameterRow(bool diameter);
    // The fields, the port option and the title as the design session has them; only the
    // fields whose text differs are touched, so the cursor stays where it is in the others.
    void FollowDesign();

    Module1& module_;
    Desktop& desktop_;
    DesignActions& actions_;
    std::array<QLineEdit*, 7> texts_{};
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QLabel* label9_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* label12_ = nullptr;
    QLabel* label14_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QAction* mnuExit_ = nullptr;
    static const std::array<QString, 7> kStartTexts;
    bool exiting_ = false;
};

}  // namespace ostivo
