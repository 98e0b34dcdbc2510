/*
 * Probes by making a throwaway context and reading back the version it actually got, not the one
 * asked for.
 */
#include "platform/gl/gl_support.h"

#include <QOpenGLContext>

namespace platform {

std::optional<std::pair<int, int>> openGLVersionFor(const QSurfaceFormat& format) {
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create()) return std::nullopt;
    return context.format().version();
}

}  // namespace platform
