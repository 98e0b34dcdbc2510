// Where a player's settings are kept, tried as an ordinary player (see as_player.h).
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "as_player.h"
#include "scratch.h"
#include "settings/settings_file.h"

namespace fs = std::filesystem;
using settings::SettingsFile;
using settings::settingsPlaceFor;

namespace {

void store(const settings::SettingsPlace& place, const std::string& name) {
    SettingsFile file(place);
    file.writeSettingText("Player", "PLAYER1_NAME", name);
    file.flushSettings();
}

class SettingsPlaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = freshFolder("orbalon-place");
        fs::create_directories(home());
        ASSERT_EQ(::chown(home().c_str(), playerUid(), playerGid()), 0);
    }
    void TearDown() override {
        std::system(("chmod -R u+rwX '" + folder_.string() + "'").c_str());
        fs::remove_all(folder_);
    }

    fs::path home() const { return folder_ / "home"; }
    fs::path ownCopy() const { return home() / ".config" / "orbalon" / "Orbalon.ini"; }

    // A game installed by the package manager, with an administrator's file beside it.
    fs::path packaged() const {
        fs::create_directories(folder_ / "usr" / "games");
        fs::create_directories(folder_ / "usr" / "share" / "orbalon");
        std::ofstream(folder_ / "usr" / "share" / "orbalon" / settings::PackagedMarker);
        std::ofstream(folder_ / "usr" / "games" / "Orbalon.ini", std::ios::binary)
            << "; admin\n[Settings]\nROTATE_SPEED=80\n";
        return folder_ / "usr" / "games" / "Orbalon.ini";
    }

    fs::path folder_;
};

// The file beside a system-wide install exists but this player may not read it (left 0600 by
// an administrator's run): it lends nothing, and the player's own copy starts empty.
TEST_F(SettingsPlaceTest, AnUnreadableFileBesideTheGameStillLetsAPlayerKeepAnOwnCopy) {
    const fs::path system = folder_ / "system";
    fs::create_directories(system);
    std::ofstream(system / "Orbalon.ini", std::ios::binary) << "[Player]\nPLAYER1_NAME=Root\n";
    fs::permissions(system / "Orbalon.ini", runningAsRoot()
                                                ? fs::perms::owner_read | fs::perms::owner_write
                                                : fs::perms::none);
    if (!runningAsRoot()) fs::permissions(system, fs::perms::owner_write, fs::perm_options::remove);

    EXPECT_EQ(asPlayer([&] {
                  ::setenv("HOME", home().c_str(), 1);
                  ::unsetenv("XDG_CONFIG_HOME");
                  const auto place = settingsPlaceFor(system / "Orbalon.ini");
                  if (SettingsFile(place).readSettingText("Player", "PLAYER1_NAME", "Player 1") !=
                      "Player 1")
                      return false;
                  store(place, "Ann");
                  return true;
              }),
              "ok");
    EXPECT_EQ(readAll(ownCopy()), "[Player]\nPLAYER1_NAME=Ann\n");
}

struct Environment {
    const char* name;
    std::optional<std::string> xdgConfigHome, home;  // relative to the test's folder when so
    const char* expected;  // below the test's folder; "passwd" for the account's home
};

void PrintTo(const Environment& e, std::ostream* os) {
    *os << e.name;
}

class SettingsPlaceEnvironment : public SettingsPlaceTest,
                                 public ::testing::WithParamInterface<Environment> {};

