#include <QApplication>
#include <QSurfaceFormat>

#include "app/main_window.h"
#include "dialogs/app_icon.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "platform/scene_viewer.h"

int main(int argc, char** argv) {
    // Qt otherwise waits 5 ms before each frame the clock asks for.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QSurfaceFormat::setDefaultFormat(platform::SceneViewer::surfaceFormat());
    QApplication application(argc, argv);
    QApplication::setApplicationName("Orbalon");
    QApplication::setWindowIcon(QPixmap::fromImage(dialogs::orbalonIcon()));

    app::TFMain FMain;
    dialogs::TFNewGame FNewGame(FMain.state.game.players, &FMain);
    dialogs::TFHelp FHelp(&FMain);
    FMain.setDialogs(FNewGame, FHelp);
    FMain.show();
    return application.exec();
}
