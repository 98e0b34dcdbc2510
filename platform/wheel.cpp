/*
 * Reads the vertical wheel turn of a Qt wheel event.
 */
#include "platform/wheel.h"

#include <QWheelEvent>

namespace platform {

std::optional<int> wheelDeltaOf(const QWheelEvent& event) {
    const QPoint delta = event.angleDelta();
    // A zero delta on both axes still returns 0 rather than nullopt; only a purely horizontal
    // scroll is dropped.
    if (delta.y() == 0 && delta.x() != 0) return std::nullopt;
    return delta.y();
}

}  // namespace platform
