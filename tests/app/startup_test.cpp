/*
 * Starts the application against different settings files and checks what the first frame makes of
 * each: the New Game dialog filled from the file, or an error box instead of the dialog when a
 * colour cannot be read, in which case no match starts and the frame clock stops. The modal
 * callback tells the two apart with qobject_cast. The StartupFile tests cover what a confirmed
 * dialog writes, a cancelled start, a file that cannot be written, the hover rotation setting, the
 * view being on screen before the first dialog, and a stored stone spacing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include "dialogs/new_game_dialog.h"
#include "platform/frame_clock.h"
#include "platform/scene_viewer.h"
#include "platform/system_colors.h"
#include "settings/settings_file.h"
#include "tests/app/game_driver.h"

using testing_app::GameDriver;

namespace {

// What the first frame makes of a settings file.
struct StartupCase {
    // Also the name of the instantiated test and what PrintTo prints.
    const char* name;
    const char* file;  // nullptr: no file
    // Seen in the dialog of the first frame (when it opens).
    const char* name1;
    const char* name2;
    platform::ScreenColor swatch1;
    platform::ScreenColor swatch2;
    // The error box instead of the dialog.
    std::optional<QString> error;
    // Expected Tuning.RotateHoveredStone; true unless the file turns it off.
    bool rotateHoveredStone = true;
};

// Gives gtest the case name instead of a dump of the struct.
void PrintTo(const StartupCase& c, std::ostream* os) {
    *os << c.name;
}

class Startup : public ::testing::TestWithParam<StartupCase> {
  protected:
    void TearDown() override { testing_app::setSettingsFile(nullptr); }
};

TEST_P(Startup, ReadsTheSettingsAndOpensTheDialogOrShowsTheError) {
    const StartupCase& c = GetParam();
    testing_app::setSettingsFile(c.file);
    GameDriver driver;
    dialogs::TFNewGame& dialog = driver.windows().FNewGame;
    bool dialogOpened = false;
    QString errorText, errorTitle;
    QWidget* focusInDialog = nullptr;
    QString selectedInDialog;
    // A message box is recorded and accepted; any other modal is the New Game dialog, whose focus
    // and selection are recorded before OK.
    driver.whenModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            errorText = box->text();
            errorTitle = box->windowTitle();
            box->accept();
            return;
        }
        dialogOpened = true;
        focusInDialog = modal->focusWidget();
        selectedInDialog = dialog.EPlayerName1->selectedText();
        QTest::mouseClick(dialog.BOK, Qt::LeftButton);
    });
    driver.main().show();
    // StartupPending clears once the first frame has handled start-up; waiting for no modal widget
    // and 50 ms more lets the dialog or box close.
    ASSERT_TRUE(driver.waitFor([&] { return !driver.state().StartupPending; }));
    ASSERT_TRUE(driver.waitFor([&] { return !QApplication::activeModalWidget(); }));
    QTest::qWait(50);

    // Checked in error cases too: with FirstColourUnreadable the dialog shows Ann, yet player 2
    // keeps the default lime though the file names a colour after the unreadable one.
    EXPECT_EQ(dialog.EPlayerName1->text(), c.name1);
    EXPECT_EQ(dialog.EPlayerName2->text(), c.name2);
    EXPECT_EQ(dialog.PPlayerColor1->screenColor(), c.swatch1);
    EXPECT_EQ(dialog.PPlayerColor2->screenColor(), c.swatch2);
    EXPECT_EQ(driver.state().Tuning.RotateHoveredStone, c.rotateHoveredStone);
    if (c.error) {
        EXPECT_FALSE(dialogOpened);
        EXPECT_EQ(errorTitle, "Orbalon");
        EXPECT_EQ(errorText, *c.error);
        // After an error the frame clock is off and no match runs.
        EXPECT_FALSE(driver.main().GLCadencer1->enabled());
        EXPECT_FALSE(driver.state().game.match.GameActive);
        return;
    }
    EXPECT_TRUE(dialogOpened);
    // The first name edit has focus with its whole text selected.
    EXPECT_EQ(focusInDialog, dialog.EPlayerName1);
    EXPECT_EQ(selectedInDialog, c.name1);
    EXPECT_TRUE(driver.state().game.match.GameActive);
    EXPECT_TRUE(driver.main().GLCadencer1->enabled());
    const auto& players = driver.state().game.players;
    EXPECT_EQ(players.PlayerName[0], std::string(c.name1));
    // Stored colours are 8-bit channels divided by 255: 255 gives 1.0, 128 about 0.502.
    const QColor rgb = platform::resolveColor(c.swatch1);
    EXPECT_DOUBLE_EQ(players.PlayerColor[0].r, rgb.red() / 255.0);
    EXPECT_DOUBLE_EQ(players.PlayerColor[0].g, rgb.green() / 255.0);
    EXPECT_DOUBLE_EQ(players.PlayerColor[0].b, rgb.blue() / 255.0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Startup,
    ::testing::Values(
        StartupCase{"NoFile", nullptr, "Player 1", "Player 2", platform::clRed, platform::clLime,
                    std::nullopt},
        StartupCase{"StoredPlayers",
                    "[Player]\nPLAYER1_NAME=Ann\nPLAYER2_NAME=Bob\nPLAYER1_COLOR=clBtnFace\n"
                    "PLAYER2_COLOR=$000080FF\n",
                    "Ann", "Bob", platform::clBtnFace, platform::rgbColor(255, 128, 0),
                    std::nullopt},
        StartupCase{"FirstColourUnreadable",
                    "[Player]\nPLAYER1_NAME=Ann\nPLAYER1_COLOR=blue\nPLAYER2_COLOR=clBlue\n", "Ann",
                    "Player 2", platform::clRed, platform::clLime,
                    QString::fromUtf8("'blue' ist kein gültiger Integerwert.")},
        StartupCase{"SecondColourUnreadable", "[Player]\nPLAYER1_COLOR=clYellow\nPLAYER2_COLOR=\n",
                    "Player 1", "Player 2", platform::rgbColor(255, 255, 0), platform::clLime,
                    QString::fromUtf8("'' ist kein gültiger Integerwert.")},
        StartupCase{"RotationOff", "[Settings]\nROTATE_HOVERED_STONE=false\n", "Player 1",
                    "Player 2", platform::clRed, platform::clLime, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartupFile : ::testing::Test {
    void TearDown() override { testing_app::setSettingsFile(nullptr); }
};

// With no file, confirming writes only the Player section, with default names and colour names;
// player 1 moves first.
TEST_F(StartupFile, AConfirmedFirstDialogWritesThePlayerSectionOnly) {
    testing_app::setSettingsFile(nullptr);
    GameDriver driver;
    driver.startAndConfirm();
    EXPECT_EQ(testing_app::settingsFileContents(),
              "[Player]\nPLAYER1_NAME=Player 1\nPLAYER2_NAME=Player 2\nPLAYER1_COLOR=clRed\n"
              "PLAYER2_COLOR=clLime\n");
    EXPECT_EQ(driver.state().game.match.CurrentPlayer, 1);
}

// Cancelling leaves no file, no match, an empty HUD and no hover candidate; New Game can still
// start a match later.
TEST_F(StartupFile, ACancelledFirstDialogWritesNothingAndStartsNoMatch) {
    testing_app::setSettingsFile(nullptr);
    GameDriver driver;
    driver.startAndCancel();
    EXPECT_FALSE(std::filesystem::exists(settings::settingsFilePath()));
    EXPECT_FALSE(driver.state().game.match.GameActive);
    EXPECT_TRUE(driver.state().scene.GLHUDText1.Text.empty());
    driver.moveTo(driver.pixelOfStone(1, 1, 1));
    EXPECT_EQ(driver.state().game.HoveredStone, nullptr);

    // The New Game button starts a match later.
    driver.whenModal(
        [&](QWidget*) { QTest::mouseClick(driver.windows().FNewGame.BOK, Qt::LeftButton); });
    driver.clickPanel(driver.main().PNewGame);
    EXPECT_TRUE(driver.state().game.match.GameActive);
}

TEST_F(StartupFile, AFileThatCannotBeWrittenStillConfirmsSilently) {
    // A folder where the file should be: every write fails, also for root.
    std::filesystem::remove_all(settings::settingsFilePath());
    // remove_all clears whatever stands at the path, so create_directory can put a folder there.
    std::filesystem::create_directory(settings::settingsFilePath());
    GameDriver driver;
    bool otherModal = false;
    // The inner callback is registered only after OK, so any later modal, such as a write error,
    // sets otherModal.
    driver.whenModal([&](QWidget*) {
        QTest::mouseClick(driver.windows().FNewGame.BOK, Qt::LeftButton);
        driver.whenModal([&](QWidget*) { otherModal = true; });
    });
    driver.main().show();
    ASSERT_TRUE(driver.waitFor([&] { return driver.state().game.match.GameActive; }));
    QTest::qWait(100);
    EXPECT_FALSE(otherModal) << "no message";
    EXPECT_TRUE(std::filesystem::is_directory(settings::settingsFilePath()));
    EXPECT_EQ(driver.state().game.players.PlayerName[1], "Player 2");
}

TEST_F(StartupFile, WithRotationOffTheCandidateGlowsButStandsStill) {
    testing_app::setSettingsFile("[Settings]\nROTATE_HOVERED_STONE=FALSE\n");
    GameDriver driver;
    driver.startAndConfirm();
    driver.moveTo(driver.pixelOfStone(2, 2, 1));
    const scene::SceneObject* stone = driver.state().game.board.at(2, 2, 1).stone;
    ASSERT_EQ(driver.state().game.HoveredStone, stone);
    ASSERT_TRUE(driver.runFrames(5));
    // The candidate glows white yet keeps its identity orientation through five frames.
    EXPECT_EQ(stone->material.Emission, QVector4D(1, 1, 1, 1));
    EXPECT_EQ(stone->orientation(), QQuaternion());
}

// The dialog of the first frame opens over the board, never over a blank view: run on X11 and
// on Wayland, where a contained window can miss its exposure.
TEST_F(StartupFile, TheBoardIsOnScreenWhenTheFirstFrameOpensTheDialogAtEveryStart) {
    // Twenty fresh starts, since exposure can be missed on some starts only.
    for (int start = 1; start <= 20; ++start) {
        GameDriver driver;
        app::TFMain& main = driver.main();
        int presented = 0;
        QObject::connect(main.GLSceneViewer1, &platform::SceneViewer::frameSwapped,
                         [&] { ++presented; });
        std::optional<std::pair<int, bool>> atFirstFrame;
        auto progress = main.GLCadencer1->onProgress;
        // The previous handler is copied before it is replaced, so the wrapper records the first
        // frame and then still runs it.
        main.GLCadencer1->onProgress = [&, progress](double deltaTime, double newTime) {
            // Records, at the first frame, how many frames the view has presented and whether it
            // is exposed.
            if (!atFirstFrame) atFirstFrame = {presented, main.GLSceneViewer1->isExposed()};
            progress(deltaTime, newTime);
        };
        driver.startAndConfirm();
        ASSERT_TRUE(atFirstFrame) << "start " << start;
        EXPECT_GE(atFirstFrame->first, 1) << "pictures presented, start " << start;
        EXPECT_TRUE(atFirstFrame->second) << "view exposed, start " << start;
    }
}

TEST_F(StartupFile, AStoredSpacingWaitsForTheFirstSplit) {
    testing_app::setSettingsFile("[Settings]\nSTONE_SPACING=3\nSPLIT_SPEED=8\n");
    GameDriver driver;
    driver.startAndConfirm();
    const scene::SceneObject* corner = driver.state().game.board.at(4, 4, 4).stone;
    // The stored spacing 3 does not move stones at start; only after a split out and back does the
    // corner stand at 4.5.
    EXPECT_EQ(corner->Position, QVector3D(3.75f, 3.75f, 3.75f));
    EXPECT_EQ(driver.state().Tuning.StoneSpacing, 3.0);
    driver.key(Qt::Key_Space);
    ASSERT_TRUE(driver.waitFor([&] { return driver.state().split.SplitFactor == 1.0; }));
    driver.key(Qt::Key_Space);
    ASSERT_TRUE(driver.waitFor([&] { return driver.state().split.SplitFactor == 0.0; }));
    EXPECT_EQ(corner->Position, QVector3D(4.5f, 4.5f, 4.5f));
}

}  // namespace
