// Windows' own look: the scheme's system colours and its "MS Sans Serif".
#include <gtest/gtest.h>

#include <windows.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/color_names.h"
#include "platform/fonts.h"
#include "platform/system_colors.h"

namespace {

TEST(WindowsLook, EverySystemColourIsTheSchemesOwn) {
    for (int index = 0; index < 25; ++index) {
        const COLORREF scheme = GetSysColor(index);
        const QColor expected(GetRValue(scheme), GetGValue(scheme), GetBValue(scheme));
        EXPECT_EQ(platform::resolveColor(platform::systemColor(index)), expected) << index;
    }
}

TEST(WindowsLook, TheTextsUseMsSansSerifWhereWindowsHasIt) {
    // Wine lists no such font to Qt; its texts come out in Liberation Sans, as on Linux.
    if (!QFontDatabase::families().contains("MS Sans Serif"))
        GTEST_SKIP() << "this Windows has no MS Sans Serif";
    EXPECT_EQ(QFontInfo(platform::uiFont(11, false)).family(), "MS Sans Serif");
}

}  // namespace
