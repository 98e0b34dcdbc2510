/*
 * Hands the X11 code Qt's XCB connection, the root window of the first screen in the connection
 * setup, and atoms looked up by name.
 */
#include <QGuiApplication>
#include <cstring>

#include "platform/xcb_helpers.h"

namespace platform::xcb {

xcb_connection_t* connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    // With only_if_exists 0 the server creates the atom when it is not yet known.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace platform::xcb
