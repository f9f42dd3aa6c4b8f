// The input boxes of the main window's panels (the online map, the parameter analysis): the whole text
// selected when a box gets the focus, a typed full-width space entered as a half-width one, and Enter
// moving the focus along the panel's own sequence.
#pragma once

#include <QObject>

#include <functional>
#include <map>

class QLineEdit;
class QWidget;

namespace maps {

class PanelBoxKeys : public QObject {
public:
    // The control Enter moves to, asked at the moment of the key (a hidden box may be skipped); none:
    // Enter does nothing.
    using Next = std::function<QWidget*()>;

    explicit PanelBoxKeys(QObject* parent) : QObject(parent) {}
    void add(QLineEdit* box, Next next);
    // The box's maximum length kept for typing only: a text the program writes (a packed value with its
    // sign and five decimals) stays whole.
    void limitTypingOnly(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QObject*, Next> next_;
    std::map<QObject*, int> typingLimit_;
};

}  // namespace maps
