// The default button of a tool window. Qt honours default buttons only in dialogs; a tool window is a
// plain widget, so this object plays the part: while a default button is set, Return or Enter typed in
// any box the tracker watches clicks that button (when it is enabled) and the key goes no further.
//
//   auto* tracker = new tools::DefaultButtonTracker(this);   // owned by the window
//   tracker->bind(txtName, Command1);   // Command1 is the default while txtName has the focus
//   tracker->watch(txtY);               // Return in txtY presses whatever default is set
//   tracker->setDefault(Command1);      // the default from now on (until cleared or replaced)
//   tracker->setDefault(nullptr);       // no default button
//
// A bound box makes its button the default when it gets the focus and clears it when it loses the focus.
// The tracker sees a box's keys before the box's own handlers and before filters installed earlier, so a
// tool that handles Return itself (to move the focus) does so where no default is set. The button shows
// as default (QPushButton::setDefault) while it is one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <vector>

class QWidget;

namespace tools {

class DefaultButtonTracker : public QObject {
    Q_OBJECT
public:
    explicit DefaultButtonTracker(QObject* parent = nullptr);

    void bind(QWidget* box, QPushButton* button);
    void watch(QWidget* box);
    void setDefault(QPushButton* button);
    QPushButton* defaultButton() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QWidget* box;
        QPointer<QPushButton> button;
    };
    QPushButton* boundButton(QObject* box) const;

    std::vector<Binding> bindings_;
    QPointer<QPushButton> current_;
};

}  // namespace tools
