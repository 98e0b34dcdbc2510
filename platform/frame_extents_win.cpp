#include <QWindow>

#include "platform/frame_extents.h"

namespace platform {

// Windows draws the frame from the window's style, which Qt knows before showing it.
std::optional<QMargins> frameExtentsBeforeShowing(QWindow& window) {
    return window.frameMargins();
}

std::optional<QRect> frameOnScreenNow(QWindow&) {
    return std::nullopt;
}

}  // namespace platform
