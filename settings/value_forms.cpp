/*
 * Converts setting texts to numbers, flags and colours. parseSettingNumber rebuilds the text into
 * a canonical mantissa-and-exponent string before from_chars sees it, so the accepted forms do not
 * depend on the locale. Colour texts are tried first as platform colour names, then as a
 * hexadecimal integer with a prefix, then as a decimal one.
 */
#include "settings/value_forms.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace settings {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<std::uint32_t> parseHexDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    // Leading zeros do not count toward the 8-digit limit: "00000000FF" passes, "1FFFFFFFF" fails,
    // and all zeros pass as 0.
    const std::size_t significant = digits.find_first_not_of('0');
    if (significant != std::string_view::npos && digits.size() - significant > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseDecimal(std::string_view text) {
    // from_chars takes a leading '-' but no '+'.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // "+5" reads as 5, while "+-5" is rejected instead of becoming -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseColorInteger(std::string_view text) {
    // Only leading spaces are dropped; a trailing space makes the decimal parse fail on its end
    // check.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            const auto bits = parseHexDigits(text.substr(prefix.size()));
            if (!bits) return std::nullopt;
            // Hex values above the int32 range wrap, so "$FFFFFFFF" becomes -1.
            return static_cast<std::int32_t>(*bits);
        }
    }
    return parseDecimal(text);
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' ist kein gültiger Integerwert") {}

std::optional<double> parseSettingNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::string normalized;
    std::size_t i = 0;
    // from_chars takes no '+'.
    if (text[i] == '-') normalized += '-';
    // For " +.5 " the sign is dropped and the mantissa becomes "0.5"; "-3" becomes "-3.0".
    if (text[i] == '+' || text[i] == '-') ++i;
    const std::size_t integerEnd = skipDigits(text, i);
    std::string_view integerPart = text.substr(i, integerEnd - i);
    i = integerEnd;
    std::string_view fractionPart;
    bool hasPoint = false;
    if (i < text.size() && text[i] == '.') {
        hasPoint = true;
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        fractionPart = text.substr(i + 1, fractionEnd - i - 1);
        i = fractionEnd;
    }
    // Rejects texts with no digits and no point, such as "-" or "e5".
    if (integerPart.empty() && fractionPart.empty() && !hasPoint) return std::nullopt;
    normalized += integerPart.empty() ? "0" : integerPart;
    normalized += '.';
    normalized += fractionPart.empty() ? "0" : fractionPart;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        std::string exponent = "e";
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        const std::size_t exponentEnd = skipDigits(text, i);
        std::string_view digits = text.substr(i, exponentEnd - i);
        i = exponentEnd;
        // Leading zeros of the exponent are removed, so "1e007" becomes "1.0e7"; an exponent with
        // no digits, as in "2e", becomes "e0".
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        exponent += digits.empty() ? "0" : digits;
        normalized += exponent;
    }
    // Any leftover character, as in "1.5x" or "1,5", rejects the whole text.
    if (i != text.size()) return std::nullopt;

    const bool zeroMantissa =
        std::all_of(integerPart.begin(), integerPart.end(), [](char c) { return c == '0'; }) &&
        std::all_of(fractionPart.begin(), fractionPart.end(), [](char c) { return c == '0'; });
    const bool negative = normalized.front() == '-';
    // A zero mantissa returns a signed zero at once, so "0e99999" reads as zero whatever the
    // exponent.
    if (zeroMantissa) return negative ? -0.0 : 0.0;

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as zero; too large is no number.
        const std::size_t e = normalized.find('e');
        // "1e-400" underflows and reads as zero with its sign; "1e400" overflows and reads as no
        // number.
        if (e != std::string::npos && normalized[e + 1] == '-') return negative ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool settingFlagIsOn(std::string_view text) {
    // Every other text is on, including "", "0" and "no".
    return !std::ranges::equal(text, std::string_view("FALSE"), {}, asciiUpper);
}

std::string colorToSettingText(platform::ScreenColor color) {
    if (const auto name = platform::nameOfColor(color)) return std::string(*name);
    // Ten bytes hold '$', eight hex digits and the terminating NUL.
    char text[10];
    std::snprintf(text, sizeof text, "$%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return text;
}

platform::ScreenColor settingTextToColor(std::string_view text) {
    // Names are tried before numbers, so a name always wins over a numeric reading.
    if (const auto named = platform::colorOfName(text)) return *named;
    if (const auto number = parseColorInteger(text)) return *number;
    throw ConversionError(text);
}

}  // namespace settings
