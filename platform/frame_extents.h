#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWindow;

namespace platform {

// The frame the window manager will draw around `window`, asked before the window is on
// screen; nullopt where the window system cannot tell that early.
std::optional<QMargins> frameExtentsBeforeShowing(QWindow& window);

// Where the window system has the frame of `window`, on screen, now; nullopt where only the
// toolkit's own bookkeeping can tell. Qt's can lag while a window manager takes a window into
// its frame.
std::optional<QRect> frameOnScreenNow(QWindow& window);

}  // namespace platform
