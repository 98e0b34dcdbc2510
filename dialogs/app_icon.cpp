/*
 * Paints the icon square by square into a 32 × 32 image and scales it to the size asked for.
 */
#include "dialogs/app_icon.h"

namespace dialogs {
namespace {

constexpr QRgb Lime = qRgb(0, 255, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Silver = qRgb(192, 192, 192);

// Rows from the top, each from the left.
constexpr QRgb Squares[4][4] = {
    {Lime, Silver, Red, Silver},
    {Red, Lime, Silver, Red},
    {Lime, Silver, Silver, Red},
    {Silver, Silver, Silver, Lime},
};

}  // namespace

QImage orbalonIcon(int size) {
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::black);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int dy = 0; dy < 5; ++dy) {
                for (int dx = 0; dx < 5; ++dx) {
                    // Column 3 starts at x = 3 + 21 = 24 and ends at 28, so the grid leaves a
                    // 3-pixel black border on every side.
                    icon.setPixel(3 + 7 * column + dx, 3 + 7 * row + dy, Squares[row][column]);
                }
            }
        }
    }
    // Other sizes use nearest-neighbour scaling, which keeps the squares hard-edged; at 16, every
    // other pixel is kept.
    return size == 32 ? icon
                      : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace dialogs
