#include "platform/scene_viewer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QWheelEvent>

#include "platform/error_box.h"
#include "platform/scene/picking.h"
#include "platform/virtual_keys.h"
#include "platform/wheel.h"

namespace platform {

SceneViewer::SceneViewer(scene::SceneObject& root, scene::Camera& camera)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), root_(root), camera_(camera) {
    setFormat(surfaceFormat());
    coverWatch_.onUncovered = [this] { update(); };
    // Every change of the scene comes from a frame, which presents its own picture, or from the
    // user's input anywhere in the program (the view, the bar, a key, a dialog's buttons): each
    // input event has its picture looked at once its handler is done, also while the frame
    // clock is off.
    presentSoon_.setSingleShot(true);
    presentSoon_.setInterval(0);
    connect(&presentSoon_, &QTimer::timeout, this, &SceneViewer::presentIfChanged);
    qApp->installEventFilter(this);
}

SceneViewer::~SceneViewer() {
    makeCurrent();
    releaseGL();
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
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        releaseGL();
        doneCurrent();
    });
}

void SceneViewer::releaseGL() {
    if (!glReady_) return;
    renderer_.release();
    glReady_ = false;
}

scene::ViewSize SceneViewer::viewSize() const {
    const QScreen* display = screen();
    return {float(std::max(1, width())), float(std::max(1, height())),
            display ? float(display->logicalDotsPerInch()) : 96.0f};
}

void SceneViewer::paintGL() {
    if (!glReady_) return;
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), next_);
    renderer_.render(next_);
    std::swap(next_, drawn_);
    ++framesDrawn_;
}

// Qt delivers update requests to a covered view, which it counts as exposed: nothing of it can
// be seen, and it is drawn again when it shows.
bool SceneViewer::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && !canBeSeen()) return true;
    return QOpenGLWindow::event(event);
}

void SceneViewer::presentIfChanged() {
    if (!canBeSeen()) return;
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), next_);
    if (next_ != drawn_) update();
}

void SceneViewer::showEvent(QShowEvent* event) {
    QOpenGLWindow::showEvent(event);
    coverWatch_.watch(*this);
    if (parent() && parent() != watchedParent_) {
        if (watchedParent_) watchedParent_->removeEventFilter(this);
        watchedParent_ = parent();
        watchedParent_->installEventFilter(this);
    }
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
            presentSoon_.start();
            break;
        default:
            break;
    }
    if (watched == watchedParent_ && event->type() == QEvent::Expose) {
        QMetaObject::invokeMethod(this, &SceneViewer::showAgainIfLeftUnexposed,
                                  Qt::QueuedConnection);
    }
    return false;
}

// Qt's Wayland plugin does not expose a contained window made before the first configure of the
// window holding it until that window is configured again, which may never come: the view would
// stay blank. Shown again under an exposed window, it is exposed at once.
void SceneViewer::showAgainIfLeftUnexposed() {
    if (isExposed() || !isVisible() || !watchedParent_ || !watchedParent_->isExposed()) return;
    hide();
    show();
}

QImage SceneViewer::snapshot() {
    if (!glReady_) return {};
    makeCurrent();
    scene::FramePicture picture;
    scene::describeFrame(root_, camera_, viewSize(), float(devicePixelRatio()), picture);
    renderer_.render(picture);
    return grabFramebuffer();
}

scene::SceneObject* SceneViewer::pick(int x, int y) const {
    return scene::pickObject(root_, camera_, viewSize(), x, y);
}

void SceneViewer::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    runGuarded([&] {
        if (onMouseMove) onMouseMove(event->buttons(), p.x(), p.y());
    });
}

void SceneViewer::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    runGuarded([&] {
        if (onMouseDown) onMouseDown(event->button(), p.x(), p.y());
    });
}

void SceneViewer::wheelEvent(QWheelEvent* event) {
    const std::optional<int> wheelDelta = wheelDeltaOf(*event);
    if (!wheelDelta) return;
    runGuarded([&] {
        if (onMouseWheel) onMouseWheel(*wheelDelta);
    });
}

void SceneViewer::keyPressEvent(QKeyEvent* event) {
    runGuarded([&] {
        if (onKeyDown) onKeyDown(virtualKeyOf(*event));
    });
}

}  // namespace platform
