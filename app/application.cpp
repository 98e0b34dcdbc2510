#include "app/application.h"

#include <QApplication>
#include <QSurfaceFormat>

#include "dialogs/app_icon.h"
#include "platform/scene_viewer.h"

namespace app {

void prepareApplication() {
    // Qt otherwise waits 5 ms before each frame the clock asks for.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QSurfaceFormat::setDefaultFormat(platform::SceneViewer::surfaceFormat());
}

void titleApplication() {
    QApplication::setApplicationName("Orbalon");
    // Wayland's app id and X11's class hint: docks match the window to its desktop entry.
    QGuiApplication::setDesktopFileName("net.orbalon.orbalon");
    QApplication::setWindowIcon(QPixmap::fromImage(dialogs::orbalonIcon()));
}

Windows::Windows() : FNewGame(FMain.state.game.players, &FMain), FHelp(&FMain) {
    FMain.setDialogs(FNewGame, FHelp);
}

}  // namespace app
