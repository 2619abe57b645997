#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

#include "PipeSections.h"

namespace ostivo {

// The designs' pipes as built seen from the side, straightened along the centreline, outline
// over outline to one scale and aligned at the port, each in its colour, with a scale bar.
class SideViews final : public QWidget {
    Q_OBJECT

  public:
    struct Shown {
        QString name;
        QColor colour;
        PipeSections pipe;
    };

    explicit SideViews(QWidget* parent = nullptr);
    void SetDesigns(std::vector<Shown> designs);
    // Millimetres of pipe to a pixel, as last painted.
    double Scale() const { return scale_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Shown> designs_;
    double scale_ = 0;
};

}  // namespace ostivo
