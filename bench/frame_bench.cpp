// What a frame costs the player, against the cheapest frame this machine can present. Blocks of
// frames of three variants, in a shuffled order, at the design size and maximised:
//   F  the floor: a bare GL window that only clears and swaps,
//   B  our bare frame: the real main window with every stone hidden and an empty HUD line,
//   A  the game: the real main window in a running match, a hovered stone glowing and
//      spinning, the layers splitting back and forth and the camera orbiting.
// Each block counts the CPU time of this process (all its threads) and of the X server per
// presented frame, and the wall time of each frame. Then: the idle game (a match shown, nothing
// moving, the frame clock running) shown and minimised; start-up to the New Game dialog on
// screen and peak memory against a floor program with a GL window and one dialog (each a child
// process, median of 9); peak memory after a match has been played, at both sizes; heap
// allocations in a steady frame of A. Last, what a player pays per second with the real frame
// clock running unthrottled: frames drawn per second and the CPU of the game and of the X
// server, for a tumbling candidate and for the split animating, at both sizes.
//
// Run it under a window manager: minimising and maximising need one.
// Usage: frame_bench [rounds] | frame_bench --child game|floor
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWindow>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "bench/confirming_shell.h"
#include "bench/proc_cpu.h"
#include "platform/frame_clock.h"
#include "platform/gl/scene_renderer.h"
#include "platform/scene_viewer.h"
#include "rules/turns.h"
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
constexpr int WarmUpFrames = 20;
constexpr double FixedDeltaTime = 1.0 / 60;
constexpr int IdleSeconds = 5;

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

// Draws a scene with our renderer alone, to count what the picture and the renderer allocate.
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

void processEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void waitUntil(const std::function<bool()>& condition, const char* what) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "waited 10 s in vain: %s\n", what);
            std::exit(1);
        }
    }
}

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

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const std::size_t below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

double median(const std::vector<double>& values) {
    return percentile(values, 0.5);
}

// CPU time of this process and of the X server, in nanoseconds.
struct CpuMeter {
    std::optional<pid_t> xServer = bench::xServerOfDisplay();
    long long game(std::optional<pid_t> skippedThread = std::nullopt) const {
        return bench::cpuNanoseconds(getpid(), skippedThread);
    }
    long long server() const { return xServer ? bench::cpuNanoseconds(*xServer) : 0; }
};

// The game's moving parts for one frame of A.
struct GameScript {
    app::TFMain& main;
    void operator()() {
        app::MainState& s = main.state;
        if (s.split.SplitDirection == 0) view::spaceKey(s.split);
        main.GLCadencer1Progress(FixedDeltaTime, 0.0);
        // A slow orbit, as a right-button drag would make it.
        view::dragSteps(s.controls, s.scene.GLCamera1, true, false, s.controls.LastPointerX + 1,
                        s.controls.LastPointerY);
    }
};

struct Variant {
    const char* name;
    QOpenGLWindow* window;
    std::function<void()> enter;  // makes the window the one on screen, in this variant's state
    std::function<void()> prepare;
};

struct Totals {
    long long cpuNs = 0;
    long long frames = 0;
    std::vector<double> wallMs;
};

void runBlock(const Variant& variant, const CpuMeter& cpu, Totals& totals) {
    variant.enter();
    for (int i = 0; i < WarmUpFrames; ++i)
        presentFrame(*variant.window, variant.prepare);
    const long long before = cpu.game() + cpu.server();
    for (int i = 0; i < BlockFrames; ++i)
        totals.wallMs.push_back(presentFrame(*variant.window, variant.prepare));
    totals.cpuNs += cpu.game() + cpu.server() - before;
    totals.frames += BlockFrames;
}

// Percent of one core spent over `seconds` while the event loop runs: by this process's
// threads other than the GUI thread together with the X server, and by the GUI thread.
struct Idle {
    double othersAndServer;
    double guiThread;
};
Idle idlePercent(const CpuMeter& cpu, int seconds) {
    const long long others = cpu.game(getpid()) + cpu.server();
    const long long gui = bench::threadCpuNanoseconds(getpid(), getpid());
    QElapsedTimer wall;
    wall.start();
    processEventsFor(seconds * 1000);
    const double ns = double(wall.nsecsElapsed());
    const long long othersSpent = cpu.game(getpid()) + cpu.server() - others;
    const long long guiSpent = bench::threadCpuNanoseconds(getpid(), getpid()) - gui;
    return {100.0 * double(othersSpent) / ns, 100.0 * double(guiSpent) / ns};
}

