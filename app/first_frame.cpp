/*
 * Finishes start-up on the first frame. It reads the tuning numbers and flag from the settings
 * file into the shared state, and fills the New Game dialog's names and colours from the stored
 * players. It then starts a match through the given callback.
 */
#include "app/first_frame.h"

#include <QLineEdit>

#include "dialogs/new_game_dialog.h"
#include "settings/settings_file.h"
#include "settings/value_forms.h"

namespace app {

void firstFrameStartup(MainState& state, dialogs::TFNewGame& newGameDialog,
                       const std::function<void()>& newGame) {
    // Cleared before anything can fail, so a ConversionError further down does not make every
    // later frame retry.
    state.StartupPending = false;
    // Numbers always read with "." whatever the locale: the number form never consults it.
    const settings::SettingsFile file(settings::settingsPlace());
    view::Tuning& t = state.Tuning;
    t.StoneSpacing = file.readSettingNumber("Settings", "STONE_SPACING", 2.5);
    t.StoneResizeAccuracy = file.readSettingNumber("Settings", "STONE_RESIZE_ACCURACY", 1.05);
    t.SplitOffsetX = file.readSettingNumber("Settings", "SPLIT_OFFSET_X", 2.0);
    t.SplitOffsetY = file.readSettingNumber("Settings", "SPLIT_OFFSET_Y", 0.0);
    t.SplitOffsetZ = file.readSettingNumber("Settings", "SPLIT_OFFSET_Z", -10.0);
    t.SplitSpeed = file.readSettingNumber("Settings", "SPLIT_SPEED", 2.0);
    t.SplitZoomOut = file.readSettingNumber("Settings", "SPLIT_ZOOM_OUT", 0.75);
    t.RotateHoveredStone = file.readSettingFlag("Settings", "ROTATE_HOVERED_STONE");
    t.RotateSpeed = file.readSettingNumber("Settings", "ROTATE_SPEED", 50.0);

    // Filled before newGame runs, so the dialog it leads to shows the stored players.
    newGameDialog.EPlayerName1->setText(
        QString::fromStdString(file.readSettingText("Player", "PLAYER1_NAME", "Player 1")));
    newGameDialog.EPlayerName2->setText(
        QString::fromStdString(file.readSettingText("Player", "PLAYER2_NAME", "Player 2")));
    // Colour text goes through settingTextToColor. A text it cannot convert throws after both
    // names are already set.
    newGameDialog.PPlayerColor1->setScreenColor(
        settings::settingTextToColor(file.readSettingText("Player", "PLAYER1_COLOR", "clRed")));
    newGameDialog.PPlayerColor2->setScreenColor(
        settings::settingTextToColor(file.readSettingText("Player", "PLAYER2_COLOR", "clLime")));

    newGame();
}

}  // namespace app
