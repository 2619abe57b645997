// The results window's controls: where each stands, its caption and tool tip, and the order
// the focus takes through them.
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
#include "DesignUndoKeys.h"
#include "Module1.h"
#include "SaveFlow.h"
#include "Twips.h"

namespace ostivo {

namespace {

using F = ResultField;

// The field's number goes into its name, so field 8 becomes "Text8". The numbers start at 1, which
// is why texts_ keeps each field at its number less one: Text8 stands at index 7.
QString FieldName(ResultField field) {
    return QStringLiteral("Text%1").arg(static_cast<int>(field));
}

// "Stinger factor, K0": what the quantity is and its name.
QString Caption(Quantity quantity) {
    // Both texts are passed with their lengths, so neither has to end in a zero byte. A row whose
    // label needs other wording or a line break sets its own caption, and this text is then not
    // used for it.
    const QuantityInfo& info = About(quantity);
    return QString::fromUtf8(info.description.data(),
                             static_cast<qsizetype>(info.description.size())) +
           QStringLiteral(", ") +
           QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
}

}  // namespace

// Creates the controls and stores the pointers the other methods work with: the check boxes, two
// frames, the two message lines, command4_ and, through the three Build calls below, texts_.
// ConnectEditableFields and SetTabOrder dereference or pass on these pointers, so they can run
// only after this method.
void Form2::BuildControls() {
    check1_ = MakeCheckBox(this, "Check1", QStringLiteral("View advanced data"),
                           TwipsRect(120, 120, 1935, 255),
                           QStringLiteral("Shows the data and parameters from which the diameters "
                                          "and lengths are calculated."));
    check2_ = MakeCheckBox(
        this, "Check2", QStringLiteral("Edit data below"), TwipsRect(120, 480, 1455, 255),
        QStringLiteral("When you change a parameter, every other is automatically updated."));
    check3_ = MakeCheckBox(
        this, "Check3", QStringLiteral("Data dependent"), TwipsRect(1680, 480, 1575, 255),
        QStringLiteral("The parameters are dependent of each other. When unchecked, certain "
                       "dependencies are ignored and you can freely edit the Resulting "
                       "parameters."));
    // The toggled signal comes from setChecked as well as from a click, but only when the state
    // really changes. A cascade from one box to another therefore stops at a box that already has
    // the wanted state. Qt calls slots in the order they were connected, so these three
    // connections have to stay ahead of the loop that reports the switches to the module.
    connect(check1_, &QCheckBox::toggled, this, &Form2::Check1_Click);
    connect(check2_, &QCheckBox::toggled, this, &Form2::Check2_Click);
    connect(check3_, &QCheckBox::toggled, this, &Form2::Check3_Click);
    // After the switches' own cascade, what they now say goes into the design (one step for a
    // click: the cascade's inner changes come first and the outer ones find nothing new).
    for (QCheckBox* box : {check1_, check2_, check3_}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            // While the window sets its boxes from the design, toggled still fires. Without this
            // test the first box set would write a half-updated pair of switches back into the
            // design. All three boxes are connected though only two states are passed on, because
            // a click on check1_ can change the other two.
            if (!following_) {
                module_.SetEditSwitches(check2_->isChecked(), check3_->isChecked());
            }
        });
    }

    // The frames share their edges with those of BuildSections: 840 + 1815 and 240 + 2415 both end
    // at 2655, and both lower frames end at 2760 + 2895 = 5655, where the Close button ends too
    // (5160 + 495). Changing one height means changing its neighbours.
    frame2_ = MakeFrame(this, "Frame2", QStringLiteral("Estimated data"),
                        TwipsRect(120, 840, 3255, 1815));
    frame3_ = MakeFrame(this, "Frame3", QStringLiteral("Resulting parameters"),
                        TwipsRect(120, 2760, 3255, 2895));
    // The first two calls take their frames as parents, so the frames have to exist by now.
    // Together the three calls make 3 + 6 + 12 = 21 fields, as many as texts_ has places. A place
    // left null would be dereferenced later by ConnectEditableFields.
    BuildEstimatedData(frame2_);
    BuildResultingParameters(frame3_);
    BuildSections();

    QGroupBox* frame5 =
        MakeFrame(this, "Frame5", QStringLiteral("Info"), TwipsRect(6960, 240, 1215, 2175));
    MakeLabel(frame5, "Label6",
              QStringLiteral("To show an explanation pause the mouse over an item.   Note that the "
                             "header L01 begins from the piston."),
              TwipsRect(120, 240, 975, 1815));

    // Fits the gap between the Info frame, which ends at 240 + 2175 = 2415, and the button at
    // 3720, since 2460 + 1200 = 3660. The warnings line takes exactly the same rectangle, so only
    // one of the two may be visible at a time; both start hidden.
    faultLine_ = MakeLabel(this, "FaultLine", QString(), TwipsRect(6960, 2460, 1215, 1200));
    // palette() hands out the label's present colours, and the changed copy takes effect only
    // through setPalette. Only the text colour differs, so the background stays that of the
    // window.
    QPalette warning = faultLine_->palette();
    warning.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    faultLine_->setPalette(warning);
    faultLine_->hide();

    // This button and the next two are not kept as members. SetTabOrder finds them again by their
    // object names, so a new name here has to be repeated there.
    auto* command3 = MakeButton(this, "Command3", QStringLiteral("Show me the pipe"),
                                TwipsRect(6960, 3720, 1095, 495),
                                QStringLiteral("Show an image of the expansion chamber"));
    auto* command1 =
        MakeButton(this, "Command1", QStringLiteral("Save"), TwipsRect(6960, 4440, 1095, 495),
                   QStringLiteral("Save the results as a text file."));
    auto* command2 =
        MakeButton(this, "Command2", QStringLiteral("Close"), TwipsRect(6960, 5160, 1095, 495),
                   QStringLiteral("Close this window."));
    connect(command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(command3, &QPushButton::clicked, this, &Form2::Command3_Click);

    // Where the pipe works, beside "View advanced data", in the room both views leave free.
    command4_ =
        MakeButton(this, "Command4", QStringLiteral("Tuning..."), TwipsRect(2280, 60, 1095, 375),
                   QStringLiteral("Where the pipe works: its tuned speed at any gas "
                                  "temperature, the band of speeds its waves serve and "
                                  "when they return."));
    command4_->setEnabled(false);  // until a calculation has run
    connect(command4_, &QPushButton::clicked, this, &Form2::Command4_Click);

    // The design checks, in the fault line's room, which a valid design leaves free: the
    // count here, the warnings themselves in its tool tip and in the tuning window.
    warningLine_ = MakeLabel(this, "DesignWarnings", QString(), TwipsRect(6960, 2460, 1215, 1200));
    QPalette caution = warningLine_->palette();
    caution.setColor(QPalette::WindowText, QColor(0x8a, 0x5a, 0));
    warningLine_->setPalette(caution);
    warningLine_->hide();
}

