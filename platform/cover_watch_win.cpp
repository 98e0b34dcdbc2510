#include "platform/cover_watch.h"

namespace platform {

// Windows tells a covered or minimised window through Qt's own expose events: nothing to add.
CoverWatch::CoverWatch(QObject* parent) : QObject(parent) {}

CoverWatch::~CoverWatch() = default;

void CoverWatch::watch(QWindow&) {}

bool CoverWatch::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    return false;
}

}  // namespace platform
