/*
 * Joins the scene to a GL surface: it draws only when the described picture changes, routes input
 * to the handlers, and serves snapshots and picks. An application-wide event filter restarts a
 * zero-delay single-shot timer on input events. The timer's timeout describes the frame into next_
 * and asks for a frame if that differs from drawn_. paintGL describes the frame again, renders it,
 * and swaps, so drawn_ holds what was last drawn.
 */
#include "platform/scene_viewer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include "platform/error_box.h"
#include "platform/scene/picking.h"
#include "platform/virtual_keys.h"
#include "platform/wheel.h"

namespace platform {

SceneViewer::SceneViewer(scene::SceneObject& root, scene::Camera& camera, QWidget* parent)
    : root_(root), camera_(camera), surface_(makeGlSurface(*this, parent)) {
    // The viewer becomes a child of the surface's object, so Qt deletes it together with that
    // object.
    setParent(&surface_.object());
    // Every change of the scene comes from a frame, which presents its own picture, or from the
    // user's input anywhere in the program (the view, the bar, a key, a dialog's buttons): each
    // input event has its picture looked at once its handler is done, also while the frame
    // clock is off.
    presentSoon_.setSingleShot(true);
    // With a zero interval, presentIfChanged runs once the event loop is idle. Restarting a timer
    // that is already running merges a burst of events into one look.
    presentSoon_.setInterval(0);
    connect(&presentSoon_, &QTimer::timeout, this, &SceneViewer::presentIfChanged);
    // Filtering the whole application lets the viewer see input meant for any object, not only the
    // view.
    qApp->installEventFilter(this);
}

QSurfaceFormat SceneViewer::surfaceFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setSwapInterval(0);  // never wait for the vertical retrace
    return format;
}

void SceneViewer::initializeGL() {
    renderer_.initialize();
    glReady_ = true;
}

void SceneViewer::releaseGL() {
    // A release without a prior initialize, or a second release, does nothing.
    if (!glReady_) return;
    renderer_.release();
    glReady_ = false;
}

scene::ViewSize SceneViewer::viewSize() const {
    const QScreen* display = surface_.screen();
    // Width and height are clamped to at least 1, so the divisions by them in the projection and
    // in picking never divide by zero. Without a screen, 96 dpi is assumed.
    return {float(std::max(1, width())), float(std::max(1, height())),
            display ? float(display->logicalDotsPerInch()) : 96.0f};
}

void SceneViewer::paintGL() {
    if (!glReady_) return;
    // Describing the frame again here picks up any change made since presentIfChanged last ran.
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), next_);
    renderer_.render(next_);
    // Swapping rather than copying leaves the older picture's storage in next_, where the next
    // describeFrame reuses it.
    std::swap(next_, drawn_);
    ++framesDrawn_;
}

void SceneViewer::presentIfChanged() {
    // While the view cannot be seen, no frame is asked for and drawn_ is left unchanged.
    if (!surface_.canBeSeen()) return;
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), next_);
    // Only a differing picture asks for a frame, and paintGL then makes that picture drawn_.
    if (next_ != drawn_) surface_.requestFrame();
}

bool SceneViewer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Close:
            // Any of these events, sent to any object, schedules a look at the picture; this by
            // itself does not stop the event.
            presentSoon_.start();
            break;
        default:
            break;
    }
    // Only events sent to the surface's object can be consumed; returning true stops Qt from
    // delivering them any further.
    return watched == &surface_.object() && handleInput(event);
}

// Whether the event was the view's own input, handed to its handler.
bool SceneViewer::handleInput(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            // If a handler is unset, nothing runs, yet the event is still consumed.
            runGuarded([&] {
                if (onMouseMove) onMouseMove(mouse->buttons(), p.x(), p.y());
            });
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            runGuarded([&] {
                if (onMouseDown) onMouseDown(mouse->button(), p.x(), p.y());
            });
            return true;
        }
        case QEvent::Wheel: {
            const std::optional<int> wheelDelta = wheelDeltaOf(*static_cast<QWheelEvent*>(event));
            // A purely sideways scroll reaches no handler but is still consumed.
            if (wheelDelta) {
                runGuarded([&] {
                    if (onMouseWheel) onMouseWheel(*wheelDelta);
                });
            }
            return true;
        }
        case QEvent::KeyPress: {
            // Unmapped keys give 0, and that 0 is still passed to onKeyDown.
            const int key = virtualKeyOf(*static_cast<QKeyEvent*>(event));
            runGuarded([&] {
                if (onKeyDown) onKeyDown(key);
            });
            return true;
        }
        // Releases and Close are not handled here, so they go on to the surface.
        default:
            return false;
    }
}

QImage SceneViewer::snapshot() {
    if (!glReady_) return {};
    // The context must be made current before rendering outside paintGL.
    surface_.makeCurrent();
    // A local picture leaves next_ and drawn_ untouched, so a snapshot does not change what
    // presentIfChanged compares against.
    scene::FramePicture picture;
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), picture);
    renderer_.render(picture);
    return surface_.grabFramebuffer();
}

scene::SceneObject* SceneViewer::pick(int x, int y) const {
    return scene::pickObject(root_, camera_, viewSize(), x, y);
}

}  // namespace platform
