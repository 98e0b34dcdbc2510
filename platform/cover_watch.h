#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

class QWindow;

namespace platform {

// Whether a window is wholly covered by other windows. Qt counts a covered X11 window as
// exposed; the X server tells a window's visibility only to a client that asks for it, which
// this does. Elsewhere a window is never taken for covered.
class CoverWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit CoverWatch(QObject* parent = nullptr);
    ~CoverWatch() override;

    // Starts watching `window`, which must have its native window by now; again when that
    // native window was made anew.
    void watch(QWindow& window);
    bool covered() const { return covered_; }
    // Called when a covered window can be seen again, at least in part.
    std::function<void()> onUncovered;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    unsigned window_ = 0;
    bool covered_ = false;
};

}  // namespace platform
