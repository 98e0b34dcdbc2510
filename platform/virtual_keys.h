#pragma once

class QKeyEvent;

namespace platform {

enum VirtualKey : int { VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_UP = 38, VK_DOWN = 40 };

// The window library's virtual-key code of a key event: letters and digits as their upper-case
// ASCII code, the named keys above, 0 for the rest.
int virtualKeyOf(const QKeyEvent& event);

}  // namespace platform
