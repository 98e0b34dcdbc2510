#pragma once

#include <QOpenGLWindow>
#include <functional>

#include "platform/gl/scene_renderer.h"
#include "platform/scene/camera.h"

namespace platform {

// The 3D view: draws a scene through a camera and hands its pointer, wheel and key events to
// the handlers set below, each inside the error boundary. It is a window of its own (shown in
// a widget through QWidget::createWindowContainer) so that a frame costs no composition of the
// whole main window.
class SceneViewer : public QOpenGLWindow {
    Q_OBJECT
  public:
    SceneViewer(scene::SceneObject& root, scene::Camera& camera);
    ~SceneViewer() override;

    // The nearest visible object drawn within the 3 × 3 pixels around view pixel (x, y).
    scene::SceneObject* pick(int x, int y) const;
    scene::ViewSize viewSize() const;

    std::function<void(Qt::MouseButtons buttons, int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;
    std::function<void(int wheelDelta)> onMouseWheel;
    // Every key pressed while the view has the focus, as a virtual-key code.
    std::function<void(int key)> onKeyDown;

    static QSurfaceFormat surfaceFormat();

  protected:
    void initializeGL() override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void releaseGL();
    template <class Handler>
    void dispatch(Handler&& handler);

    scene::SceneObject& root_;
    scene::Camera& camera_;
    gl::SceneRenderer renderer_;
    bool glReady_ = false;
};

}  // namespace platform
