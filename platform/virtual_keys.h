#pragma once

class QKeyEvent;

namespace platform {

// Not the VK_ names: Windows defines those as macros.
enum VirtualKey : int { VkReturn = 13, VkEscape = 27, VkSpace = 32, VkUp = 38, VkDown = 40 };

// The window library's virtual-key code of a key event: letters and digits as their upper-case
// ASCII code, the named keys above, 0 for the rest.
int virtualKeyOf(const QKeyEvent& event);

}  // namespace platform
