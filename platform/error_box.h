#pragma once

#include <QString>
#include <exception>

namespace platform {

// The application's error box: error icon, the application's name as title, the message with a
// full stop added when it lacks one, and OK.
void showErrorBox(const QString& message);

QString messageOf(std::exception_ptr error);

// Runs an event handler inside the boundary that keeps exceptions out of Qt's event loop: an
// error is shown in the error box and the loop goes on. Returns whether the handler completed.
template <class Handler>
bool runGuarded(Handler&& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        showErrorBox(messageOf(std::current_exception()));
        return false;
    }
}

}  // namespace platform
