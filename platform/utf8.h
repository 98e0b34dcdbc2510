#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The first `count` characters of UTF-8 text; a stray continuation byte counts with the
// character before it.
inline std::string_view firstCharacters(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && count-- == 0) return text.substr(0, i);
    }
    return text;
}

}  // namespace platform
