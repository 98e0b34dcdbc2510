#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <string>

namespace testing_app {

enum class Bevel { Raised, Lowered };

// Whether the one-pixel bevel of a panel at `rect` (logical pixels of `picture`, which holds
// `ratio` device pixels to a logical one) stands on the panel's outermost pixels: the top and
// left lines in the highlight colour for a raised bevel, the bottom and right ones in the
// shadow colour, the other way round for a lowered one. `inset` looks at a bevel that many
// logical pixels inside. Every pixel along each line must show it; at a fractional ratio the
// line may fall on either device pixel of the edge's first logical pixel. Returns what is
// wrong, or nothing.
std::string bevelFault(const QImage& picture, const QRect& rect, Bevel bevel, double ratio = 1.0,
                       int inset = 0);

}  // namespace testing_app