// Follows the XDG rules: a relative XDG_CONFIG_HOME counts as unset, and without HOME the
// account's home is asked; the working folder never decides where the copy goes.
TEST_P(SettingsPlaceEnvironment, TheOwnCopyNeverDependsOnTheWorkingFolder) {
    const Environment& e = GetParam();
    const fs::path beside = packaged();
    fs::create_directories(folder_ / "xdg");
    ASSERT_EQ(::chown((folder_ / "xdg").c_str(), playerUid(), playerGid()), 0);
    std::string place;
    const fs::path placeFile = home() / "place";
    EXPECT_EQ(asPlayer([&] {
                  ::chdir(folder_.c_str());
                  const auto set = [&](const char* variable, const std::optional<std::string>& v) {
                      if (!v) return ::unsetenv(variable);
                      const bool absolute = v->size() > 1 && v->front() == '=';
                      return ::setenv(variable,
                                      absolute ? (folder_ / v->substr(1)).c_str() : v->c_str(), 1);
                  };
                  set("XDG_CONFIG_HOME", e.xdgConfigHome);
                  set("HOME", e.home);
                  std::ofstream(placeFile) << settingsPlaceFor(beside).file.string();
                  return true;
              }),
              "ok");
    std::string expected;
    if (std::string(e.expected) == "passwd") {
        // The account's home, where it exists and is the player's; otherwise nothing is kept.
        const passwd* account = ::getpwuid(playerUid());
        struct stat info {};
        if (account && ::stat(account->pw_dir, &info) == 0 && info.st_uid == playerUid())
            expected = (fs::path(account->pw_dir) / ".config/orbalon/Orbalon.ini").string();
    } else {
        expected = (folder_ / e.expected).string();
    }
    EXPECT_EQ(readAll(placeFile), expected);
}

INSTANTIATE_TEST_SUITE_P(
    XdgRules, SettingsPlaceEnvironment,
    ::testing::Values(
        Environment{"AbsoluteXdg", "=xdg", "=home", "xdg/orbalon/Orbalon.ini"},
        Environment{"RelativeXdg", "cfg", "=home", "home/.config/orbalon/Orbalon.ini"},
        Environment{"TildeXdg", "~/.config", "=home", "home/.config/orbalon/Orbalon.ini"},
        Environment{"EmptyXdg", "", "=home", "home/.config/orbalon/Orbalon.ini"},
        Environment{"NoHome", std::nullopt, std::nullopt, "passwd"},
        Environment{"RelativeHome", std::nullopt, "home", "passwd"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a package install nobody writes beside the executable, root included; the administrator's
// file there is read until the player's own copy exists, and stays as it was.
TEST_F(SettingsPlaceTest, APackageInstallKeepsEveryonesSettingsInTheirOwnCopy) {
    const fs::path beside = packaged();
    ASSERT_EQ(::chown(home().c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(asSelf([&] {
                  ::setenv("HOME", home().c_str(), 1);
                  ::unsetenv("XDG_CONFIG_HOME");
                  const auto place = settingsPlaceFor(beside);
                  if (SettingsFile(place).readSettingNumber("Settings", "ROTATE_SPEED", 50) != 80)
                      return false;
                  store(place, "Ann");
                  return SettingsFile(settingsPlaceFor(beside))
                             .readSettingText("Player", "PLAYER1_NAME", "") == "Ann";
              }),
              "ok");
    EXPECT_EQ(readAll(beside), "; admin\n[Settings]\nROTATE_SPEED=80\n");
    EXPECT_EQ(readAll(ownCopy()),
              "; admin\n[Settings]\nROTATE_SPEED=80\n[Player]\nPLAYER1_NAME=Ann\n");
}

// Root started with another user's environment (sudo -E): a folder of root's in that home
// would lock its owner out, so nothing is kept; the game still reads the file beside it.
TEST_F(SettingsPlaceTest, AHomeThatIsNotTheUsersOwnIsLeftAlone) {
    const fs::path beside = packaged();
    const fs::path othersHome = runningAsRoot() ? home() : fs::path("/");
    EXPECT_EQ(asSelf([&] {
                  ::setenv("HOME", othersHome.c_str(), 1);
                  ::unsetenv("XDG_CONFIG_HOME");
                  const SettingsFile file(settingsPlaceFor(beside));
                  return file.readSettingNumber("Settings", "ROTATE_SPEED", 50) == 80;
              }),
              "ok");
    EXPECT_NE(asSelf([&] {
                  ::setenv("HOME", othersHome.c_str(), 1);
                  ::unsetenv("XDG_CONFIG_HOME");
                  store(settingsPlaceFor(beside), "Root");
                  return true;
              }),
              "ok");
    EXPECT_FALSE(fs::exists(othersHome / ".config" / "orbalon"));
    EXPECT_EQ(readAll(beside), "; admin\n[Settings]\nROTATE_SPEED=80\n");
}

}  // namespace
