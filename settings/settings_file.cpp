#include "settings/settings_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "settings/atomic_file.h"
#include "settings/value_forms.h"

namespace settings {
namespace {

// nullopt when the file exists but cannot be read: a write must then not replace it.
std::optional<std::string> readBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::string();
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

IniDocument load(const std::filesystem::path& path) {
    return IniDocument(readBytes(path).value_or(std::string()));
}

}  // namespace

std::string settingsFilePath() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (executable.parent_path() / "").string() + "Orbalon.ini";
}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string SettingsFile::readSettingText(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
    return load(path_).value(section, key).value_or(std::string(defaultValue));
}

double SettingsFile::readSettingNumber(std::string_view section, std::string_view key,
                                       double defaultValue) const {
    return parseSettingNumber(readSettingText(section, key, "")).value_or(defaultValue);
}

bool SettingsFile::readSettingFlag(std::string_view section, std::string_view key) const {
    return settingFlagIsOn(readSettingText(section, key, "TRUE"));
}

void SettingsFile::writeSettingText(std::string_view section, std::string_view key,
                                    std::string_view value) {
    if (!pending_) {
        auto bytes = readBytes(path_);
        if (!bytes) throw SettingsWriteError("cannot read " + path_.string());
        pending_.emplace(std::move(*bytes));
    }
    pending_->setValue(section, key, value);
}

void SettingsFile::flushSettings() {
    if (!pending_) return;
    const IniDocument document = std::move(*pending_);
    pending_.reset();
    replaceFile(path_, document.bytes());
}

}  // namespace settings
