#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/file_text.h"
#include "settings/ini_document.h"
#include "settings/settings_place.h"

namespace settings {

class SettingsWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One use of the settings file. Every read looks at the file as it is on disk at that moment
// (a parse is reused only while the file's identity, size and modification time stay); a
// missing or unreadable file, or one that is no regular file or is too large, reads as empty.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path path);
    explicit SettingsFile(SettingsPlace place);

    std::string readSettingText(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const;
    double readSettingNumber(std::string_view section, std::string_view key,
                             double defaultValue) const;
    bool readSettingFlag(std::string_view section, std::string_view key) const;

    // Sets the key's value in the file's text as it stands on disk at the first write; the
    // writes of one use go to the file together, at flushSettings. Throws SettingsWriteError
    // when the file exists but cannot be read, or when there is no place to keep it. A
    // player's first own copy starts from the file beside the executable, or from nothing
    // where that cannot be read.
    void writeSettingText(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file with everything written since the last flush, in one atomic and
    // durable step: on any failure it stays byte for byte as it was, and SettingsWriteError
    // is thrown.
    void flushSettings();

  private:
    // The file's text as last read; a read parses the file again only once it has changed.
    const IniDocument& current() const;

    struct Snapshot {
        std::filesystem::path source;
        FileVersion version;
        IniDocument document;
    };

    // The file that reads and the first write start from.
    const std::filesystem::path& source() const;

    std::filesystem::path path_;
    std::filesystem::path fallback_;
    mutable std::optional<Snapshot> snapshot_;
    std::optional<IniDocument> pending_;
};

}  // namespace settings
