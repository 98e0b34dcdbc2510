#include <QCoreApplication>
#include <QWindow>

#include "platform/cover_watch.h"
#include "platform/xcb_helpers.h"

namespace platform {
namespace {

// ICCCM: the window manager's word on a top-level window; iconic on another desktop, too.
constexpr uint32_t IconicState = 3;

bool isIconic(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr);
    const bool iconic = reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
                        *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == IconicState;
    std::free(reply);
    return iconic;
}

}  // namespace

CoverWatch::CoverWatch(QObject* parent) : QObject(parent) {}

CoverWatch::~CoverWatch() {
    if (window_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CoverWatch::watch(QWindow& window) {
    xcb_connection_t* connection = xcb::connection();
    if (!connection || unsigned(window.winId()) == window_) return;
    // A native window made anew has told nothing yet: a covered old one must not keep it dark.
    covered_ = false;
    const unsigned watched = unsigned(window.winId());
    // Qt chose the window's events: add visibility to them.
    const auto attributes = xcb::owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, watched), nullptr));
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(connection, watched, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    // A window on another desktop is unmapped inside a frame that is still mapped: the X server
    // tells the contained window nothing, but the window manager marks the top-level iconic.
    // Qt already hears the top-level's property changes and mapping.
    QWindow* topLevel = &window;
    while (topLevel->parent())
        topLevel = topLevel->parent();
    topLevel_ = unsigned(topLevel->winId());
    wmState_ = xcb::atom(connection, "WM_STATE");
    iconic_ = isIconic(connection, topLevel_, wmState_);
    if (!window_) QCoreApplication::instance()->installNativeEventFilter(this);
    window_ = watched;
}

bool CoverWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const bool couldBeSeen = !covered();
    switch (event->response_type & 0x7f) {
        case XCB_VISIBILITY_NOTIFY: {
            const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
            if (visibility->window != window_) return false;
            covered_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->window != topLevel_ || property->atom != wmState_) return false;
            iconic_ = isIconic(xcb::connection(), topLevel_, wmState_);
            break;
        }
        default:
            return false;
    }
    if (!couldBeSeen && !covered() && onUncovered) onUncovered();
    return false;
}

}  // namespace platform
