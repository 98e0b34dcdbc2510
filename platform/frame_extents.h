#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace platform {

// The frame the window manager will draw around `window`, asked before the window is on
// screen; nullopt where the window system cannot tell that early.
std::optional<QMargins> frameExtentsBeforeShowing(QWindow& window);

}  // namespace platform
