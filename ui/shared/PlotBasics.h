#pragma once

// What every window's plots write and draw alike: their numbers, their fonts and their axes.

#include <QFont>
#include <QLocale>
#include <string>

class QCPAxis;
class QCPAxisRect;
class QCPRange;

namespace ostivo {

// The plots' numbers with the user's decimal separator where a locale has it ("," or "."),
// always in Latin digits as every other window writes them, and without group separators.
QLocale PlotLocale(const std::string& separator);

// The application's font at `points`.
QFont Sized(double points, bool bold = false);

namespace plot_axes {

QCPAxis* Bottom(QCPAxisRect* rect);
QCPAxis* Left(QCPAxisRect* rect);
QCPAxis* Right(QCPAxisRect* rect);

// The range from low to high with a share of it as margin either side. A range of one value
// gets `least` or a share of the value itself, whichever is more, so that it never collapses.
QCPRange Padded(double low, double high, double share, double least = 0.05);

}  // namespace plot_axes

}  // namespace ostivo
