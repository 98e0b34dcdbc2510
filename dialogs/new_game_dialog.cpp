/*
 * Builds the New Game dialog for two names and two colour swatches, bound to the caller's player
 * table. Each showing resets Confirmed and selects the first name. OK saves to the settings file,
 * then copies names and colours (as 0 to 1 fractions) into the table and sets Confirmed. Every way
 * out returns Rejected, so callers tell OK from Cancel only by Confirmed. Clicking either swatch
 * opens one colour chooser, created on first use and shared by both.
 */
#include "dialogs/new_game_dialog.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "dialogs/app_icon.h"
#include "platform/centring.h"
#include "platform/error_box.h"
#include "platform/fonts.h"
#include "platform/key_preview.h"
#include "platform/push_button.h"
#include "platform/system_colors.h"
#include "platform/virtual_keys.h"
#include "settings/settings_file.h"
#include "settings/value_forms.h"

namespace dialogs {
namespace {

// Labels are bold and take a fixed geometry, with no fitting to their text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::uiFont(11, true));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    // QLineEdit's own default would cut names at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    // The accessible name starts as the default text; the constructor replaces it for both name
    // boxes.
    edit->setAccessibleName(text);
    edit->setGeometry(geometry);
    return edit;
}

// The colour is set last, so the swatch shows it at its final geometry.
ColorSwatch* makeSwatch(QWidget* parent, const char* name, platform::ScreenColor color,
                        const QString& accessibleName, const QRect& geometry) {
    auto* swatch = new ColorSwatch(parent);
    swatch->setObjectName(name);
    swatch->setAccessibleName(accessibleName);
    swatch->setGeometry(geometry);
    swatch->setScreenColor(color);
    return swatch;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new platform::PushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

// CustomizeWindowHint drops the default title-bar buttons; this dialog also keeps the system menu,
// unlike Help.
TFNewGame::TFNewGame(rules::PlayerTable& players, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      players_(players) {
    setObjectName("FNewGame");
    platform::centreOverOwnerEachShowing(*this);
    setWindowTitle("New Game");
    setWindowIcon(QPixmap::fromImage(orbalonIcon()));
    setFont(platform::uiFont(11));
    setFixedSize(227, 114);
    QPalette face = palette();
    face.setColor(QPalette::Window, platform::resolveColor(platform::clBtnFace));
    setPalette(face);

    Label1 = makeLabel(this, "Label1", "Player 1", {8, 18, 47, 13});
    Label2 = makeLabel(this, "Label2", "Player 2", {8, 50, 47, 13});
    EPlayerName1 = makeEdit(this, "EPlayerName1", "Player 1", {64, 16, 121, 21});
    EPlayerName2 = makeEdit(this, "EPlayerName2", "Player 2", {64, 48, 121, 21});
    EPlayerName1->setAccessibleName("Player 1 name");
    EPlayerName2->setAccessibleName("Player 2 name");
    PPlayerColor1 =
        makeSwatch(this, "PPlayerColor1", platform::clRed, "Player 1 colour", {192, 16, 25, 19});
    PPlayerColor2 =
        makeSwatch(this, "PPlayerColor2", platform::clLime, "Player 2 colour", {192, 48, 25, 19});
    BOK = makeButton(this, "BOK", "&OK", {32, 80, 75, 25});
    BCancel = makeButton(this, "BCancel", "&Cancel", {120, 80, 75, 25});
    // Tab runs through the two names, then OK, then Cancel. The swatches are not linked into this
    // chain.
    setTabOrder(EPlayerName1, EPlayerName2);
    setTabOrder(EPlayerName2, BOK);
    setTabOrder(BOK, BCancel);

    connect(BOK, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { BOKClick(); }); });
    connect(BCancel, &QPushButton::clicked, this,
            [this] { platform::runGuarded([this] { BCancelClick(); }); });
    connect(PPlayerColor1, &platform::Panel::clicked, this,
            [this] { platform::runGuarded([this] { PPlayerColor1Click(); }); });
    connect(PPlayerColor2, &platform::Panel::clicked, this,
            [this] { platform::runGuarded([this] { PPlayerColor2Click(); }); });

    // Enter in either name box clicks OK, and Esc anywhere in the dialog clicks Cancel.
    auto* preview = new platform::KeyPreview(this, [this](int key) { FormKeyDown(key); });
    preview->setControlHandler(EPlayerName1, [this](int key) { EPlayerNameKeyDown(key); });
    preview->setControlHandler(EPlayerName2, [this](int key) { EPlayerNameKeyDown(key); });
}

void TFNewGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Running FormShow on every showing resets Confirmed, so an OK from an earlier showing cannot
    // stand for a later Cancel.
    FormShow();
}

