#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace ostivo {

// One cell of the pipe window's tables as shown.
struct PipeCell {
    QString text;
    QString tip;
    bool editable = false;
    bool typed = false;    // a figure the builder typed: bold
    bool differs = false;  // not the calculation's figure: tinted
};

// A table of the pipe window: rows of cells made by the window from the design. A cell the user
// edits is handed to the window's edit, which changes the design; the design's change then
// brings the rows anew. Rows of the same shape are updated in place, so that an open editor
// stays with its cell.
class PipeTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    using Edit = std::function<void(int row, int column, const QString& text)>;

    // `headings` and their tool tips, one a column; the first `textColumns` columns hold names,
    // aligned left, the others figures, aligned right.
    PipeTableModel(QStringList headings, QStringList headingTips, int textColumns,
                   QObject* parent);

    void SetRows(std::vector<std::vector<PipeCell>> rows);
    void SetEdit(Edit edit) { edit_ = std::move(edit); }
    const PipeCell& Cell(int row, int column) const;
    int Rows() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A text other than the one shown goes to the edit; the one shown (an editor closed without
    // a change) is no edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    QStringList headings_;
    QStringList headingTips_;
    int textColumns_ = 0;
    std::vector<std::vector<PipeCell>> rows_;
    Edit edit_;
};

}  // namespace ostivo
