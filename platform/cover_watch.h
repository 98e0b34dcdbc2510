#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

class QWindow;

namespace platform {

// Whether a window cannot be seen although Qt counts it as exposed: on X11, wholly covered by
// other windows (the X server tells a window's visibility only to a client that asks for it,
// which this does), or in a top-level that the window manager made iconic (minimised, or on
// another desktop). Elsewhere a window is never taken for covered.
class CoverWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit CoverWatch(QObject* parent = nullptr);
    ~CoverWatch() override;

    // Starts watching `window`, which must have its native window by now; again when that
    // native window was made anew.
    void watch(QWindow& window);
    bool covered() const { return covered_ || iconic_; }
    // Called when a covered window can be seen again, at least in part.
    std::function<void()> onUncovered;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    unsigned window_ = 0;
    unsigned topLevel_ = 0;
    unsigned wmState_ = 0;
    bool covered_ = false;
    bool iconic_ = false;
};

}  // namespace platform
