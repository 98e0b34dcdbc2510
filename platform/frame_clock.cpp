#include "platform/frame_clock.h"

#include <QApplication>

#include "platform/error_box.h"

namespace platform {

namespace {
// While a modal window is up there is nothing to tick for: look again now and then instead of
// spinning.
constexpr int ModalPollMs = 15;
}  // namespace

FrameClock::FrameClock(QObject* parent) : QObject(parent) {
    clock_.start();
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &FrameClock::tick);
    timer_.start();
}

void FrameClock::holdFirstTick(int maxWaitMs) {
    if (ticks_ > 0) return;
    held_ = true;
    timer_.stop();
    QTimer::singleShot(maxWaitMs, this, &FrameClock::releaseFirstTick);
}

void FrameClock::releaseFirstTick() {
    if (!held_) return;
    held_ = false;
    if (enabled_) timer_.start();
}

void FrameClock::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled && !held_) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

void FrameClock::tick() {
    if (!enabled_) return;
    // A tick that is still running has a modal window open (the New Game dialog of the first
    // frame, an error box): wait for it without spinning, as for any other modal window.
    if (ticking_ || QApplication::activeModalWidget()) {
        timer_.setInterval(ModalPollMs);
        return;
    }
    timer_.setInterval(0);
    ticking_ = true;
    const qint64 now = clock_.nsecsElapsed();
    const double deltaTime = double(now - previousNs_) * 1e-9;
    previousNs_ = now;
    ++ticks_;
    const bool completed = runGuarded([&] {
        if (onProgress) onProgress(deltaTime, double(now) * 1e-9);
    });
    if (!completed) setEnabled(false);
    ticking_ = false;
    if (onFrameDone) onFrameDone();
}

}  // namespace platform
