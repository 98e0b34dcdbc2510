#pragma once

class QWidget;

namespace platform {

// The window library's centred form positions. Each time `window` is shown its outer frame is
// centred, and again once the window manager has told the frame's size, which it may do only
// after the window is on screen; until then a dialog's frame is taken to be as its owner's.

// Centred on the desktop's work area.
void centreOnDesktopEachShowing(QWidget& window);
// Centred over the frame of the window that owns it (its parent's window), or on the desktop
// where it has none.
void centreOverOwnerEachShowing(QWidget& window);

}  // namespace platform
