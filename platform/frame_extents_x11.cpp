/*
 * Asks the X server and an EWMH window manager where a window's frame is.
 * frameExtentsBeforeShowing sends _NET_REQUEST_FRAME_EXTENTS to the root window and polls the
 * window's _NET_FRAME_EXTENTS until it appears or 250 ms pass. frameOnScreenNow reads the window's
 * place and size from the server and grows them by that same property, which both read through
 * readExtents.
 */
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <algorithm>

#include "platform/frame_extents.h"
#include "platform/xcb_helpers.h"

namespace platform {
namespace {

// A window manager answers within milliseconds; one that is stuck must not hold the window.
constexpr int AnswerWaitMs = 250;

using xcb::atom;
using xcb::owned;

bool windowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t what) {
    const auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0,
                         4096),
        nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, what) != atoms + count;
}

std::optional<QMargins> readExtents(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t extents) {
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Only exactly four 32-bit cardinals count; a property that is still absent, as just after the
    // deletion below, means no answer yet.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, hence the indices 0, 2, 1, 3: sides {4, 4, 24, 4}
    // become QMargins(4, 24, 4, 4).
    const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

}  // namespace

// EWMH lets a client ask the window manager for a window's frame before mapping it: the
// answer comes as the window's _NET_FRAME_EXTENTS.
std::optional<QMargins> frameExtentsBeforeShowing(QWindow& window) {
    xcb_connection_t* connection = xcb::connection();
    if (!connection) return std::nullopt;
    const xcb_window_t root = xcb::rootWindow(connection);
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without support no answer would ever come, and the polling would block for the whole wait.
    if (!windowManagerSupports(connection, root, request)) return std::nullopt;
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto native = xcb_window_t(window.winId());
    // An answer to an earlier showing must not pass for this one's.
    xcb_delete_property(connection, native, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = native;
    message.type = request;
    // The message goes to the root with the substructure masks, which is where the window manager
    // listens for client requests.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    QElapsedTimer waited;
    waited.start();
    // Polls on the calling thread every 2 ms, with the first look right after the flush, so a
    // missing answer blocks for about 250 ms.
    do {
        if (const std::optional<QMargins> margins = readExtents(connection, native, extents))
            return margins;
        QThread::msleep(2);
    } while (waited.elapsed() < AnswerWaitMs);
    return std::nullopt;
}

std::optional<QRect> frameOnScreenNow(QWindow& window) {
    xcb_connection_t* connection = xcb::connection();
    // Without a platform window, winId() would create one, so such a window has no frame to
    // report.
    if (!connection || !window.handle()) return std::nullopt;
    const auto native = xcb_window_t(window.winId());
    // Translating the window's origin to root coordinates gives its place on screen even after the
    // window manager has reparented it into a frame.
    const auto origin = owned(xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, native, xcb::rootWindow(connection), 0, 0), nullptr));
    const auto size =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr));
    if (!origin || !size) return std::nullopt;
    const QMargins frame = readExtents(connection, native, atom(connection, "_NET_FRAME_EXTENTS"))
                               .value_or(QMargins());
    const QRect client(origin->dst_x, origin->dst_y, size->width, size->height);
    // The server counts device pixels, and dividing by the ratio gives Qt's logical ones: x = 201
    // at ratio 2 becomes 101 after qRound.
    const qreal ratio = window.devicePixelRatio();
    const QRect device = client.marginsAdded(frame);
    return QRect(QPoint(qRound(device.x() / ratio), qRound(device.y() / ratio)),
                 QSize(qRound(device.width() / ratio), qRound(device.height() / ratio)));
}

}  // namespace platform
