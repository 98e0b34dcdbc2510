#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "settings/settings_place.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

bool installedByPackage(const fs::path& executableFolder) {
    std::error_code error;
    return fs::exists(executableFolder / ".." / "share" / "orbalon" / PackagedMarker, error);
}

// The XDG base folder for configuration. A relative XDG_CONFIG_HOME is ignored, as the XDG
// rules say, so that the copy never depends on the working folder; without HOME, the account's
// home from the password database.
std::optional<fs::path> configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".config";
    if (const passwd* account = ::getpwuid(::geteuid());
        account && account->pw_dir && fs::path(account->pw_dir).is_absolute()) {
        return fs::path(account->pw_dir) / ".config";
    }
    return std::nullopt;
}

// Whether the nearest folder of `path` that exists belongs to this user: root started with
// another user's HOME (sudo -E) must not leave folders there that the user cannot change.
bool ownedByUs(fs::path path) {
    struct stat info {};
    while (::stat(path.c_str(), &info) != 0) {
        if (!path.has_relative_path()) return false;
        path = path.parent_path();
    }
    return info.st_uid == ::geteuid();
}

}  // namespace

fs::path settingsFilePath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path() / "Orbalon.ini";
}

SettingsPlace settingsPlaceFor(const fs::path& besideExecutable) {
    const fs::path folder =
        besideExecutable.parent_path().empty() ? "." : besideExecutable.parent_path();
    if (!installedByPackage(folder) && ::access(folder.c_str(), W_OK) == 0) {
        return {besideExecutable, {}};
    }
    const std::optional<fs::path> config = configHome();
    if (!config || !ownedByUs(*config / "orbalon")) return {{}, besideExecutable};
    return {*config / "orbalon" / besideExecutable.filename(), besideExecutable};
}

const SettingsPlace& settingsPlace() {
    static const SettingsPlace place = settingsPlaceFor(settingsFilePath());
    return place;
}

}  // namespace settings
