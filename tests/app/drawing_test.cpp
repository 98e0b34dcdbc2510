// When the view draws: only after a frame whose picture changed, and never while it cannot be
// seen. Real windows and real events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/frame_clock.h"
#include "platform/scene_viewer.h"
#include "tests/app/game_driver.h"
#include "tests/app/window_manager_hand.h"

using testing_app::GameDriver;

namespace {

struct Drawing : ::testing::Test {
    // No spin of the hovered stone, and a quick split: pictures come to rest.
    void SetUp() override {
        testing_app::setSettingsFile("[Settings]\nROTATE_HOVERED_STONE=false\nSPLIT_SPEED=8\n");
    }
    void TearDown() override { testing_app::setSettingsFile(nullptr); }

    long long drawn() { return driver.main().GLSceneViewer1->framesDrawn(); }
    // Frames go on running, and 30 of them in a row draw nothing.
    bool restsWithinSeconds(int seconds) {
        return driver.waitFor(
            [&] {
                const long long before = drawn();
                return driver.runFrames(30) && drawn() == before;
            },
            seconds * 1000);
    }

    // With the built-in settings the hovered stone spins: every frame has a new picture.
    void startWithASpinningStone() {
        testing_app::setSettingsFile(nullptr);
        driver.startAndConfirm();
        driver.hoverStone(2, 2, 1);
        const long long spinning = drawn();
        ASSERT_TRUE(driver.runFrames(10));
        ASSERT_GT(drawn(), spinning);
    }

    GameDriver driver;
};

TEST_F(Drawing, AnUnchangedFrameDrawsNothingAndEveryKindOfChangeIsDrawn) {
    driver.startAndConfirm();
    ASSERT_TRUE(restsWithinSeconds(5)) << "after the start";
    const long long ticks = driver.main().GLCadencer1->ticks();
    const long long atRest = drawn();
    ASSERT_TRUE(driver.runFrames(100));
    EXPECT_EQ(drawn(), atRest) << "100 unchanged frames";
    EXPECT_GE(driver.main().GLCadencer1->ticks(), ticks + 100) << "the clock keeps ticking";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a glow", [&] { driver.hoverStone(2, 2, 1); }},
        {"a move: a colour and the HUD text", [&] { driver.clickStone(3, 2, 1); }},
        {"an orbit",
         [&] {
             driver.press({300, 200}, Qt::RightButton);
             driver.moveTo({330, 190});
             driver.release({330, 190}, Qt::RightButton);
         }},
        {"a hidden layer", [&] { driver.wheel(-120); }},
        {"the stones resized", [&] { driver.key(Qt::Key_Up); }},
        {"the split", [&] { driver.key(Qt::Key_Space); }},
        {"the window resized", [&] { driver.main().resize(700, 540); }},
    };
    for (const auto& [name, change] : changes) {
        const long long before = drawn();
        change();
        EXPECT_TRUE(driver.waitFor([&] { return drawn() > before; })) << name;
        EXPECT_TRUE(restsWithinSeconds(5)) << name;
    }
}

