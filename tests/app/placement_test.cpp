// Where the windows stand: run also under a window manager, which frames each window only
// after it is on screen (ORBALON_TEST_WINDOW_MANAGER set).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "platform/panel.h"
#include "tests/app/game_driver.h"

using testing_app::GameDriver;

namespace {

// Waits until the window manager, if there is one, has framed `window` and the window has
// been placed again for its frame: its frame then stays where it is.
void settle(QWidget& window) {
    if (qEnvironmentVariableIsSet("ORBALON_TEST_WINDOW_MANAGER")) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !window.windowHandle()->frameMargins().isNull(); }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect frame = window.frameGeometry();
            QTest::qWait(150);
            return window.frameGeometry() == frame;
        },
        5000));
}

// How far `frame` stands right of and below its place centred over `area`, the spare room
// split in two and rounded down as the window library does.
std::pair<int, int> offCentre(const QRect& frame, const QRect& area) {
    return {frame.left() - area.left() - (area.width() - frame.width()) / 2,
            frame.top() - area.top() - (area.height() - frame.height()) / 2};
}

struct Placement : ::testing::Test {
    void SetUp() override {
        if (QGuiApplication::platformName() == "wayland")
            GTEST_SKIP() << "a Wayland compositor places every window itself";
        testing_app::setSettingsFile(nullptr);
    }
    void TearDown() override { testing_app::setSettingsFile(nullptr); }
    app::TFMain& main() { return driver.main(); }

    // Where `dialog` stands against the main window at its next showing.
    void expectCentredWhenShown(QWidget& dialog, const std::function<void()>& show,
                                const char* what) {
        std::optional<std::pair<int, int>> off;
        driver.whenModal([&](QWidget* modal) {
            EXPECT_EQ(modal, &dialog) << what;
            settle(*modal);
            off = offCentre(modal->frameGeometry(), main().frameGeometry());
            modal->close();
        });
        show();
        ASSERT_TRUE(driver.waitFor([&] { return off.has_value(); })) << what;
        EXPECT_EQ(*off, std::pair(0, 0)) << what;
    }

    GameDriver driver;
};

TEST_F(Placement, TheMainWindowsFrameStandsCentredOnTheDesktop) {
    driver.startAndCancel();
    settle(main());
    EXPECT_EQ(offCentre(main().frameGeometry(), main().screen()->availableGeometry()),
              std::pair(0, 0));
}

TEST_F(Placement, EveryShowingOfADialogStandsCentredOverTheMainWindow) {
    dialogs::TFNewGame& newGame = driver.windows().FNewGame;
    dialogs::TFHelp& help = driver.windows().FHelp;
    expectCentredWhenShown(
        newGame, [&] { main().show(); }, "New Game at start-up");
    settle(main());
    expectCentredWhenShown(
        help, [&] { driver.clickPanel(main().PHelp); }, "first Help");
    expectCentredWhenShown(
        newGame, [&] { driver.clickPanel(main().PNewGame); }, "New Game");
    expectCentredWhenShown(
        help, [&] { driver.clickPanel(main().PHelp); }, "Help again");
}

TEST_F(Placement, TheFirstNewGameAfterAnErrorBoxStandsCentred) {
    testing_app::setSettingsFile("[Player]\nPLAYER1_COLOR=blue\n");
    driver.whenModal([](QWidget* box) { static_cast<QMessageBox*>(box)->accept(); });
    main().show();
    ASSERT_TRUE(driver.waitFor([&] { return !driver.state().StartupPending; }));
    settle(main());
    expectCentredWhenShown(
        driver.windows().FNewGame, [&] { driver.clickPanel(main().PNewGame); }, "New Game");
    expectCentredWhenShown(
        driver.windows().FHelp, [&] { driver.clickPanel(main().PHelp); }, "Help");
}

}  // namespace
