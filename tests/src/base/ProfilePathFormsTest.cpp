// The home prefix and its shortened form: whole paths and caret places map between the two.
#include <gtest/gtest.h>

#include "src/base/ProfilePathForms.h"

namespace {

const CString Home = u"/home/ann";

TEST(ProfilePathForms, PathsBelowHomeAreShortenedAndComeBackWhole)
{
    const ProfilePathForms forms(Home);
    EXPECT_EQ(forms.GetDisplayPrefix(), CString(u"/.../..."));
    struct Case {
        const char16_t* real;
        const char16_t* display;
    };
    const Case cases[] = {
        {u"/home/ann/Pictures", u"/.../.../Pictures"},
        {u"/home/ann", u"/.../..."},
        {u"/srv/photos", u"/srv/photos"},
        {u"/Home/ann/Pictures", u"/Home/ann/Pictures"}, // exact comparison
        {u"", u""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(forms.ToDisplayPath(each.real), CString(each.display)) << CString(each.real).ToUtf8();
        EXPECT_EQ(forms.ToRealPath(each.display), CString(each.real)) << CString(each.display).ToUtf8();
    }
}

TEST(ProfilePathForms, CaretPositionsMapBetweenTheForms)
{
    const ProfilePathForms forms(Home);
    const CString display = u"/.../.../Pictures";
    const CString real = u"/home/ann/Pictures";
    struct Case {
        int displayPos;
        int realPos;
    };
    // 0 is the empty first component; 1..4 lie in the shortened "/home" (scaled), 5..8 in the last
    // component "/ann" (one to one), 9 on is past the prefix.
    const Case toReal[] = {{0, 0}, {1, 1}, {2, 2}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {17, 18}};
    for (const Case& each : toReal)
        EXPECT_EQ(forms.DisplayToRealPos(display, each.displayPos), each.realPos) << each.displayPos;
    const Case toDisplay[] = {{0, 0}, {1, 1}, {3, 3}, {4, 5}, {5, 6}, {6, 7}, {8, 9}, {9, 10}, {17, 18}};
    for (const Case& each : toDisplay)
        EXPECT_EQ(forms.RealToDisplayPos(real, each.realPos), each.displayPos) << each.realPos;
}

} // namespace
