#pragma once

class QWidget;

// What a player or a desktop tool asks of an X11 window manager, sent as they would send it.
namespace testing_app {

// Asks for `window` without decorations (Motif hints), which changes its frame.
void undecorate(QWidget& window);
// Makes the desktop count `count` and shows desktop `index` (EWMH), as a pager does.
void showDesktop(int index, int count);

}  // namespace testing_app
