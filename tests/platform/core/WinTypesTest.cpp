/*
 * Pins the Windows integer widths and the macros that pack and unpack words, coordinates and
 * colours.
 */
#include "platform/core/WinTypes.h"

#include <gtest/gtest.h>

TEST(WinTypes, WidthsAreWindowsWidths)
{
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(WORD) == 2);
    static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
    EXPECT_EQ(MAKELONG(0x1234, 0xABCD), static_cast<LONG>(0xABCD1234));
    EXPECT_EQ(LOWORD(0xABCD1234u), 0x1234);
    EXPECT_EQ(HIWORD(0xABCD1234u), 0xABCD);
    // -5 is packed as 0xFFFB, so the low word has to be sign-extended on the way out.
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, 7)), -5);
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, 7)), 7);
}

TEST(WinTypes, ColourMacros)
{
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red is the lowest byte and blue the third.
    EXPECT_EQ(c, 0x563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}