// The frame clock is off for good after an error in a frame; what the bar, the dialogs and the
// keys change must still reach the screen, with no pointer over the view.
TEST_F(Drawing, AfterAFrameErrorWhatTheBarTheDialogAndTheKeysChangeIsStillDrawn) {
    testing_app::setSettingsFile("[Player]\nPLAYER1_COLOR=blue\n");
    driver.whenModal([](QWidget* box) { static_cast<QMessageBox*>(box)->accept(); });
    driver.main().show();
    ASSERT_TRUE(driver.waitFor([&] {
        return !driver.main().GLCadencer1->enabled() && !QApplication::activeModalWidget();
    }));
    platform::SceneViewer& view = *driver.main().GLSceneViewer1;
    // What the screen shows of the view at `pixel`, where the window system can tell.
    const auto shown = [&](QPoint pixel) -> std::optional<QColor> {
        if (QGuiApplication::platformName() != "xcb") return std::nullopt;
        const QPoint inWindow = view.widget().mapTo(&driver.main(), pixel);
        return driver.main()
            .screen()
            ->grabWindow(driver.main().winId(), inWindow.x(), inWindow.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
    };
    const auto expectDrawn = [&](const char* what, const std::function<void()>& change) {
        const long long before = drawn();
        change();
        EXPECT_TRUE(driver.waitFor([&] { return drawn() > before; })) << what;
    };

    expectDrawn("New Game confirmed", [&] {
        driver.whenModal([](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QWidget*>("BOK"), Qt::LeftButton);
        });
        driver.clickPanel(driver.main().PNewGame);
    });
    ASSERT_TRUE(driver.state().game.match.GameActive);
    const QPoint stone = driver.pixelOfStone(2, 2, 1);
    driver.clickStone(2, 2, 1);
    ASSERT_EQ(driver.state().game.board.at(2, 2, 1).owner, 1);
    // Leave the view without moving over it again: the bar takes the pointer.
    QTest::mouseMove(driver.main().PUndo);
    if (const auto colour = shown(stone)) {
        EXPECT_TRUE(driver.waitFor([&] { return shown(stone)->red() > 150; }))
            << "the move in the player's red";
    }
    expectDrawn("Undo from the bar", [&] { driver.clickPanel(driver.main().PUndo); });
    if (shown(stone)) {
        EXPECT_TRUE(driver.waitFor([&] {
            const QColor c = *shown(stone);
            return c.red() == c.green() && c.green() == c.blue();
        })) << "Undo: the stone neutral again";
    }
    expectDrawn("Up on the main window", [&] { QTest::keyClick(&driver.main(), Qt::Key_Up); });
    // A wheel event of the bar's, as it reaches the main window (Qt does not pass a sent one
    // on to the parent).
    expectDrawn("the wheel over the bar", [&] {
        const QPointF at(300, 20);
        QWheelEvent wheel(at, driver.main().mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&driver.main(), &wheel);
    });
}

TEST_F(Drawing, NothingIsDrawnWhileMinimisedAndTheViewIsDrawnWhenItShowsAgain) {
    if (!qEnvironmentVariableIsSet("ORBALON_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "only a window manager minimises a window";
    ASSERT_NO_FATAL_FAILURE(startWithASpinningStone());
    platform::SceneViewer& view = *driver.main().GLSceneViewer1;
    driver.main().showMinimized();
    // openbox may map the window once more on its way to the task bar.
    ASSERT_TRUE(driver.waitFor(
        [&] {
            if (view.isExposed()) return false;
            QTest::qWait(300);
            return !view.isExposed();
        },
        10000));
    const long long hidden = drawn();
    ASSERT_TRUE(driver.runFrames(100));
    EXPECT_EQ(drawn(), hidden);
    driver.main().showNormal();
    EXPECT_TRUE(driver.waitFor([&] { return view.isExposed() && drawn() > hidden; }));
}

// The window manager unmaps a window's frame on another desktop and marks it iconic; the view
// inside is told nothing by the X server.
TEST_F(Drawing, NothingIsDrawnOnAnotherDesktopAndTheViewIsDrawnWhenItIsShownAgain) {
    if (!qEnvironmentVariableIsSet("ORBALON_TEST_WINDOW_MANAGER"))
        GTEST_SKIP() << "only a window manager has desktops";
    ASSERT_NO_FATAL_FAILURE(startWithASpinningStone());
    testing_app::showDesktop(1, 2);
    // A busy window manager takes its time to switch.
    EXPECT_TRUE(restsWithinSeconds(10)) << "drawn for nobody";
    const long long away = drawn();
    ASSERT_TRUE(driver.runFrames(100));
    EXPECT_EQ(drawn(), away) << "drawn for nobody";
    testing_app::showDesktop(0, 2);
    EXPECT_TRUE(driver.waitFor([&] { return drawn() > away + 5; })) << "drawn again";
    testing_app::showDesktop(0, 1);
}

TEST_F(Drawing, NothingIsDrawnWhileAnotherWindowCoversTheViewAndItIsDrawnWhenUncovered) {
    if (QGuiApplication::platformName() == "wayland")
        GTEST_SKIP() << "a Wayland client is not told it is covered: the compositor paces it";
    ASSERT_NO_FATAL_FAILURE(startWithASpinningStone());

    QWidget cover;
    cover.setGeometry(driver.main().frameGeometry().adjusted(-20, -20, 20, 20));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    QTest::qWait(300);
    const long long covered = drawn();
    ASSERT_TRUE(driver.runFrames(100));
    EXPECT_EQ(drawn(), covered);

    cover.resize(100, 100);  // the view shows again, in part
    EXPECT_TRUE(driver.waitFor([&] { return drawn() > covered + 5; }));
}

}  // namespace
