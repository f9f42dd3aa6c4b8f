// The check of a tool window's typed point before its boxes are read: an empty X or Y box (blanks
// only count as empty) would be read as 0, a point nobody typed, so it is named ("Xを入力して下さい。",
// "Yを入力して下さい。", OK, no icon, title appTitle) and gets the focus.
#pragma once

class QLineEdit;

namespace tools {

// True when both boxes hold text; otherwise the first empty one is named and focused.
bool typedXyPresent(QLineEdit* x, QLineEdit* y);

}  // namespace tools
