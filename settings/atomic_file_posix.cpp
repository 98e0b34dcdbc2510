#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "settings/settings_file.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TempMarker = ".tmp-";
constexpr std::size_t TempSuffixLength = 6;

[[noreturn]] void fail(const std::string& what, int error) {
    throw SettingsWriteError(what + ": " + std::strerror(error));
}

// The file a chain of symbolic links ends at (the path itself when it is no link).
fs::path finalTarget(fs::path path) {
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

// File systems without locks (an NFS home without its lock daemon) answer these: the write
// goes on unlocked, and no cleanup can then prove a temporary file dead.
bool lockingUnsupported(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL;
}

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
        Descriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            fail("cannot create " + temp.string(), errno);
        }
        if (::flock(fd.get(), LOCK_EX) != 0 && !lockingUnsupported(errno)) {
            const int error = errno;
            ::unlink(temp.c_str());
            fail("cannot lock " + temp.string(), error);
        }
        // Until it was locked another writer may have taken it for a dead one's and removed it.
        struct stat info {};
        if (::fstat(fd.get(), &info) == 0 && info.st_nlink > 0) return {temp, std::move(fd)};
    }
    fail("cannot create a temporary file beside " + target.string(), EEXIST);
}

// The file that is about to be replaced: its owner, group and mode go to the replacement.
std::optional<struct stat> existingFile(const fs::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot look at " + target.string(), errno);
    }
    if (!S_ISREG(info.st_mode)) fail(target.string() + " is no regular file", EINVAL);
    // A rename needs only the folder's permission; the file's own must hold too, so only a
    // user who could write the file in place may replace it. Opening never waits.
    const Descriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) fail("cannot write " + target.string(), errno);
    return info;
}

// Gives the replacement the old file's owner, group and mode, or a new file's usual mode.
void takeOverProtection(int fd, const std::optional<struct stat>& old) {
    if (!old) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) fail("cannot set the mode", errno);
        return;
    }
    struct stat own {};
    if (::fstat(fd, &own) != 0) fail("cannot look at the temporary file", errno);
    if ((own.st_uid != old->st_uid || own.st_gid != old->st_gid) &&
        ::fchown(fd, old->st_uid, old->st_gid) != 0) {
        fail("cannot keep the file's owner and group", errno);
    }
    if (::fchmod(fd, old->st_mode & 07777) != 0) fail("cannot set the mode", errno);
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
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Temporary files of `target` whose writers are gone: nobody holds their lock.
void removeAbandonedTemps(const fs::path& target) {
    const std::string prefix = tempPrefix(target);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + TempSuffixLength || name.rfind(prefix, 0) != 0) continue;
        // Anyone who can write a shared folder can plant a FIFO or a link by that name:
        // only a regular file is opened, and never with waiting.
        const Descriptor fd(
            ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

void replaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path target = finalTarget(path);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path placed = folder / target.filename();
    const std::optional<struct stat> old = existingFile(placed);
    const LockedTemp temp = createLockedTemp(placed);
    const fs::path& tempPath = temp.path;
    try {
        takeOverProtection(temp.fd.get(), old);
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
