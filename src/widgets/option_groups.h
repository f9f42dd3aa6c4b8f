// Option buttons as the program's windows use them: the option buttons placed directly in one container
// (a frame, or the window itself) form one group. Choosing one clears the others of its container and
// of no other, and a click on the chosen one leaves it chosen.
//
// Qt's own grouping of option buttons without a button group takes every option button anywhere below
// the parent, nested frames included. Where a frame holds a further frame of options (the conversion
// kind with its datum, route and data-kind rows; the save format with its side row), a click on the
// chosen option then found the nested frame's chosen option, took the click for a change and cleared
// the chosen option, leaving no choice at all. groupOptionButtons gives every container's option buttons
// an exclusive QButtonGroup of their own.
#pragma once

#include <functional>

class QObject;
class QRadioButton;
class QWidget;

namespace widgets {

// Groups the option buttons below `window` by their container; buttons already in a group stay in it,
// so that calling it again after more controls were built groups only the new ones. Every window that
// holds option buttons calls it once its controls are built.
void groupOptionButtons(QWidget* window);

// Runs the handler when the option becomes chosen, by a click or by the program; a click on the option
// that is chosen already changes nothing and runs nothing. Handlers that must run on every click,
// the chosen option included, connect to QAbstractButton::clicked instead.
void onChosen(QRadioButton* option, QObject* context, std::function<void()> handler);

}  // namespace widgets
