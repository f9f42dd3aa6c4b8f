/*
 * Checks the X box, then the Y box; the first whose trimmed text is empty gets its own message box
 * and the focus, and the check stops there and returns false.
 */
#include "tools/window/typed_point_boxes.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "platform/platform.h"

#include <QLineEdit>

namespace tools {

bool typedXyPresent(QLineEdit* x, QLineEdit* y)
{
    const std::pair<QLineEdit*, const char*> boxes[] = {{x, core::enterXMessage}, {y, core::enterYMessage}};
    for (const auto& [box, message] : boxes) {
        if (box->text().trimmed().isEmpty()) {
            platform::msgBox(message, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
            box->setFocus();
            return false;
        }
    }
    return true;
}

}  // namespace tools