// A row of the estimated data or the resulting parameters: caption label, field and, where the
// quantity has one, unit label.
struct Form2::ParameterRow {
    // The label's object name, not its text. The tables below fill this struct with designated
    // initializers, which C++ accepts only in the order of declaration, so moving a member here
    // means reordering the rows that name it.
    const char* label;
    int top;
    int width;
    int height;
    QString caption = {};  // where it is not the quantity's own, "Stinger factor, K0"
    Quantity quantity;
    // Kept apart from top because a caption of two lines starts above its field: the first
    // estimated row has its label at 360 and its field at 480, beside the second line. A row of
    // one line has the same value for both.
    int fieldTop;
    QString toolTip;
    // Null means the row gets no unit label. This pointer decides, not the quantity's unit text,
    // so a quantity with a unit still shows none until a label name is given.
    const char* unitLabel = nullptr;
    int unitWidth = 0;
    int unitIndent = 0;         // spaces before the unit in its label
    QString labelToolTip = {};  // where it differs from the field's
};

// Turns each row into a label, a field and, if asked for, a unit label, and enters the field in
// texts_. Left, width and field height are the same for all rows; only what differs stands in
// ParameterRow. An empty caption or labelToolTip means "take the usual one": the quantity's own
// caption, or the field's tool tip.
void Form2::BuildParameterRows(QGroupBox* frame, const std::vector<ParameterRow>& rows) {
    for (const ParameterRow& row : rows) {
        const QuantityInfo& info = About(row.quantity);
        MakeLabel(frame, row.label, row.caption.isEmpty() ? Caption(row.quantity) : row.caption,
                  TwipsRect(120, row.top, row.width, row.height),
                  row.labelToolTip.isEmpty() ? row.toolTip : row.labelToolTip);
        // The quantity must have a result field, because the optional is dereferenced without a
        // test. The field's number, not the row's position, picks the place in texts_, so rows can
        // be reordered freely.
        texts_[static_cast<std::size_t>(*info.field) - 1] = MakeField(
            frame, FieldName(*info.field), TwipsRect(1680, row.fieldTop, 975, 285), row.toolTip);
        if (row.unitLabel != nullptr) {
            // The spaces push the unit to the right within its label; an indent of 0 adds an empty
            // string. The unit itself comes from the quantity table, so it is changed there and
            // not in the rows.
            const QString unit =
                QString(row.unitIndent, QLatin1Char(' ')) +
                QString::fromUtf8(info.unit.data(), static_cast<qsizetype>(info.unit.size()));
            MakeLabel(frame, row.unitLabel, unit, TwipsRect(2760, row.top, row.unitWidth, 375));
        }
    }
}

