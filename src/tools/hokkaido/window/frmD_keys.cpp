// The input boxes of the Hokkaido tool: the whole text selected on entry, Enter walking name -> X -> Y
// -> 変換, and only "-" to "9" (with "." and "/") and BackSpace typed, the name box included.
#include "tools/hokkaido/window/frmD.h"

#include "widgets/input_boxes.h"
#include "tools/window/default_button_tracker.h"

#include <QLineEdit>
#include <QPushButton>

void frmD::installKeyFilter()
{
    using widgets::InputBoxes;
    auto* boxes = new InputBoxes(this);
    boxes->add(Text1[0], {.enter = InputBoxes::to(Text1[1]), .typed = {}, .numbersOnly = true});
    boxes->add(Text1[1], {.enter = [this]() -> QWidget* {
                              defaultButton->setDefault(Command1);
                              return Text1[2];
                          },
                          .typed = {},
                          .numbersOnly = true});
    boxes->add(Text1[2], {.enter = InputBoxes::nowhere(), .typed = {}, .numbersOnly = true});
    // bound after the boxes' rule, so it sees Enter first: with 変換 the default, Enter presses it
    defaultButton = new tools::DefaultButtonTracker(this);
    for (QLineEdit* box : Text1) defaultButton->watch(box);
}
