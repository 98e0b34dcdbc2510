/*
 * Drives the game's real windows from tests by sending Qt Test input and hand-built Qt events to
 * whatever receives the view's input, which may be a QWindow or a QWidget. Stones are aimed at by
 * projecting a point on a stone's camera-facing face through the scene's own projection and view
 * matrices, so hovers and clicks land where the stone is drawn. Modal dialogs are answered by a 10
 * ms poll timer that must be armed before the step that opens them. The poll is parented to
 * pollOwner_, so a pending one ends with the driver.
 */
#include "tests/app/game_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/frame_clock.h"
#include "platform/scene/projection.h"
#include "platform/scene_viewer.h"
#include "settings/settings_file.h"

namespace testing_app {

void setSettingsFile(const char* contents) {
    // remove_all clears whatever is at the path first. With nullptr no file is left, and with
    // contents the file is written from empty in binary mode, so no newline translation happens.
    const std::filesystem::path path = settings::settingsFilePath();
    std::filesystem::remove_all(path);
    if (contents) std::ofstream(path, std::ios::binary) << contents;
}

std::string settingsFileContents() {
    std::ifstream in(settings::settingsFilePath(), std::ios::binary);
    // Reads the whole file as raw bytes; if it cannot be opened the iterator range is empty and
    // the result is "".
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameDriver::GameDriver() : windows_(std::make_unique<app::Windows>()) {}

// Closing one modal can leave another active, so this loops until Qt reports none.
GameDriver::~GameDriver() {
    // Nothing may be left waiting for an answer.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

QObject* GameDriver::viewer() {
    return &main().GLSceneViewer1->inputReceiver();
}

namespace {

// Runs `act` with the view's receiver as the window or the widget it is, for Qt Test's calls.
template <class Act>
void withReceiver(QObject* receiver, Act act) {
    // The generic lambda is instantiated for both pointer types, so the QWindow or QWidget
    // overload of each Qt Test call is chosen at compile time. Anything that is not a QWindow is
    // taken to be a widget.
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        act(window);
    } else {
        act(static_cast<QWidget*>(receiver));
    }
}

}  // namespace

void GameDriver::whenModal(std::function<void(QWidget*)> act) {
    testing_app::whenModal(pollOwner_, std::move(act));
}

void whenModal(QObject& owner, std::function<void(QWidget*)> act) {
    // The timer is a child of `owner`, so destroying the owner also destroys a poll that has not
    // finished.
    auto* poll = new QTimer(&owner);
    // Long enough for a loaded machine; a poll that outlives its window would answer the next.
    auto deadline = std::make_shared<int>(3000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // The poll is stopped before `act` runs because `act` may spin the event loop
            // (QTest::qWait). Otherwise the timer could fire again and run `act` a second time on
            // the same dialog.
            poll->deleteLater();
            poll->stop();
            act(modal);
        } else if (--*deadline == 0) {
            poll->deleteLater();
            poll->stop();
        }
    });
    // The check only runs while something processes events, such as the dialog's own loop or a
    // waitFor.
    poll->start(10);
}

bool GameDriver::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    // Processes events while polling `condition`; returns true as soon as it holds, false after
    // `timeoutMs`.
    return QTest::qWaitFor(condition, timeoutMs);
}

bool GameDriver::runFrames(int frames) {
    // The target is fixed from the tick count now, so the wait ends `frames` ticks later, or
    // returns false after the default 5 s.
    const long long target = main().GLCadencer1->ticks() + frames;
    return waitFor([&] { return main().GLCadencer1->ticks() >= target; });
}

void GameDriver::startAndConfirm() {
    // Armed before show, because the New Game dialog opens during the first frame and must already
    // have a poll waiting to press its BOK button.
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QWidget*>("BOK"), Qt::LeftButton);
    });
    main().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
    waitFor([&] { return state().game.match.GameActive; });
}

void GameDriver::startAndCancel() {
    whenModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QWidget*>("BCancel"), Qt::LeftButton);
    });
    main().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
    // Waits until startup is over and the cancelled dialog has gone, so tests begin with no modal
    // open.
    waitFor([&] { return !state().StartupPending && !QApplication::activeModalWidget(); });
}

QPoint GameDriver::pixelOfStone(int x, int y, int z) {
    const scene::SceneObject* stone = state().game.board.at(x, y, z).stone;
    const scene::Camera& camera = state().scene.GLCamera1;
    const scene::ViewSize size = main().GLSceneViewer1->viewSize();
    const QVector3D towardsCamera = (camera.Position - stone->worldPosition()).normalized();
    // 0.45 units from the centre towards the camera, so the point lies on the face the pointer
    // would see.
    const QVector3D face = stone->worldPosition() + towardsCamera * 0.45f;
    const QVector3D ndc = (scene::projectionMatrix(camera, size) * camera.viewMatrix()).map(face);
    // map divides by w, giving normalised coordinates in [-1, 1]. x maps to [0, width] and y is
    // flipped because pixel rows grow downwards. For example, at width 628 an ndc.x of 0.5 gives
    // (1.5)/2*628 = 471.
    return QPoint(int((ndc.x() + 1) / 2 * size.width), int((1 - ndc.y()) / 2 * size.height));
}

void GameDriver::moveTo(QPoint pixel) {
    if (auto* window = qobject_cast<QWindow*>(viewer())) {
        QTest::mouseMove(window, pixel);
        return;
    }
    // Over a widget Qt Test moves the real cursor, which the window system reports later, if at
    // all: the move is given to the widget as Qt Test gives one with a button held.
    QWidget* widget = static_cast<QWidget*>(viewer());
    // The buttons come from QGuiApplication::mouseButtons, so a button held by an earlier press is
    // carried into the move, as a drag needs.
    QMouseEvent move(QEvent::MouseMove, pixel, widget->mapToGlobal(pixel), Qt::NoButton,
                     QGuiApplication::mouseButtons(), Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void GameDriver::press(QPoint pixel, Qt::MouseButton button) {
    withReceiver(viewer(),
                 [&](auto* target) { QTest::mousePress(target, button, Qt::NoModifier, pixel); });
}

void GameDriver::release(QPoint pixel, Qt::MouseButton button) {
    withReceiver(viewer(),
                 [&](auto* target) { QTest::mouseRelease(target, button, Qt::NoModifier, pixel); });
}

QPoint GameDriver::hoverStone(int x, int y, int z) {
    const QPoint pixel = pixelOfStone(x, y, z);
    // Qt drops a move to where the pointer already is: come from the pixel next to it.
    moveTo(pixel + QPoint(1, 0));
    moveTo(pixel);
    return pixel;
}

void GameDriver::clickStone(int x, int y, int z) {
    const QPoint pixel = hoverStone(x, y, z);
    // Press and release at the same pixel, so the view sees a click with no movement between.
    press(pixel, Qt::LeftButton);
    release(pixel, Qt::LeftButton);
}

void GameDriver::wheel(int delta) {
    // A fixed point in the receiver's own coordinates; only the vertical angle delta carries
    // `delta`, for example 120 for one notch.
    const QPointF at(100, 100);
    withReceiver(viewer(), [&](auto* target) {
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers synchronously, so the handler has run before wheel returns and
        // callers can check state at once.
        QApplication::sendEvent(target, &event);
    });
}

void GameDriver::key(Qt::Key key) {
    // keyClick sends a press followed by a release to the same receiver.
    withReceiver(viewer(), [&](auto* target) { QTest::keyClick(target, key); });
}

void GameDriver::clickPanel(QWidget* panel, Qt::MouseButton button) {
    QTest::mouseClick(panel, button);
}

}  // namespace testing_app
