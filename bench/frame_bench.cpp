// Frame cost of the game against the cheapest frame this renderer can present, at the design
// size. Alternates blocks of frames between
//   F  the floor: a bare GL window that only clears and swaps,
//   B  our bare frame: the real main window with every stone hidden and an empty HUD line,
//   A  the game: the real main window in a running match, a hovered stone glowing and
//      spinning, the layers splitting back and forth and the camera orbiting,
// and prints the medians and the ratios A/B and A/F for each round, their medians last.
// Also: heap allocations in a steady frame of A, and start-up time and peak memory of the game
// against the floor's program (each a child process).
//
// Usage: frame_bench [rounds] | frame_bench --child game|floor
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QSurfaceFormat>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/application.h"
#include "platform/frame_clock.h"
#include "platform/gl/scene_renderer.h"
#include "platform/scene_viewer.h"
#include "view/split_spin.h"
#include "view/view_controls.h"

// Heap allocations made on the thread that counts, while it counts.
namespace {
thread_local bool counting = false;
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int BlockFrames = 200;
constexpr int DroppedFrames = 30;
constexpr double FixedDeltaTime = 1.0 / 60;

class FloorWindow : public QOpenGLWindow {
  public:
    FloorWindow() : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate) {
        setFormat(platform::SceneViewer::surfaceFormat());
    }

  protected:
    void paintGL() override {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// Draws a scene with our renderer alone, to count what the renderer allocates.
class RendererProbe : public QOpenGLWindow {
  public:
    explicit RendererProbe(app::MainState& state)
        : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), state_(state) {
        setFormat(platform::SceneViewer::surfaceFormat());
    }
    long allocationsInRender = 0;

  protected:
    void initializeGL() override { renderer_.initialize(); }
    void paintGL() override {
        const long before = allocations;
        counting = true;
        scene::describeFrame(state_.scene.GLScene1, state_.scene.GLCamera1,
                             {float(width()), float(height()), 96.0f}, float(devicePixelRatio()),
                             picture_);
        renderer_.render(picture_);
        counting = false;
        allocationsInRender = allocations - before;
    }

  private:
    app::MainState& state_;
    gl::SceneRenderer renderer_;
    scene::FramePicture picture_;
};

// Presents one frame of `window` after `prepare` and returns its wall time in milliseconds.
double presentFrame(QOpenGLWindow& window, const std::function<void()>& prepare) {
    QElapsedTimer timer;
    timer.start();
    prepare();
    bool swapped = false;
    const auto connection =
        QObject::connect(&window, &QOpenGLWindow::frameSwapped, [&] { swapped = true; });
    window.update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QObject::disconnect(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianFrame(QOpenGLWindow& window, const std::function<void()>& prepare) {
    std::vector<double> times;
    for (int i = 0; i < BlockFrames; ++i) {
        const double ms = presentFrame(window, prepare);
        if (i >= DroppedFrames) times.push_back(ms);
    }
    return medianOf(times);
}

void requireNoSwapWait(QOpenGLWindow& window, const char* name) {
    const int interval = window.context()->format().swapInterval();
    if (interval != 0) {
        std::fprintf(stderr, "%s: swap interval %d, not 0\n", name, interval);
        std::exit(1);
    }
}

// The game's moving parts for one frame of A.
struct GameScript {
    app::TFMain& main;
    int frame = 0;
    void operator()() {
        app::MainState& s = main.state;
        if (s.split.SplitDirection == 0) view::spaceKey(s.split);
        main.GLCadencer1Progress(FixedDeltaTime, 0.0);
        // A slow orbit, as a right-button drag would make it.
        view::dragSteps(s.controls, s.scene.GLCamera1, true, false, s.controls.LastPointerX + 1,
                        s.controls.LastPointerY);
        ++frame;
    }
};

int runChild(const std::string& mode) {
    QApplication application(
        *new int(1), new char* [2] { const_cast<char*>("child"), nullptr });
    // The peak resident size of this process alone: rusage would also count the parent's
    // memory from before the exec.
    std::function<void()> done = [] {
        long peakKb = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status)) {
                if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1) break;
            }
            std::fclose(status);
        }
        std::printf("%ld\n", peakKb);
        std::fflush(stdout);
        std::_Exit(0);
    };
    if (mode == "floor") {
        FloorWindow floor;
        floor.resize(628, 480);
        QObject::connect(&floor, &QOpenGLWindow::frameSwapped, done);
        floor.show();
        return application.exec();
    }
    app::titleApplication();
    app::Windows windows;
    QObject::connect(windows.FMain.GLSceneViewer1, &QOpenGLWindow::frameSwapped, done);
    windows.FMain.show();
    return application.exec();
}

struct Launch {
    double ms;
    long peakKb;
};

