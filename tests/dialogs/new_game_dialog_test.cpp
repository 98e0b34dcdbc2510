/*
 * Tests the new-game dialog that edits two player names and colours: its layout, how OK, Cancel,
 * Enter, Esc and the close box end it, the colour chooser each swatch opens, and what OK hands to
 * the player table and writes to the settings file. The fixture's open() registers an answer with
 * whenModal and then runs exec(), and chooseOnSwatch nests a second answer for the QColorDialog
 * that a swatch click opens. SetUp and TearDown both call setSettingsFile(nullptr), and the
 * first-run test relies on the file then holding exactly the defaults written by OK.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "dialogs/new_game_dialog.h"
#include "platform/system_colors.h"
#include "tests/app/bevel_check.h"
#include "tests/app/game_driver.h"
#include "tests/dialogs/failing_allocation.h"

using testing_app::whenModal;

namespace {

// Keys and focus changes go to the active window only. Tests that need one make the dialog
// active inside Qt: other tests' windows share the display and may take the X input focus at
// any moment, and weston's headless backend has no seat that would activate anything.

struct NewGameDialog : ::testing::Test {
    void SetUp() override { testing_app::setSettingsFile(nullptr); }
    void TearDown() override { testing_app::setSettingsFile(nullptr); }

    // Opens the dialog modally; `act` answers it.
    void open(std::function<void(QWidget*)> act) {
        // The answer is registered before exec(), because exec() returns only once `act` has ended
        // the dialog.
        whenModal(waits, std::move(act));
        dialog.exec();
    }
    // Clicks a swatch and answers the colour chooser with `chosen`, or cancels it.
    QColor chooseOnSwatch(QWidget* swatch, std::optional<QColor> chosen) {
        QColor openedOn;
        // Registered before the click, since the click opens the chooser modally and returns only
        // after the answer has closed it; openedOn records the colour the chooser started on.
        whenModal(waits, [&](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            openedOn = chooser->currentColor();
            if (chosen) {
                chooser->setCurrentColor(*chosen);
                chooser->accept();
            } else {
                chooser->setCurrentColor(Qt::cyan);  // browsed, then cancelled
                chooser->reject();
            }
        });
        QTest::mouseClick(swatch, Qt::LeftButton);
        return openedOn;
    }

    QObject waits;
    rules::PlayerTable players;
    dialogs::TFNewGame dialog{players, nullptr};
};

TEST_F(NewGameDialog, IsLaidOutAsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), "New Game");
    EXPECT_EQ(dialog.size(), QSize(227, 114));
    EXPECT_EQ(dialog.Label1->text(), "Player 1");
    EXPECT_EQ(dialog.Label1->geometry(), QRect(8, 18, 47, 13));
    EXPECT_EQ(dialog.Label2->geometry(), QRect(8, 50, 47, 13));
    EXPECT_EQ(dialog.EPlayerName1->geometry(), QRect(64, 16, 121, 21));
    EXPECT_EQ(dialog.EPlayerName2->geometry(), QRect(64, 48, 121, 21));
    EXPECT_EQ(dialog.PPlayerColor1->geometry(), QRect(192, 16, 25, 19));
    EXPECT_EQ(dialog.PPlayerColor2->geometry(), QRect(192, 48, 25, 19));
    EXPECT_EQ(dialog.BOK->geometry(), QRect(32, 80, 75, 25));
    EXPECT_EQ(dialog.BCancel->geometry(), QRect(120, 80, 75, 25));
    EXPECT_EQ(dialog.BOK->text(), "&OK");
    EXPECT_EQ(dialog.BCancel->text(), "&Cancel");
    // The swatches start on red and lime, the same colours a first OK stores as defaults.
    EXPECT_EQ(dialog.PPlayerColor1->screenColor(), platform::clRed);
    EXPECT_EQ(dialog.PPlayerColor2->screenColor(), platform::clLime);
    // Swatches take no focus, so Tab moves straight from the first name field to the second.
    EXPECT_EQ(dialog.PPlayerColor1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dialog.EPlayerName1->nextInFocusChain(), dialog.EPlayerName2);
}

TEST_F(NewGameDialog, OkAtOnceOnAFirstRunStoresAndHandsOverTheDefaults) {
    open([this](QWidget*) { QTest::mouseClick(dialog.BOK, Qt::LeftButton); });
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_FALSE(dialog.isVisible());
    // Colours from the named set are stored by name, as clRed and clLime, rather than as numbers.
    EXPECT_EQ(testing_app::settingsFileContents(),
              "[Player]\nPLAYER1_NAME=Player 1\nPLAYER2_NAME=Player 2\nPLAYER1_COLOR=clRed\n"
              "PLAYER2_COLOR=clLime\n");
    EXPECT_EQ(players.PlayerName[0], "Player 1");
    // PlayerColor holds each channel as a fraction of 1, so 255 becomes 1.0 and 0 becomes 0.0.
    EXPECT_EQ(players.PlayerColor[0].r, 1.0);
    EXPECT_EQ(players.PlayerColor[0].g, 0.0);
    EXPECT_EQ(players.PlayerColor[1].g, 1.0);
    EXPECT_EQ(players.PlayerColor[1].r, 0.0);
}

TEST_F(NewGameDialog, TheChooserOpensOnItsOwnColourSharedByBothSwatches) {
    bool done = false;
    open([&](QWidget*) {
        // The first chooser opens on black; each later one opens on the last colour accepted on
        // either swatch, so both swatches share one chooser colour.
        EXPECT_EQ(chooseOnSwatch(dialog.PPlayerColor1, QColor(255, 128, 0)), QColor(Qt::black));
        EXPECT_EQ(dialog.PPlayerColor1->color(), QColor(255, 128, 0));
        EXPECT_EQ(chooseOnSwatch(dialog.PPlayerColor2, QColor(0, 0, 255)), QColor(255, 128, 0));
        // Cancelled: neither the swatch nor the chooser's colour changes.
        EXPECT_EQ(chooseOnSwatch(dialog.PPlayerColor2, std::nullopt), QColor(0, 0, 255));
        EXPECT_EQ(dialog.PPlayerColor2->screenColor(), platform::rgbColor(0, 0, 255));
        EXPECT_EQ(chooseOnSwatch(dialog.PPlayerColor1, std::nullopt), QColor(0, 0, 255));
        EXPECT_EQ(dialog.PPlayerColor1->screenColor(), platform::rgbColor(255, 128, 0));
        QTest::mouseClick(dialog.BOK, Qt::LeftButton);
        done = true;
    });
    ASSERT_TRUE(done);
    // A colour without a name is stored in hex as $00BBGGRR: 255, 128, 0 gives blue 00, green 80,
    // red FF.
    EXPECT_NE(testing_app::settingsFileContents().find("PLAYER1_COLOR=$000080FF\n"),
              std::string::npos);
    EXPECT_EQ(players.PlayerColor[0].r, 1.0);
    // 128 / 255.0 is compared exactly, so the handover divides the byte by 255.
    EXPECT_EQ(players.PlayerColor[0].g, 128 / 255.0);
    EXPECT_EQ(players.PlayerColor[0].b, 0.0);
    // Pure blue has a name, so it is stored as clBlue.
    EXPECT_NE(testing_app::settingsFileContents().find("PLAYER2_COLOR=clBlue\n"),
              std::string::npos);
}

TEST_F(NewGameDialog, ATypedNameThatIsCancelledStaysInTheFieldOnly) {
    // The first OK stores the defaults, so the cancelled name below can be checked against a
    // stored name.
    open([this](QWidget*) { QTest::mouseClick(dialog.BOK, Qt::LeftButton); });
    open([this](QWidget*) {
        QTest::keyClicks(dialog.EPlayerName1, "Zoe");
        QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Confirmed);
    EXPECT_EQ(players.PlayerName[0], "Player 1");
    EXPECT_NE(testing_app::settingsFileContents().find("PLAYER1_NAME=Player 1\n"),
              std::string::npos);
    QString shown, selected;
    // Starts true so that the check below fails if the callback never runs.
    bool confirmedOnOpening = true;
    open([&](QWidget* modal) {
        confirmedOnOpening = dialog.Confirmed;
        shown = dialog.EPlayerName1->text();
        // On reopening, the first name field has the focus with its whole text selected, and shows
        // the text left from the cancelled opening.
        selected = dialog.EPlayerName1->selectedText();
        EXPECT_EQ(modal->focusWidget(), dialog.EPlayerName1);
        QTest::keyClick(dialog.EPlayerName1, Qt::Key_Escape);
    });
    EXPECT_FALSE(confirmedOnOpening) << "each opening starts unconfirmed, even after an OK";
    EXPECT_EQ(shown, "Zoe");
    EXPECT_EQ(selected, "Zoe");
}

// One key case: the object name of the control to focus, the key to press, and whether the dialog
// must end confirmed; `name` names the test instance.
struct KeyCase {
    const char* name;
    const char* control;
    Qt::Key key;
    bool confirmed;
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogKeys : public NewGameDialog, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, EnterInANameIsOkAndEscAnywhereIsCancel) {
    const KeyCase& c = GetParam();
    int closings = 0;
    // Counting finished signals catches a key that both a control and the dialog would answer,
    // which would give two closings.
    QObject::connect(&dialog, &QDialog::finished, [&] { ++closings; });
    open([&](QWidget* modal) {
        QWidget* control = modal->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QTest::keyClick(control, c.key);
    });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Confirmed, c.confirmed);
    EXPECT_EQ(closings, 1) << "one key, one answer";
}

// Enter confirms from either name field but presses Cancel when Cancel has the focus; Esc cancels
// from a name field and from OK alike.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    ::testing::Values(KeyCase{"EnterInName1", "EPlayerName1", Qt::Key_Return, true},
                      KeyCase{"EnterInName2", "EPlayerName2", Qt::Key_Enter, true},
                      KeyCase{"EnterOnCancel", "BCancel", Qt::Key_Return, false},
                      KeyCase{"EscInName", "EPlayerName2", Qt::Key_Escape, false},
                      KeyCase{"EscOnOk", "BOK", Qt::Key_Escape, false}),
    [](const auto& info) { return std::string(info.param.name); });

// As the window system delivers them: each key a new event, often at the last one's address.
TEST_F(NewGameDialog, KeysFromTheWindowSystemEachCountOnce) {
    open([this](QWidget* modal) {
        // Keys go to the QWindow rather than to a widget, so Qt routes each to the focus widget as
        // it does with real input.
        QWindow* window = modal->windowHandle();
        QApplication::setActiveWindow(modal);
        for (Qt::Key key : {Qt::Key_A, Qt::Key_N, Qt::Key_Tab, Qt::Key_B, Qt::Key_Return})
            QTest::keyClick(window, key);
        // Return has already ended the dialog; close() keeps the modal run from hanging if it did
        // not.
        dialog.close();
    });
    EXPECT_TRUE(dialog.Confirmed);
    // Each field's text is selected on entry, so the unshifted A and N replace it with "an", and
    // after Tab the b replaces the second name.
    EXPECT_EQ(players.PlayerName[0], "an");
    EXPECT_EQ(players.PlayerName[1], "b");
}

TEST_F(NewGameDialog, NoButtonLooksDefaultUntilItHasTheFocus) {
    // Each flag starts at the value that fails its check, so the callback has to run for the test
    // to pass.
    bool okLookedDefault = true, cancelLookedDefault = true, okDefaultOnFocus = false;
    open([&](QWidget* modal) {
        // Focus events come only to the active window.
        QApplication::setActiveWindow(modal);
        okLookedDefault = dialog.BOK->isDefault();
        cancelLookedDefault = dialog.BCancel->isDefault();
        // In a dialog Qt gives a focused push button the default look; moving the focus to a name
        // field must take that look away again.
        dialog.BOK->setFocus(Qt::TabFocusReason);
        okDefaultOnFocus = dialog.BOK->isDefault();
        dialog.EPlayerName2->setFocus(Qt::TabFocusReason);
        // The OR keeps a default look seen before the focus moved to OK as a failure.
        okLookedDefault = okLookedDefault || dialog.BOK->isDefault();
        dialog.close();
    });
    EXPECT_FALSE(okLookedDefault);
    EXPECT_FALSE(cancelLookedDefault);
    EXPECT_TRUE(okDefaultOnFocus);
}

TEST_F(NewGameDialog, SwatchesWearARaisedAndALoweredBevelOnTheirOutermostPixels) {
    for (QWidget* swatch : {dialog.PPlayerColor1, dialog.PPlayerColor2}) {
        const QImage picture = swatch->grab().toImage();
        const QRect whole = swatch->rect();
        EXPECT_EQ(testing_app::bevelFault(picture, whole, testing_app::Bevel::Raised), "");
        EXPECT_EQ(testing_app::bevelFault(picture, whole, testing_app::Bevel::Lowered, 1.0, 1), "");
    }
}

TEST_F(NewGameDialog, TheCloseBoxIsCancel) {
    // The typed x must not reach the table, so the second name stays as empty as the table
    // started.
    open([this](QWidget*) {
        QTest::keyClicks(dialog.EPlayerName2, "x");
        dialog.close();
    });
    EXPECT_FALSE(dialog.Confirmed);
    EXPECT_TRUE(players.PlayerName[1].empty());
}

TEST_F(NewGameDialog, ASystemColourIsResolvedAtOkAndStoredByName) {
    // A system colour set before opening is resolved to the scheme's RGB for the table but stored
    // in the settings under its name.
    dialog.PPlayerColor1->setScreenColor(platform::clBtnFace);
    // Empty names are handed over as empty, not replaced with the default names.
    dialog.EPlayerName1->setText("");
    dialog.EPlayerName2->setText("");
    open([this](QWidget*) { QTest::mouseClick(dialog.BOK, Qt::LeftButton); });
    const QColor face = platform::resolveColor(platform::clBtnFace);
    EXPECT_EQ(players.PlayerColor[0].r, face.red() / 255.0);
    EXPECT_EQ(players.PlayerColor[0].g, face.green() / 255.0);
    EXPECT_EQ(players.PlayerColor[0].b, face.blue() / 255.0);
    EXPECT_NE(testing_app::settingsFileContents().find("PLAYER1_COLOR=clBtnFace\n"),
              std::string::npos);
    EXPECT_EQ(players.PlayerName[0], "");
    EXPECT_EQ(players.PlayerName[1], "");
}

TEST_F(NewGameDialog, AStoreThatRunsOutOfMemoryIsIgnoredAndTheDialogCloses) {
    const QString longName(100'000, 'a');
    dialog.EPlayerName1->setText(longName);
    open([&](QWidget*) {
        // The store's copy of the long name is the first allocation that large.
        testing_dialogs::failNextAllocationOfAtLeast(longName.size());
        QTest::mouseClick(dialog.BOK, Qt::LeftButton);
        // Setting 0 disarms the trap, in case no allocation during OK reached the threshold.
        testing_dialogs::failNextAllocationOfAtLeast(0);
        // Closes the dialog if the failure kept OK from closing it, so exec() returns either way.
        if (dialog.isVisible()) dialog.close();
    });
    // OK still confirms and the table gets the whole name; the failed store leaves the settings
    // file empty.
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_EQ(players.PlayerName[0].size(), 100'000u);
    EXPECT_EQ(testing_app::settingsFileContents(), "") << "nothing stored";
}

TEST_F(NewGameDialog, NamesAreHandedOverAsTyped) {
    // Leading and trailing spaces and markup pass through untouched; the settings file quotes a
    // value with outer spaces.
    dialog.EPlayerName1->setText(" <b>Ann</b> ");
    dialog.EPlayerName2->setText(QString::fromUtf8("Zoë"));
    open([this](QWidget*) { QTest::mouseClick(dialog.BOK, Qt::LeftButton); });
    EXPECT_EQ(players.PlayerName[0], " <b>Ann</b> ");
    // The table holds names as UTF-8, so ë arrives as the two bytes C3 AB.
    EXPECT_EQ(players.PlayerName[1], "Zo\xC3\xAB");
    EXPECT_NE(testing_app::settingsFileContents().find("PLAYER1_NAME=\" <b>Ann</b> \"\n"),
              std::string::npos);
}

// RGBfromColor takes red from the lowest byte, green from the next and blue from the third; a
// system colour is first resolved to the scheme's RGB.
TEST(RGBfromColor, SplitsTheLowThreeBytesAndResolvesSystemColours) {
    int r = -1, g = -1, b = -1;
    dialogs::TFNewGame::RGBfromColor(platform::rgbColor(255, 128, 7), r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(255, 128, 7));
    // For 0x7F010203 the top byte 7F is dropped, giving red 03, green 02 and blue 01.
    dialogs::TFNewGame::RGBfromColor(0x7F010203, r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(3, 2, 1));
    // The expected channels come from resolveColor, so both paths must agree on system colour 5.
    const QColor window = platform::resolveColor(platform::systemColor(5));
    dialogs::TFNewGame::RGBfromColor(platform::systemColor(5), r, g, b);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(window.red(), window.green(), window.blue()));
}

}  // namespace
