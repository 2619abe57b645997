#include "SectionTableModel.h"

#include "ChamberSheet.h"
#include "NumberConventions.h"

namespace ostivo {

SectionTableModel::SectionTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void SectionTableModel::SetSections(const std::array<Development, 7>& sections,
                                    const TemplateOptions& options, QSizeF paper,
                                    std::string decimalSeparator) {
    beginResetModel();
    sections_ = sections;
    options_ = options;
    paper_ = paper;
    separator_ = std::move(decimalSeparator);
    endResetModel();
}

int SectionTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(sections_.size());
}

int SectionTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString SectionTableModel::Cell(const Development& d, int column) const {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    auto mm = [&](double value) { return text(Fixed(value, 2, separator_)); };
    auto degrees = [&](double value) { return text(Fixed(value, 3, separator_)); };
    switch (column) {
        case Name:
            return text(d.name);
        case D1:
            return text(d.d1Single ? SingleToText(static_cast<float>(d.d1), separator_)
                                   : NumberToText(d.d1, separator_));
        case D2:
            return text(d.d2Single ? SingleToText(static_cast<float>(d.d2), separator_)
                                   : NumberToText(d.d2, separator_));
        case Length:
            return text(NumberToText(d.length, separator_));
        case Note:
            if (!d.Usable()) {
                return QStringLiteral("No pattern: %1.").arg(text(d.problem));
            }
            if (d.tooLarge) {
                return QStringLiteral("Radius over 10 m: the point table only.");
            }
            return d.tube ? QStringLiteral("A tube.") : QString();
        default:
            break;
    }
    if (!d.Usable()) {
        return QStringLiteral("-");
    }
    switch (column) {
        case HalfAngle:
            return degrees(d.halfAngle);
        case IncludedAngle:
            return degrees(2 * d.halfAngle);
        case Slant:
            return mm(d.slant);
        case Inner:
            return d.tube ? QString() : mm(d.inner);
        case Outer:
            return d.tube ? QString() : mm(d.outer);
        case Sweep:
            return d.tube ? QString() : degrees(d.sweep);
        case Segments:
            return QString::number(d.segments);
        case PieceSize:
            return mm(d.pieceWidth) + QStringLiteral(" \u00d7 ") + mm(d.pieceHeight);
        case Pages:
            return QString::number(PagesFor(d, options_, paper_.width(), paper_.height()));
        default:
            return {};
    }
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Development& d = sections_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        return Cell(d, index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() != Name && index.column() != Note) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const char* const headings[ColumnCount] = {
        "Section",         "d1 mm",        "d2 mm", "L mm",  "Half-angle \u00b0",
        "Included \u00b0", "s mm",         "Ri mm", "Ro mm", "\u03b8 \u00b0",
        "Pieces",          "One piece mm", "Pages", "Note"};
    return QString::fromUtf8(headings[section]);
}

}  // namespace ostivo
