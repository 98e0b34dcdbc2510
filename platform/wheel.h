#pragma once

#include <optional>

class QWheelEvent;

namespace platform {

// The window library's wheel delta of a wheel event: the vertical turn, positive away from the
// user. A purely sideways scroll (a tilted wheel, a touchpad swipe) is no wheel turn: nullopt.
std::optional<int> wheelDeltaOf(const QWheelEvent& event);

}  // namespace platform
