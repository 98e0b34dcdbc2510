#include <QOpenGLContext>
#include <QOpenGLWindow>
#include <QPointer>
#include <QWidget>

#include "platform/cover_watch.h"
#include "platform/gl_surface.h"

namespace platform {
namespace {

// A window of its own, shown in a widget through QWidget::createWindowContainer, so that a frame
// costs no composition of the whole main window.
class ViewWindow : public QOpenGLWindow, public GlSurface {
  public:
    ViewWindow(GlSurfaceClient& client, QWidget* parent)
        : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), client_(client) {
        coverWatch_.onUncovered = [this] { update(); };
        connect(this, &QOpenGLWindow::frameSwapped, this, [this] { client_.framePresented(); });
        container_ = QWidget::createWindowContainer(this, parent);
    }

    ~ViewWindow() override {
        makeCurrent();
        client_.releaseGL();
    }

    QObject& object() override { return *this; }
    QWidget& widget() override { return *container_; }
    bool isExposed() const override { return QOpenGLWindow::isExposed(); }
    bool canBeSeen() const override { return isExposed() && !coverWatch_.covered(); }
    void requestFrame() override { update(); }
    QSize size() const override { return QOpenGLWindow::size(); }
    qreal devicePixelRatio() const override { return QOpenGLWindow::devicePixelRatio(); }
    QScreen* screen() const override { return QOpenGLWindow::screen(); }
    void makeCurrent() override { QOpenGLWindow::makeCurrent(); }
    QImage grabFramebuffer() override { return QOpenGLWindow::grabFramebuffer(); }

  protected:
    void initializeGL() override {
        client_.initializeGL();
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            QOpenGLWindow::makeCurrent();
            client_.releaseGL();
            doneCurrent();
        });
    }

    void paintGL() override { client_.paintGL(); }

    // Qt delivers update requests to a covered view, which it counts as exposed: nothing of it
    // can be seen, and it is drawn again when it shows.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !canBeSeen()) return true;
        return QOpenGLWindow::event(event);
    }

    void showEvent(QShowEvent* event) override {
        QOpenGLWindow::showEvent(event);
        coverWatch_.watch(*this);
        if (parent() && parent() != watchedParent_) {
            if (watchedParent_) watchedParent_->removeEventFilter(this);
            watchedParent_ = parent();
            watchedParent_->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watchedParent_ && event->type() == QEvent::Expose) {
            QMetaObject::invokeMethod(
                this, [this] { showAgainIfLeftUnexposed(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    // Qt's Wayland plugin does not expose a contained window made before the first configure of
    // the window holding it until that window is configured again, which may never come: the
    // view would stay blank. Shown again under an exposed window, it is exposed at once.
    void showAgainIfLeftUnexposed() {
        if (isExposed() || !isVisible() || !watchedParent_ || !watchedParent_->isExposed()) return;
        hide();
        show();
    }

    GlSurfaceClient& client_;
    QWidget* container_;
    QPointer<QWindow> watchedParent_;
    CoverWatch coverWatch_;
};

}  // namespace

GlSurface& makeGlSurface(GlSurfaceClient& client, QWidget* parent) {
    return *new ViewWindow(client, parent);
}

}  // namespace platform
