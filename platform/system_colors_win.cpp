/*
 * Reads system colours from the current Windows colour scheme.
 */
#include <windows.h>

#include "platform/system_colors.h"

namespace platform {

QColor schemeColor(int index) {
    // The index goes straight to GetSysColor as its colour index.
    const COLORREF color = GetSysColor(index);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace platform
