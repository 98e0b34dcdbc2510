#include "settings/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSaveFile>
#include <fstream>
#include <iterator>
#include <optional>

#include "settings/ini_document.h"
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
    auto bytes = readBytes(path_);
    if (!bytes) throw SettingsWriteError("cannot read " + path_.string());
    IniDocument document(std::move(*bytes));
    document.setValue(section, key, value);

    QSaveFile file(QString::fromStdString(path_.string()));
    if (!file.open(QIODevice::WriteOnly)) {
        throw SettingsWriteError(file.errorString().toStdString());
    }
    // commit() notices neither a failed flush nor a failed sync, so a full disk would leave an
    // empty file: see every byte reach the disk before committing.
    const auto& out = document.bytes();
    const qint64 written = file.write(out.data(), static_cast<qint64>(out.size()));
    if (written != static_cast<qint64>(out.size()) || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        const std::string reason = file.error() != QFileDevice::NoError
                                       ? file.errorString().toStdString()
                                       : std::string("cannot sync ") + path_.string();
        file.cancelWriting();
        throw SettingsWriteError(reason);
    }
    if (!file.commit()) throw SettingsWriteError(file.errorString().toStdString());
}

void SettingsFile::flushSettings() {
    const int folder = ::open(path_.parent_path().empty() ? "." : path_.parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace settings
