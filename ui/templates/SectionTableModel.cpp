/*
 * Turns a list of cone section developments into the rows and cells of a Qt table. SetSections
 * copies the list and works out the page counts, so that a view's later requests read stored data
 * and lay nothing out. data() picks what belongs to a role and leaves the wording to Cell, which
 * builds the texts with the decimal separator given last. The Column enum ties the cells, the
 * headings and the tips together.
 */
#include "SectionTableModel.h"

#include "ChamberSheet.h"
#include "NumberConventions.h"

namespace ostivo {

SectionTableModel::SectionTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The options and the paper come with the sections because the page counts rest on all three: a
// change in one of them needs a new call, or the Pages column stays at the old figures.
void SectionTableModel::SetSections(const std::vector<Development>& sections,
                                    const TemplateOptions& options, QSizeF paper,
                                    std::string decimalSeparator) {
    // The same number of sections keeps the rows, and with them what the user selected; another
    // pipe is another table.
    const bool sameRows = sections.size() == sections_.size();
    if (!sameRows) {
        // The reset has to open before sections_ changes, since views drop their indexes and then
        // read the new row count when it closes. Going from 5 sections to 7 takes this way; 5 to
        // another 5 does not, even when the sections differ.
        beginResetModel();
    }
    sections_ = sections;
    options_ = options;
    paper_ = paper;
    separator_ = std::move(decimalSeparator);
    // pages_ stays index for index with sections_, as data() reads both with the same row number.
    pages_.assign(sections_.size(), 0);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        pages_[i] = PagesFor(sections_[i], options_, paper_.width(), paper_.height());
    }
    if (!sameRows) {
        endResetModel();
    } else if (!sections_.empty()) {
        // Two empty lists count as the same rows too, but then there is no last cell to name,
        // hence the test above.
        emit dataChanged(index(0, 0),
                         index(static_cast<int>(sections_.size()) - 1, ColumnCount - 1));
    }
}

