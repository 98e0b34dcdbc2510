/*
 * Looks colours up by name and names up by colour through one table, scanned linearly in both
 * directions. Both lookups return the first match, and nullopt for anything not listed, so a
 * colour such as rgbColor(1, 2, 3) has no name and a misspelt name has no colour.
 */
#include "platform/color_names.h"

#include <algorithm>

namespace platform {

// Entry 16 + n holds system colour n: clBtnFace sits at index 31 as systemColor(15), the same
// value as the header's clBtnFace.
const ColorName ColorNames[42] = {
    {"clBlack", rgbColor(0, 0, 0)},
    {"clMaroon", rgbColor(128, 0, 0)},
    {"clGreen", rgbColor(0, 128, 0)},
    {"clOlive", rgbColor(128, 128, 0)},
    {"clNavy", rgbColor(0, 0, 128)},
    {"clPurple", rgbColor(128, 0, 128)},
    {"clTeal", rgbColor(0, 128, 128)},
    {"clGray", rgbColor(128, 128, 128)},
    {"clSilver", rgbColor(192, 192, 192)},
    {"clRed", rgbColor(255, 0, 0)},
    {"clLime", rgbColor(0, 255, 0)},
    {"clYellow", rgbColor(255, 255, 0)},
    {"clBlue", rgbColor(0, 0, 255)},
    {"clFuchsia", rgbColor(255, 0, 255)},
    {"clAqua", rgbColor(0, 255, 255)},
    {"clWhite", rgbColor(255, 255, 255)},
    {"clScrollBar", systemColor(0)},
    {"clBackground", systemColor(1)},
    {"clActiveCaption", systemColor(2)},
    {"clInactiveCaption", systemColor(3)},
    {"clMenu", systemColor(4)},
    {"clWindow", systemColor(5)},
    {"clWindowFrame", systemColor(6)},
    {"clMenuText", systemColor(7)},
    {"clWindowText", systemColor(8)},
    {"clCaptionText", systemColor(9)},
    {"clActiveBorder", systemColor(10)},
    {"clInactiveBorder", systemColor(11)},
    {"clAppWorkSpace", systemColor(12)},
    {"clHighlight", systemColor(13)},
    {"clHighlightText", systemColor(14)},
    {"clBtnFace", systemColor(15)},
    {"clBtnShadow", systemColor(16)},
    {"clGrayText", systemColor(17)},
    {"clBtnText", systemColor(18)},
    {"clInactiveCaptionText", systemColor(19)},
    {"clBtnHighlight", systemColor(20)},
    {"cl3DDkShadow", systemColor(21)},
    {"cl3DLight", systemColor(22)},
    {"clInfoText", systemColor(23)},
    {"clInfoBk", systemColor(24)},
    {"clNone", clNone},
};

std::optional<std::string_view> nameOfColor(ScreenColor color) {
    for (const ColorName& entry : ColorNames) {
        // The values are compared exactly, and the returned view points into the table's string
        // literals, which live for the whole program.
        if (entry.value == color) return entry.name;
    }
    return std::nullopt;
}

namespace {
char asciiLower(char c) {
    // Only A to Z are folded, so any other byte, UTF-8 ones included, must match exactly, whatever
    // the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::optional<ScreenColor> colorOfName(std::string_view name) {
    for (const ColorName& entry : ColorNames) {
        if (std::ranges::equal(entry.name, name, {}, asciiLower, asciiLower)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace platform
