#pragma once

class QWidget;

namespace platform {

// The window library's centred form positions. Each time `window` is shown its outer frame is
// centred once, with the frame's size as the window manager will draw it; after that the game
// never moves the window until it is shown anew. Where the window manager cannot tell the size
// before the window is on screen, a dialog's frame is taken to be as its owner's, and the
// place is put right once the window has been framed, if nothing has moved it by then.

// Centred on the desktop's work area.
void centreOnDesktopEachShowing(QWidget& window);
// Centred over the frame of the window that owns it (its parent's window), or on the desktop
// where it has none.
void centreOverOwnerEachShowing(QWidget& window);

}  // namespace platform