// A valid parent is a cell, and the cells of a table have no children, so the answer there is 0.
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
    // These columns are answered before the test for a usable section, so a section without a
    // pattern still shows its name, its sizes and the reason.
    switch (column) {
        case Name:
            return text(d.name);
        case D1:
            // A segment's diameters within a cone are worked out, not typed: to a hundredth.
            if (d.segment) {
                return mm(d.d1);
            }
            // A diameter held in single precision is narrowed back before it becomes text: 38.1 as
            // a float is about 38.0999985 once widened to double.
            return text(d.d1Single ? SingleToText(static_cast<float>(d.d1), separator_)
                                   : NumberToText(d.d1, separator_));
        case D2:
            if (d.segment) {
                return mm(d.d2);
            }
            return text(d.d2Single ? SingleToText(static_cast<float>(d.d2), separator_)
                                   : NumberToText(d.d2, separator_));
        case Length:
            return d.segment ? mm(d.length) : text(NumberToText(d.length, separator_));
        case Note:
            // The first reason that applies wins: a section that is too large and has a warning as
            // well shows only the size.
            if (!d.Usable()) {
                return QStringLiteral("No pattern: %1.").arg(text(d.problem));
            }
            if (d.tooLarge) {
                return QStringLiteral("A piece over 3 m: the point table only.");
            }
            if (!d.warning.empty()) {
                return QStringLiteral("Warning: %1.").arg(text(d.warning));
            }
            if (d.segment) {
                return text(d.segment->join);
            }
            return d.tube ? QStringLiteral("A tube.") : QString();
        default:
            break;
    }
    // From here on the figures come from the pattern, so an unusable section gets a dash instead
    // of a number.
    if (!d.Usable()) {
        return QStringLiteral("-");
    }
    // A segment is no sector: its edges and generators are on its pattern and its first page.
    if (d.segment && (column == Inner || column == Outer || column == Sweep ||
                      column == ChordLarge || column == ChordSmall || column == ArcLarge ||
                      column == ArcSmall || column == Diagonal)) {
        return QString();
    }
    // A segment comes this far only for its angles, slant, piece count and piece size.
    switch (column) {
        case HalfAngle:
            return degrees(d.halfAngle);
        case IncludedAngle:
            return degrees(2 * d.halfAngle);
        case Slant:
            return mm(d.slant);
        case Inner:
            // A tube's sides are parallel and meet in no apex, so the radii and the sweep have no
            // value and stay empty; its chords, arcs and diagonal are still shown.
            return d.tube ? QString() : mm(d.inner);
        case Outer:
            return d.tube ? QString() : mm(d.outer);
        case Sweep:
            return d.tube ? QString() : degrees(d.sweep);
        case Segments:
            return QString::number(d.segments);
        case PieceSize:
            return mm(d.pieceWidth) + QStringLiteral(" \u00d7 ") + mm(d.pieceHeight);
        case ChordLarge:
            return mm(d.chordLarge);
        case ChordSmall:
            return mm(d.chordSmall);
        case ArcLarge:
            return mm(d.arcLarge);
        case ArcSmall:
            return mm(d.arcSmall);
        case Diagonal:
            return mm(d.diagonal);
        default:
            return {};
    }
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const {
    // Guards the vectors below, which are indexed by the row without a check of their own.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Development& d = sections_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        // The page count is no part of a Development, so Cell cannot give it. An unusable section
        // passes on to Cell and gets its dash there.
        if (index.column() == Pages && d.Usable()) {
            return QString::number(pages_[static_cast<std::size_t>(index.row())]);
        }
        return Cell(d, index.column());
    }
    // A segment's join is longer than the column: whole in its tip.
    if (role == Qt::ToolTipRole && index.column() == Note && d.segment) {
        // The tip is the cell's own text, so a warning that takes the place of the join shows here
        // as well.
        return Cell(d, Note);
    }
    if (role == Qt::TextAlignmentRole && index.column() != Name && index.column() != Note) {
        // Figures line up at the right; the two text columns keep the view's default.
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The bounds test also protects the arrays below, which are indexed by `section`. Row numbers
    // and the other roles are left to Qt.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // One entry for each column, in the order of the Column enum. A column added there without its
    // entry here shifts the texts after it and leaves a null pointer at the end.
    static const char* const headings[ColumnCount] = {"Section",
                                                      "d1 mm",
                                                      "d2 mm",
                                                      "L mm",
                                                      "Half-angle \u00b0",
                                                      "Included \u00b0",
                                                      "s mm",
                                                      "Ri mm",
                                                      "Ro mm",
                                                      "\u03b8 \u00b0",
                                                      "Pieces",
                                                      "One piece mm",
                                                      "Chord large mm",
                                                      "Chord small mm",
                                                      "Arc large mm",
                                                      "Arc small mm",
                                                      "Diagonal mm",
                                                      "Pages",
                                                      "Note"};
    static const char* const tips[ColumnCount] = {
        "The section of the chamber, from the header (L01) to the stinger (L67).",
        "The diameter at the section's start, as the design gives it.",
        "The diameter at the section's end, as the design gives it.",
        "The section's length along the chamber's axis.",
        "The angle between the cone's side and its axis.",
        "The angle of the cone's point: twice the half-angle.",
        "The slant height: the length of a seam edge, from end to end.",
        "The inner radius of the flat pattern: from its apex to the small end's arc.",
        "The outer radius of the flat pattern: from its apex to the large end's arc.",
        "The angle the whole flat pattern sweeps about its apex.",
        "The pieces the section is cut in, round its circumference.",
        "The box one piece takes on the sheet, lap included.",
        "The straight line across the large end of one piece: measure it with a tape.",
        "The straight line across the small end of one piece.",
        "The length of one piece's large end along its arc.",
        "The length of one piece's small end along its arc.",
        "From the small end of one seam edge to the large end of the other.",
        "The pages the section's templates take on the chosen paper.",
        "Why a section gives no pattern, or what to heed before cutting it."};
    // The headings hold degree signs and a theta, so the bytes are read as UTF-8.
    return QString::fromUtf8(role == Qt::ToolTipRole ? tips[section] : headings[section]);
}

}  // namespace ostivo
