/*
 * Tests the help dialog: its texts, geometry and icon, how Esc, Enter, the Close button and
 * close() end its modal run, and its title panel's bevel; a last test checks the application icon
 * pixel by pixel. The fixture's openAndClose registers a callback with whenModal and then calls
 * exec(); the callback grabs the dialog's picture while it is shown and then runs the given
 * `close`, which must end exec() for the call to return. Comparing pictures from several openings
 * shows that each opening looks the same.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "dialogs/app_icon.h"
#include "dialogs/help_window.h"
#include "platform/panel.h"
#include "tests/app/bevel_check.h"
#include "tests/app/game_driver.h"

namespace {

struct HelpWindow : ::testing::Test {
    // The grab happens inside the callback because only there is the dialog shown; after exec()
    // returns it is hidden.
    QImage openAndClose(std::function<void()> close) {
        QImage look;
        testing_app::whenModal(waits, [&](QWidget*) {
            look = help.grab().toImage();
            close();
        });
        help.exec();
        return look;
    }

    QObject waits;
    dialogs::TFHelp help{nullptr};
};

TEST_F(HelpWindow, ShowsTheRulesTheControlsAndTheVersion) {
    EXPECT_EQ(help.windowTitle(), "Help");
    EXPECT_EQ(help.size(), QSize(413, 287));
    EXPECT_EQ(help.Label5->text(), "Orbalon");
    EXPECT_EQ(help.Label6->text(), "Rules of the game");
    EXPECT_EQ(help.Memo3->toPlainText(),
              "Each player paints one stone during his turn.\n"
              "Get 4 stones of your color in a row to win.");
    EXPECT_EQ(help.Label2->text(), "Controls");
    EXPECT_EQ(help.Memo1->toPlainText(),
              "left mousebutton\nright mousebutton\nmiddle mousebutton\nmousewheel\nspace\n"
              "up/down");
    EXPECT_EQ(help.Memo2->toPlainText(),
              "set stone\nrotate view\nzoom view\nhide planes\nsplit planes\n"
              "change size of stones");
    EXPECT_EQ(help.Label4->text(), "Version: 1.2");
    EXPECT_EQ(help.Label3->text(), "Date: 9.12.2006");
    EXPECT_EQ(help.BClose->text(), "&Close");
    EXPECT_EQ(help.Panel1->geometry(), QRect(252, 0, 161, 287));
    EXPECT_EQ(help.Panel2->geometry(), QRect(32, 16, 185, 49));
    EXPECT_EQ(help.Image1->geometry(), QRect(112, 8, 32, 32));
    EXPECT_EQ(help.BClose->geometry(), QRect(48, 240, 75, 25));
    EXPECT_EQ(help.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              dialogs::orbalonIcon());
    EXPECT_EQ(help.Memo1->focusPolicy(), Qt::ClickFocus);
}

TEST_F(HelpWindow, EscClosesItWithTheFocusInATextBoxAndItLooksTheSameNextTime) {
    // The click puts the focus into a text box first, so Esc arrives at a text box rather than at
    // the dialog's initial focus.
    const QImage first = openAndClose([this] {
        QTest::mouseClick(help.Memo2->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(help.Memo2, Qt::Key_Escape);
    });
    EXPECT_FALSE(help.isVisible());
    const QImage second = openAndClose([this] { QTest::mouseClick(help.BClose, Qt::LeftButton); });
    EXPECT_FALSE(help.isVisible());
    // Equal pictures show that the way the previous opening ended leaves no trace on the next.
    EXPECT_EQ(first, second);
    const QImage third = openAndClose([this] { help.close(); });
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(first, third);
}

// Close is no default button: Enter closes the window only while Close has the focus.
// Other tests' windows share the display and may take the X input focus at any moment, so the
// window is made active inside Qt alone: focus then moves, with its events, as for a player.
TEST_F(HelpWindow, EnterInATextBoxDoesNothingAndAFocusedCloseTakesIt) {
    for (QTextEdit* memo : {help.Memo1, help.Memo2, help.Memo3, help.Memo4}) {
        bool stayedOpen = false;
        openAndClose([&] {
            // Activating the window inside Qt gives Close its initial focus, which is checked
            // before the click moves the focus away.
            QApplication::setActiveWindow(&help);
            EXPECT_TRUE(help.BClose->hasFocus());
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            EXPECT_TRUE(memo->hasFocus()) << memo->objectName().toStdString();
            // Both Return and keypad Enter are sent before stayedOpen is read, so either key
            // closing the window fails the test.
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClick(memo, Qt::Key_Enter);
            stayedOpen = help.isVisible();
            help.BClose->setFocus();
            QTest::keyClick(help.BClose, Qt::Key_Return);
        });
        EXPECT_TRUE(stayedOpen) << memo->objectName().toStdString();
        EXPECT_FALSE(help.isVisible()) << "Enter on the focused Close";
        // Hides the dialog in case the Enter on Close did not close it, so the next text box
        // starts from a closed window.
        help.hide();
    }
}

TEST_F(HelpWindow, TheTitlePanelWearsItsLoweredBevelOnItsOutermostPixels) {
    const QImage picture = help.Panel2->grab().toImage();
    EXPECT_EQ(testing_app::bevelFault(picture, help.Panel2->rect(), testing_app::Bevel::Lowered),
              "");
}

// The icon is 32×32 with a 4×4 grid of 5-pixel squares on a 7-pixel pitch starting at offset 3;
// every other pixel is black.
TEST(AppIcon, IsTheFourByFourGridOnBlack) {
    const QImage icon = dialogs::orbalonIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    const QRgb L = qRgb(0, 255, 0), R = qRgb(255, 0, 0), S = qRgb(192, 192, 192);
    // Indexed [row][column], so each inner list is one row of squares from top to bottom.
    const QRgb squares[4][4] = {{L, S, R, S}, {R, L, S, R}, {L, S, S, R}, {S, S, S, L}};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // For x = 17, column = 14 / 7 = 2 and 14 % 7 = 0 < 5, inside a square; x = 22 gives 19
            // % 7 = 5, a black gap; x = 31 gives column 4, outside. The x >= 3 test is needed
            // because for x = 0 to 2 the division truncates towards zero and gives column 0.
            const int column = (x - 3) / 7, row = (y - 3) / 7;
            const bool inSquare =
                x >= 3 && y >= 3 && column < 4 && row < 4 && (x - 3) % 7 < 5 && (y - 3) % 7 < 5;
            const QRgb expected = inSquare ? squares[row][column] : qRgb(0, 0, 0);
            ASSERT_EQ(icon.pixel(x, y), expected) << x << "," << y;
        }
    }
}

}  // namespace
