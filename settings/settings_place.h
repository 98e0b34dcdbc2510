#pragma once

#include <filesystem>

namespace settings {

// The folder of the running executable, found from the executable's own path, then
// "Orbalon.ini". A path, so that a folder's name keeps its characters on every system.
std::filesystem::path settingsFilePath();

// Where a player's settings are. Beside the executable in a folder the player can write (a
// portable folder, a build). Otherwise, and always where a package manager installed the game,
// in the player's own copy, $XDG_CONFIG_HOME/orbalon (~/.config/orbalon), which reads the file
// beside the executable until the first write makes the copy from it.
struct SettingsPlace {
    std::filesystem::path file;      // read, and written; empty where nothing can be kept
    std::filesystem::path fallback;  // read while `file` does not exist; empty for none
};
SettingsPlace settingsPlaceFor(const std::filesystem::path& besideExecutable);
// This run's place, decided at its first use.
const SettingsPlace& settingsPlace();

// Installed by a package beside the game's shared data (<prefix>/share/orbalon): its presence
// says the game's folder belongs to the package manager, so nobody writes there.
inline constexpr const char* PackagedMarker = "installed-by-package";

}  // namespace settings
