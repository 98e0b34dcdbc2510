#include "platform/system_colors.h"

namespace platform {

// Converts between the program's screen colours and QColor, handing system colours to the
// platform's schemeColor.
QColor resolveColor(ScreenColor color) {
    if (isSystemColor(color)) {
        // Indices 25 and above give black, so schemeColor only ever receives 0 to 24.
        const int index = color & 0xFF;
        if (index >= 25) return Qt::black;
        return schemeColor(index);
    }
    // Red is the low byte, then green, then blue: 0x0000FF gives red 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

ScreenColor screenColorOf(const QColor& color) {
    return rgbColor(color.red(), color.green(), color.blue());
}

}  // namespace platform
