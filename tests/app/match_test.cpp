/*
 * Drives whole matches through the real main window with a GameDriver, after a settings file names
 * player 1 Ann and player 2 Bob and the start-up New Game dialog is confirmed. Tests click stones
 * and panels, then check board owners, stone materials and orientation, the HUD text and the Undo
 * panel. A dialog or question box is answered by a callback given to whenModal, which is always
 * set before the click or close that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/new_game_dialog.h"
#include "platform/panel.h"
#include "platform/scene_viewer.h"
#include "tests/app/game_driver.h"
#include "view/stones.h"

using testing_app::GameDriver;

namespace {

// The fixture starts each test with a match running and Ann to move; TearDown leaves no settings
// file for the next test.
struct Match : ::testing::Test {
    void SetUp() override {
        testing_app::setSettingsFile("[Player]\nPLAYER1_NAME=Ann\nPLAYER2_NAME=Bob\n");
        driver.startAndConfirm();
        // An assertion in SetUp stops the test, so no test body runs against a board without a
        // match.
        ASSERT_TRUE(state().game.match.GameActive);
    }
    void TearDown() override { testing_app::setSettingsFile(nullptr); }

    app::MainState& state() { return driver.state(); }
    // Cells are addressed by x, y and z, each from 1 to 4.
    scene::SceneObject* stone(int x, int y, int z) { return state().game.board.at(x, y, z).stone; }
    rules::OwnerCode owner(int x, int y, int z) { return state().game.board.at(x, y, z).owner; }
    bool undoShown() { return driver.main().PUndo->isVisible(); }

    GameDriver driver;
};

// Moves alternate: Ann (1,1,1), Bob (1,3,1), Ann (2,1,1), Bob (2,3,1), Ann (3,1,1), Bob (3,3,1),
// then Ann's (4,1,1) completes the row along x in layer z = 1 before Bob can complete his.
TEST_F(Match, AWinAlongTheFrontLayerIsAnnouncedInTheWinnersColour) {
    for (int x = 1; x <= 3; ++x) {
        driver.clickStone(x, 1, 1);
        driver.clickStone(x, 3, 1);
    }
    driver.clickStone(4, 1, 1);
    EXPECT_FALSE(state().game.match.GameActive);
    EXPECT_EQ(state().scene.GLHUDText1.Text, "Congratulations Ann, you win!");
    // The file sets no colours, so Ann plays in the default red, which the HUD line takes on.
    EXPECT_EQ(state().scene.GLHUDText1.ModulateColor, QVector4D(1, 0, 0, 1));
    EXPECT_FALSE(undoShown());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(state().game.winningLine[k].stone, stone(k + 1, 1, 1));

    // The winning four tumble, and the line is drawn in red at the top left.
    ASSERT_TRUE(driver.runFrames(5));
    EXPECT_NE(stone(2, 1, 1)->orientation(), QQuaternion());
    const QImage frame = driver.main().GLSceneViewer1->snapshot();
    int red = 0;
    // Counts strongly red pixels in the band x 15 to 199, y 10 to 29, which is 3700 pixels; more
    // than 50 means the HUD text is drawn there.
    for (int y = 10; y < 30; ++y)
        for (int x = 15; x < 200; ++x) {
            const QColor c = frame.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 50);
}

TEST_F(Match, AMoveFollowedByUndo) {
    driver.clickStone(2, 2, 1);
    EXPECT_EQ(owner(2, 2, 1), 1);
    // The owner's colour is written with alpha 0.
    EXPECT_EQ(stone(2, 2, 1)->material.Diffuse, QVector4D(1, 0, 0, 0));
    EXPECT_TRUE(undoShown());
    EXPECT_EQ(state().scene.GLHUDText1.Text, "Bob");

    // Undo returns the cell, the colour, the turn and the HUD name to where they were before the
    // move.
    driver.clickPanel(driver.main().PUndo);
    EXPECT_EQ(owner(2, 2, 1), rules::EmptyCell);
    EXPECT_EQ(stone(2, 2, 1)->material.Diffuse, view::NeutralStoneColor);
    EXPECT_FALSE(undoShown());
    EXPECT_EQ(state().scene.GLHUDText1.Text, "Ann");
    EXPECT_EQ(state().game.match.CurrentPlayer, 1);
}

TEST_F(Match, HoverFollowsThePointer) {
    driver.moveTo(driver.pixelOfStone(1, 1, 1));
    EXPECT_EQ(state().game.HoveredStone, stone(1, 1, 1));
    EXPECT_EQ(stone(1, 1, 1)->material.Emission, view::HoverGlowColor);
    ASSERT_TRUE(driver.runFrames(3));
    // Only the candidate tumbles, and moving the pointer to another stone both clears its glow and
    // sets it upright again.
    EXPECT_NE(stone(1, 1, 1)->orientation(), QQuaternion()) << "the candidate tumbles";

    driver.moveTo(driver.pixelOfStone(2, 1, 1));
    EXPECT_EQ(state().game.HoveredStone, stone(2, 1, 1));
    EXPECT_EQ(stone(1, 1, 1)->material.Emission, view::NoGlowColor);
    EXPECT_EQ(stone(1, 1, 1)->orientation(), QQuaternion());

    // After this click (3,1,1) belongs to Ann, so the pointer over it finds no candidate, and the
    // glow left on (2,1,1) is cleared.
    driver.clickStone(3, 1, 1);  // taken by Ann
    driver.moveTo(driver.pixelOfStone(2, 1, 1));
    driver.moveTo(driver.pixelOfStone(3, 1, 1));
    EXPECT_EQ(state().game.HoveredStone, nullptr);
    EXPECT_EQ(stone(2, 1, 1)->material.Emission, view::NoGlowColor);

    driver.moveTo(driver.pixelOfStone(2, 1, 1));
    // This pixel shows only background.
    driver.moveTo({3, 3});  // background
    EXPECT_EQ(state().game.HoveredStone, nullptr);
    EXPECT_EQ(stone(2, 1, 1)->material.Emission, view::NoGlowColor);
}

TEST_F(Match, RightOrMiddlePressOnACandidateMakesNoMove) {
    const QPoint p = driver.pixelOfStone(2, 3, 1);
    driver.moveTo(p);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        driver.press(p, button);
        driver.release(p, button);
    }
    EXPECT_EQ(owner(2, 3, 1), rules::EmptyCell);
    EXPECT_EQ(state().game.match.CurrentPlayer, 1);
    // Presses with other buttons still record the pointer position.
    EXPECT_EQ(state().controls.LastPointerX, p.x());
    EXPECT_EQ(state().controls.LastPointerY, p.y());
}

TEST_F(Match, NewGameCancelledDuringAMatchChangesNothing) {
    driver.clickStone(1, 2, 1);
    driver.whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    driver.clickPanel(driver.main().PNewGame);
    EXPECT_EQ(owner(1, 2, 1), 1);
    EXPECT_EQ(state().game.match.CurrentPlayer, 2);
    EXPECT_EQ(state().scene.GLHUDText1.Text, "Bob");
    EXPECT_TRUE(undoShown());
    EXPECT_TRUE(state().game.match.GameActive);
}

// Ann takes (1,1,1) to (1,4,1) along y while Bob fills x = 4; the winning stones tumble for three
// frames before New Game is confirmed.
TEST_F(Match, NewGameConfirmedAfterAWinMakesEveryStoneUprightAndNeutral) {
    for (int y = 1; y <= 3; ++y) {
        driver.clickStone(1, y, 1);
        driver.clickStone(4, y, 1);
    }
    driver.clickStone(1, 4, 1);
    ASSERT_FALSE(state().game.match.GameActive);
    ASSERT_TRUE(driver.runFrames(3));
    driver.whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("BOK"), Qt::LeftButton);
    });
    driver.clickPanel(driver.main().PNewGame);
    ASSERT_TRUE(state().game.match.GameActive);
    ASSERT_TRUE(driver.runFrames(3));
    // Every cell of the board must be empty, neutral and upright again after three frames, and the
    // HUD names Ann as first to move.
    for (const rules::Cell& cell : state().game.board) {
        EXPECT_EQ(cell.owner, rules::EmptyCell);
        EXPECT_EQ(cell.stone->material.Diffuse, view::NeutralStoneColor);
        EXPECT_EQ(cell.stone->orientation(), QQuaternion()) << cell.stone->Name;
    }
    EXPECT_EQ(state().scene.GLHUDText1.Text, "Ann");
}

TEST_F(Match, OnlyALeftClickTriggersABarButton) {
    driver.clickStone(1, 1, 1);
    // Right and middle clicks on Undo leave Ann's move in place; only the left click takes it
    // back.
    driver.clickPanel(driver.main().PUndo, Qt::RightButton);
    driver.clickPanel(driver.main().PUndo, Qt::MiddleButton);
    EXPECT_EQ(owner(1, 1, 1), 1);
    driver.clickPanel(driver.main().PUndo, Qt::LeftButton);
    EXPECT_EQ(owner(1, 1, 1), rules::EmptyCell);
}

TEST_F(Match, ClosingDuringAMatchAsksAndNoKeepsTheMatch) {
    driver.clickStone(1, 1, 1);
    QString question, title;
    driver.whenModal([&](QWidget* box) {
        title = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) question = label->text();
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape answers no, so close() reports that the window stays open and the match is untouched.
    EXPECT_FALSE(driver.main().close());
    EXPECT_EQ(title, QString::fromUtf8("Bestätigung"));
    EXPECT_EQ(question, "Wirklich beenden?");
    EXPECT_TRUE(driver.main().isVisible());
    EXPECT_EQ(owner(1, 1, 1), 1);
    EXPECT_TRUE(state().game.match.GameActive);
}

TEST_F(Match, YesEndsTheProgramWithStatusZero) {
    driver.whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The close is queued with a zero timer so that it runs inside the event loop that exec
    // starts; answering yes must end that loop with status 0.
    QTimer::singleShot(0, &driver.main(), [this] { driver.main().close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(driver.main().isVisible());
}

}  // namespace
