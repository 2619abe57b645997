#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "ConeTemplate.h"
#include "DesignState.h"
#include "PipeChanges.h"
#include "Desktop.h"
#include "TemplateSheets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;

namespace ostivo {

class Module1;
class NumberSpinBox;
class SectionTableModel;
enum class TemplateFormat;
class TemplatePreview;

// Flat patterns of the chamber's sections at full size: a table of the sections, the options
// they are developed with, a preview of the selected one, and the ways out: Print..., Save
// PDF..., Save SVG..., Save DXF.... Print and the saves cover the selected rows.
inline constexpr int kMostPagesUnasked = 200;

class ConeTemplatesWindow final : public QWidget {
    Q_OBJECT

  public:
    // Its options are the design session's; it follows the session and every run.
    ConeTemplatesWindow(Module1& module, Desktop& desktop);

    // The design the picture shows; every usable row is selected anew. A design with no usable
    // section is told in a message box when `tellUnusable`.
    void SetDesign(const DesignState& state, const std::string& decimalSeparator,
                   bool tellUnusable = true);
    // The design's results are not valid (a calculation stopped): the outputs are greyed, and
    // their tool tips give `reason`, until the next SetDesign.
    void ShowInvalid(const QString& reason);
    // The name every sheet and file of the templates is labelled with: the design's file name,
    // "Untitled" until it has one.
    void SetDesignName(const QString& name);
    const TemplateSettings& Settings() const { return settings_; }
    void SetSettings(const TemplateSettings& settings);
    // The selected sections that give a pattern, in the table's order.
    std::vector<Development> Chosen() const;

    void Print();
    // The pages Print... would print, in Qt's print preview, from which they may be printed.
    void PrintPreview();
    void SavePdf();
    void SaveSvg();
    void SaveDxf();

  private:
    void BuildControls();
    // The printer as Print... offers it: the chosen paper, portrait, the whole sheet.
    void SetUpPrinter(QPrinter& printer) const;
    // The chosen sections' pages on the printer's paper.
    void PrintOn(QPrinter& printer, const std::vector<Development>& chosen);
    void ShowSettings();
    void TakeSettings();
    void Recompute();
    void SelectUsableRows();
    void ShowSelected();
    std::optional<QString> AskPath(const QString& filter, const QString& suffix,
                                   SaveDialogRequest& dialog);
    void Write(const QString& path, const QByteArray& bytes);
    // Writes the chosen sections' file to `path`, or tells why it cannot be made.
    void SaveAs(TemplateFormat format, const QString& path);
    // The design's settings with the options the sections are developed with.
    TemplateSettings Developed() const;
    bool Refuse();
    // The sheets' label, dated: the files that carry no date leave it out.
    SheetHeading Heading() const;
    // Names what of the chosen sections cannot be drawn; false when nothing can be written.
    bool Announce(bool drawings);
    // Asks before an output of more than kMostPagesUnasked pages; false when the user declines.
    bool AskPages(int pages);

    // The session's options, the run's state and the file's name, whenever they change.
    void FollowDesign();
    void FollowRun();
    // Greys the outputs with the reason while the results are stale or faulted.
    void ShowValidity();
    // The design's state and the thickness it allows; the outputs greyed when no section can be
    // developed, told in a message box when `tellUnusable`.
    void TakeDesign(const DesignState& state, const std::string& separator);
    void EnableOutputs(bool tellUnusable);
    // The options the sections are developed with: the design's, the sheet no thicker than the
    // design's diameters allow.
    TemplateOptions Options() const;

    Module1& module_;
    Desktop& desktop_;
    TemplateSettings settings_;
    DesignState state_;
    PipeSections pipe_;  // the pipe as built, whose sections the templates develop
    BuiltPipe builtPipe_;  // the builder's changes it was built with
    std::string separator_ = ".";
    QString designName_ = QStringLiteral("Untitled");
    SectionTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    TemplatePreview* preview_ = nullptr;
    NumberSpinBox* thickness_ = nullptr;
    QComboBox* basis_ = nullptr;
    QSpinBox* segments_ = nullptr;
    NumberSpinBox* lap_ = nullptr;
    QCheckBox* guides_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* units_ = nullptr;
    NumberSpinBox* stockWidth_ = nullptr;  // the stock sheet for the material; 0 for none
    NumberSpinBox* stockHeight_ = nullptr;
    QLabel* material_ = nullptr;  // the material the chosen pieces take
    std::vector<QPushButton*> outputs_;
    SaveDialogRequest pdfDialog_;
    SaveDialogRequest svgDialog_;
    SaveDialogRequest dxfDialog_;
    bool updating_ = false;
    bool fitPending_ = false;  // the table's columns are to fit their texts
    bool invalid_ = false;     // the outputs are greyed with a reason
    unsigned generation_ = 0;  // the run the window last followed
};

}  // namespace ostivo
