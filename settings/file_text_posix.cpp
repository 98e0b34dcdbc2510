/*
 * Reads a settings file whole, together with the version it had when opened, and looks up the
 * version of the file now at a path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/file_text.h"

namespace settings {
namespace {

FileVersion versionOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileText> readFileText(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // No file, or a path through something that is no folder, gives the empty text, whose
        // version keeps size -1, unlike an empty file read at size 0.
        if (errno == ENOENT || errno == ENOTDIR) return FileText{};
        return std::nullopt;
    }
    FileText text;
    struct stat info {};
    // fstat on the open descriptor describes the file actually being read, even if the path is
    // replaced meanwhile.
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
    // Every failure after opening still closes the descriptor above before nullopt is returned.
    if (!complete) return std::nullopt;
    return text;
}

std::optional<FileVersion> fileVersionNow(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return versionOf(info);
}

}  // namespace settings
