#pragma once

#include <QFont>

namespace platform {

// The window library's "MS Sans Serif" at a height in pixels at 96 dpi, with a sans-serif
// font of this machine standing in for it.
QFont uiFont(int pixelHeight, bool bold = false);

}  // namespace platform
