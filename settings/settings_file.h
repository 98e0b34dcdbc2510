#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

// The folder of the running executable, with its trailing separator, then "Orbalon.ini".
std::string settingsFilePath();

class SettingsWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One use of the settings file. Every read looks at the file as it is on disk at that moment;
// a missing or unreadable file reads as empty.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path path);

    std::string readSettingText(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const;
    double readSettingNumber(std::string_view section, std::string_view key,
                             double defaultValue) const;
    bool readSettingFlag(std::string_view section, std::string_view key) const;

    // Replaces the file atomically: on any failure it stays byte-for-byte as it was, and
    // SettingsWriteError is thrown.
    void writeSettingText(std::string_view section, std::string_view key, std::string_view value);

    // Makes the replacements durable: syncs the folder that holds the file.
    void flushSettings();

  private:
    std::filesystem::path path_;
};

}  // namespace settings
