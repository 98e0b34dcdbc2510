/*
 * Holds the start-up steps that main runs around creating the QApplication. Environment and
 * default GL format come before it, and name and icon after it. Then it checks that the driver's
 * OpenGL reaches the view's format, and says so in an error box when it does not. Windows builds
 * the main window first, then its two dialogs, and hands the dialogs back to it.
 */
#include "app/application.h"

#include <QApplication>
#include <QSurfaceFormat>

#include "dialogs/app_icon.h"
#include "platform/error_box.h"
#include "platform/gl/gl_support.h"
#include "platform/scene_viewer.h"

namespace app {

void prepareApplication() {
    // Qt otherwise waits 5 ms before each frame the clock asks for.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // Set before any GL context exists, so every context, the view's included, is made with this
    // format.
    QSurfaceFormat::setDefaultFormat(platform::SceneViewer::surfaceFormat());
}

void titleApplication() {
    QApplication::setApplicationName("Orbalon");
    // Wayland's app id and X11's class hint: docks match the window to its desktop entry.
    QGuiApplication::setDesktopFileName("net.orbalon.orbalon");
    QApplication::setWindowIcon(QPixmap::fromImage(dialogs::orbalonIcon()));
}

bool openGLIsEnough() {
    const QSurfaceFormat needed = platform::SceneViewer::surfaceFormat();
    const auto version = platform::openGLVersionFor(needed);
    // An empty version means no context could be made. Versions compare major first, so an offered
    // 4.1 passes a need of 3.3.
    if (version && *version >= needed.version()) return true;
    const QString offered =
        version ? QString("only OpenGL %1.%2").arg(version->first).arg(version->second)
                : QString("no OpenGL");
    platform::showErrorBox(QString("Orbalon needs OpenGL %1.%2 to draw the cube, and this "
                                   "computer's graphics driver offers %3. A newer graphics "
                                   "driver may help")
                               .arg(needed.majorVersion())
                               .arg(needed.minorVersion())
                               .arg(offered));
    return false;
}

// FMain is declared first, so it exists before the dialogs that take its players and use it as
// parent.
Windows::Windows() : FNewGame(FMain.state.game.players, &FMain), FHelp(&FMain) {
    FMain.setDialogs(FNewGame, FHelp);
}

}  // namespace app
