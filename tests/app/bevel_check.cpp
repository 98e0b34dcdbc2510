/*
 * Checks a drawn panel's bevel in device pixels. The logical rectangle's outermost pixels are
 * mapped to device coordinates through ratio. For every device pixel along each side between the
 * corners, the expected colour is looked for anywhere in a band one logical pixel wide. The first
 * gap found is reported as text.
 */
#include "tests/app/bevel_check.h"

#include <cmath>

#include "platform/system_colors.h"

namespace testing_app {
namespace {

// Whether some pixel of the band across the line at `along` shows `colour`.
bool bandShows(const QImage& picture, bool horizontal, int along, int from, int to,
               const QColor& colour) {
    for (int across = from; across <= to; ++across) {
        const QPoint p = horizontal ? QPoint(along, across) : QPoint(across, along);
        // Pixels outside the image count as not showing the colour.
        if (picture.valid(p) && picture.pixelColor(p).rgb() == colour.rgb()) return true;
    }
    return false;
}

}  // namespace

std::string bevelFault(const QImage& picture, const QRect& rect, Bevel bevel, double ratio,
                       int inset) {
    const QColor highlight = platform::resolveColor(platform::systemColor(20));
    const QColor shadow = platform::resolveColor(platform::systemColor(16));
    const QColor& topLeft = bevel == Bevel::Raised ? highlight : shadow;
    const QColor& bottomRight = bevel == Bevel::Raised ? shadow : highlight;
    const QRect logical = rect.adjusted(inset, inset, -inset, -inset);
    // Device pixels of the outermost logical pixel on each side.
    const int left = int(std::floor(logical.left() * ratio));
    const int top = int(std::floor(logical.top() * ratio));
    // At ratio 1.5, logical left 3 maps to device 4 and logical right 10 maps to ceil(16.5) - 1 =
    // 16. band is 1, so two device pixels are searched.
    const int right = int(std::ceil((logical.right() + 1) * ratio)) - 1;
    const int bottom = int(std::ceil((logical.bottom() + 1) * ratio)) - 1;
    const int band = int(std::ceil(ratio)) - 1;
    // The corners belong to two lines: look along each line between them.
    const int corner = band + 1;
    // For a rectangle too small to have pixels between corners, no loop runs and no fault is
    // reported.
    for (int x = left + corner; x <= right - corner; ++x) {
        if (!bandShows(picture, true, x, top, top + band, topLeft))
            return "top line missing at device x " + std::to_string(x);
        if (!bandShows(picture, true, x, bottom - band, bottom, bottomRight))
            return "bottom line missing at device x " + std::to_string(x);
    }
    for (int y = top + corner; y <= bottom - corner; ++y) {
        if (!bandShows(picture, false, y, left, left + band, topLeft))
            return "left line missing at device y " + std::to_string(y);
        if (!bandShows(picture, false, y, right - band, right, bottomRight))
            return "right line missing at device y " + std::to_string(y);
    }
    return {};
}

}  // namespace testing_app
