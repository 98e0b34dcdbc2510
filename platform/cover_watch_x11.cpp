#include "platform/cover_watch.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>

namespace platform {

CoverWatch::CoverWatch(QObject* parent) : QObject(parent) {}

CoverWatch::~CoverWatch() {
    if (window_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CoverWatch::watch(QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || unsigned(window.winId()) == window_) return;
    // A native window made anew has told nothing yet: a covered old one must not keep it dark.
    covered_ = false;
    xcb_connection_t* connection = x11->connection();
    const unsigned watched = unsigned(window.winId());
    // Qt chose the window's events: add visibility to them.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, watched), nullptr);
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection, watched, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    if (!window_) QCoreApplication::instance()->installNativeEventFilter(this);
    window_ = watched;
}

bool CoverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_VISIBILITY_NOTIFY) return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window != window_) return false;
    const bool wasCovered = covered_;
    covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    if (wasCovered && !covered_ && onUncovered) onUncovered();
    return false;
}

}  // namespace platform
