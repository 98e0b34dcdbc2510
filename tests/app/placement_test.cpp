// Where the windows stand: run also under a window manager, which frames each window only
// after it is on screen (ORBALON_TEST_WINDOW_MANAGER set).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "platform/panel.h"
#include "tests/app/game_driver.h"
#include "tests/app/window_manager_hand.h"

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

// The player's hand on the window manager: real moves and frame changes, which only a window
// manager makes.
struct PlayersHand : Placement {
    void SetUp() override {
        Placement::SetUp();
        if (!IsSkipped() && !qEnvironmentVariableIsSet("ORBALON_TEST_WINDOW_MANAGER"))
            GTEST_SKIP() << "only a window manager moves windows for the player";
    }

    static void run(const char* program, const QStringList& arguments) {
        ASSERT_EQ(QProcess::execute(program, arguments), 0) << program;
    }

    // Moves `window`'s client area to `to` as a player would, through the window manager;
    // returns where its frame then stands. A move asked for before the window is mapped may be
    // overtaken by the mapping: then the player tries again, as a player would.
    static QPoint moveByHand(QWidget& window, QPoint to, bool beforeMapping = false) {
        const auto move = [&] {
            run("xdotool", {"windowmove", QString::number(window.winId()), QString::number(to.x()),
                            QString::number(to.y())});
            return QTest::qWaitFor([&] { return window.geometry().topLeft() == to; }, 3000);
        };
        EXPECT_TRUE(move() || (beforeMapping && move()))
            << "the window manager did not move the window";
        return window.frameGeometry().topLeft();
    }

    static ::testing::AssertionResult staysFor(QWidget& window, QPoint at, int ms) {
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < ms) {
            QTest::qWait(20);
            const QPoint now = window.frameGeometry().topLeft();
            if (now != at) {
                return ::testing::AssertionFailure()
                       << "moved from " << at.x() << "," << at.y() << " to " << now.x() << ","
                       << now.y() << " after " << watched.elapsed() << " ms";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

struct MovedAfterMapping : PlayersHand, ::testing::WithParamInterface<int> {};

// However soon after the window maps the player moves it, it stays where it was put.
TEST_P(MovedAfterMapping, TheMainWindowStaysWhereItWasPut) {
    driver.whenModal([](QWidget* dialog) { dialog->close(); });
    main().show();
    // At 0 the move comes before the window is even on screen, let alone framed.
    if (GetParam() > 0) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        QTest::qWait(GetParam());
    }
    const QPoint moved = moveByHand(main(), {50, 60}, GetParam() == 0);
    EXPECT_TRUE(staysFor(main(), moved, 3000));
}

INSTANTIATE_TEST_SUITE_P(PlayersHand, MovedAfterMapping, ::testing::Values(0, 80, 110, 640),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

// A frame changed by the window manager (undecorated) is no reason to move the window again.
TEST_F(PlayersHand, AWindowMovedAfterItsFrameChangedStaysWhereItWasPut) {
    driver.startAndCancel();
    settle(main());
    const QMargins decorated = main().windowHandle()->frameMargins();
    testing_app::undecorate(main());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main().windowHandle()->frameMargins() != decorated; }, 5000));
    const QPoint moved = moveByHand(main(), {50, 60});
    EXPECT_TRUE(staysFor(main(), moved, 3000));
}

// Help is centred over the main window when it is shown, once: moving the main window just
// after leaves Help where it stands.
TEST_F(PlayersHand, MovingTheMainWindowJustAfterHelpOpensLeavesHelpWhereItStands) {
    driver.startAndCancel();
    settle(main());
    bool checked = false;
    driver.whenModal([&](QWidget* help) {
        QTest::qWait(90);
        moveByHand(main(), {50, 60});
        QTest::qWait(300);
        EXPECT_TRUE(staysFor(*help, help->frameGeometry().topLeft(), 3000)) << "Help";
        EXPECT_NE(offCentre(help->frameGeometry(), main().frameGeometry()), std::pair(0, 0))
            << "Help followed the main window";
        checked = true;
        help->close();
    });
    driver.clickPanel(main().PHelp);
    EXPECT_TRUE(checked);
}

}  // namespace