// Starts this program as a child in `mode` and times it until its first frame is presented.
Launch launchChild(const char* self, const char* mode) {
    int out[2];
    if (pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(mode),
                    nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) std::exit(1);
    close(out[1]);
    char buffer[32] = {};
    const ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got <= 0) {
        std::fprintf(stderr, "%s child presented nothing\n", mode);
        std::exit(1);
    }
    return {ms, std::atol(buffer)};
}

}  // namespace

int main(int argc, char** argv) {
    // llvmpipe's rasteriser threads: fixed, so that runs compare.
    qputenv("LP_NUM_THREADS", "2");
    app::prepareApplication();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2]);
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;

    QApplication application(argc, argv);
    app::titleApplication();

    FloorWindow floor;
    floor.resize(628, 439);
    floor.show();

    app::Windows game;
    app::TFMain& main = game.FMain;
    main.GLCadencer1->setEnabled(false);  // the bench drives every frame itself
    main.state.StartupPending = false;
    main.state.game.players.PlayerName = {"Ann", "Bob"};
    main.state.game.players.PlayerColor = {rules::Rgb{1, 0, 0}, rules::Rgb{0, 1, 0}};
    main.show();
    platform::SceneViewer& viewer = *main.GLSceneViewer1;
    while (!viewer.isExposed() || !floor.isExposed())
        QCoreApplication::processEvents();
    presentFrame(viewer, [] {});
    presentFrame(floor, [] {});
    requireNoSwapWait(floor, "F");
    requireNoSwapWait(viewer, "B/A");

    // A's match: confirmed, one stone hovered; B hides every stone.
    auto& s = main.state;
    struct Confirm : rules::MatchShell {
        bool showNewGameDialog() override { return true; }
        void setUndoVisible(bool) override {}
    } confirm;
    rules::Turns turns(s.game, s.scene.GLHUDText1, confirm);
    turns.newGame();
    const auto setBare = [&](bool bare) {
        for (const rules::Cell& cell : s.game.board)
            cell.stone->Visible = !bare;
        s.scene.GLHUDText1.Text = bare ? "" : "Ann";
    };
    GameScript script{main};
    const auto hoverStone = [&] { turns.hover([&] { return s.game.board.at(2, 2, 1).stone; }); };

    // Every shader path once before timing.
    setBare(false);
    hoverStone();
    for (int i = 0; i < 20; ++i)
        presentFrame(viewer, script);

    std::vector<double> ab, af;
    std::printf("%-6s %9s %9s %9s %7s %7s\n", "round", "F ms", "B ms", "A ms", "A/B", "A/F");
    for (int round = 1; round <= rounds; ++round) {
        const double f = medianFrame(floor, [] {});
        setBare(true);
        const double b = medianFrame(viewer, [] {});
        setBare(false);
        hoverStone();
        const double a = medianFrame(viewer, script);
        ab.push_back(a / b);
        af.push_back(a / f);
        std::printf("%-6d %9.3f %9.3f %9.3f %7.3f %7.3f\n", round, f, b, a, a / b, a / f);
    }

    // Allocations in a steady frame of A: the whole frame on this thread, the frame handler
    // and the scene walk of the renderer.
    RendererProbe probe(s);
    probe.resize(628, 439);
    probe.show();
    while (!probe.isExposed())
        QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i)
        presentFrame(probe, script);
    constexpr int Counted = 100;
    long inFrames = 0, inHandler = 0, inRender = 0;
    for (int i = 0; i < Counted; ++i) {
        const long before = allocations;
        counting = true;
        presentFrame(viewer, [&] {
            const long handlerBefore = allocations;
            script();
            inHandler += allocations - handlerBefore;
        });
        counting = false;
        inFrames += allocations - before;
        presentFrame(probe, [] {});
        inRender += probe.allocationsInRender;
    }
    probe.hide();

    std::vector<double> startGame, startFloor;
    std::vector<double> rssGame, rssFloor;
    for (int i = 0; i < 9; ++i) {
        const Launch g = launchChild(argv[0], "game");
        const Launch f = launchChild(argv[0], "floor");
        startGame.push_back(g.ms);
        startFloor.push_back(f.ms);
        rssGame.push_back(double(g.peakKb));
        rssFloor.push_back(double(f.peakKb));
    }

    std::printf(
        "allocations per steady frame of A: %.2f in the whole frame on the GUI thread, "
        "%.2f in the frame handler, %.2f in the renderer's scene walk\n",
        double(inFrames) / Counted, double(inHandler) / Counted, double(inRender) / Counted);
    std::printf("start-up to first frame: game %.0f ms, floor %.0f ms, ratio %.2f\n",
                medianOf(startGame), medianOf(startFloor),
                medianOf(startGame) / medianOf(startFloor));
    std::printf("peak RSS: game %.0f KiB, floor %.0f KiB, ratio %.2f\n", medianOf(rssGame),
                medianOf(rssFloor), medianOf(rssGame) / medianOf(rssFloor));
    std::printf("median A/B over %d rounds: %.3f\n", rounds, medianOf(ab));
    std::printf("median A/F over %d rounds: %.3f\n", rounds, medianOf(af));
    return 0;
}
