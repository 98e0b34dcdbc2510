#pragma once

#include <QOpenGLWindow>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/cover_watch.h"
#include "platform/gl/scene_renderer.h"
#include "platform/scene/camera.h"

namespace platform {

// The 3D view: draws a scene through a camera, only when what it shows changed (looked at after
// every frame and after every input event of the program), and hands its
// pointer, wheel and key events to the handlers set below, each inside the error boundary. It is a
// window of its own (shown in a widget through QWidget::createWindowContainer) so that a frame
// costs no composition of the whole main window.
class SceneViewer : public QOpenGLWindow {
    Q_OBJECT
  public:
    SceneViewer(scene::SceneObject& root, scene::Camera& camera);
    ~SceneViewer() override;

    // The nearest visible object drawn within the 3 × 3 pixels around view pixel (x, y).
    scene::SceneObject* pick(int x, int y) const;
    scene::ViewSize viewSize() const;
    // The scene drawn as the next frame shows it, read back without presenting it: what a
    // presented buffer holds afterwards depends on the window system.
    QImage snapshot();

    // Asks for a frame to be drawn if the view can be seen and its picture changed since the
    // last one drawn. The window system's own requests for drawing come on their own.
    void presentIfChanged();
    long long framesDrawn() const { return framesDrawn_; }

    std::function<void(Qt::MouseButtons buttons, int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;
    std::function<void(int wheelDelta)> onMouseWheel;
    // Every key pressed while the view has the focus, as a virtual-key code.
    std::function<void(int key)> onKeyDown;

    static QSurfaceFormat surfaceFormat();

  protected:
    void initializeGL() override;
    void paintGL() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void releaseGL();
    void showAgainIfLeftUnexposed();
    bool canBeSeen() const { return isExposed() && !coverWatch_.covered(); }

    scene::SceneObject& root_;
    scene::Camera& camera_;
    gl::SceneRenderer renderer_;
    scene::FramePicture next_;
    scene::FramePicture drawn_;
    long long framesDrawn_ = 0;
    bool glReady_ = false;
    QPointer<QWindow> watchedParent_;
    QTimer presentSoon_;
    CoverWatch coverWatch_;
};

}  // namespace platform
