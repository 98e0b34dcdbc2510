#pragma once

#include <filesystem>
#include <string_view>

namespace settings {

// Replaces the file at `path` with `bytes` in one step, or throws SettingsWriteError and leaves
// it byte for byte as it was. The bytes go to a temporary file in the same folder, are synced
// and then renamed over the file; the folder is synced last. A symbolic link is kept: its
// target is what gets replaced. The path's bytes are used as they are, whatever their encoding.
//
// Each temporary file is locked while its write runs, so that a write that finds an unlocked
// one knows its writer has died (killed, or the system went down) and removes it; two writers
// at once never touch each other's temporary file.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace settings
