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

class Module1;

// The input window: the engine data, Calculate, Exit and the program's menu.
class Form1 final : public QMainWindow {
    Q_OBJECT

  public:
    explicit Form1(Module1& module);

    QLineEdit* Text(InputField field) const { return texts_[static_cast<std::size_t>(field) - 1]; }
    bool DiameterOptionSelected() const;

    // The seven input texts and the port option, as a design file holds them.
    std::array<QString, 7> InputTexts() const;
    void SetInputs(const std::array<QString, 7>& texts, bool diameterOption);
    // The same from a design document, touching only the fields whose text differs, so the
    // cursor stays where it is in the others.
    void ShowInputs(const std::array<std::string, 7>& texts, bool diameterOption);
    // The start-up texts, the diameter option and the focus in Text1.
    void ResetInputs();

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
    void ShowRecentFiles(QMenu* menu);
    void BuildControls(QWidget* client);
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void ShowDiameterRow(bool diameter);

    Module1& module_;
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
