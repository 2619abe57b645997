#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "Coordinator.h"
#include "FakeDesktop.h"
#include "Form1.h"
#include "Form2.h"

namespace ostivo {

// The program as a person starts it, with its dialogs answered by a FakeDesktop.
struct Program {
    explicit Program(const std::string& decimalSeparator = ".")
        : module(std::make_unique<Coordinator>(desktop, decimalSeparator)) {
        module->Start();
    }

    Form1& input() { return module->InputWindow(); }
    Form2& results() { return module->ResultsWindow(); }

    template <typename Control = QWidget>
    Control* In(QWidget* window, const char* name) {
        auto* control = window->findChild<Control*>(QLatin1String(name));
        if (control == nullptr) {
            qFatal("no control %s in %s", name, qPrintable(window->objectName()));
        }
        return control;
    }
    QLineEdit* InputField(const char* name) { return In<QLineEdit>(&input(), name); }
    QLineEdit* ResultField(const char* name) { return In<QLineEdit>(&results(), name); }
    QCheckBox* Check(const char* name) { return In<QCheckBox>(&results(), name); }

    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    void Calculate() { Click(In(&input(), "Command1")); }

    // Calculate, then "View advanced data" and "Edit data below", as a person turns edit mode on.
    Form2& StartEditMode() {
        Calculate();
        Click(Check("Check1"));
        Click(Check("Check2"));
        return results();
    }

    // Replaces a field's text as a person does: select everything, type over it.
    void TypeOver(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
            } else {
                // A character no key of QTest's stands for, as an input method sends it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &press);
                QApplication::sendEvent(field, &release);
            }
        }
    }

    FakeDesktop desktop;
    std::unique_ptr<Coordinator> module;
};

}  // namespace ostivo