void TFNewGame::FormShow() {
    Confirmed = false;
    EPlayerName1->setFocus(Qt::OtherFocusReason);
    // The whole default name is selected, so typing replaces it.
    EPlayerName1->selectAll();
}

void TFNewGame::EPlayerNameKeyDown(int key) {
    if (key == platform::VkReturn) BOK->click();
}

void TFNewGame::FormKeyDown(int key) {
    if (key == platform::VkEscape) BCancel->click();
}

void TFNewGame::chooseColor(ColorSwatch& swatch) {
    // Made on first use: most runs never open it.
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName("ColorDialog1");
        // Qt's own chooser is used, not the platform one.
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    // The chooser starts from the last colour picked for either swatch, not from this swatch's
    // colour. For example, after blue is picked for player 1, opening player 2's chooser starts at
    // blue.
    ColorDialog1->setCurrentColor(chooserColor_);
    // Cancelling the chooser leaves both the swatch and the shared colour unchanged.
    if (ColorDialog1->exec() != QDialog::Accepted) return;
    chooserColor_ = ColorDialog1->selectedColor();
    // The pick is stored as a screen colour, so the swatch and the settings file keep it in that
    // form.
    swatch.setScreenColor(platform::screenColorOf(chooserColor_));
}

// Resolving first means a system colour yields the RGB the screen shows for it at this moment.
void TFNewGame::RGBfromColor(platform::ScreenColor color, int& R, int& G, int& B) {
    const QColor rgb = platform::resolveColor(color);
    R = rgb.red();
    G = rgb.green();
    B = rgb.blue();
}

// A store that fails, in whatever way (a full disk, memory short), is skipped without a
// word: the match goes on with the names anyway.
void TFNewGame::storePlayers() {
    // The four keys are written under "Player" and then flushed together. Any exception, from
    // opening the file to the flush, is caught below.
    try {
        settings::SettingsFile file(settings::settingsPlace());
        file.writeSettingText("Player", "PLAYER1_NAME", EPlayerName1->text().toStdString());
        file.writeSettingText("Player", "PLAYER2_NAME", EPlayerName2->text().toStdString());
        file.writeSettingText("Player", "PLAYER1_COLOR",
                              settings::colorToSettingText(PPlayerColor1->screenColor()));
        file.writeSettingText("Player", "PLAYER2_COLOR",
                              settings::colorToSettingText(PPlayerColor2->screenColor()));
        file.flushSettings();
    } catch (...) {
    }
}

void TFNewGame::BOKClick() {
    // Saving comes first, and a failure is silent, so the table is filled in and Confirmed is set
    // either way.
    storePlayers();
    players_.PlayerName[0] = EPlayerName1->text().toStdString();
    players_.PlayerName[1] = EPlayerName2->text().toStdString();
    int R, G, B;
    RGBfromColor(PPlayerColor1->screenColor(), R, G, B);
    // Each 0 to 255 component becomes a fraction, so 192 gives 192 / 255 ≈ 0.753 and 255 gives
    // 1.0.
    players_.PlayerColor[0] = {R / 255.0, G / 255.0, B / 255.0};
    RGBfromColor(PPlayerColor2->screenColor(), R, G, B);
    players_.PlayerColor[1] = {R / 255.0, G / 255.0, B / 255.0};
    // Confirmed is set before done, because the Rejected result code is the same as Cancel's.
    Confirmed = true;
    done(QDialog::Rejected);
}

void TFNewGame::BCancelClick() {
    // Confirmed stays false, as FormShow left it.
    done(QDialog::Rejected);
}

void TFNewGame::reject() {
    // This also runs for the close box, which still closes while the window is visible.
    if (isVisible()) QDialog::reject();
}

}  // namespace dialogs
