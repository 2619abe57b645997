#pragma once

#include <QWidget>

class QTextBrowser;

namespace ostivo {

// Help > Manual: the manual page's text in a window of its own, to read beside the others.
class ManualWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ManualWindow(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
};

}  // namespace ostivo

namespace ostivo {

// Shows the manual window of `owner`, made the first time and kept until the owner goes.
ManualWindow& ShowManual(QWidget* owner);

}  // namespace ostivo
