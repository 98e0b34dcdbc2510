#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/color_names.h"

namespace settings {

// A colour text that is neither a colour name nor a 32-bit integer.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(std::string_view text);
};

// The number form: blanks, sign, mantissa with "." (never the locale's separator), exponent.
// Values beyond the range of a double read as no number; so do "nan" and "inf".
std::optional<double> parseSettingNumber(std::string_view text);

// Off exactly when the text is "FALSE" in any letter case.
bool settingFlagIsOn(std::string_view text);

std::string colorToSettingText(platform::ScreenColor color);
// Throws ConversionError for any text that names or numbers no colour.
platform::ScreenColor settingTextToColor(std::string_view text);

}  // namespace settings
