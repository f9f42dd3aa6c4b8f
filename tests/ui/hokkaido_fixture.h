// The Hokkaido tool's window opened from the main window on the scripted platform, with helpers to type
// into its boxes.
#pragma once

#include "ui_fixture.h"

#include "tools/hokkaido/window/frmD.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace hokkaido_test {

// Row of Combo3 that open() selects before Command13 opens the tool window.
constexpr int hokkaidoItem = 3;

class HokkaidoWindowFixture : public ui_test::MainWindowTest {
protected:
    // Drives the main window as a user would; the tool pointer is set only after Command13's
    // click, and the final processEvents lets the new window settle before tests touch it.
    frmD& open()
    {
        frmMain& w = start();
        w.show();
        QApplication::processEvents();
        w.Command7->click();
        w.Combo3->setCurrentIndex(hokkaidoItem);
        w.Command13->click();
        tool = qobject_cast<frmD*>(w.toolWindow());
        if (!tool) ADD_FAILURE() << "no frmD";
        QApplication::processEvents();
        return *tool;
    }
    void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            // Key code 0 with only text, so each character arrives as typed input.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
    }
    void pressEnter(QWidget* box)
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(box, &key);
    }
    void typePoint(frmD& d, const char* name, const char* x, const char* y)
    {
        // Sets the three boxes directly, with no key events, unlike type().
        d.Text1[0]->setText(name);
        d.Text1[1]->setText(x);
        d.Text1[2]->setText(y);
    }
    // Null until open() runs.
    frmD* tool = nullptr;
};

}  // namespace hokkaido_test
