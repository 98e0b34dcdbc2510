/*
 * On Windows, reads a settings file whole with its version and looks up a file's version, both
 * through a handle shared every way. FileVersion gets the volume serial number, the file index,
 * the size and the last write time.
 */
#include <windows.h>

#include "settings/file_text.h"

namespace settings {
namespace {

// Closes its handle when it goes out of scope, so every early return closes the file; copying is
// forbidden so that two owners never close one handle.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Shared every way, so that the game never stands in the way of another program's write.
HANDLE openForReading(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FileVersion versionOf(const BY_HANDLE_FILE_INFORMATION& info) {
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; };
    // 100-nanosecond ticks.
    const std::uint64_t written =
        join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    // Example: written = 12,345,678,901 ticks gives seconds 1234 and nanoseconds 5,678,901 × 100 =
    // 567,890,100.
    return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            std::int64_t(join(info.nFileSizeHigh, info.nFileSizeLow)),
            std::int64_t(written / 10'000'000), std::int64_t(written % 10'000'000) * 100};
}

}  // namespace

std::optional<FileText> readFileText(const std::filesystem::path& path) {
    const Handle file(openForReading(path));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        // A missing file gives the empty text, whose version keeps size -1.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileText{};
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // FILE_TYPE_DISK rules out pipes and character devices, and the size is checked before any
    // byte is read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &info))
        return std::nullopt;
    FileText text;
    text.version = versionOf(info);
    if (text.version.size > MaxSettingsFileBytes) return std::nullopt;
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.bytes.size() + got > std::size_t(MaxSettingsFileBytes)) return std::nullopt;
        text.bytes.append(buffer, got);
    }
    return text;
}

std::optional<FileVersion> fileVersionNow(const std::filesystem::path& path) {
    const Handle file(openForReading(path));
    BY_HANDLE_FILE_INFORMATION info{};
    // This needs the file to open for reading, so a file that denies reading gives nullopt.
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return versionOf(info);
}

}  // namespace settings
