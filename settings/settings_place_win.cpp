/*
 * Chooses the Windows settings location. The file beside the executable is used when no installer
 * marker is there and a probe file can be created in its folder. Otherwise the file goes in an
 * orbalon folder under the roaming application data folder, with the file beside the executable as
 * fallback. settingsPlace makes this choice once per run.
 */
#include <windows.h>
// After windows.h:
#include <shlobj.h>

#include <string>

#include "settings/settings_place.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

// The installer leaves this beside the executable: the game's folder belongs to it.
bool installedByPackage(const fs::path& executableFolder) {
    std::error_code error;
    return fs::exists(executableFolder / PackagedMarker, error);
}

// Whether this user may create files in `folder`: asked of the folder itself, since its access
// list, not its attributes, decides.
bool canWriteIn(const fs::path& folder) {
    const fs::path probe = folder / L"Orbalon.ini.probe";
    // CREATE_NEW never opens an existing file, and FILE_FLAG_DELETE_ON_CLOSE removes the probe
    // when the handle closes, so a successful check leaves nothing behind.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A leftover probe makes CREATE_NEW fail with ERROR_FILE_EXISTS; that still counts as
    // writable.
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(file);
    return true;
}

fs::path roamingAppData() {
    PWSTR folder = nullptr;
    fs::path path;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) path = folder;
    // The shell allocates the string even on failure, so it is freed on every path; CoTaskMemFree
    // ignores null.
    CoTaskMemFree(folder);
    return path;
}

}  // namespace

fs::path settingsFilePath() {
    std::wstring executable(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, executable.data(), DWORD(executable.size()));
        // A truncated result fills the buffer exactly. For a 300-character path, 260 is returned
        // first, the buffer grows to 520, and 300 then fits.
        if (length < executable.size()) {
            executable.resize(length);
            break;
        }
        executable.resize(executable.size() * 2);
    }
    return fs::path(executable).parent_path() / L"Orbalon.ini";
}

SettingsPlace settingsPlaceFor(const fs::path& besideExecutable) {
    const fs::path folder =
        besideExecutable.parent_path().empty() ? L"." : besideExecutable.parent_path();
    if (!installedByPackage(folder) && canWriteIn(folder)) return {besideExecutable, {}};
    const fs::path appData = roamingAppData();
    // With no application data folder, nothing can be kept, and reads use the file beside the
    // executable.
    if (appData.empty()) return {{}, besideExecutable};
    return {appData / L"orbalon" / besideExecutable.filename(), besideExecutable};
}

const SettingsPlace& settingsPlace() {
    static const SettingsPlace place = settingsPlaceFor(settingsFilePath());
    return place;
}

}  // namespace settings
