/*
 * Checks that LoadHandCursor returns cursor resource 154 of the program's own resources, which
 * differs from the system's IDC_HAND cursor.
 */
#include "src/controls/HandCursor.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/host/SystemInfo.h"

#include <gtest/gtest.h>

TEST(HandCursor, IsTheProgramsOwnHandNotTheSystemOne)
{
    const HCURSOR hand = LoadHandCursor();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand, ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(154)));
    EXPECT_NE(hand, ::LoadCursor(nullptr, IDC_HAND));
}
