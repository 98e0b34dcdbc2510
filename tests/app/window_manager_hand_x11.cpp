/*
 * Sends window-manager requests over the shared xcb connection: undecorate() writes a Motif hints
 * property on the widget's own X window, and showDesktop() sends two EWMH client messages to the
 * root window. Each request is flushed at once, so the window manager can see it before the test
 * goes on.
 */
#include <QWidget>

#include "platform/xcb_helpers.h"
#include "tests/app/window_manager_hand.h"

namespace testing_app {
namespace {

using platform::xcb::connection;

xcb_atom_t atom(const char* name) {
    return platform::xcb::atom(connection(), name);
}

xcb_window_t root() {
    return platform::xcb::rootWindow(connection());
}

// EWMH requests go to the root window with the substructure masks, where the window manager
// listens for them; the second data word is the request's timestamp.
void askRoot(const char* message, uint32_t value) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = root();
    event.type = atom(message);
    event.data.data32[0] = value;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

}  // namespace

void undecorate(QWidget& window) {
    // flags: decorations given; functions; decorations: none; input mode; status
    const uint32_t hints[5] = {2, 0, 0, 0, 0};
    const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), motif,
                        motif, 32, 5, hints);
    xcb_flush(connection());
}

void showDesktop(int index, int count) {
    // The count goes first, so the index that follows can name a desktop the new count has just
    // created.
    askRoot("_NET_NUMBER_OF_DESKTOPS", uint32_t(count));
    askRoot("_NET_CURRENT_DESKTOP", uint32_t(index));
}

}  // namespace testing_app
