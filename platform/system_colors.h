#pragma once

#include <QColor>

#include "platform/color_names.h"

namespace platform {

// A screen colour as red, green and blue; a system colour is taken from the desktop's current
// palette.
QColor resolveColor(ScreenColor color);

// The desktop scheme's colour for system colour index 0 to 24.
QColor schemeColor(int index);

// Red, green and blue of a chosen colour as a screen colour (top byte 0).
ScreenColor screenColorOf(const QColor& color);

}  // namespace platform
