#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QWindow>

#include "platform/gl_surface.h"

namespace platform {
namespace {

// A widget composed into its top-level window: Wine presents no GL drawn into a child window,
// and on Windows the composition costs little next to the frame.
class ViewWidget : public QOpenGLWidget, public GlSurface {
  public:
    ViewWidget(GlSurfaceClient& client, QWidget* parent) : QOpenGLWidget(parent), client_(client) {
        setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
        // The pointer's moves without a button pressed pick the candidate.
        setMouseTracking(true);
        connect(this, &QOpenGLWidget::frameSwapped, this, [this] { client_.framePresented(); });
    }

    ~ViewWidget() override {
        QOpenGLWidget::makeCurrent();
        client_.releaseGL();
        doneCurrent();
    }

    QObject& object() override { return *this; }
    QWidget& widget() override { return *this; }
    bool isExposed() const override {
        const QWindow* topLevel = window()->windowHandle();
        return isVisible() && topLevel && topLevel->isExposed();
    }
    bool canBeSeen() const override { return isExposed() && !visibleRegion().isEmpty(); }
    void requestFrame() override { update(); }
    QSize size() const override { return QOpenGLWidget::size(); }
    qreal devicePixelRatio() const override { return devicePixelRatioF(); }
    QScreen* screen() const override { return QOpenGLWidget::screen(); }
    void makeCurrent() override { QOpenGLWidget::makeCurrent(); }
    QImage grabFramebuffer() override { return QOpenGLWidget::grabFramebuffer(); }

  protected:
    void initializeGL() override {
        client_.initializeGL();
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            QOpenGLWidget::makeCurrent();
            client_.releaseGL();
            doneCurrent();
        });
    }

    void paintGL() override { client_.paintGL(); }

  private:
    GlSurfaceClient& client_;
};

}  // namespace

GlSurface& makeGlSurface(GlSurfaceClient& client, QWidget* parent) {
    return *new ViewWidget(client, parent);
}

}  // namespace platform