long peakResidentKb() {
    long peakKb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmHWM: %ld kB", &peakKb) == 1) break;
        }
        std::fclose(status);
    }
    return peakKb;
}

// Frames drawn per second and CPU per second, in percent of a core, while the event loop runs
// with the real frame clock.
struct Live {
    double framesPerSecond, gamePercent, serverPercent;
};
Live liveRates(const platform::SceneViewer& viewer, const CpuMeter& cpu, int seconds) {
    const long long drawn = viewer.framesDrawn();
    const long long game = cpu.game(), server = cpu.server();
    QElapsedTimer wall;
    wall.start();
    processEventsFor(seconds * 1000);
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    return {double(viewer.framesDrawn() - drawn) / elapsed,
            100.0 * double(cpu.game() - game) / 1e9 / elapsed,
            100.0 * double(cpu.server() - server) / 1e9 / elapsed};
}

// A child that plays a whole match (player 1 wins along x), lets the winning line spin for a
// second with the real frame clock, prints its peak memory and ends.
int playMatch(app::Windows& windows, bool maximised) {
    app::TFMain& main = windows.FMain;
    main.state.StartupPending = false;
    main.state.game.players.PlayerName = {"Ann", "Bob"};
    main.state.game.players.PlayerColor = {rules::Rgb{1, 0, 0}, rules::Rgb{0, 1, 0}};
    if (maximised) {
        main.showMaximized();
    } else {
        main.show();
    }
    waitUntil([&] { return main.GLSceneViewer1->isExposed(); }, "the game on screen");
    bench::ConfirmingShell confirm;
    rules::Turns turns(main.state.game, main.state.scene.GLHUDText1, confirm);
    turns.newGame();
    for (const auto& [x, z] : {std::pair(1, 1), {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}}) {
        turns.hover([&, x = x, z = z] { return main.state.game.board.at(x, 1, z).stone; });
        turns.press(rules::PointerButton::Left);
        processEventsFor(100);
    }
    if (main.state.game.match.GameActive) return 1;
    processEventsFor(1000);
    std::printf("%ld\n", peakResidentKb());
    std::fflush(stdout);
    std::_Exit(0);
}

// A child: prints its peak memory and ends once a modal dialog is on screen.
int runChild(const std::string& mode) {
    QApplication application(
        *new int(1), new char* [2] { const_cast<char*>("child"), nullptr });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->windowHandle() && modal->windowHandle()->isExposed()) {
            std::printf("%ld\n", peakResidentKb());
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    poll.start(1);
    if (mode == "floor") {
        FloorWindow floor;
        floor.resize(628, 480);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel("Player 1"));
        QObject::connect(&floor, &QOpenGLWindow::frameSwapped, &dialog, &QDialog::exec,
                         Qt::SingleShotConnection);
        floor.show();
        return application.exec();
    }
    app::titleApplication();
    app::Windows windows;
    if (mode == "match" || mode == "match-maximised") {
        poll.stop();
        return playMatch(windows, mode == "match-maximised");
    }
    windows.FMain.show();
    return application.exec();
}

struct Launch {
    double ms;
    long peakKb;
};

// Starts this program as a child in `mode` and times it until its dialog is on screen.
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
        std::fprintf(stderr, "%s child showed no dialog\n", mode);
        std::exit(1);
    }
    return {ms, std::atol(buffer)};
}

void print(const char* name, double value, const char* unit) {
    std::printf("%-44s %10.3f %s\n", name, value, unit);
}

}  // namespace

