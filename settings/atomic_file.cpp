/*
 * Replaces a file's contents on POSIX. It follows the file's links to the final file, then creates
 * and locks a new temporary file beside it. It gives that file the old mode, writes, syncs and
 * renames it over the file, and syncs the folder last. A writer's lock lasts while its descriptor
 * is open, so a leftover temporary file that can still be locked is deleted as abandoned.
 */
#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "settings/settings_file.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// Temporary names are the file name, this marker and six letters or digits, e.g.
// config.ini.tmp-k3x90a; cleanup matches exactly that length.
constexpr std::string_view TempMarker = ".tmp-";
constexpr std::size_t TempSuffixLength = 6;

[[noreturn]] void fail(const std::string& what, int error) {
    throw SettingsWriteError(what + ": " + std::strerror(error));
}

// The file a chain of symbolic links ends at (the path itself when it is no link).
fs::path finalTarget(fs::path path) {
    // After 40 links the chain counts as a loop and fails with ELOOP. A relative link resolves
    // against its own folder: a/b -> ../c becomes a/../c.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error) fail("cannot follow " + path.string(), error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    fail("cannot follow " + path.string(), ELOOP);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string tempPrefix(const fs::path& target) {
    return target.filename().string() + std::string(TempMarker);
}

struct LockedTemp {
    fs::path path;
    Descriptor fd;
};

// Creates and locks a new temporary file beside `target`.
LockedTemp createLockedTemp(const fs::path& target) {
    static std::mt19937 random(std::random_device{}());
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = tempPrefix(target);
        for (std::size_t i = 0; i < TempSuffixLength; ++i)
            name += Letters[letter(random)];
        const fs::path temp = target.parent_path() / name;
        // O_EXCL makes an existing name fail with EEXIST instead of opening it, and that name is
        // skipped for a new one.
        Descriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            fail("cannot create " + temp.string(), errno);
        }
        if (::flock(fd.get(), LOCK_EX) != 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            fail("cannot lock " + temp.string(), error);
        }
        // Until it was locked another writer may have taken it for a dead one's and removed it.
        struct stat info {};
        // A link count of 0 means the file was unlinked after it was opened, so another name is
        // tried.
        if (::fstat(fd.get(), &info) == 0 && info.st_nlink > 0) return {temp, std::move(fd)};
    }
    fail("cannot create a temporary file beside " + target.string(), EEXIST);
}

// The mode the replaced file had, or the one a new file gets.
mode_t modeFor(const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and restored at once; with a mask of
    // 022 the result is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeAll(int fd, std::string_view bytes, const fs::path& temp) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("cannot write " + temp.string(), errno);
        }
        bytes.remove_prefix(std::size_t(written));
    }
}

void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder makes the rename itself durable; a folder that cannot be opened is simply
    // not synced and raises no error.
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Temporary files of `target` whose writers are gone: nobody holds their lock.
void removeAbandonedTemps(const fs::path& target) {
    const std::string prefix = tempPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // Only names of exactly that length that start with the prefix count, e.g.
        // config.ini.tmp-k3x90a for config.ini.
        if (name.size() != prefix.size() + TempSuffixLength || name.rfind(prefix, 0) != 0) continue;
        const Descriptor fd(::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        // LOCK_NB makes a lock held by a live writer fail at once instead of waiting; the lock
        // taken here lasts until fd closes after the unlink.
        if (fd.get() >= 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

void replaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path target = finalTarget(path);
    // The temporary file lands in the same folder as the file, so the rename stays within one file
    // system.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path placed = folder / target.filename();
    const LockedTemp temp = createLockedTemp(placed);
    const fs::path& tempPath = temp.path;
    try {
        if (::fchmod(temp.fd.get(), modeFor(placed)) != 0) fail("cannot set the mode", errno);
        writeAll(temp.fd.get(), bytes, tempPath);
        if (::fsync(temp.fd.get()) != 0) fail("cannot sync " + tempPath.string(), errno);
        if (::rename(tempPath.c_str(), placed.c_str()) != 0) {
            fail("cannot replace " + placed.string(), errno);
        }
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    syncFolder(folder);
    removeAbandonedTemps(placed);
}

}  // namespace settings
