#pragma once

#include <QAbstractTableModel>
#include <QSizeF>
#include <string>
#include <vector>

#include "ConeTemplate.h"

namespace ostivo {

// The pipe's sections' developments as a table: name, d1, d2, L, half-angle, included angle, s,
// Ri, Ro, theta, segments, the sheet size of one piece, its checking figures, the pages it takes
// on the chosen paper, and a note that says why a section gives no pattern or what to heed.
class SectionTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Name,
        D1,
        D2,
        Length,
        HalfAngle,
        IncludedAngle,
        Slant,
        Inner,
        Outer,
        Sweep,
        Segments,
        PieceSize,
        ChordLarge,
        ChordSmall,
        ArcLarge,
        ArcSmall,
        Diagonal,
        Pages,
        Note,
        ColumnCount
    };

    explicit SectionTableModel(QObject* parent = nullptr);

    void SetSections(const std::vector<Development>& sections, const TemplateOptions& options,
                     QSizeF paper, std::string decimalSeparator);
    const std::vector<Development>& Sections() const { return sections_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    QString Cell(const Development& d, int column) const;

    std::vector<Development> sections_;
    TemplateOptions options_;
    QSizeF paper_;
    std::string separator_ = ".";
    std::vector<int> pages_;  // worked out once: the table asks for its cells often
};

}  // namespace ostivo
