#include "Form2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "CalculationFault.h"
#include "Controls.h"
#include "DesignActions.h"
#include "DesignChecks.h"
#include "DesignSession.h"
#include "Module1.h"
#include "NumberConventions.h"
#include "SaveFlow.h"
#include "Twips.h"

namespace ostivo {

namespace {

using F = ResultField;

// Where a marked field keeps its own tool tip while it says what is wrong with its text.
constexpr const char* kOwnTip = "ostivoOwnToolTip";

const QString kNotANumberStyle =
    QStringLiteral("QLineEdit { background: #ffe4e4; border: 1px solid #c00000; }");

}  // namespace

Form2::Form2(Module1& module, Desktop& desktop, DesignActions& actions)
    : QWidget(nullptr), module_(module), desktop_(desktop), actions_(actions) {
    // Without buttons in its title bar, Close is the way out.
    SetUpWindow(this, QStringLiteral("Form2"), QStringLiteral("Results"),
                QSize(Px(8280), Px(5820)));
    BuildControls();
    ConnectEditableFields();
    SetTabOrder();
    FitCaptions(this);
    Form_Load();
    // One update per change of the design, after the calculation it ran.
    connect(&module_.Session(), &DesignSession::changed, this, &Form2::Follow);
    generation_ = module_.Generation();
    FollowDesign();
    if (module_.ResultsShown()) {
        FollowRun();
    }
    ShowLines();
}

void Form2::Follow() {
    FollowDesign();
    if (module_.Generation() != generation_) {
        generation_ = module_.Generation();
        FollowRun();
    }
    ShowLines();
}

void Form2::FollowDesign() {
    following_ = true;
    const DesignDocument& design = module_.Session().Document();
    if (design.edit) {
        check1_->setChecked(true);  // the advanced view
        check2_->setChecked(true);  // edit mode, dependent
        check3_->setChecked(design.edit->dependent);
    } else {
        check2_->setChecked(false);  // runs Check2_Click when it was checked
    }
    for (int f = 1; f <= 21; ++f) {
        const auto field = static_cast<ResultField>(f);
        const std::int16_t index = FieldIndexOf(field);
        const std::string& text = design.edit && index != 0
                                      ? design.edit->texts[static_cast<std::size_t>(index - 1)]
                                      : module_.ResultText(field);
        SetResultText(field, QString::fromStdString(text));
    }
    following_ = false;
}

void Form2::FollowRun() {
    command4_->setEnabled(module_.ResultsShown());
    if (!module_.LastRunWasEdit()) {
        following_ = true;
        ResetToSummaryView();
        following_ = false;
    }
}

std::vector<QString> Form2::NotNumbers() {
    // In edit mode a text without a number reads as 0, as every field reads; the field says
    // so, and the warnings count it.
    std::vector<QString> notes;
    const DesignDocument& design = module_.Session().Document();
    for (std::int16_t index = 1; index <= 9; ++index) {
        const ResultField field = *EditableField(index);
        QLineEdit* edit = Text(field);
        const bool bad =
            design.edit && !HoldsNumber(design.edit->texts[static_cast<std::size_t>(index - 1)],
                                        module_.DecimalSeparator());
        if (edit->property(kOwnTip).isValid() != bad) {
            if (bad) {
                edit->setProperty(kOwnTip, edit->toolTip());
                edit->setToolTip(QStringLiteral("Not a number: read as 0"));
                edit->setStyleSheet(kNotANumberStyle);
            } else {
                edit->setToolTip(edit->property(kOwnTip).toString());
                edit->setProperty(kOwnTip, QVariant());
                edit->setStyleSheet(QString());
            }
        }
        if (bad) {
            const QuantityInfo* info = EditableQuantity(index);
            notes.push_back(
                QString::fromUtf8(info->label.data(), static_cast<qsizetype>(info->label.size())) +
                QStringLiteral(" is not a number: read as 0."));
        }
    }
    return notes;
}

void Form2::ShowLines() {
    // The fault line's room: the results are stale, or a rerun from an edited field faulted.
    if (module_.Stale()) {
        ShowFault(Module1::StaleReason());
    } else if (const auto& fault = module_.Fault(); fault && module_.LastRunWasEdit()) {
        ShowFault(QString::fromStdString(EditFaultMessage(*fault)));
    } else {
        ClearFault();
    }
    ShowWarnings();
}

void Form2::ShowWarnings() {
    const bool valid = module_.ResultsShown() && !module_.Fault();
    QStringList lines;
    for (const QString& note : NotNumbers()) {
        lines << note;
    }
    if (valid) {
        for (const std::string& warning :
             DesignChecks(module_.State(), module_.DecimalSeparator())) {
            lines << QString::fromStdString(warning);
        }
    }
    warningLine_->setText(
        lines.isEmpty() ? QString()
        : lines.size() == 1
            ? QStringLiteral("Design check: 1 warning (see its tool tip).")
            : QStringLiteral("Design check: %1 warnings (see their tool tip).").arg(lines.size()));
    warningLine_->setToolTip(lines.join(QLatin1Char('\n')));
    warningLine_->setVisible(!lines.isEmpty() && faultLine_->isHidden());
}

void Form2::Command4_Click() {
    actions_.OpenTuning();
}

void Form2::Form_Load() {
    const bool advanced = check1_->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(frame2_), static_cast<QWidget*>(frame3_),
                             static_cast<QWidget*>(check2_), static_cast<QWidget*>(check3_)}) {
        control->setVisible(advanced);
    }
}

