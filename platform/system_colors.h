#pragma once

#include <QColor>

#include "platform/color_names.h"

namespace platform {

// A screen colour as red, green and blue; a system colour is taken from the desktop's current
// palette.
QColor resolveColor(ScreenColor color);

// Red, green and blue of a chosen colour as a screen colour (top byte 0).
ScreenColor screenColorOf(const QColor& color);

}  // namespace platform
