#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace settings {

// Settings files beyond this size are taken for damaged: they read as empty and are never
// replaced, so that a sparse or runaway file can neither exhaust memory nor lose its bytes.
inline constexpr std::int64_t MaxSettingsFileBytes = 64 << 20;

// Which file, in which version: its volume and identity, size and modification time.
struct FileVersion {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1, seconds = 0, nanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

struct FileText {
    FileVersion version;
    std::string bytes;
};

// The file's bytes; an empty text when there is no file; nullopt when it exists but cannot be
// read, is no regular file or is too large, so that a write must not replace it. Opening never
// waits: a FIFO in the file's place would block an ordinary open for good.
std::optional<FileText> readFileText(const std::filesystem::path& path);

// The file's version as it stands now; nullopt when it cannot be looked at.
std::optional<FileVersion> fileVersionNow(const std::filesystem::path& path);

}  // namespace settings
