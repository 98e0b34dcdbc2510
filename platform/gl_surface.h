#pragma once

#include <QImage>
#include <QSize>

class QObject;
class QScreen;
class QWidget;

namespace platform {

// What a GL surface asks of the view it shows.
class GlSurfaceClient {
  public:
    virtual void initializeGL() = 0;
    // Draws nothing once releaseGL has freed the resources.
    virtual void paintGL() = 0;
    // The context is current and about to go: free what was made in it. A second call, or one
    // before initializeGL, does nothing.
    virtual void releaseGL() = 0;
    virtual void framePresented() = 0;

  protected:
    ~GlSurfaceClient() = default;
};

// Where the view's GL is drawn and where its pointer, wheel and key events arrive.
class GlSurface {
  public:
    // Receives the view's input events. The client becomes its child, so that the client
    // outlives the surface's GL.
    virtual QObject& object() = 0;
    // What the main window lays out.
    virtual QWidget& widget() = 0;
    virtual bool isExposed() const = 0;
    // Exposed, and not hidden in a way the window system does not tell Qt.
    virtual bool canBeSeen() const = 0;
    virtual void requestFrame() = 0;
    virtual QSize size() const = 0;
    virtual qreal devicePixelRatio() const = 0;
    virtual QScreen* screen() const = 0;
    virtual void makeCurrent() = 0;
    virtual QImage grabFramebuffer() = 0;

  protected:
    ~GlSurface() = default;
};

// The surface this window system shows best, its widget a child of `parent`.
GlSurface& makeGlSurface(GlSurfaceClient& client, QWidget* parent);

}  // namespace platform
