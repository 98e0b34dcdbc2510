/*
 * Reads settings from the player's file, or from the fallback file while that file does not exist.
 * A parsed document is cached per path and file version. Writes gather in pending_, which is
 * seeded from source() by the first write after a flush and edited in memory after that. Reads go
 * through current() to the disk, so they do not see unflushed writes. flushSettings writes
 * pending_ to path_ in one replacement.
 */
#include "settings/settings_file.h"

#include <optional>

#include "settings/atomic_file.h"
#include "settings/value_forms.h"

namespace settings {

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

SettingsFile::SettingsFile(SettingsPlace place)
    : path_(std::move(place.file)), fallback_(std::move(place.fallback)) {}

const std::filesystem::path& SettingsFile::source() const {
    std::error_code error;
    // With no fallback, path_ is used even while it does not exist.
    if (fallback_.empty()) return path_;
    // symlink_status makes a dangling link count as existing, so path_ wins. If the status query
    // fails, exists is false and the fallback is read.
    if (!path_.empty() && std::filesystem::exists(std::filesystem::symlink_status(path_, error)))
        return path_;
    return fallback_;
}

const IniDocument& SettingsFile::current() const {
    const std::filesystem::path& from = source();
    // The cache is reused only for the same path and an unchanged file version; switching between
    // path_ and fallback_ forces a fresh parse.
    if (snapshot_ && snapshot_->source == from && fileVersionNow(from) == snapshot_->version)
        return snapshot_->document;
    std::optional<FileText> text = readFileText(from);
    // An unreadable file parses from a default-constructed FileText.
    if (!text) text.emplace();
    snapshot_.emplace(Snapshot{from, text->version, IniDocument(std::move(text->bytes))});
    return snapshot_->document;
}

std::string SettingsFile::readSettingText(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
    return current().value(section, key).value_or(std::string(defaultValue));
}

double SettingsFile::readSettingNumber(std::string_view section, std::string_view key,
                                       double defaultValue) const {
    // An empty default makes parseSettingNumber return nothing for a missing key, so defaultValue
    // applies.
    return parseSettingNumber(readSettingText(section, key, "")).value_or(defaultValue);
}

bool SettingsFile::readSettingFlag(std::string_view section, std::string_view key) const {
    // A missing key reads as "TRUE", so an absent flag is on.
    return settingFlagIsOn(readSettingText(section, key, "TRUE"));
}

void SettingsFile::writeSettingText(std::string_view section, std::string_view key,
                                    std::string_view value) {
    if (path_.empty()) throw SettingsWriteError("no folder of this player's to keep settings in");
    if (!pending_) {
        const std::filesystem::path& from = source();
        std::optional<FileText> text = readFileText(from);
        // The player's own file must not be replaced unread; the file beside the executable
        // only lends its lines to a first copy, and reads as empty where it cannot be read.
        if (!text && from == path_) throw SettingsWriteError("cannot read " + from.string());
        pending_.emplace(text ? std::move(text->bytes) : std::string());
    }
    pending_->setValue(section, key, value);
}

void SettingsFile::flushSettings() {
    if (!pending_) return;
    const IniDocument document = std::move(*pending_);
    // pending_ is cleared before writing, so if replaceFile throws, the gathered writes are
    // dropped and the next write starts again from disk.
    pending_.reset();
    if (!fallback_.empty()) {
        // The player's own copy, in a folder that may not exist yet.
        std::error_code error;
        std::filesystem::create_directories(path_.parent_path(), error);
        if (error) throw SettingsWriteError("cannot make " + path_.parent_path().string());
    }
    replaceFile(path_, document.bytes());
}

}  // namespace settings
