#pragma once

#include <QWidget>
#include <optional>
#include <variant>

#include "ChamberSheet.h"
#include "DesignFile.h"
#include "Desktop.h"
#include "Drawing.h"
#include "PictureScale.h"

class QLabel;
class QPainter;
class QPushButton;

namespace ostivo {

class DesignActions;
class Module1;
class PictureBox;

// The picture window: the chamber drawn to scale, with Close and Save, and the drawing's ways
// onto paper and into other programs, Print and Export.
class Form3 final : public QWidget {
    Q_OBJECT

  public:
    Form3(Module1& module, Desktop& desktop, DesignActions& actions);

    PictureBox* Picture1() const { return picture1_; }

    // Shows the window in front with the picture box in the focus.
    void ShowForDrawing();
    // The window's and box's sizes and the user scale for a drawing of `tunedLength`, from the
    // width of the screen the window is on.
    std::variant<PictureScale, PictureProblem> ScaleFor(double tunedLength) const;
    void ApplyScale(const PictureScale& scale);
    // The two passes of a drawing: the outline over a cleared picture, then the texts. The
    // design drawn is the one that printing and export use, until the next drawing.
    void PaintOutline(const Drawing& drawing, const SheetDesign& design);
    void PaintTexts();

    void Command1_Click();  // Close
    void Command2_Click();  // Save
    void Command3_Click();  // Print...
    void Command4_Click();  // Export...
    void Command5_Click();  // Templates...

    static inline const QString kBitmapName = QStringLiteral("CHAMBER.BMP");

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    // Greys the outputs, and says so over the picture, while the document on screen no longer
    // calculates to the design drawn (until "Show me the pipe" draws it again, or an undo
    // brings it back).
    void FollowDesign();
    void ShowMatching(bool matches);

    Module1& module_;
    Desktop& desktop_;
    DesignActions& actions_;
    PictureBox* picture1_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    PictureScale scale_;
    Drawing drawing_;
    std::optional<SheetDesign> design_;  // what the picture shows; none before the first drawing
    QLabel* staleNote_ = nullptr;
    SaveDialogRequest exportDialog_;
    bool closing_ = false;
};

}  // namespace ostivo
