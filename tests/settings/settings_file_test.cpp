/*
 * Checks SettingsFile and the settings path helpers against real files in a per-test temporary
 * folder. It covers reads with defaults, writes held until flushSettings and then replaced in one
 * step, cleanup of temporary files, concurrent writers, symbolic links and failures. It also
 * covers the fallback to a per-user copy when the game's folder cannot be written. Results are
 * read back through a fresh SettingsFile or as raw bytes, and several tests count folder entries
 * to prove that no temporary file remains. The fork-based tests run a second process and check its
 * exit status.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "scratch.h"
#include "settings/settings_file.h"
#include "settings/value_forms.h"

using settings::SettingsFile;
namespace fs = std::filesystem;

namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = freshFolder("orbalon-settings"); }
    void TearDown() override { fs::remove_all(folder_); }

    // Every test uses Orbalon.ini inside its own fresh folder.
    fs::path file() const { return folder_ / "Orbalon.ini"; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST(SettingsFilePath, IsBesideTheExecutable) {
    // /proc/self/exe resolves to the running test binary, so the settings file is expected beside
    // it.
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(settings::settingsFilePath(), executable.parent_path() / "Orbalon.ini");
}

TEST_F(SettingsFileTest, AMissingFileGivesEveryDefault) {
    SettingsFile settings(file());
    EXPECT_EQ(settings.readSettingNumber("Settings", "STONE_SPACING", 2.5), 2.5);
    EXPECT_TRUE(settings.readSettingFlag("Settings", "ROTATE_HOVERED_STONE"));
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", "Player 1"), "Player 1");
    // Reading with defaults never creates the file.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFileTest, ReadsTheKeysAsTheyStand) {
    write(
        "[Settings]\nSPLIT_SPEED=1,5\nROTATE_SPEED=1e2\nSTONE_SPACING=\nSPLIT_ZOOM_OUT=fast\n"
        "ROTATE_HOVERED_STONE=False\n[Player]\nPLAYER1_NAME=\n");
    SettingsFile settings(file());
    // "1,5" is no number, so the default is used, while "1e2" reads as 100. An empty or
    // non-numeric value also falls back, but an empty text value is returned as "" and not as the
    // default.
    EXPECT_EQ(settings.readSettingNumber("Settings", "SPLIT_SPEED", 2.0), 2.0);
    EXPECT_EQ(settings.readSettingNumber("Settings", "ROTATE_SPEED", 50.0), 100.0);
    EXPECT_EQ(settings.readSettingNumber("Settings", "STONE_SPACING", 2.5), 2.5);
    EXPECT_EQ(settings.readSettingNumber("Settings", "SPLIT_ZOOM_OUT", 0.75), 0.75);
    EXPECT_FALSE(settings.readSettingFlag("Settings", "ROTATE_HOVERED_STONE"));
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", "Player 1"), "");
}

TEST_F(SettingsFileTest, AFirstWriteCreatesTheFileAndLaterWritesKeepOtherLines) {
    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Ann");
    settings.flushSettings();
    EXPECT_EQ(contents(), "[Player]\nPLAYER1_NAME=Ann\n");

    // The file is rewritten between the two flushes, and the second write keeps those new lines
    // and their CRLF style. So the object works from the file as it is on disk, not from what it
    // wrote before.
    write("; mine\r\n[Settings]\r\nSTONE_SPACING=3\r\n[Player]\r\nPLAYER1_NAME=Ann\r\n");
    settings.writeSettingText("Player", "PLAYER1_NAME", "Bob");
    settings.flushSettings();
    EXPECT_EQ(contents(),
              "; mine\r\n[Settings]\r\nSTONE_SPACING=3\r\n[Player]\r\nPLAYER1_NAME=Bob\r\n");
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", ""), "Bob");
}

TEST_F(SettingsFileTest, TheWritesOfOneUseReplaceTheFileOnceAndTogether) {
    write("[Player]\nPLAYER1_NAME=Ann\nPLAYER2_NAME=Bob\n");
    struct stat before {};
    ::stat(file().c_str(), &before);
    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Cy");
    settings.writeSettingText("Player", "PLAYER2_NAME", "Di");
    // Writes are held until flushSettings.
    EXPECT_EQ(contents(), "[Player]\nPLAYER1_NAME=Ann\nPLAYER2_NAME=Bob\n") << "not yet";
    settings.flushSettings();
    EXPECT_EQ(contents(), "[Player]\nPLAYER1_NAME=Cy\nPLAYER2_NAME=Di\n");
    struct stat after {};
    ::stat(file().c_str(), &after);
    // A new inode shows the file was replaced by another file, not rewritten in place.
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// As a killed write leaves it where the file system has no anonymous temporary files.
TEST_F(SettingsFileTest, ATemporaryFileOfADeadWriterGoesWithTheNextWriteAndALiveOnesStays) {
    // The dead file has no lock, so the next write removes it.
    std::ofstream(folder_ / "Orbalon.ini.tmp-dead00", std::ios::binary) << "half";
    const fs::path live = folder_ / "Orbalon.ini.tmp-live00";
    std::ofstream(live, std::ios::binary) << "busy";
    // flock locks belong to the open file description, so this lock conflicts even with a check
    // from the same process, and the file counts as live.
    const int liveWriter = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(liveWriter, LOCK_EX), 0);
    // A temporary file of another base name is never touched.
    std::ofstream(folder_ / "Other.ini.tmp-dead00", std::ios::binary) << "not ours";

    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Ann");
    settings.flushSettings();
    ::close(liveWriter);
    EXPECT_FALSE(fs::exists(folder_ / "Orbalon.ini.tmp-dead00"));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(folder_ / "Other.ini.tmp-dead00"));
    EXPECT_EQ(contents(), "[Player]\nPLAYER1_NAME=Ann\n");
}

TEST_F(SettingsFileTest, TwoInstancesConfirmingAtOnceEachStoreWholeConfirmations) {
    write("; shared by everyone\n");
    // Each round writes three keys and flushes once, so a torn update would leave keys with
    // different marks.
    const auto confirmLoop = [&](const std::string& who) {
        for (int i = 0; i < 200; ++i) {
            SettingsFile settings(file());
            const std::string mark = who + std::to_string(i);
            for (const char* key : {"PLAYER1_NAME", "PLAYER2_NAME", "PLAYER1_COLOR"})
                settings.writeSettingText("Player", key, mark);
            settings.flushSettings();
        }
    };
    // The child catches everything and uses _exit, so a throw becomes exit status 1 and the child
    // does not run the test framework's teardown.
    const pid_t other = ::fork();
    if (other == 0) {
        try {
            confirmLoop("b");
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    EXPECT_NO_THROW(confirmLoop("a"));
    int status = -1;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other instance failed";
    SettingsFile settings(file());
    const std::string last = settings.readSettingText("Player", "PLAYER1_NAME", "");
    // Whichever process flushed last, all three keys must hold its final mark.
    EXPECT_TRUE(last == "a199" || last == "b199") << last;
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER2_NAME", ""), last);
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_COLOR", ""), last);
    // The comment line must still come first, and one folder entry means no temporary file was
    // left.
    EXPECT_EQ(contents().rfind("; shared by everyone\n[Player]\n", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, AFolderNameThatIsNoUtf8IsUsedAsItsBytes) {
    // The last byte of the folder name is not valid UTF-8.
    const fs::path folder = folder_ / "caf\xe9";
    fs::create_directories(folder);
    SettingsFile settings(folder / "Orbalon.ini");
    settings.writeSettingText("Player", "PLAYER1_NAME", "Ann");
    settings.flushSettings();
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", ""), "Ann");
    // folder_ holds only the new folder, so nothing was written beside it by a misread path.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, ALinkedFileIsReplacedBehindItsLink) {
    fs::create_directories(folder_ / "shared");
    std::ofstream(folder_ / "shared" / "real.ini", std::ios::binary) << "; shared\n";
    fs::create_symlink("shared/real.ini", file());
    SettingsFile settings(file());
    settings.writeSettingText("Player", "PLAYER1_NAME", "Ann");
    settings.flushSettings();
    // The link itself stays, and reading through it shows that its target got the new contents.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(contents(), "; shared\n[Player]\nPLAYER1_NAME=Ann\n");
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheFileAsItWas) {
    // A folder stands where the file should be: no write can replace it.
    fs::create_directories(file());
    SettingsFile blocked(file());
    // With a folder at the file's path, the error comes from writeSettingText itself and not from
    // a later flush.
    EXPECT_THROW(blocked.writeSettingText("Player", "PLAYER1_NAME", "Ann"),
                 settings::SettingsWriteError);
    EXPECT_TRUE(fs::is_directory(file()));

    SettingsFile nowhere(folder_ / "missing" / "Orbalon.ini");
    nowhere.writeSettingText("Player", "PLAYER1_NAME", "Ann");
    // With a missing parent folder, the error comes at flushSettings, and the folder is not
    // created.
    EXPECT_THROW(nowhere.flushSettings(), settings::SettingsWriteError);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(SettingsFileTest, EveryReadSeesTheFileAsItIsOnDiskNow) {
    write("[Player]\nPLAYER1_NAME=Ann\n");
    SettingsFile settings(file());
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", ""), "Ann");
    // Changed in place: the same file and size, a later modification time.
    const auto modified = fs::last_write_time(file());
    // "Ann", "Bob" and "Cyd" have the same length, so file size alone would not reveal these
    // changes.
    write("[Player]\nPLAYER1_NAME=Bob\n");
    fs::last_write_time(file(), modified + std::chrono::seconds(1));
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", ""), "Bob");
    // Replaced by another file of the same size and time.
    std::ofstream(folder_ / "other", std::ios::binary) << "[Player]\nPLAYER1_NAME=Cyd\n";
    fs::last_write_time(folder_ / "other", modified + std::chrono::seconds(1));
    fs::rename(folder_ / "other", file());
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", ""), "Cyd");
    fs::remove(file());
    // After the file is removed, reads give the default again.
    EXPECT_EQ(settings.readSettingText("Player", "PLAYER1_NAME", "none"), "none");
}

// A system-wide install, run by a player who cannot write the game's folder (root could, so
// as root the player's part runs as nobody).
TEST_F(SettingsFileTest, APlayerWhoCannotWriteTheGamesFolderKeepsAnOwnCopy) {
    const fs::path portable = folder_ / "portable", system = folder_ / "system",
                   home = folder_ / "home";
    for (const fs::path& f : {portable, system, home})
        fs::create_directories(f);
    std::ofstream(system / "Orbalon.ini", std::ios::binary)
        << "; admin\n[Settings]\nROTATE_SPEED=80\n";
    // The system folder can be read and entered by everyone.
    fs::permissions(system, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const uid_t player = ::getuid() == 0 ? 65534 : ::getuid();
    for (const fs::path& f : {portable, home})
        ASSERT_EQ(::chown(f.c_str(), player, player), 0);
    // When not root, the owner's write bit is removed too, so the test's own user cannot write the
    // folder; as root the child runs as id 65534, which the folder's permissions keep out.
    if (::getuid() != 0) fs::permissions(system, fs::perms::owner_write, fs::perm_options::remove);

    const pid_t child = ::fork();
    if (child == 0) {
        // Exits with 2 if the identity cannot be changed.
        if (::getuid() == 0 && (::setgid(player) != 0 || ::setuid(player) != 0)) ::_exit(2);
        ::setenv("XDG_CONFIG_HOME", "", 1);
        ::setenv("HOME", home.c_str(), 1);
        // With XDG_CONFIG_HOME empty, the copy goes below HOME/.config/orbalon, as the final check
        // expects.
        const auto store = [](const settings::SettingsPlace& place, const char* name) {
            SettingsFile settings(place);
            settings.writeSettingText("Player", "PLAYER1_NAME", name);
            settings.flushSettings();
        };
        try {
            // The portable folder can be written, so this file stays beside its path.
            store(settings::settingsPlaceFor(portable / "Orbalon.ini"), "Pat");
            const settings::SettingsPlace installed =
                settings::settingsPlaceFor(system / "Orbalon.ini");
            // Before the first write: the system file's settings, the default names.
            const SettingsFile before(installed);
            // Before the first write, reads come from the system file: 80 and the default name.
            std::ofstream(home / "read", std::ios::binary)
                << before.readSettingNumber("Settings", "ROTATE_SPEED", 50) << ' '
                << before.readSettingText("Player", "PLAYER1_NAME", "Player 1") << ' ';
            // The first write stores a per-user copy that also keeps the administrator's lines.
            store(installed, "Ann");
            // A later run: the copy.
            const SettingsFile after(settings::settingsPlaceFor(system / "Orbalon.ini"));
            std::ofstream(home / "read", std::ios::binary | std::ios::app)
                << after.readSettingNumber("Settings", "ROTATE_SPEED", 50) << ' '
                << after.readSettingText("Player", "PLAYER1_NAME", "Player 1");
            // A further write updates the copy, which ends with Bea.
            store(installed, "Bea");
            ::setenv("XDG_CONFIG_HOME", (home / "xdg").c_str(), 1);
            // With XDG_CONFIG_HOME set, the place points below it instead of HOME.
            std::ofstream(home / "read", std::ios::binary | std::ios::app)
                << ' ' << settings::settingsPlaceFor(system / "Orbalon.ini").file.string();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(portable / "Orbalon.ini"), "[Player]\nPLAYER1_NAME=Pat\n") << "beside it";
    EXPECT_EQ(read(home / "read"),
              "80 Player 1 80 Ann " + (home / "xdg" / "orbalon" / "Orbalon.ini").string());
    // The system file is never changed.
    EXPECT_EQ(read(system / "Orbalon.ini"), "; admin\n[Settings]\nROTATE_SPEED=80\n");
    EXPECT_EQ(read(home / ".config" / "orbalon" / "Orbalon.ini"),
              "; admin\n[Settings]\nROTATE_SPEED=80\n[Player]\nPLAYER1_NAME=Bea\n");
}

TEST_F(SettingsFileTest, ReadsAFileOfFiftyMegabytes) {
    {
        std::ofstream out(file(), std::ios::binary);
        const std::string line(1000, 'z');
        // 50,000 lines of 1000 bytes plus a line feed come before the section, about fifty
        // megabytes in all.
        for (int i = 0; i < 50'000; ++i)
            out << line << '\n';
        out << "[Player]\nPLAYER1_NAME=Ann\n";
    }
    EXPECT_EQ(SettingsFile(file()).readSettingText("Player", "PLAYER1_NAME", ""), "Ann");
}

}  // namespace
