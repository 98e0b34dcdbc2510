#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <optional>

#include "settings/atomic_file.h"
#include "settings/value_forms.h"

namespace settings {
namespace {

// A file's identity and version: while these stay, so do its bytes.
FileVersion versionOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

struct FileText {
    FileVersion version;
    std::string bytes;
};

// The file's bytes; an empty text when there is no file; nullopt when it exists but cannot be
// read, is no regular file or is too large, so that a write must not replace it. Opening never
// waits: a FIFO in the file's place would block an ordinary open for good.
std::optional<FileText> readFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileText{};
        return std::nullopt;
    }
    FileText text;
    struct stat info {};
    bool complete =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxSettingsFileBytes;
    if (complete) {
        text.version = versionOf(info);
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0 && errno == EINTR) continue;
            // A file that grows while it is read is held to the same limit.
            if (got < 0 || text.bytes.size() + std::size_t(got) > MaxSettingsFileBytes) {
                complete = false;
                break;
            }
            text.bytes.append(buffer, std::size_t(got));
        }
    }
    ::close(fd);
    if (!complete) return std::nullopt;
    return text;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {}

SettingsFile::SettingsFile(SettingsPlace place)
    : path_(std::move(place.file)), fallback_(std::move(place.fallback)) {}

const std::filesystem::path& SettingsFile::source() const {
    std::error_code error;
    if (fallback_.empty()) return path_;
    if (!path_.empty() && std::filesystem::exists(std::filesystem::symlink_status(path_, error)))
        return path_;
    return fallback_;
}

const IniDocument& SettingsFile::current() const {
    const std::filesystem::path& from = source();
    struct stat info {};
    if (snapshot_ && snapshot_->source == from && ::stat(from.c_str(), &info) == 0 &&
        versionOf(info) == snapshot_->version) {
        return snapshot_->document;
    }
    std::optional<FileText> text = readFile(from);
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
    return parseSettingNumber(readSettingText(section, key, "")).value_or(defaultValue);
}

bool SettingsFile::readSettingFlag(std::string_view section, std::string_view key) const {
    return settingFlagIsOn(readSettingText(section, key, "TRUE"));
}

void SettingsFile::writeSettingText(std::string_view section, std::string_view key,
                                    std::string_view value) {
    if (path_.empty()) throw SettingsWriteError("no folder of this player's to keep settings in");
    if (!pending_) {
        const std::filesystem::path& from = source();
        std::optional<FileText> text = readFile(from);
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
