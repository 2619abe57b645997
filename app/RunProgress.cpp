/*
 * Keeps one status line up to date on a terminal. Tell turns a share into a whole percent and
 * calls Write only when the percent or the detail has changed. Write covers the previous text and
 * records the new length, from which the destructor knows whether anything is left to wipe.
 */
#include "RunProgress.h"

#include <algorithm>
#include <cmath>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace ostivo {

bool IsTerminal(std::FILE* stream) {
    if (stream == nullptr) {
        return false;
    }
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

RunProgress::RunProgress(std::FILE* terminal, QString what)
    : terminal_(terminal), what_(std::move(what)) {}

RunProgress::~RunProgress() {
    if (terminal_ != nullptr && shown_ > 0) {
        Write(QString());
    }
}

void RunProgress::Tell(double share, const QString& detail) {
    if (terminal_ == nullptr) {
        return;
    }
    // Rounding down keeps 0.999 at 99, so 100 is not shown early; NaN and infinity show as 0.
    const int percent =
        std::isfinite(share) ? static_cast<int>(std::floor(100 * std::clamp(share, 0.0, 1.0))) : 0;
    if (percent == percent_ && detail == detail_) {
        return;
    }
    percent_ = percent;
    detail_ = detail;
    Write(QStringLiteral("%1: %2%").arg(what_).arg(percent) +
          (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)));
}

void RunProgress::Write(const QString& line) {
    // Spaces over what a longer line before left, then back to the start of the line.
    const qsizetype pad = std::max<qsizetype>(0, shown_ - line.size());
    // An empty line gets a second return, which brings the cursor back over the padding.
    const QString text = QLatin1Char('\r') + line + QString(pad, QLatin1Char(' ')) +
                         (line.isEmpty() ? QStringLiteral("\r") : QString());
    std::fputs(text.toLocal8Bit().constData(), terminal_);
    std::fflush(terminal_);
    shown_ = line.size();
}

}  // namespace ostivo