int main(int argc, char** argv) {
    // llvmpipe's rasteriser threads: fixed, so that runs compare.
    qputenv("LP_NUM_THREADS", "2");
    app::prepareApplication();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    app::titleApplication();
    const CpuMeter cpu;
    if (!cpu.xServer) std::fprintf(stderr, "no X server found for $DISPLAY: its CPU counts 0\n");

    FloorWindow floor;
    app::Windows game;
    app::TFMain& main = game.FMain;
    main.GLCadencer1->setEnabled(false);  // the frame blocks drive every frame themselves
    main.state.StartupPending = false;
    main.state.game.players.PlayerName = {"Ann", "Bob"};
    main.state.game.players.PlayerColor = {rules::Rgb{1, 0, 0}, rules::Rgb{0, 1, 0}};
    main.show();
    platform::SceneViewer& viewer = *main.GLSceneViewer1;
    // On this system the view draws into a window of its own.
    QOpenGLWindow& viewWindow = *qobject_cast<QOpenGLWindow*>(&viewer.inputReceiver());
    waitUntil([&] { return viewer.isExposed(); }, "the game on screen");

    // A's match: confirmed, one stone hovered; B hides every stone.
    auto& s = main.state;
    bench::ConfirmingShell confirm;
    rules::Turns turns(s.game, s.scene.GLHUDText1, confirm);
    turns.newGame();
    const auto setBare = [&](bool bare) {
        for (const rules::Cell& cell : s.game.board)
            cell.stone->Visible = !bare;
        s.scene.GLHUDText1.Text = bare ? "" : "Ann";
        turns.hover([&] { return bare ? nullptr : s.game.board.at(2, 2, 1).stone; });
    };
    GameScript script{main};

    // Only the measured window is on screen: the floor shows over the game for F, and is
    // hidden for B and A. Both take the same size, the view's, also when the game is maximised.
    const auto showFloor = [&] {
        floor.resize(viewer.size());
        floor.show();
        waitUntil([&] { return floor.isExposed() && floor.size() == viewer.size(); },
                  "the floor on screen");
    };
    const auto showGame = [&] {
        floor.hide();
        waitUntil([&] { return viewer.isExposed(); }, "the game on screen");
    };
    const Variant variants[] = {
        {"F", &floor, showFloor, [] {}},
        {"B", &viewWindow,
         [&] {
             showGame();
             setBare(true);
         },
         [] {}},
        {"A", &viewWindow,
         [&] {
             showGame();
             setBare(false);
         },
         script},
    };

    std::mt19937 shuffle(20261216);
    std::map<std::string, Totals> totals;
    for (const char* size : {"design", "maximised"}) {
        if (std::strcmp(size, "maximised") == 0) {
            main.showMaximized();
            waitUntil([&] { return viewer.width() > 628 && viewer.isExposed(); },
                      "the game maximised");
        }
        std::vector<const Variant*> order;
        for (int round = 0; round < rounds; ++round) {
            for (const Variant& v : variants)
                order.push_back(&v);
        }
        std::shuffle(order.begin(), order.end(), shuffle);
        for (const Variant* v : order)
            runBlock(*v, cpu, totals[std::string(v->name) + " " + size]);
        std::printf("view %s: %d x %d, floor %d x %d\n", size, viewer.width(), viewer.height(),
                    floor.width(), floor.height());
    }
    for (const char* size : {"design", "maximised"}) {
        double perFrame[3];
        for (int i = 0; i < 3; ++i) {
            const Totals& t = totals[std::string(variants[i].name) + " " + size];
            perFrame[i] = double(t.cpuNs) / double(t.frames) / 1e6;
            print((std::string("cpu per frame, ") + variants[i].name + ", " + size).c_str(),
                  perFrame[i], "ms (game + X server)");
        }
        print((std::string("cpu per frame A/F, ") + size).c_str(), perFrame[2] / perFrame[0], "");
        const std::vector<double>& wall = totals[std::string("A ") + size].wallMs;
        print((std::string("wall frame p50, A, ") + size).c_str(), percentile(wall, 0.5), "ms");
        print((std::string("wall frame p99, A, ") + size).c_str(), percentile(wall, 0.99), "ms");
    }

    // Allocations in a steady frame of A: the whole frame on this thread, the frame handler,
    // and the picture and renderer.
    showGame();
    setBare(false);
    RendererProbe probe(s);
    probe.resize(628, 439);
    probe.show();
    waitUntil([&] { return probe.isExposed(); }, "the probe on screen");
    for (int i = 0; i < 10; ++i)
        presentFrame(probe, script);
    constexpr int Counted = 100;
    long inFrames = 0, inHandler = 0, inRender = 0;
    for (int i = 0; i < Counted; ++i) {
        const long before = allocations;
        counting = true;
        presentFrame(viewWindow, [&] {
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
    print("allocations per frame of A, whole frame", double(inFrames) / Counted, "");
    print("allocations per frame of A, frame handler", double(inHandler) / Counted, "");
    print("allocations per frame of A, picture+renderer", double(inRender) / Counted, "");

    // Idle: the frame clock runs as in play, nothing moves, the pointer is elsewhere.
    turns.hover([] { return nullptr; });
    s.split.SplitDirection = 0;
    main.GLCadencer1->setEnabled(true);
    processEventsFor(500);
    const Idle shown = idlePercent(cpu, IdleSeconds);
    main.showNormal();
    main.showMinimized();
    waitUntil([&] { return !viewer.isExposed(); }, "the game minimised");
    processEventsFor(500);
    const Idle minimised = idlePercent(cpu, IdleSeconds);
    print("idle, shown: cpu of non-GUI threads + X", shown.othersAndServer, "% of a core");
    print("idle, minimised: cpu of non-GUI threads + X", minimised.othersAndServer, "% of a core");
    print("idle, shown: cpu of the GUI thread (ticking)", shown.guiThread, "% of a core");
    main.GLCadencer1->setEnabled(false);

    // What a player pays per second: the frame clock runs unthrottled, as in play.
    main.showNormal();
    waitUntil([&] { return viewer.isExposed() && viewer.width() == 628; }, "the game shown");
    QTimer splitting;
    QObject::connect(&splitting, &QTimer::timeout, [&] {
        if (s.split.SplitDirection == 0) view::spaceKey(s.split);
    });
    for (const char* size : {"design", "maximised"}) {
        if (std::strcmp(size, "maximised") == 0) {
            main.showMaximized();
            waitUntil([&] { return viewer.width() > 628 && viewer.isExposed(); },
                      "the game maximised");
        }
        main.GLCadencer1->setEnabled(true);
        turns.hover([&] { return s.game.board.at(2, 2, 1).stone; });
        processEventsFor(500);
        const Live tumbling = liveRates(viewer, cpu, IdleSeconds);
        turns.hover([] { return nullptr; });
        splitting.start(20);
        processEventsFor(500);
        const Live split = liveRates(viewer, cpu, IdleSeconds);
        splitting.stop();
        main.GLCadencer1->setEnabled(false);
        for (const auto& [what, live] :
             {std::pair("tumbling candidate", tumbling), std::pair("split animating", split)}) {
            const std::string name = std::string(what) + ", " + size;
            print(("frames per second, " + name).c_str(), live.framesPerSecond, "");
            print(("cpu per second, game, " + name).c_str(), live.gamePercent, "% of a core");
            print(("cpu per second, X server, " + name).c_str(), live.serverPercent, "% of a core");
        }
    }

    std::vector<double> startGame, startFloor, rssGame, rssFloor, rssMatch, rssMatchMaximised;
    for (int i = 0; i < 9; ++i) {
        const Launch g = launchChild(argv[0], "game");
        const Launch f = launchChild(argv[0], "floor");
        startGame.push_back(g.ms);
        startFloor.push_back(f.ms);
        rssGame.push_back(double(g.peakKb));
        rssFloor.push_back(double(f.peakKb));
        rssMatch.push_back(double(launchChild(argv[0], "match").peakKb));
        rssMatchMaximised.push_back(double(launchChild(argv[0], "match-maximised").peakKb));
    }
    print("start-up to the dialog on screen, game", median(startGame), "ms");
    print("start-up to the dialog on screen, floor", median(startFloor), "ms");
    print("start-up ratio game/floor", median(startGame) / median(startFloor), "");
    print("peak resident memory, game", median(rssGame), "KiB");
    print("peak resident memory, floor", median(rssFloor), "KiB");
    print("peak memory ratio game/floor", median(rssGame) / median(rssFloor), "");
    print("peak resident memory after a match, design", median(rssMatch), "KiB");
    print("peak resident memory after a match, maximised", median(rssMatchMaximised), "KiB");
    return 0;
}