// The first row has a caption of its own, with the hyphen and space where the narrow label is to
// wrap, so a changed description in the quantity table does not reach it. The other two rows take
// theirs from Caption.
void Form2::BuildEstimatedData(QGroupBox* frame) {
    BuildParameterRows(
        frame,
        {{.label = "Label13",
          .top = 360,
          .width = 1455,
          .height = 495,
          .caption = QStringLiteral("Brake Mean Effec- tive Pressure, BMEP"),
          .quantity = Quantity::BMEP,
          .fieldTop = 480,
          .toolTip = QStringLiteral("The BMEP varies approximately from 8 (Enduro) to 11 (Racing)"),
          .unitLabel = "Label14",
          .unitWidth = 255,
          .unitIndent = 1},
         {.label = "Label15",
          .top = 840,
          .width = 1335,
          .height = 375,
          .quantity = Quantity::Tk,
          .fieldTop = 960,
          .toolTip = QStringLiteral("Tk and BMEP are logaritmically dependent on each other."),
          .unitLabel = "Label16",
          .unitWidth = 135,
          .unitIndent = 4},
         {.label = "Label17",
          .top = 1320,
          .width = 1335,
          .height = 375,
          .quantity = Quantity::a0,
          .fieldTop = 1440,
          .toolTip =
              QStringLiteral("The speed of the exhaust gases is dependent on the temperature."),
          .unitLabel = "Label18",
          .unitWidth = 375,
          .unitIndent = 3}});
}

// The first four rows are 360 apart and have no unit label; the last two need 480 and carry a
// unit, with their fields 120 below the labels' tops. The last field ends at 2400 + 285 = 2685,
// inside the frame's height of 2895.
void Form2::BuildResultingParameters(QGroupBox* frame) {
    BuildParameterRows(
        frame,
        {{.label = "Label24",
          .top = 360,
          .width = 1455,
          .height = 255,
          .quantity = Quantity::K0,
          .fieldTop = 360,
          .toolTip = QStringLiteral("Lower stinger factor creates higher plunging pressure (and "
                                    "hotter exhaust). > D5")},
         {.label = "Label25",
          .top = 720,
          .width = 1335,
          .height = 255,
          .quantity = Quantity::K1,
          .fieldTop = 720,
          .toolTip = QStringLiteral("Lower port factor makes the exhaust hotter and the pressure "
                                    "through the chamber higher. > D1"),
          .labelToolTip = QStringLiteral("Lower port factor makes\r\nthe exhaust hotter and the "
                                         "pressure through the chamber higher. > D1")},
         {.label = "Label26",
          .top = 1080,
          .width = 1215,
          .height = 255,
          .quantity = Quantity::K2,
          .fieldTop = 1080,
          .toolTip = QStringLiteral("Higher belly factor allows steeper angles on the diffusors, "
                                    "i.e more volume and higher tuning degree. > D4")},
         {.label = "Label27",
          .top = 1440,
          .width = 1215,
          .height = 255,
          .quantity = Quantity::Kh,
          .fieldTop = 1440,
          .toolTip = QStringLiteral("Higher horn factor on the diffusors makes the expansion "
                                    "chamber more extreme in its shape. > D2 and D3")},
         {.label = "Label19",
          .top = 1800,
          .width = 1455,
          .height = 375,
          .caption = QStringLiteral("Effective Exhaust Diameter, EXD\r\n"),
          .quantity = Quantity::EXD,
          .fieldTop = 1920,
          .toolTip = QStringLiteral("Calculated from the exhaust height and width."),
          .unitLabel = "Label20",
          .unitWidth = 255,
          .unitIndent = 1},
         {.label = "Label21",
          .top = 2280,
          .width = 1215,
          .height = 495,
          .caption = QString(20, QLatin1Char(' ')) + QStringLiteral("Tuned length, Lt\r\n"),
          .quantity = Quantity::Lt,
          .fieldTop = 2400,
          .toolTip = QStringLiteral("The length from the piston to the end of the divergent."),
          .unitLabel = "Label22",
          .unitWidth = 255,
          .unitIndent = 1}});
}

