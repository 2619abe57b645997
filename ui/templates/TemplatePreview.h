#pragma once

#include <QSizeF>
#include <QWidget>
#include <optional>

#include "ConeTemplate.h"

namespace ostivo {

// The selected section's first piece as it is printed, turned, scaled to fit, with the
// paper's tiles drawn over it.
class TemplatePreview final : public QWidget {
    Q_OBJECT

  public:
    explicit TemplatePreview(QWidget* parent);

    void Show(const std::optional<Development>& section, const TemplateOptions& options,
              QSizeF paper);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Development> section_;
    std::optional<Piece> piece_;
    Tiling tiling_;
};

}  // namespace ostivo
