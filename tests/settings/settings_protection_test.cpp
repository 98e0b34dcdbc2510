// A settings file's own protection holds against the game's writes, and nothing in the file's
// place can block the game or exhaust its memory. Tried as an ordinary player (as_player.h).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "as_player.h"
#include "scratch.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;
using settings::SettingsFile;

namespace {

const std::string OldFile = "; kept\n[Player]\nPLAYER1_NAME=Ann\n";

bool stores(const fs::path& file, const std::string& name) {
    SettingsFile settings(file);
    settings.writeSettingText("Player", "PLAYER1_NAME", name);
    settings.flushSettings();
    return true;
}

class SettingsProtectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = freshFolder("orbalon-protect");
        ASSERT_EQ(::chown(folder_.c_str(), playerUid(), playerGid()), 0);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "Orbalon.ini"; }
    void writeOld(mode_t mode, uid_t owner, gid_t group) const {
        std::ofstream(file(), std::ios::binary) << OldFile;
        ASSERT_EQ(::chown(file().c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(file().c_str(), mode), 0);
    }
    std::size_t entries() const {
        return std::size_t(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

// A rename needs only the folder's permission: the file's own must still say no.
TEST_F(SettingsProtectionTest, AFileThePlayerMayNotWriteIsNotReplaced) {
    writeOld(0444, playerUid(), playerGid());
    EXPECT_NE(asPlayer([&] { return stores(file(), "Bob"); }), "ok") << "read-only";
    EXPECT_EQ(readAll(file()), OldFile);
    if (runningAsRoot()) {
        // Another user's file in a folder the player can write.
        ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
        ASSERT_EQ(::chown(file().c_str(), 0, 0), 0);
        EXPECT_NE(asPlayer([&] { return stores(file(), "Bob"); }), "ok") << "another's";
        EXPECT_EQ(readAll(file()), OldFile);
    }
    EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(SettingsProtectionTest, TheReplacementKeepsTheFilesOwnerGroupAndMode) {
    writeOld(0640, playerUid(), playerGid());
    if (runningAsRoot()) {
        // A setgid folder of another group gives new files that group; the file keeps its own.
        ASSERT_EQ(::chown(folder_.c_str(), playerUid(), 0), 0);
        ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
    }
    EXPECT_EQ(asPlayer([&] { return stores(file(), "Bob"); }), "ok");
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, playerUid());
    EXPECT_EQ(info.st_gid, playerGid());
    EXPECT_EQ(readAll(file()), "; kept\n[Player]\nPLAYER1_NAME=Bob\n");
}

// A FIFO where the file or a temporary file should be would block an ordinary open for good.
TEST_F(SettingsProtectionTest, AFifoInTheFilesPlaceReadsAsEmptyAndIsNotWritten) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0666), 0);
    EXPECT_EQ(asPlayer([&] {
                  return SettingsFile(file()).readSettingText("Player", "PLAYER1_NAME", "none") ==
                         "none";
              }),
              "ok");
    EXPECT_NE(asPlayer([&] { return stores(file(), "Bob"); }), "blocked");
    EXPECT_TRUE(fs::is_fifo(file())) << "left as it is";
}

TEST_F(SettingsProtectionTest, AFifoNamedLikeALeftoverTemporaryFileIsSkipped) {
    const fs::path planted = folder_ / "Orbalon.ini.tmp-abcdef";
    ASSERT_EQ(::mkfifo(planted.c_str(), 0666), 0);
    EXPECT_EQ(asPlayer([&] { return stores(file(), "Bob"); }), "ok");
    EXPECT_EQ(readAll(file()), "[Player]\nPLAYER1_NAME=Bob\n");
    EXPECT_TRUE(fs::is_fifo(planted));
}

// A sparse file of 40 GB: reading it whole would exhaust memory, replacing it would lose it.
TEST_F(SettingsProtectionTest, AHugeFileReadsAsEmptyAndIsNotReplaced) {
    std::ofstream(file(), std::ios::binary) << OldFile;
    fs::resize_file(file(), std::uintmax_t(40) << 30);
    ASSERT_EQ(::chown(file().c_str(), playerUid(), playerGid()), 0);
    EXPECT_EQ(asPlayer([&] {
                  return SettingsFile(file()).readSettingText("Player", "PLAYER1_NAME", "none") ==
                         "none";
              }),
              "ok");
    EXPECT_NE(asPlayer([&] { return stores(file(), "Bob"); }), "ok");
    EXPECT_EQ(fs::file_size(file()), std::uintmax_t(40) << 30);
}

TEST_F(SettingsProtectionTest, AFileJustWithinTheLimitIsRead) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << "[Player]\nPLAYER1_NAME=Ann\n";
        const std::string comments(1 << 20, ';');
        while (out.tellp() + std::streamoff(comments.size()) < settings::MaxSettingsFileBytes)
            out << comments << '\n';
    }
    EXPECT_EQ(SettingsFile(file()).readSettingText("Player", "PLAYER1_NAME", "none"), "Ann");
}

}  // namespace
