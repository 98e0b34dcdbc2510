/*
 * Maps Qt key codes to virtual-key codes.
 */
#include "platform/virtual_keys.h"

#include <QKeyEvent>

namespace platform {

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
        case Qt::Key_Return:
        // The main Return key and the keypad Enter give the same code.
        case Qt::Key_Enter:
            return VkReturn;
        case Qt::Key_Escape:
            return VkEscape;
        case Qt::Key_Space:
            return VkSpace;
        case Qt::Key_Up:
            return VkUp;
        case Qt::Key_Down:
            return VkDown;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        default:
            break;
    }
    // Qt's codes for digits and letters equal their upper-case ASCII codes, so they pass through
    // unchanged. A lower-case letter also arrives as its Qt::Key_A to Qt::Key_Z code.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return key;
    }
    // Any other key gives 0.
    return 0;
}

}  // namespace platform
