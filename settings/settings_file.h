#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/ini_document.h"

namespace settings {

// The folder of the running executable, with its trailing separator, then "Orbalon.ini".
std::string settingsFilePath();

// Which file, in which version: device, inode, size and modification time.
struct FileVersion {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, seconds = 0, nanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

class SettingsWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One use of the settings file. Every read looks at the file as it is on disk at that moment
// (a parse is reused only while the file's identity, size and modification time stay); a
// missing or unreadable file reads as empty.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path path);

    std::string readSettingText(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const;
    double readSettingNumber(std::string_view section, std::string_view key,
                             double defaultValue) const;
    bool readSettingFlag(std::string_view section, std::string_view key) const;

    // Sets the key's value in the file's text as it stands on disk at the first write; the
    // writes of one use go to the file together, at flushSettings. Throws SettingsWriteError
    // when the file exists but cannot be read.
    void writeSettingText(std::string_view section, std::string_view key, std::string_view value);

    // Replaces the file with everything written since the last flush, in one atomic and
    // durable step: on any failure it stays byte for byte as it was, and SettingsWriteError
    // is thrown.
    void flushSettings();

  private:
    // The file's text as last read; a read parses the file again only once it has changed.
    const IniDocument& current() const;

    struct Snapshot {
        FileVersion version;
        IniDocument document;
    };

    std::filesystem::path path_;
    mutable std::optional<Snapshot> snapshot_;
    std::optional<IniDocument> pending_;
};

}  // namespace settings
