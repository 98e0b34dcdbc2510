#include "platform/centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace platform {
namespace {

// The spare width and height split in two, rounded down as the window library does.
QPoint centredTopLeft(const QRect& area, const QSize& frameSize) {
    return area.topLeft() +
           QPoint((area.width() - frameSize.width()) / 2, (area.height() - frameSize.height()) / 2);
}

QMargins knownFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

class FrameCentring : public QObject {
  public:
    FrameCentring(QWidget& window, std::function<QRect()> area)
        : QObject(&window), window_(window), area_(std::move(area)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            centre();
        } else if (mayHaveBeenFramed(*event) && window_.isVisible() &&
                   knownFrameMargins(window_) != centredWith_) {
            // The window manager has framed the window, and not as assumed.
            centre();
        }
        return false;
    }

  private:
    // The window manager frames a window when it takes it on: the frame is known by the time
    // the window is moved into it or activated.
    static bool mayHaveBeenFramed(const QEvent& event) {
        return event.spontaneous() &&
               (event.type() == QEvent::Move || event.type() == QEvent::WindowActivate);
    }

    void centre() {
        if (window_.windowState() &
            (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
            return;
        }
        centredWith_ = knownFrameMargins(window_);
        if (centredWith_.isNull() && window_.parentWidget()) {
            centredWith_ = knownFrameMargins(*window_.parentWidget()->window());
        }
        const QSize frame = window_.size().grownBy(centredWith_);
        const QPoint client =
            centredTopLeft(area_(), frame) + QPoint(centredWith_.left(), centredWith_.top());
        window_.setGeometry(QRect(client, window_.size()));
    }

    QWidget& window_;
    std::function<QRect()> area_;
    QMargins centredWith_;
};

}  // namespace

void centreOnDesktopEachShowing(QWidget& window) {
    new FrameCentring(window, [&window] { return window.screen()->availableGeometry(); });
}

void centreOverOwnerEachShowing(QWidget& window) {
    new FrameCentring(window, [&window] {
        const QWidget* owner = window.parentWidget();
        return owner ? owner->window()->frameGeometry() : window.screen()->availableGeometry();
    });
}

}  // namespace platform
