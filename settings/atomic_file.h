#pragma once

#include <filesystem>
#include <string_view>

namespace settings {

// Replaces the file at `path` with `bytes` in one step, or throws SettingsWriteError and leaves
// it byte for byte as it was. The bytes go to a temporary file in the same folder, are synced
// and then renamed over the file; the folder is synced last. A symbolic link is kept: its
// target is what gets replaced. The path's bytes are used as they are, whatever their encoding.
//
// The file's own protection holds as if it were written in place: a file this user cannot open
// for writing (read-only, another's), or one that is no regular file, is not replaced, and the
// replacement keeps the old file's owner, group and mode or the write fails.
//
// Each temporary file is locked while its write runs, so that a write that finds an unlocked
// one knows its writer has died (killed, or the system went down) and removes it; two writers
// at once never touch each other's temporary file. Where the file system has no locks the write
// goes on unlocked, and such a temporary file is never taken for a dead one's.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace settings
