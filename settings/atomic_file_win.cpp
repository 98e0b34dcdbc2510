/*
 * Replaces a file on Windows by writing the bytes to a new temporary file beside it and flushing
 * that file. It then swaps the file in with ReplaceFileW, or moves it into place when no file
 * existed yet. Before any byte is written, the existing file must prove to be a regular file this
 * user can open for writing. Each successful replace ends by deleting same-pattern temporary files
 * last written more than ten minutes ago.
 */
#include <windows.h>

#include <algorithm>
#include <random>
#include <string>

#include "settings/atomic_file.h"
#include "settings/settings_file.h"

namespace settings {
namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view TempMarker = L".tmp-";
constexpr std::size_t TempSuffixLength = 6;
// A write keeps its temporary file for milliseconds; one this old was left by a writer that
// died. Windows has no lock that outlives a closed handle, so age is the proof.
constexpr ULONGLONG AbandonedAfterSeconds = 600;

// The default argument is read when fail is called, so callers that made other calls since the
// failure pass the saved code instead.
[[noreturn]] void fail(const std::string& what, DWORD error = GetLastError()) {
    throw SettingsWriteError(what + ": Windows error " + std::to_string(error));
}

std::wstring tempPrefix(const fs::path& target) {
    return target.filename().wstring() + std::wstring(TempMarker);
}

// Whether the file exists; throws when its own protection would forbid writing it in place.
bool existsAndMayBeReplaced(const fs::path& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing file or folder is no error, and the file is then created.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
        fail("cannot look at the settings file", error);
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) fail("no regular file", 0);
    // The handle is opened only to learn whether writing is allowed and is closed at once; sharing
    // every way lets other programs keep the file open meanwhile.
    const HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) fail("cannot write the settings file");
    CloseHandle(probe);
    return true;
}

fs::path writeTemp(const fs::path& target, std::string_view bytes) {
    static std::mt19937 random(std::random_device{}());
    static constexpr wchar_t Letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    // std::size counts the terminating null too, so indices run 0..35 over the 36 letters and
    // digits.
    std::uniform_int_distribution<int> letter(0, int(std::size(Letters)) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = tempPrefix(target);
        for (std::size_t i = 0; i < TempSuffixLength; ++i)
            name += Letters[letter(random)];
        const fs::path temp = target.parent_path() / name;
        // CREATE_NEW fails with ERROR_FILE_EXISTS on a name collision, and the next attempt draws
        // a new name.
        const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            fail("cannot create a temporary file");
        }
        bool durable = true;
        while (durable && !bytes.empty()) {
            DWORD count = 0;
            durable =
                WriteFile(file, bytes.data(), DWORD(std::min<std::size_t>(bytes.size(), 1 << 20)),
                          &count, nullptr);
            bytes.remove_prefix(count);
        }
        durable = durable && FlushFileBuffers(file);
        // Taken before CloseHandle, which may set its own.
        const DWORD error = GetLastError();
        CloseHandle(file);
        // A failed write or flush deletes the partial file, so only a complete, flushed file is
        // returned.
        if (!durable) {
            DeleteFileW(temp.c_str());
            fail("cannot write the temporary file", error);
        }
        return temp;
    }
    fail("cannot create a temporary file", ERROR_FILE_EXISTS);
}

void removeAbandonedTemps(const fs::path& target) {
    const std::wstring prefix = tempPrefix(target);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((target.parent_path() / (prefix + L"*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    do {
        const std::wstring name = found.cFileName;
        if (name.size() != prefix.size() + TempSuffixLength ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            ticks(now) - ticks(found.ftLastWriteTime) < AbandonedAfterSeconds * 10'000'000) {
            continue;
        }
        DeleteFileW((target.parent_path() / name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

// ReplaceFileW swaps the new bytes in as a whole and keeps the old file's attributes and
// access list; a file that did not exist yet is moved into place, written through.
void replaceFile(const fs::path& path, std::string_view bytes) {
    // A bare file name gets "." so that parent_path(), used for the temporary file and the cleanup
    // search, names the current folder.
    const fs::path target = path.parent_path().empty() ? fs::path(L".") / path : path;
    const bool replacing = existsAndMayBeReplaced(target);
    const fs::path temp = writeTemp(target, bytes);
    const BOOL placed = replacing
                            ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!placed) {
        // The error is saved before DeleteFileW can overwrite it.
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        fail("cannot replace the settings file", error);
    }
    removeAbandonedTemps(target);
}

}  // namespace settings
