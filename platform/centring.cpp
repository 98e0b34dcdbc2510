#include "platform/centring.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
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
        // On a busy machine the frame's size can come after the last move into it, and the
        // owner can still be finding its own place: look again for a while after each showing.
        lateFrame_.setInterval(LateFrameLookMs);
        connect(&lateFrame_, &QTimer::timeout, this, [this] {
            if (++lateFrameLooks_ >= LateFrameLooks) lateFrame_.stop();
            if (window_.isVisible() && area_() != centredIn_) {
                centre();
            } else {
                recentreIfFramedOtherwise();
            }
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            centre();
            lateFrameLooks_ = 0;
            lateFrame_.start();
        } else if (mayHaveBeenFramed(*event)) {
            recentreIfFramedOtherwise();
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

    // The window manager has framed the window, and not as assumed.
    void recentreIfFramedOtherwise() {
        if (window_.isVisible() && assumedFrameMargins() != centredWith_) centre();
    }

    // Until the window manager tells a dialog's frame, it is taken to be its owner's.
    QMargins assumedFrameMargins() const {
        const QMargins own = knownFrameMargins(window_);
        if (own.isNull() && window_.parentWidget())
            return knownFrameMargins(*window_.parentWidget()->window());
        return own;
    }

    void centre() {
        if (window_.windowState() &
            (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
            return;
        }
        centredWith_ = assumedFrameMargins();
        centredIn_ = area_();
        const QSize frame = window_.size().grownBy(centredWith_);
        const QPoint client =
            centredTopLeft(centredIn_, frame) + QPoint(centredWith_.left(), centredWith_.top());
        window_.setGeometry(QRect(client, window_.size()));
    }

    static constexpr int LateFrameLookMs = 50;
    static constexpr int LateFrameLooks = 20;

    QWidget& window_;
    std::function<QRect()> area_;
    QMargins centredWith_;
    QRect centredIn_;
    QTimer lateFrame_;
    int lateFrameLooks_ = 0;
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