void Form2::Check1_Click() {
    const bool advanced = check1_->isChecked();
    frame2_->setVisible(advanced);
    frame3_->setVisible(advanced);
    check2_->setVisible(advanced);
    check2_->setChecked(false);  // runs Check2_Click when it was checked
}

void Form2::Check2_Click() {
    check3_->setVisible(check2_->isChecked());
    check3_->setChecked(true);  // runs Check3_Click when it was unchecked
}

void Form2::Check3_Click() {
    // Without dependencies the estimated data are not edited: they are greyed and cannot be
    // clicked. Nothing is recalculated.
    const bool dependent = check3_->isChecked();
    frame2_->setEnabled(dependent);
    for (const ResultField field : {F::Text8, F::Text9, F::Text10}) {
        Text(field)->setEnabled(dependent);
    }
    for (QLabel* label : frame2_->findChildren<QLabel*>()) {
        label->setEnabled(dependent);  // Label13 to Label18
    }
}

void Form2::EditableField_Click(std::int16_t index) {
    module_.SetActiveField(index);
}

void Form2::EditableField_Change(Quantity quantity) {
    // The design takes every edit; the calculation reruns when it is the active field.
    if (following_ || !check2_->isChecked()) {
        return;
    }
    const std::int16_t index = About(quantity).fieldIndex;
    module_.EditValue(index, Text(*About(quantity).field)->text().toStdString());
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse click makes a field the active one; moving into it with Tab does not. Event
    // filters see the clicks on a disabled field too, and those must do nothing.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget*>(watched)->isEnabled()) {
        const auto field = static_cast<ResultField>(
            std::find(texts_.begin(), texts_.end(), watched) - texts_.begin() + 1);
        if (const std::int16_t index = FieldIndexOf(field); index != 0) {
            EditableField_Click(index);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Form2::EditMode() const {
    return check2_->isChecked();
}

bool Form2::DependentMode() const {
    return check3_->isChecked();
}

void Form2::SetResultText(ResultField field, const QString& text) {
    if (Text(field)->text() != text) {
        Text(field)->setText(text);
    }
}

void Form2::ResetToSummaryView() {
    check2_->hide();
    check1_->setChecked(false);  // runs the cascade when it was checked
}

void Form2::ShowResults() {
    if (!shownBefore_) {
        CenterOnScreen(this);
        shownBefore_ = true;
    }
    if (!isVisible()) {
        show();
    }
}

void Form2::ShowFault(const QString& message) {
    faultLine_->setText(message);
    faultLine_->show();
}

void Form2::ClearFault() {
    faultLine_->clear();
    faultLine_->hide();
}

void Form2::Command1_Click() {
    // The report through the Save As dialog: the two filters with the second chosen, and the
    // name last confirmed offered again; a cancel is silent.
    commonDialog1_.filters = {QStringLiteral("All Files (*.*)"),
                              QStringLiteral("Text Files(*.txt)")};
    commonDialog1_.selectedFilter = 1;
    const auto choice = AskSavePath(desktop_, this, commonDialog1_);
    if (!choice) {
        return;
    }
    if (const auto failure = module_.SaveResults(choice->path)) {
        TellSaveFailure(desktop_, this, choice->path, *failure, QStringLiteral("The results"));
        return;
    }
    desktop_.ShowMessage(this, commonDialog1_.fileName, QStringLiteral("Results Saved"));
}

void Form2::Command2_Click() {
    hide();
}

void Form2::Command3_Click() {
    actions_.DrawChamber();
}

}  // namespace ostivo
