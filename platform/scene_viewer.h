#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/gl/scene_renderer.h"
#include "platform/gl_surface.h"
#include "platform/scene/camera.h"

namespace platform {

// The 3D view: draws a scene through a camera, only when what it shows changed (looked at after
// every frame and after every input event of the program), and hands its pointer, wheel and key
// events to the handlers set below, each inside the error boundary. It draws on the GL surface
// its window system shows best, laid out as widget().
class SceneViewer : public QObject, private GlSurfaceClient {
    Q_OBJECT
  public:
    SceneViewer(scene::SceneObject& root, scene::Camera& camera, QWidget* parent);

    QWidget& widget() const { return surface_.widget(); }
    // What receives the view's input events: a window, or a widget.
    QObject& inputReceiver() const { return surface_.object(); }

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

    QSize size() const { return surface_.size(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    qreal devicePixelRatio() const { return surface_.devicePixelRatio(); }
    bool isExposed() const { return surface_.isExposed(); }

    std::function<void(Qt::MouseButtons buttons, int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton button, int x, int y)> onMouseDown;
    std::function<void(int wheelDelta)> onMouseWheel;
    // Every key pressed while the view has the focus, as a virtual-key code.
    std::function<void(int key)> onKeyDown;

    static QSurfaceFormat surfaceFormat();

  signals:
    void frameSwapped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initializeGL() override;
    void paintGL() override;
    void releaseGL() override;
    void framePresented() override { emit frameSwapped(); }
    bool handleInput(QEvent* event);

    scene::SceneObject& root_;
    scene::Camera& camera_;
    GlSurface& surface_;
    gl::SceneRenderer renderer_;
    scene::FramePicture next_;
    scene::FramePicture drawn_;
    long long framesDrawn_ = 0;
    bool glReady_ = false;
    QTimer presentSoon_;
};

}  // namespace platform
