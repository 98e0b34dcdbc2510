// The game as a player leaves it most of a match: a candidate glowing and tumbling under the
// pointer, the frame clock running unthrottled. Built for Linux and for Windows alike, so that a
// run of both on one machine compares them (bench/windows_vs_linux.sh, which also counts the
// CPU of the game, Wine's server and the X server from outside).
// Prints "measuring" when the measured span begins and "frames <n> seconds <s>" at its end.
// Usage: candidate_rate [seconds]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "bench/confirming_shell.h"
#include "platform/scene_viewer.h"
#include "rules/turns.h"

namespace {

void processEventsFor(int ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
    app::prepareApplication();
    QApplication application(argc, argv);
    app::titleApplication();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;

    app::Windows windows;
    app::TFMain& main = windows.FMain;
    main.state.StartupPending = false;
    main.state.game.players.PlayerName = {"Ann", "Bob"};
    main.show();
    bench::ConfirmingShell confirm;
    rules::Turns turns(main.state.game, main.state.scene.GLHUDText1, confirm);
    turns.newGame();
    turns.hover([&] { return main.state.game.board.at(2, 2, 1).stone; });
    processEventsFor(2000);

    const platform::SceneViewer& viewer = *main.GLSceneViewer1;
    std::printf("measuring\n");
    std::fflush(stdout);
    const long long before = viewer.framesDrawn();
    QElapsedTimer wall;
    wall.start();
    processEventsFor(seconds * 1000);
    std::printf("frames %lld seconds %.3f\n", viewer.framesDrawn() - before,
                double(wall.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
    std::_Exit(0);
}
