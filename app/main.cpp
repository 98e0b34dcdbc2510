/*
 * Starts the game: GL set-up, application, OpenGL check (exit code 1 on failure), windows, event
 * loop.
 */
#include <QApplication>

#include "app/application.h"

int main(int argc, char** argv) {
    app::prepareApplication();
    QApplication application(argc, argv);
    app::titleApplication();
    if (!app::openGLIsEnough()) return 1;
    app::Windows windows;
    windows.FMain.show();
    return application.exec();
}
