/*
 * Checks the main window end to end through GameDriver: the bar and view layout, the projection's
 * scale, picking, layer control by the wheel, drags, keys, the frame clock around modal dialogs,
 * and how thrown exceptions are reported. Every MainWindow test starts with no settings file and
 * removes it afterwards, so settings written by one test are not read by the next. Pixel checks
 * read snapshots of the view and scale logical coordinates by the device pixel ratio.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/help_window.h"
#include "platform/frame_clock.h"
#include "platform/panel.h"
#include "platform/scene_viewer.h"
#include "tests/app/bevel_check.h"
#include "tests/app/game_driver.h"

using testing_app::GameDriver;

namespace {

struct MainWindow : ::testing::Test {
    void SetUp() override { testing_app::setSettingsFile(nullptr); }
    void TearDown() override { testing_app::setSettingsFile(nullptr); }
    app::TFMain& main() { return driver.main(); }

    // Leftmost and rightmost lit pixels of a framebuffer row, in logical pixels.
    std::pair<double, double> litSpan(int logicalRow) {
        const QImage frame = main().GLSceneViewer1->snapshot();
        const double ratio = main().GLSceneViewer1->devicePixelRatio();
        const int row = int(logicalRow * ratio);
        // A grey level above 20 counts as lit. If nothing is lit, left stays -1 and the result
        // starts at -1/ratio.
        int left = -1, right = -1;
        for (int x = 0; x < frame.width(); ++x) {
            if (qGray(frame.pixel(x, row)) > 20) {
                if (left < 0) left = x;
                right = x;
            }
        }
        // right + 1 includes the width of the last lit pixel. For example, at ratio 2 with device
        // pixels 100 to 399 lit, the result is 50 to 200.
        return {left / ratio, (right + 1) / ratio};
    }

    GameDriver driver;
};

TEST_F(MainWindow, HasTheBarAboveTheViewAtTheDesignSize) {
    // Cancelling leaves no match, which is why Undo is expected hidden.
    driver.startAndCancel();
    EXPECT_EQ(main().windowTitle(), "Orbalon");
    EXPECT_EQ(main().size(), QSize(628, 480));
    EXPECT_EQ(main().Panel2->geometry(), QRect(0, 0, 628, 41));
    EXPECT_EQ(main().PNewGame->geometry(), QRect(8, 8, 81, 25));
    EXPECT_EQ(main().PUndo->geometry(), QRect(96, 8, 81, 25));
    EXPECT_FALSE(main().PUndo->isVisible());
    EXPECT_EQ(main().Panel4->geometry(), QRect(520, 0, 108, 41));
    EXPECT_EQ(main().PHelp->geometry(), QRect(48, 8, 49, 25));
    EXPECT_EQ(main().Panel1->geometry(), QRect(0, 41, 628, 439));
    // The view gets the window's height less the 41-pixel bar: 480 - 41 = 439.
    EXPECT_EQ(main().GLSceneViewer1->size(), QSize(628, 439));
}

TEST_F(MainWindow, ResizingKeepsTheBarAndGivesTheRestToTheView) {
    driver.startAndCancel();
    main().resize(900, 700);
    // The layout settles through the event loop, so the test waits for the view's new width before
    // measuring.
    ASSERT_TRUE(driver.waitFor([&] { return main().GLSceneViewer1->width() == 900; }));
    EXPECT_EQ(main().Panel2->height(), 41);
    EXPECT_EQ(main().PNewGame->geometry(), QRect(8, 8, 81, 25));
    const QRect help(main().PHelp->mapTo(&main(), QPoint(0, 0)), main().PHelp->size());
    // The Help button's right edge stays 11 pixels from the window's: here right() is 888.
    EXPECT_EQ(900 - help.right() - 1, 11);
    EXPECT_EQ(main().GLSceneViewer1->size(), QSize(900, 659));
}

TEST_F(MainWindow, TheFrontFaceSpansAbout149PixelsWhateverTheWindowSize) {
    driver.startAndCancel();
    for (QSize size : {QSize(628, 480), QSize(1000, 760)}) {
        main().resize(size);
        ASSERT_TRUE(driver.waitFor([&] { return main().width() == size.width(); }));
        ASSERT_TRUE(driver.runFrames(2));
        const double dpi = main().GLSceneViewer1->viewSize().dpi;
        const double centreX = main().GLSceneViewer1->width() / 2.0;
        // At 96 dpi this is 9600 / 25.4 ≈ 377.95 pixels, so `expected` is 377.95 * 4.25 / 10.75 ≈
        // 149.42, which the check below pins.
        const double focal = 2 * 50 * dpi / 25.4;
        // The row through the second stone row from the bottom (y = -1.25) of the front face.
        const int row = int(main().GLSceneViewer1->height() / 2.0 + focal * 1.25 / 10.75);
        const auto [left, right] = litSpan(row);
        const double expected = focal * 4.25 / 10.75;
        EXPECT_NEAR(centreX - left, expected, 2.0) << size.width() << " dpi " << dpi;
        EXPECT_NEAR(right - centreX, expected, 2.0) << size.width() << " dpi " << dpi;
        if (dpi == 96) {
            EXPECT_NEAR(expected, 149.4, 0.1);
        }
    }
}

TEST_F(MainWindow, ThePickedStoneIsTheOneDrawnUnderThePointer) {
    driver.startAndConfirm();
    for (auto [x, y] : {std::pair{1, 1}, {3, 2}, {4, 4}}) {
        const QPoint p = driver.pixelOfStone(x, y, 1);
        // Coming from one pixel below keeps Qt from dropping the move to `p` as a move to the same
        // place.
        driver.moveTo(p + QPoint(0, 1));
        driver.moveTo(p);
        ASSERT_EQ(driver.state().game.HoveredStone, driver.state().game.board.at(x, y, 1).stone);
        // The candidate glows white in the picture right where the pointer is.
        ASSERT_TRUE(driver.runFrames(2));
        const double ratio = main().GLSceneViewer1->devicePixelRatio();
        const QImage frame = main().GLSceneViewer1->snapshot();
        EXPECT_EQ(frame.pixelColor(int(p.x() * ratio), int(p.y() * ratio)), QColor(Qt::white));
    }
    // The view's top-left corner is background, so nothing is picked there.
    EXPECT_EQ(main().GLSceneViewer1->pick(2, 2), nullptr);
}

TEST_F(MainWindow, TheWheelHidesLayersAndHiddenStonesAreNotPicked) {
    driver.startAndConfirm();
    // Measured before the wheel hides the top layer.
    const QPoint top = driver.pixelOfStone(2, 4, 1);
    driver.wheel(-120);
    EXPECT_EQ(driver.state().controls.VisibleLayers, 3);
    EXPECT_FALSE(driver.state().game.board.at(2, 4, 1).stone->Visible);
    scene::SceneObject* picked = main().GLSceneViewer1->pick(top.x(), top.y());
    EXPECT_TRUE(picked == nullptr || picked->Name[2] != '4');
    // A zero delta counts as a step down: 3 becomes 2, and two steps up give 4.
    driver.wheel(0);
    EXPECT_EQ(driver.state().controls.VisibleLayers, 2);
    driver.wheel(120);
    driver.wheel(120);
    EXPECT_EQ(driver.state().controls.VisibleLayers, 4);
}

TEST_F(MainWindow, ASidewaysScrollTurnsNoLayer) {
    driver.startAndConfirm();
    // Over the view, and to the window itself, which gets those over the bar.
    const auto scroll = [](QObject* receiver, QPoint angleDelta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, at, QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
    };
    // VisibleLayers carries over from the first receiver to the second, which therefore also
    // starts at 4.
    for (QObject* receiver : {driver.viewer(), static_cast<QObject*>(&main())}) {
        scroll(receiver, {120, 0});
        scroll(receiver, {-120, 0});
        EXPECT_EQ(driver.state().controls.VisibleLayers, 4);
        scroll(receiver, {0, 0});
        EXPECT_EQ(driver.state().controls.VisibleLayers, 3);
        // The vertical part decides: a small sideways part beside 120 still raises the layers.
        scroll(receiver, {15, 120});
        EXPECT_EQ(driver.state().controls.VisibleLayers, 4);
    }
}

TEST_F(MainWindow, ADragBegunOnTheBarActsOnceThePointerIsOverTheView) {
    driver.startAndConfirm();
    scene::Camera& camera = driver.state().scene.GLCamera1;
    const QPoint onBar(300, 20);
    const int viewTop = main().Panel1->y();
    // The latest press on the view is where the first step measures from.
    driver.press({300, 200}, Qt::RightButton);
    driver.release({300, 200}, Qt::RightButton);
    QTest::mousePress(&main(), Qt::RightButton, Qt::NoModifier, onBar);
    QTest::mouseMove(&main(), {310, viewTop - 5});
    // Still 5 pixels above the view, so the camera has not turned from its start.
    EXPECT_EQ(camera.Position, QVector3D(0, 0, -15)) << "turned over the bar";
    QTest::mouseMove(&main(), {310, viewTop + 200});
    QTest::mouseRelease(&main(), Qt::RightButton, Qt::NoModifier, {310, viewTop + 200});
    // From x = 300 to 310, ten pixels, the camera turns 10 degrees: x = 15 * sin 10° ≈ 2.605.
    EXPECT_NEAR(camera.Position.x(), 15 * std::sin(10 * M_PI / 180), 1e-3);
    EXPECT_EQ(driver.state().controls.LastPointerX, 310);

    driver.press({300, 200}, Qt::MiddleButton);
    driver.release({300, 200}, Qt::MiddleButton);
    QTest::mousePress(&main(), Qt::MiddleButton, Qt::NoModifier, onBar);
    QTest::mouseMove(&main(), {300, viewTop + 400});
    QTest::mouseRelease(&main(), Qt::MiddleButton, Qt::NoModifier, {300, viewTop + 400});
    // 200 pixels down from the view press at y = 200 halve the distance, from 15 to 7.5, as in the
    // direct drag test.
    EXPECT_NEAR(camera.Position.length(), 7.5, 1e-3);
}

// Run also at fractional scale factors, where a line one logical pixel wide covers one or two
// device pixels.
TEST_F(MainWindow, BarButtonsWearWholeBevelsOnTheirOutermostPixelsAtAnyWidth) {
    driver.startAndConfirm();
    // After one move the Undo button shows, so all three bar buttons can be checked.
    driver.clickStone(1, 1, 1);  // shows Undo
    // The neighbouring widths 901 to 904 move the right-aligned Help button one pixel at a time.
    for (int width : {628, 901, 902, 903, 904, 1000, 1111}) {
        main().resize(width, 480);
        ASSERT_TRUE(driver.waitFor([&] { return main().GLSceneViewer1->width() == width; }));
        const QImage window = main().grab().toImage();
        const double ratio = window.devicePixelRatio();
        for (platform::Panel* button : {main().PNewGame, main().PUndo, main().PHelp}) {
            const QRect inWindow(button->mapTo(&main(), QPoint(0, 0)), button->size());
            // bevelFault returns an empty string when the bevel is whole, or else a description.
            EXPECT_EQ(testing_app::bevelFault(window, inWindow, testing_app::Bevel::Raised, ratio),
                      "")
                << button->objectName().toStdString() << " at width " << width << ", ratio "
                << ratio;
        }
    }
}

// The HUD line stands at (15, 10) in 19-pixel bold text: its glyphs cross the row 20 pixels
// down. Returns the rightmost lit pixel of that row, in logical pixels, or -1.
int rightmostHudPixel(app::TFMain& main) {
    const QImage frame = main.GLSceneViewer1->snapshot();
    const double ratio = main.GLSceneViewer1->devicePixelRatio();
    int rightmost = -1;
    // Scans logical rows 14 to 25 around row 20, with a grey level above 60 counting as lit.
    for (int y = int(14 * ratio); y < int(26 * ratio); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (qGray(frame.pixel(x, y)) > 60) rightmost = std::max(rightmost, int(x / ratio));
        }
    }
    return rightmost;
}

TEST_F(MainWindow, TheLongestNameFillsTheHudLineAndTheNextNameShowsAlone) {
    // 2047 'W's are far wider than the view, so the text must run to its right edge.
    const std::string longName(2047, 'W');
    testing_app::setSettingsFile(
        ("[Player]\nPLAYER1_NAME=" + longName + "\nPLAYER2_NAME=Bo\n").c_str());
    driver.startAndConfirm();
    ASSERT_EQ(driver.state().game.players.PlayerName[0], longName);
    ASSERT_TRUE(driver.runFrames(3));
    EXPECT_GT(rightmostHudPixel(main()), main().GLSceneViewer1->width() - 30)
        << "the start of the name, up to the view's edge";
    // The move passes the turn to player 2, whose short name must then stand alone, starting near
    // x = 15.
    driver.clickStone(1, 1, 1);
    ASSERT_TRUE(driver.runFrames(3));
    const int right = rightmostHudPixel(main());
    EXPECT_GT(right, 15) << "Bo";
    EXPECT_LT(right, 60) << "nothing but Bo";
}

// Glyphs without width must not keep the rest of the name from the line.
TEST(HudLine, ANameOfGlyphsWithoutWidthStillFillsTheLine) {
    std::string zeroWidthSpaces, combiningMarks = "x";
    // Builds 700 zero-width spaces, or an 'x' followed by 700 combining accents; "Bob" and 50 'W's
    // follow either one.
    for (int i = 0; i < 700; ++i) {
        zeroWidthSpaces += "\u200B";
        combiningMarks += "\u0301";
    }
    const std::pair<std::string, const char*> starts[] = {{zeroWidthSpaces, "zero-width spaces"},
                                                          {combiningMarks, "combining marks"}};
    for (const auto& [start, what] : starts) {
        const std::string name = start + "Bob" + std::string(50, 'W');
        testing_app::setSettingsFile(("[Player]\nPLAYER1_NAME=" + name + "\n").c_str());
        // The settings file is read at start-up, so each name needs a new driver, destroyed at the
        // end of each pass.
        testing_app::GameDriver driver;
        driver.startAndConfirm();
        ASSERT_EQ(driver.state().game.players.PlayerName[0], name);
        ASSERT_TRUE(driver.runFrames(3));
        EXPECT_GT(rightmostHudPixel(driver.main()), driver.main().GLSceneViewer1->width() - 30)
            << what;
    }
    // Not a fixture test, so it removes its own settings file.
    testing_app::setSettingsFile(nullptr);
}

TEST_F(MainWindow, AFarZoomAndATurnLeaveACubeThatComesBackWhenZoomingIn) {
    driver.startAndConfirm();
    const scene::Camera& camera = driver.state().scene.GLCamera1;
    const int bottom = main().GLSceneViewer1->height() - 1;
    const auto middleDrag = [&](int fromRow, int toRow) {
        driver.press({300, fromRow}, Qt::MiddleButton);
        driver.moveTo({300, toRow});
        driver.release({300, toRow}, Qt::MiddleButton);
    };
    const auto rightDrag = [&] {
        driver.press({300, 200}, Qt::RightButton);
        // 40 pixels right and 30 up, so the turn has both a horizontal and a vertical part.
        driver.moveTo({340, 170});
        driver.release({340, 170}, Qt::RightButton);
    };
    // Turned first, the camera's line is spread over all three axes: far out, its float
    // coordinates stay finite while its float length would not.
    rightDrag();
    // Twenty drags up the full height zoom far out; forty one-pixel drags follow.
    for (int i = 0; i < 20; ++i)
        middleDrag(bottom, 1);
    for (int i = 0; i < 40; ++i)
        middleDrag(11, 10);
    rightDrag();
    const auto distance = [&] {
        // Measured in double with hypot, so the distance stays finite even when a float length
        // would overflow.
        return std::hypot(double(camera.Position.x()), double(camera.Position.y()),
                          double(camera.Position.z()));
    };
    ASSERT_TRUE(std::isfinite(distance()));

    // Full-height drags bring the camera back under 1000, then one-pixel drags under 40, each loop
    // capped at 40 drags.
    for (int i = 0; i < 40 && distance() > 1000; ++i)
        middleDrag(1, bottom);
    for (int i = 0; i < 40 && distance() > 40; ++i)
        middleDrag(1, 2);
    ASSERT_LT(distance(), 40);
    ASSERT_GT(distance(), 15);
    ASSERT_TRUE(driver.runFrames(2));
    const QImage frame = main().GLSceneViewer1->snapshot();
    int lit = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            lit += qGray(frame.pixel(x, y)) > 20;
    // Every second pixel in each direction is sampled, about width*height/4 samples, and more than
    // 1 in 50 must be lit.
    EXPECT_GT(lit, frame.width() * frame.height() / 4 / 50) << "the cube is in view again";
}

TEST_F(MainWindow, DragsKeysAndTheSplitReachTheirHandlers) {
    driver.startAndConfirm();
    scene::Camera& camera = driver.state().scene.GLCamera1;
    driver.press({300, 200}, Qt::RightButton);
    driver.moveTo({310, 200});
    driver.release({310, 200}, Qt::RightButton);
    EXPECT_NEAR(camera.Position.x(), 15 * std::sin(10 * M_PI / 180), 1e-3);

    driver.press({300, 200}, Qt::MiddleButton);
    driver.moveTo({300, 400});
    driver.release({300, 400}, Qt::MiddleButton);
    EXPECT_NEAR(camera.Position.length(), 7.5, 1e-3);

    driver.key(Qt::Key_Up);
    // Up scales the stone at (1, 1, 1) to 1.05 and Down restores 1.0.
    EXPECT_FLOAT_EQ(driver.state().game.board.at(1, 1, 1).stone->Scale.x(), 1.05f);
    driver.key(Qt::Key_Down);
    EXPECT_FLOAT_EQ(driver.state().game.board.at(1, 1, 1).stone->Scale.x(), 1.0f);

    driver.key(Qt::Key_Space);
    EXPECT_EQ(driver.state().split.SplitDirection, 1);
    // Space sets the split moving in direction 1; the test waits for the split to finish before
    // reading a stone's position.
    ASSERT_TRUE(driver.waitFor([&] { return driver.state().split.SplitFactor == 1.0; }));
    EXPECT_EQ(driver.state().game.board.at(1, 1, 1).stone->Position.z(), 11.25f);
}

TEST_F(MainWindow, KeysReachTheWindowWhenTheViewHasNoFocus) {
    driver.startAndConfirm();
    // Sent to the window rather than the view, and still handled.
    QTest::keyClick(&main(), Qt::Key_Up);
    EXPECT_FLOAT_EQ(driver.state().game.board.at(1, 1, 1).stone->Scale.x(), 1.05f);
}

TEST_F(MainWindow, ClosingWithNoMatchRunningEndsAtOnce) {
    driver.startAndCancel();
    bool asked = false;
    driver.whenModal([&](QWidget* modal) {
        asked = true;
        modal->close();
    });
    EXPECT_TRUE(main().close());
    // The poll runs every 10 ms, so 50 ms gives it several chances to find a dialog.
    QTest::qWait(50);
    EXPECT_FALSE(asked);
}

TEST_F(MainWindow, NoFrameRunsWhileHelpIsOpenAndTheNextGetsTheWholeTime) {
    driver.startAndConfirm();
    driver.clickStone(1, 1, 1);
    std::vector<double> deltas;
    auto progress = main().GLCadencer1->onProgress;
    // Wraps the existing handler, so frames still advance while each frame's delta is recorded.
    main().GLCadencer1->onProgress = [&, progress](double deltaTime, double newTime) {
        deltas.push_back(deltaTime);
        progress(deltaTime, newTime);
    };
    ASSERT_TRUE(driver.runFrames(3));
    long long ticksWhileOpen = -1;
    driver.whenModal([&](QWidget* help) {
        const long long before = main().GLCadencer1->ticks();
        QTest::qWait(300);
        ticksWhileOpen = main().GLCadencer1->ticks() - before;
        // Cleared so that the first delta recorded is the one from the frame after Help closes.
        deltas.clear();
        QTest::keyClick(help, Qt::Key_Escape);
    });
    driver.clickPanel(main().PHelp);
    // Checked as soon as the click returns, so this relies on the poll having already closed Help
    // with Escape.
    EXPECT_EQ(ticksWhileOpen, 0);
    ASSERT_TRUE(driver.runFrames(1));
    ASSERT_FALSE(deltas.empty());
    // The first frame after Help is given the 300 ms spent with Help open.
    EXPECT_GE(deltas.front(), 0.3);
    // The earlier move survives: the stone belongs to player 1 and the HUD names player 2.
    EXPECT_EQ(driver.state().game.board.at(1, 1, 1).owner, 1);
    EXPECT_EQ(driver.state().scene.GLHUDText1.Text, "Player 2");
    EXPECT_TRUE(main().PUndo->isVisible());
}

TEST_F(MainWindow, TheClockDoesNotSpinWhileTheFirstFramesDialogIsOpen) {
    int intervalWhileOpen = -1;
    long long ticksWhileOpen = -1;
    // No start helper here: this poll answers the first frame's dialog with Escape after measuring
    // the clock.
    driver.whenModal([&](QWidget* dialog) {
        const long long before = main().GLCadencer1->ticks();
        QTest::qWait(100);
        intervalWhileOpen = main().GLCadencer1->lookInterval();
        ticksWhileOpen = main().GLCadencer1->ticks() - before;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    main().show();
    // intervalWhileOpen stays -1 until the poll has run.
    ASSERT_TRUE(driver.waitFor([&] { return intervalWhileOpen >= 0; }));
    EXPECT_GT(intervalWhileOpen, 0);
    EXPECT_EQ(ticksWhileOpen, 0);
    ASSERT_TRUE(driver.runFrames(2));
    EXPECT_EQ(main().GLCadencer1->lookInterval(), 0);
}

TEST_F(MainWindow, AFrameThatThrowsIsShownOnceAndStopsTheClock) {
    driver.startAndConfirm();
    main().GLCadencer1->onProgress = [](double, double) {
        throw std::runtime_error("Zugriffsverletzung");
    };
    int boxes = 0;
    QString title, text;
    driver.whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        ++boxes;
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    ASSERT_TRUE(driver.waitFor([&] { return !main().GLCadencer1->enabled(); }));
    QTest::qWait(100);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(title, "Orbalon");
    // A full stop is added to a message without one; the handler test below shows that a message
    // ending in a full stop is shown as it is.
    EXPECT_EQ(text, "Zugriffsverletzung.");
    const long long ticks = main().GLCadencer1->ticks();
    // With the clock disabled the tick count must not change over another 100 ms.
    QTest::qWait(100);
    EXPECT_EQ(main().GLCadencer1->ticks(), ticks);
    // Events still work.
    driver.clickStone(2, 2, 1);
    EXPECT_EQ(driver.state().game.board.at(2, 2, 1).owner, 1);
    driver.wheel(-1);
    // Any negative delta, even -1, lowers the layers by one.
    EXPECT_EQ(driver.state().controls.VisibleLayers, 3);
}

TEST_F(MainWindow, AHandlerThatThrowsIsShownAndTheLoopGoesOn) {
    driver.startAndConfirm();
    main().GLSceneViewer1->onMouseWheel = [](int) { throw std::runtime_error("Kaputt."); };
    QString text;
    driver.whenModal([&](QWidget* modal) {
        text = static_cast<QMessageBox*>(modal)->text();
        static_cast<QMessageBox*>(modal)->accept();
    });
    driver.wheel(-120);
    EXPECT_EQ(text, "Kaputt.");
    // A throwing event handler leaves the clock running, unlike a throwing frame.
    EXPECT_TRUE(main().GLCadencer1->enabled());
    ASSERT_TRUE(driver.runFrames(2));
    driver.clickStone(2, 2, 1);
    EXPECT_EQ(driver.state().game.board.at(2, 2, 1).owner, 1);
}

}  // namespace