// Lays out the twelve lengths and diameters from one table, a frame to each group. Unlike the
// parameter rows these need no tops of their own, since the rows are evenly spaced. A new row
// needs only an entry here, as long as its quantity has a result field and the frame has room for
// it.
void Form2::BuildSections() {
    struct Row {
        const char* label;
        int width;
        Quantity quantity;
    };
    struct Group {
        const char* name;
        QString caption;
        QRect place;
        QString toolTip;
        std::vector<Row> rows;
    };
    const Group groups[] = {
        {"Frame1",
         QStringLiteral("Section Diameters in mm"),
         TwipsRect(3480, 240, 3375, 2415),
         QStringLiteral("This is the diameters in mm of the tuned exhaust."),
         {{"Label1", 975, Quantity::D1},
          {"Label2", 975, Quantity::D2},
          {"Label3", 975, Quantity::D3},
          {"Label4", 975, Quantity::D4},
          {"Label5", 855, Quantity::D5}}},
        {"Frame4",
         QStringLiteral("Section Lengths in mm"),
         TwipsRect(3480, 2760, 3375, 2895),
         QStringLiteral("This is the lengths of the different sections of the tuned exhaust."),
         {{"Label23", 975, Quantity::L01},
          {"Label28", 975, Quantity::L12},
          {"Label29", 975, Quantity::L23},
          {"Label30", 975, Quantity::L34},
          {"Label31", 855, Quantity::L45},
          {"Label32", 1095, Quantity::L56},
          {"Label33", 855, Quantity::L67}}},
    };
    for (const Group& group : groups) {
        QGroupBox* frame = MakeFrame(this, group.name, group.caption, group.place, group.toolTip);
        // Coordinates start anew within each frame. Row n, counted from 0, stands at 360 + 360 *
        // n, so the seventh length is at 2520 and its field ends at 2805, just inside the frame's
        // 2895.
        int top = 360;
        for (const Row& row : group.rows) {
            const ResultField field = *About(row.quantity).field;
            MakeLabel(frame, row.label, Caption(row.quantity), TwipsRect(120, top, row.width, 255));
            texts_[static_cast<std::size_t>(field) - 1] =
                MakeField(frame, FieldName(field), TwipsRect(1320, top, 1215, 285));
            top += 360;
        }
    }
    // Has to follow the loop: until its row is built, the pointer for this field is null.
    Text(F::Text1)->setToolTip(QStringLiteral("The header begins from piston."));
}

// Gives the nine editable fields their change handler, the window's event filter and undo keys
// that go to the design session, then routes the undo keys of the fields that cannot be edited. It
// must run once only, or each change would call its handler twice.
void Form2::ConnectEditableFields() {
    struct Handlers {
        ResultField field;
        void (Form2::*change)();
    };
    const Handlers editable[] = {
        {F::Text8, &Form2::Text8_Change},   {F::Text9, &Form2::Text9_Change},
        {F::Text10, &Form2::Text10_Change}, {F::Text11, &Form2::Text11_Change},
        {F::Text12, &Form2::Text12_Change}, {F::Text13, &Form2::Text13_Change},
        {F::Text14, &Form2::Text14_Change}, {F::Text15, &Form2::Text15_Change},
        {F::Text16, &Form2::Text16_Change},
    };
    for (const Handlers& handlers : editable) {
        // textChanged also fires when the program sets the text, unlike textEdited. Filling the
        // fields from the design therefore reaches these handlers too, which is the case
        // following_ exists to tell apart.
        connect(Text(handlers.field), &QLineEdit::textChanged, this, handlers.change);
        Text(handlers.field)->installEventFilter(this);
        RouteUndoKeys(Text(handlers.field), module_.Session());
    }
    // Typing into a length or diameter changes nothing: undo there is the design's.
    for (int f = 1; f <= 21; ++f) {
        // An index of 0 marks a field outside the editable ones. The loop's bounds are those of
        // texts_, field numbers 1 to 21, so more fields mean changing both.
        if (FieldIndexOf(static_cast<ResultField>(f)) == 0) {
            RouteUndoKeys(Text(static_cast<ResultField>(f)), [] { return false; });
        }
    }
}

// The focus order is not the order of creation: it starts with the parameters, goes through the
// sections and ends with the buttons and switches. It names all 21 fields; one left out would keep
// whatever place Qt gave it when it was created.
void Form2::SetTabOrder() {
    const ResultField fields[] = {F::Text9,  F::Text8,  F::Text15, F::Text14, F::Text13, F::Text12,
                                  F::Text11, F::Text1,  F::Text2,  F::Text3,  F::Text4,  F::Text5,
                                  F::Text6,  F::Text7,  F::Text10, F::Text16, F::Text17, F::Text18,
                                  F::Text19, F::Text20, F::Text21};
    std::vector<QWidget*> order;
    for (const ResultField field : fields) {
        order.push_back(Text(field));
    }
    for (const char* name : {"Command1", "Command2"}) {
        // The lookup is by object name and type, so it finds only buttons that BuildControls has
        // already made under this window.
        order.push_back(findChild<QPushButton*>(QLatin1String(name)));
    }
    order.push_back(check1_);
    order.push_back(findChild<QPushButton*>(QStringLiteral("Command3")));
    order.push_back(check2_);
    order.push_back(check3_);
    order.push_back(command4_);
    // Qt links two widgets at a time, so the pairs have to be set from front to back, each
    // starting where the last one ended. The 28 widgets here give 27 calls.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace ostivo
