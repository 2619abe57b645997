#pragma once

// The axes of the Simulation tab's plots as their building and their showing take them. Not for
// other callers.

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace ostivo::simulation_plot_axes {

inline QCPAxis* Bottom(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atBottom);
}
inline QCPAxis* Left(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atLeft);
}
inline QCPAxis* Right(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atRight);
}

// The range from low to high with a share of it as margin either side, some margin always.
inline QCPRange Padded(double low, double high, double share) {
    double margin = (high - low) * share;
    if (!(margin > 0)) {
        margin = std::max(std::fabs(high) * share, 0.05);
    }
    return QCPRange(low - margin, high + margin);
}

}  // namespace ostivo::simulation_plot_axes
