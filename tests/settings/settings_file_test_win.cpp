// The settings file on Windows: its place from the system, UTF-16 paths, and the replace.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h:
#include <shlobj.h>

#include <filesystem>
#include <fstream>

#include "scratch.h"
#include "settings/settings_file.h"

using settings::SettingsFile;
namespace fs = std::filesystem;

namespace {

class WindowsSettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The wide literal puts an accented letter and two CJK characters into the folder name, so
        // every path below it needs non-ASCII handling in its native UTF-16 form.
        folder_ = freshFolder("orbalon-settings") / L"Caf\u00e9 \u6771\u4eac";
        fs::create_directories(folder_);
    }
    // The parent of folder_ is the folder freshFolder returned, so removing it takes away the
    // whole scratch tree.
    void TearDown() override { fs::remove_all(folder_.parent_path()); }

    fs::path file() const { return folder_ / L"Orbalon.ini"; }
    // Binary mode writes the text byte for byte; text mode on Windows would turn each "\n" into
    // "\r\n" and spoil the line ends the tests compare.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    // Counts every entry in the folder, so a result of 1 means only the settings file is there and
    // no temporary file was left behind.
    int entries() const {
        return int(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST(WindowsSettingsPlace, IsBesideTheExecutableAsTheSystemNamesIt) {
    wchar_t executable[MAX_PATH * 4];
    // The returned length leaves out the terminating null, so the path is built from exactly that
    // many characters.
    const DWORD length = GetModuleFileNameW(nullptr, executable, DWORD(std::size(executable)));
    ASSERT_GT(length, 0u);
    EXPECT_EQ(settings::settingsFilePath(),
              fs::path(executable, executable + length).parent_path() / L"Orbalon.ini");
}

TEST_F(WindowsSettingsFile, ANameOutsideAsciiRoundTripsInAFolderOutsideAscii) {
    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Zo\u00eb \u6771");
    settings.flushSettings();
    // A new file gets bare "\n" line ends, and the name is stored as its UTF-8 bytes.
    EXPECT_EQ(readAll(file()), "[Player]\nPLAYER1_NAME=Zo\u00eb \u6771\n");
    EXPECT_EQ(SettingsFile(file()).readSettingText("Player", "PLAYER1_NAME", ""),
              "Zo\u00eb \u6771");
    EXPECT_EQ(entries(), 1) << "no temporary file left";
}

TEST_F(WindowsSettingsFile, AReplaceKeepsTheOtherLinesAndLeavesNoTemporaryFile) {
    // An existing file with "\r\n" line ends and a comment line; the new key goes after the last
    // key of its section and takes the same "\r\n" ending.
    write("; mine\r\n[Player]\r\nPLAYER1_NAME=Ann\r\n");
    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Bob");
    settings.writeSettingText("Player", "PLAYER2_NAME", "Cy");
    settings.flushSettings();
    EXPECT_EQ(readAll(file()), "; mine\r\n[Player]\r\nPLAYER1_NAME=Bob\r\nPLAYER2_NAME=Cy\r\n");
    EXPECT_EQ(entries(), 1);
}

// The old file stays whole where the replace cannot happen: marked read-only, or held open by
// a program that lets others read it, but not change or delete it.
TEST_F(WindowsSettingsFile, AFileThatCannotBeReplacedStaysAsItWas) {
    write("[Player]\nPLAYER1_NAME=Ann\n");
    const auto confirm = [&] {
        SettingsFile settings(file());
        settings.writeSettingText("Player", "PLAYER1_NAME", "Bob");
        EXPECT_THROW(settings.flushSettings(), settings::SettingsWriteError);
        EXPECT_EQ(readAll(file()), "[Player]\nPLAYER1_NAME=Ann\n");
        EXPECT_EQ(entries(), 1);
    };

    ASSERT_TRUE(SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_READONLY));
    confirm();
    // The attribute is cleared again so that the second case fails only because of the open
    // handle.
    ASSERT_TRUE(SetFileAttributesW(file().c_str(), FILE_ATTRIBUTE_NORMAL));

    // Sharing only FILE_SHARE_READ, without write or delete sharing, keeps anyone else from
    // writing, renaming or deleting the file while this handle is open.
    const HANDLE held = CreateFileW(file().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    confirm();
    // Closing the handle before TearDown lets remove_all delete the file.
    CloseHandle(held);
}

TEST_F(WindowsSettingsFile, AnInstalledGameKeepsEachPlayersCopyUnderAppData) {
    wchar_t* appData = nullptr;
    // The system allocates the returned string, so it is copied into roaming before CoTaskMemFree
    // releases it.
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData), S_OK);
    const fs::path roaming(appData);
    CoTaskMemFree(appData);

    const settings::SettingsPlace portable = settings::settingsPlaceFor(file());
    EXPECT_EQ(portable.file, file());
    // Without the marker file, the given path is itself the settings file and there is no
    // fallback.
    EXPECT_TRUE(portable.fallback.empty());

    // Creating the marker beside the file marks it as installed, so the settings move to the
    // roaming folder and the old path becomes the fallback to read from.
    std::ofstream(folder_ / settings::PackagedMarker);
    const settings::SettingsPlace installed = settings::settingsPlaceFor(file());
    EXPECT_EQ(installed.file, roaming / L"orbalon" / L"Orbalon.ini");
    EXPECT_EQ(installed.fallback, file());
}

}  // namespace
