#pragma once

#include <QSurfaceFormat>
#include <optional>
#include <utility>

namespace platform {

// The OpenGL version a context made for `format` gets on this machine, or nothing where no such
// context can be made at all.
std::optional<std::pair<int, int>> openGLVersionFor(const QSurfaceFormat& format);

}  // namespace platform
