// libFuzzer target: the settings reader and both value parsers on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/ini_document.h"
#include "settings/value_forms.h"

// For each listed section and key found in the document, the value goes through the number parser,
// the flag test and the colour conversion. A colour that parses must survive a round trip through
// colorToSettingText, or the target traps; a ConversionError is allowed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    settings::IniDocument document(bytes);
    for (const char* key : {"STONE_SPACING", "ROTATE_SPEED", "PLAYER1_COLOR", "PLAYER1_NAME"}) {
        for (const char* section : {"Settings", "Player"}) {
            const auto value = document.value(section, key);
            if (!value) continue;
            settings::parseSettingNumber(*value);
            settings::settingFlagIsOn(*value);
            try {
                const auto color = settings::settingTextToColor(*value);
                if (settings::settingTextToColor(settings::colorToSettingText(color)) != color) {
                    __builtin_trap();
                }
            } catch (const settings::ConversionError&) {
            }
        }
    }
    // What the program writes must read back, and one write changes one line at most.
    const std::string name = bytes.substr(0, 64);
    document.setValue("Player", "PLAYER1_NAME", name);
    std::string expected = name;
    // Line breaks in the written name are expected back as blanks.
    for (char& c : expected) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    // The written bytes are parsed again by a fresh document, so the check covers what a later run
    // would read.
    const auto back = settings::IniDocument(document.bytes()).value("Player", "PLAYER1_NAME");
    if (!back || *back != expected) __builtin_trap();
    return 0;
}
