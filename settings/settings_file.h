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

// Where a player's settings are. Beside the executable when its folder can be written (a
// portable folder, a build); otherwise, in a system-wide install, the player's own copy in
// $XDG_CONFIG_HOME/orbalon (~/.config/orbalon), read from the file beside the executable
// until the first write makes the copy from it.
struct SettingsPlace {
    std::filesystem::path file;      // read, and written
    std::filesystem::path fallback;  // read while `file` does not exist; empty for none
};
SettingsPlace settingsPlaceFor(const std::filesystem::path& besideExecutable);
// This run's place, decided at its first use.
const SettingsPlace& settingsPlace();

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
    explicit SettingsFile(SettingsPlace place);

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
