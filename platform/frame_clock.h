#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// The frame clock: on the user-interface thread, a tick as soon as the previous one is done,
// with the waiting input handled between ticks. Each tick calls onProgress once with the
// seconds since the previous tick (the first: since the clock was made). Ticks never nest and
// none runs while a modal window is open, so the first tick after it gets the whole time. An
// error that escapes a tick is shown in the error box and switches the clock off for good.
class FrameClock : public QObject {
    Q_OBJECT
  public:
    explicit FrameClock(QObject* parent = nullptr);

    std::function<void(double deltaTime, double newTime)> onProgress;
    // Called after every tick that ran, to present the frame.
    std::function<void()> onFrameDone;

    // Holds the first tick back until releaseFirstTick(), or at most `maxWaitMs`: the view's first
    // picture comes before the first frame, whose start-up opens a modal dialog over it.
    void holdFirstTick(int maxWaitMs);
    void releaseFirstTick();

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    long long ticks() const { return ticks_; }
    // Milliseconds between looks at the clock: 0 while frames run, more while a modal window
    // holds them back.
    int lookInterval() const { return timer_.interval(); }

  private:
    void tick();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 previousNs_ = 0;
    bool enabled_ = true;
    bool held_ = false;
    bool ticking_ = false;
    long long ticks_ = 0;
};

}  // namespace platform
