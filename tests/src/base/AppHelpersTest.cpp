/*
 * Checks the small helpers for dates, versions, time zones, GUIDs and button styles, mostly with
 * tables of inputs and expected results. The tests share no state, but the time zone test changes
 * the TZ variable of the whole process and puts it back at its end.
 */
#include "src/base/AppHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

TEST(ReadDateOrder, FollowsTheShortDatePattern)
{
    // Day is 0, month 1 and year 2, so "M/d/yyyy" reads as 1, 0, 2. A run of one letter is one
    // field and quoted text is skipped. A pattern without exactly three fields, such as "MM/yyyy"
    // or "d/M/y/M", gives 0, 1, 2, while a repeated field as in "d/M/d" is kept.
    const struct {
        const char16_t* pattern;
        int order[3];
    } cases[] = {
        {u"M/d/yyyy", {1, 0, 2}}, {u"yyyy-MM-dd", {2, 1, 0}}, {u"dd.MM.yy", {0, 1, 2}},
        {u"d/M/d", {0, 1, 0}},    {u"MM/yyyy", {0, 1, 2}},    {u"", {0, 1, 2}},
        {u"d/M/y/M", {0, 1, 2}},  {u"yy'年'M'月'd'日'", {2, 1, 0}},
    };
    for (const auto& c : cases) {
        const DateOrder order = ReadDateOrder(c.pattern);
        EXPECT_EQ(order.order[0], c.order[0]) << CString(c.pattern).ToUtf8();
        EXPECT_EQ(order.order[1], c.order[1]) << CString(c.pattern).ToUtf8();
        EXPECT_EQ(order.order[2], c.order[2]) << CString(c.pattern).ToUtf8();
    }
}

TEST(OsVersionInfo, ClassifiesTheVersionTable)
{
    const struct {
        DWORD major, minor, platform;
        int index;
    } cases[] = {{4, 0, 1, 1}, {4, 10, 1, 2}, {4, 90, 1, 3}, {3, 51, 2, 4}, {4, 0, 2, 5},
                 {5, 0, 2, 6}, {5, 1, 2, 7},  {6, 0, 2, 8},  {6, 1, 2, 9},  {6, 0, 1, 9}};
    for (const auto& c : cases) {
        OsVersionInfo info(c.major, c.minor, c.platform);
        EXPECT_EQ(info.GetVersionIndex(), c.index) << c.major << "." << c.minor << "/" << c.platform;
        // Asking a second time must give the same index.
        EXPECT_EQ(info.GetVersionIndex(), c.index);
    }
    EXPECT_EQ(OsVersionInfo::Instance().GetVersionIndex(), 9);
    EXPECT_GT(OsVersionInfo::Instance().GetMajorVersion(), 5u);
}

TEST(ClampDate, KeepsItemDatesInRange)
{
    // One second below the lower limit moves up to it; the limit itself and a later date stay as
    // they are.
    COleDateTime early(1969, 12, 31, 23, 59, 59);
    ClampDate(early);
    EXPECT_EQ(early, COleDateTime(1970, 1, 1, 0, 0, 0));
    COleDateTime minimum(1970, 1, 1, 0, 0, 0);
    ClampDate(minimum);
    EXPECT_EQ(minimum, COleDateTime(1970, 1, 1, 0, 0, 0));
    COleDateTime inside(2006, 5, 4, 13, 14, 15);
    ClampDate(inside);
    EXPECT_EQ(inside, COleDateTime(2006, 5, 4, 13, 14, 15));
}

TEST(UtcToLocal, UsesTheRulesOfTheDateAndRoundTrips)
{
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string old = saved ? saved : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Berlin is two hours ahead of UTC in July and one hour in January, so the offset has to
    // follow the converted date and not today's.
    EXPECT_EQ(UtcToLocal(COleDateTime(2020, 7, 1, 12, 0, 0)), COleDateTime(2020, 7, 1, 14, 0, 0));
    EXPECT_EQ(UtcToLocal(COleDateTime(2020, 1, 1, 12, 0, 0)), COleDateTime(2020, 1, 1, 13, 0, 0));
    EXPECT_EQ(LocalToUtc(COleDateTime(2020, 7, 1, 14, 0, 0)), COleDateTime(2020, 7, 1, 12, 0, 0));
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(UtcToLocal(invalid).GetStatus(), COleDateTime::invalid);
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(AppHelpers, NoApplicationMeansNoMainThreadAndGuidsAreNew)
{
    EXPECT_FALSE(IsMainThread());
    const GUID a = NewGuid(), b = NewGuid();
    EXPECT_NE(a, b);
    // The top four bits of Data3 are the GUID's version, and 4 means a random one.
    EXPECT_EQ(a.Data3 >> 12, 4);
    StringArray list;
    list.Add(u"x");
    StringArray copy(list);
    // Assigning a list to itself must not empty it.
    copy.Assign(copy);
    EXPECT_EQ(copy.GetSize(), 1);
}

#include "platform/ui/Wnd.h"

TEST(SetButtonKind, ReplacesTheWholeButtonType)
{
    CWnd dialog, check, radio;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(check.Create(nullptr, u"", WS_CHILD | 3, CRect(0, 0, 5, 5), &dialog, 7));
    ASSERT_TRUE(radio.Create(nullptr, u"", WS_CHILD | 0x2000 | 9, CRect(0, 0, 5, 5), &dialog, 8));
    // The low four bits are replaced, not combined: setting 4 on top of 3 would leave 7.
    SetButtonKind(&dialog, 7, 4);
    EXPECT_EQ(check.GetStyle() & 0xF, 4u) << "an automatic check box becomes a radio button";
    SetButtonKind(&dialog, 8, 4);
    EXPECT_EQ(radio.GetStyle() & 0xF, 4u);
    EXPECT_EQ(radio.GetStyle() & 0x2000, 0x2000u) << "other style bits stay";
    // An unknown control and a null dialog are both ignored, so the check box keeps its 4.
    SetButtonKind(&dialog, 99, 4);
    SetButtonKind(nullptr, 7, 9);
    EXPECT_EQ(check.GetStyle() & 0xF, 4u);
}
