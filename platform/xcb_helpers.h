#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The little of XCB that the X11 files share.
namespace platform::xcb {

// Qt's connection to the X server; nullptr where Qt does not run on X11.
xcb_connection_t* connection();
xcb_window_t rootWindow(xcb_connection_t* connection);
xcb_atom_t atom(xcb_connection_t* connection, const char* name);

// A reply of the X server, freed as XCB asks.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

}  // namespace platform::xcb
