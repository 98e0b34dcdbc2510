#include "platform/centring.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/frame_extents.h"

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

// Centres a window once at each showing, and never moves it otherwise: whatever the player,
// the window manager or a tiling rule does with it afterwards stands until it is shown anew.
class FrameCentring : public QObject {
  public:
    FrameCentring(QWidget& window, std::function<QRect()> area)
        : QObject(&window), window_(window), area_(std::move(area)) {
        window.installEventFilter(this);
        // The frame's size can come after the window's last move or activation: look for it
        // for a while, too.
        framedLook_.setInterval(FramedLookMs);
        connect(&framedLook_, &QTimer::timeout, this, [this] {
            if (!correctionPending_ || ++framedLooks_ > FramedLooks) {
                framedLook_.stop();
            } else {
                correctOnceFramed();
            }
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            centreForShowing();
        } else if (correctionPending_ && event->spontaneous() &&
                   (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
            correctOnceFramed();
        } else if (event->type() == QEvent::Hide) {
            correctionPending_ = false;
        }
        return false;
    }

  private:
    // The frame as the window manager will draw it, asked before the window is on screen;
    // where it does not answer, a dialog's is taken to be its owner's, and corrected once the
    // window has been framed.
    void centreForShowing() {
        correctionPending_ = false;
        if (window_.windowState() &
            (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
            return;
        }
        centredIn_ = area_();
        QWindow* handle = window_.windowHandle();
        const std::optional<QMargins> extents =
            handle ? frameExtentsBeforeShowing(*handle) : std::nullopt;
        place(extents.value_or(assumedFrameMargins()));
        correctionPending_ = !extents;
        if (correctionPending_) {
            framedLooks_ = 0;
            framedLook_.start();
        }
    }

    QMargins assumedFrameMargins() const {
        const QMargins own = knownFrameMargins(window_);
        if (own.isNull() && window_.parentWidget())
            return knownFrameMargins(*window_.parentWidget()->window());
        return own;
    }

    // The window manager has framed the window: the frame is known by the time the window is
    // moved into it or activated. Put right only a window that still stands where it was put.
    void correctOnceFramed() {
        const QMargins framed = knownFrameMargins(window_);
        if (framed.isNull()) return;
        correctionPending_ = false;
        if (window_.geometry().topLeft() == placedAt_ && framed != centredWith_) place(framed);
    }

    void place(const QMargins& frameMargins) {
        centredWith_ = frameMargins;
        const QSize frame = window_.size().grownBy(frameMargins);
        placedAt_ =
            centredTopLeft(centredIn_, frame) + QPoint(frameMargins.left(), frameMargins.top());
        window_.setGeometry(QRect(placedAt_, window_.size()));
    }

    static constexpr int FramedLookMs = 50;
    static constexpr int FramedLooks = 60;

    QWidget& window_;
    std::function<QRect()> area_;
    QTimer framedLook_;
    int framedLooks_ = 0;
    QRect centredIn_;
    QMargins centredWith_;
    QPoint placedAt_;
    bool correctionPending_ = false;
};

}  // namespace

void centreOnDesktopEachShowing(QWidget& window) {
    new FrameCentring(window, [&window] { return window.screen()->availableGeometry(); });
}

void centreOverOwnerEachShowing(QWidget& window) {
    new FrameCentring(window, [&window] {
        QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        if (!owner) return window.screen()->availableGeometry();
        QWindow* handle = owner->windowHandle();
        const std::optional<QRect> onScreen = handle ? frameOnScreenNow(*handle) : std::nullopt;
        return onScreen.value_or(owner->frameGeometry());
    });
}

}  // namespace platform
