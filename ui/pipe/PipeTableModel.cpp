/*
 * Serves the rows of cells last handed to SetRows to a Qt table view, turning a cell's flags into
 * font, tint and editability. Edits run in a circle: setData passes the typed text to the edit
 * callback and leaves the rows alone, and the new figures show only when SetRows is called again.
 * The number of columns comes from the headings, so each row needs a cell for each heading.
 */
#include "PipeTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace ostivo {

PipeTableModel::PipeTableModel(QStringList headings, QStringList headingTips, int textColumns,
                               QObject* parent)
    : QAbstractTableModel(parent),
      headings_(std::move(headings)),
      headingTips_(std::move(headingTips)),
      textColumns_(textColumns) {}

// With an unchanged number of rows the view is only told that the cells changed, which keeps its
// selection and open editor; 8 rows replaced by 8 take this path, 8 by 9 the reset. Only the
// number of rows is compared.
void PipeTableModel::SetRows(std::vector<std::vector<PipeCell>> rows) {
    if (rows.size() == rows_.size()) {
        rows_ = std::move(rows);
        // Without rows there is no valid index to name as a corner of the changed range.
        if (!rows_.empty()) {
            emit dataChanged(index(0, 0), index(Rows() - 1, columnCount() - 1));
        }
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Both lookups are checked: a row or column out of range, negative ones included, throws
// std::out_of_range. The callers below test the index first.
const PipeCell& PipeTableModel::Cell(int row, int column) const {
    return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

// A valid parent is a cell, and cells of a flat table have no children.
int PipeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows();
}

int PipeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant PipeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows() || index.column() >= columnCount()) {
        return {};
    }
    const PipeCell& cell = Cell(index.row(), index.column());
    switch (role) {
        // The editor opens with the very text shown, which setData later compares against.
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cell.text;
        case Qt::ToolTipRole:
            return cell.tip.isEmpty() ? QVariant() : QVariant(cell.tip);
        case Qt::FontRole:
            if (cell.typed) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            // A soft yellow, as a highlighter marks a figure on paper.
            return cell.differs ? QVariant(QBrush(QColor(255, 244, 200))) : QVariant();
        case Qt::TextAlignmentRole:
            // With textColumns_ at 1, column 0 is aligned left and columns 1 onwards right.
            return index.column() < textColumns_
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant PipeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections out of range get Qt's default, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return headings_[section];
    }
    // The list of tips may be shorter than the headings, and an empty tip counts as none.
    if (role == Qt::ToolTipRole && section < headingTips_.size() &&
        !headingTips_[section].isEmpty()) {
        return headingTips_[section];
    }
    return {};
}

Qt::ItemFlags PipeTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() < Rows() && Cell(index.row(), index.column()).editable) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool PipeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= Rows() ||
        !Cell(index.row(), index.column()).editable) {
        return false;
    }
    const QString text = value.toString().trimmed();
    // Compared after trimming, so " 42 " typed over "42" is no edit. Without a callback the text
    // is refused as well.
    if (text == Cell(index.row(), index.column()).text || !edit_) {
        return false;
    }
    // The callback may lead back into SetRows and replace the rows, so no reference to a cell is
    // held across it; the text passed is a copy of its own.
    edit_(index.row(), index.column(), text);
    return true;
}

}  // namespace ostivo
