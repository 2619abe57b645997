#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "Desktop.h"
#include "Fields.h"
#include "Quantities.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostivo {

class DesignActions;
class Module1;

// The results window: the section lengths and diameters, on request the intermediate values,
// and in edit mode a rerun of the calculation at every change of the active field. It shows
// what the calculation module and the design session hold, and follows every change of them.
class Form2 final : public QWidget {
    Q_OBJECT

  public:
    Form2(Module1& module, Desktop& desktop, DesignActions& actions);

    bool EditMode() const;       // "Edit data below" checked
    bool DependentMode() const;  // "Data dependent" checked

    // What Calculate shows first: "Edit data below" hidden and "View advanced data" unchecked,
    // whose cascade switches edit mode off.
    void ResetToSummaryView();

    // The Save As dialog's settings, kept while the window lives, so the next save offers the
    // name last confirmed.
    SaveDialogRequest& CommonDialog1() { return commonDialog1_; }

    // Makes the window visible, centred on the screen the first time.
    void ShowResults();

    // A fault of a rerun from an edited field, shown without taking the focus from the field;
    // the next complete run clears it.
    void ShowFault(const QString& message);
    void ClearFault();

    void Command1_Click();  // Save
    void Command2_Click();  // Close
    void Command3_Click();  // Show me the pipe
    void Command4_Click();  // Tuning...

    void Text8_Change() { EditableField_Change(Quantity::BMEP); }
    void Text9_Change() { EditableField_Change(Quantity::Tk); }
    void Text10_Change() { EditableField_Change(Quantity::a0); }
    void Text11_Change() { EditableField_Change(Quantity::EXD); }
    void Text12_Change() { EditableField_Change(Quantity::K0); }
    void Text13_Change() { EditableField_Change(Quantity::K1); }
    void Text14_Change() { EditableField_Change(Quantity::K2); }
    void Text15_Change() { EditableField_Change(Quantity::Kh); }
    void Text16_Change() { EditableField_Change(Quantity::Lt); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* Text(ResultField field) const { return texts_[static_cast<std::size_t>(field) - 1]; }
    void BuildControls();
    struct ParameterRow;
    void BuildParameterRows(QGroupBox* frame, const std::vector<ParameterRow>& rows);
    void BuildEstimatedData(QGroupBox* frame);
    void BuildResultingParameters(QGroupBox* frame);
    void BuildSections();
    void ConnectEditableFields();
    void SetTabOrder();

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void EditableField_Click(std::int16_t index);
    void EditableField_Change(Quantity quantity);
    // Every change of the design: the fields, and what a new run changed.
    void Follow();
    // The switches and the fields as the session and the last run have them.
    void FollowDesign();
    // After a run: a complete one starts from the summary.
    void FollowRun();
    // The fault line (stale results, or a rerun's fault) and the warnings line.
    void ShowLines();
    // Marks the edited fields whose text holds no number; what the warnings say of them.
    std::vector<QString> NotNumbers();
    void SetResultText(ResultField field, const QString& text);
    // The design checks' warnings of a valid design, counted in the free line.
    void ShowWarnings();

    Module1& module_;
    Desktop& desktop_;
    DesignActions& actions_;
    std::array<QLineEdit*, 21> texts_{};
    QCheckBox* check1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QCheckBox* check3_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QLabel* faultLine_ = nullptr;
    QLabel* warningLine_ = nullptr;
    QPushButton* command4_ = nullptr;
    SaveDialogRequest commonDialog1_;
    unsigned generation_ = 0;  // the run the window last followed
    bool shownBefore_ = false;
    bool following_ = false;  // the widgets are being set from the design: no edits from them
};

}  // namespace ostivo
