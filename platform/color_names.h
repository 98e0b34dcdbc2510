#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The window library's colour value: red in the lowest byte, then green, then blue; a negative
// value names system colour n (its lowest byte) of the desktop scheme.
using ScreenColor = std::int32_t;

constexpr ScreenColor SystemColorBase = INT32_MIN;
constexpr ScreenColor systemColor(int index) {
    return SystemColorBase + index;
}
constexpr bool isSystemColor(ScreenColor color) {
    return color < 0;
}

constexpr ScreenColor rgbColor(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr ScreenColor clRed = rgbColor(255, 0, 0);
constexpr ScreenColor clLime = rgbColor(0, 255, 0);
constexpr ScreenColor clNavy = rgbColor(0, 0, 128);
constexpr ScreenColor clSilver = rgbColor(192, 192, 192);
constexpr ScreenColor clBtnFace = systemColor(15);
constexpr ScreenColor clNone = 0x1FFFFFFF;

struct ColorName {
    std::string_view name;
    ScreenColor value;
};

// The 42 named colours: 16 fixed, 25 system colours in index order, and clNone.
extern const ColorName ColorNames[42];

std::optional<std::string_view> nameOfColor(ScreenColor color);
// Letters a to z compared without regard to case.
std::optional<ScreenColor> colorOfName(std::string_view name);

}  // namespace platform
