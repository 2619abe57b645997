/*
 * Supplies the locale, fonts, axis lookups and padded ranges that plots are drawn with; no state
 * is kept, so the helpers can be called in any order.
 */
#include "PlotBasics.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace ostivo {

QLocale PlotLocale(const std::string& separator) {
    QLocale locale = separator == "," ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QFont Sized(double points, bool bold) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace plot_axes {

QCPAxis* Bottom(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atBottom);
}
QCPAxis* Left(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atLeft);
}
QCPAxis* Right(QCPAxisRect* rect) {
    return rect->axis(QCPAxis::atRight);
}

QCPRange Padded(double low, double high, double share, double least) {
    double margin = (high - low) * share;
    // Equal ends give no margin of their own: 2 to 2 with share 0.1 and least 0.05 takes the
    // larger of 0.2 and 0.05 and becomes 1.8 to 2.2.
    if (!(margin > 0)) {
        margin = std::max(std::fabs(high) * share, least);
    }
    return QCPRange(low - margin, high + margin);
}

}  // namespace plot_axes

}  // namespace ostivo
