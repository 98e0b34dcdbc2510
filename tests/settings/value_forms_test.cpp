/*
 * Checks how setting text turns into numbers, flags and colours, and how colours turn back into
 * text. Each table pairs an input with its expected result, and the colour tests also require that
 * writing a colour and reading it back returns the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "settings/value_forms.h"

using namespace settings;
using platform::ScreenColor;

namespace {

struct NumberCase {
    const char* text;
    std::optional<double> expected;
};

TEST(SettingNumber, ReadsTheNumberFormAndNothingElse) {
    // Spaces around a number are allowed but a tab is not, as " 1.5 " and "1\t" show. A bare "."
    // reads as 0, and so do underflows such as "1e-400". A dangling exponent is ignored, so "1e"
    // is 1. Overflow ("1e400"), nan, inf, hex and comma decimals are refused.
    const NumberCase cases[] = {
        {"1.5", 1.5},    {" 1.5 ", 1.5},   {"+2", 2.0},      {"-10", -10.0}, {"1e2", 100.0},
        {"1E+2", 100.0}, {"2.5e-1", 0.25}, {".5", 0.5},      {"5.", 5.0},    {".", 0.0},
        {"1e", 1.0},     {"3e+", 3.0},     {"-.25", -0.25},  {"1,5", {}},    {"fast", {}},
        {"", {}},        {"   ", {}},      {"nan", {}},      {"inf", {}},    {"-inf", {}},
        {"1e400", {}},   {"1 5", {}},      {"0x10", {}},     {"e5", {}},     {"+-1", {}},
        {"1.5.2", {}},   {"1e-400", 0.0},  {"0e99999", 0.0}, {"1\t", {}},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(parseSettingNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(SettingFlag, IsOffOnlyForFalseInAnyCase) {
    // Only "false" in any letter case turns a flag off; empty text, " false" and "0" all count as
    // on.
    for (const char* off : {"false", "False", "FALSE", "fAlSe"})
        EXPECT_FALSE(settingFlagIsOn(off));
    for (const char* on : {"TRUE", "0", "no", "", " false", "falsey", "off"}) {
        EXPECT_TRUE(settingFlagIsOn(on)) << on;
    }
}

struct ColorCase {
    const char* text;
    ScreenColor expected;
};

TEST(SettingTextToColor, ReadsNamesAndIntegers) {
    const ScreenColor red = platform::rgbColor(255, 0, 0);
    // Both names and integers are accepted. The low byte is red: "$000080FF" gives red 255 and
    // green 0x80 = 128, and 16711680 = 0xFF0000 is pure blue. Values are signed 32-bit, so
    // -2147483648 is systemColor(0), the top bit.
    const ColorCase cases[] = {
        {"clRed", red},
        {"CLRED", red},
        {"255", red},
        {"$FF", red},
        {"0xff", red},
        {"x0000FF", red},
        {"X0000ff", red},
        {"0X00000000FF", red},
        {"  255", red},
        {"+255", red},
        {"16711680", platform::rgbColor(0, 0, 255)},
        {"clbtnface", platform::clBtnFace},
        {"clNone", platform::clNone},
        {"$80000005", platform::systemColor(5)},
        {"-2147483648", platform::systemColor(0)},
        {"2147483647", 2147483647},
        {"$000080FF", platform::rgbColor(255, 128, 0)},
    };
    for (const ColorCase& c : cases) {
        EXPECT_EQ(settingTextToColor(c.text), c.expected) << c.text;
    }
}

TEST(SettingTextToColor, RefusesEverythingElseWithTheConversionMessage) {
    // Anything outside signed 32 bits, a trailing space, a sign before "$" or a second sign is
    // refused.
    for (const char* text : {"#FF0000", "red", "-$FF", "", "$", "0x", "2147483648", "$100000000",
                             "255 ", "1.0", "--1", "+-1", "$+FF", " "}) {
        try {
            settingTextToColor(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            // The message quotes the refused text exactly, including empty or blank text.
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}

TEST(ColorToSettingText, NamesKnownColoursAndWritesOthersInHex) {
    EXPECT_EQ(colorToSettingText(platform::clRed), "clRed");
    EXPECT_EQ(colorToSettingText(platform::clBtnFace), "clBtnFace");
    EXPECT_EQ(colorToSettingText(platform::rgbColor(255, 128, 0)), "$000080FF");
    // 40 is 0x28, so system colour 40 is written as "$80000028".
    EXPECT_EQ(colorToSettingText(platform::systemColor(40)), "$80000028");
}

TEST(ColorToSettingText, EveryColourReadsBackAsItself) {
    for (const auto& entry : platform::ColorNames) {
        EXPECT_EQ(settingTextToColor(colorToSettingText(entry.value)), entry.value);
    }
    // Colours without a name, such as -1 and the largest positive value, also survive the round
    // trip through hex.
    for (ScreenColor c : {0x00123456, platform::systemColor(99), -1, 0x7FFFFFFF}) {
        EXPECT_EQ(settingTextToColor(colorToSettingText(c)), c);
    }
}

TEST(ColorNames, AreFortyTwoDistinctNamesAndValues) {
    std::set<std::string_view> names;
    std::set<ScreenColor> values;
    for (const auto& entry : platform::ColorNames) {
        names.insert(entry.name);
        values.insert(entry.value);
    }
    // Because all 42 names and all 42 values are distinct, each name maps to one colour and each
    // colour back to one name.
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(values.size(), 42u);
}

}  // namespace
