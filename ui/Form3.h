#pragma once

#include <QWidget>

class QPushButton;

namespace ostivo {

class Module1;
class PictureBox;

// The picture window: the chamber drawn to scale, with Close and Save.
class Form3 final : public QWidget {
    Q_OBJECT

  public:
    explicit Form3(Module1& module);

    PictureBox* Picture1() const { return picture1_; }

    void Command1_Click();  // Close
    void Command2_Click();  // Save

    static inline const QString kBitmapName = QStringLiteral("CHAMBER.BMP");

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();

    Module1& module_;
    PictureBox* picture1_ = nullptr;
    bool closing_ = false;
};

}  // namespace ostivo
