// The calendar's content helper: the palette from the system colours, the weekday and number
// texts, the pictures with their recoloured arrows, and the Year view's loops.
#include <gtest/gtest.h>

#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapRect.h"
#include "src/views/month/MonthModeContentHelper.h"

namespace {

using Helper = MonthModeContentHelper;

// System colours the test chooses, so a scheme change can be made by hand.
class SchemeHelper : public MonthModeContentHelper {
public:
    COLORREF face = RGB(255, 255, 255);
    COLORREF shadow = RGB(128, 128, 128);
    COLORREF text = RGB(0, 0, 0);
    COLORREF window = RGB(240, 240, 240);

protected:
    COLORREF GetSystemColour(int index) const override
    {
        switch (index) {
        case COLOR_BTNFACE:
            return face;
        case COLOR_BTNSHADOW:
            return shadow;
        case COLOR_WINDOWTEXT:
            return text;
        case COLOR_WINDOW:
            return window;
        default:
            return RGB(1, 2, 3);
        }
    }
};

class MonthModeContentHelperTest : public ::testing::Test {
protected:
    void SetUp() override { helper.Bind(nullptr); }
    SchemeHelper helper;
};

// The straight colour of a pixel, without its alpha.
COLORREF ColourAt(const LtUserMemBitmap* bitmap, CPoint point)
{
    const DWORD argb = ReadPixel32(bitmap, point);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

BYTE AlphaAt(const LtUserMemBitmap* bitmap, CPoint point)
{
    return static_cast<BYTE>(ReadPixel32(bitmap, point) >> 24);
}

} // namespace

TEST_F(MonthModeContentHelperTest, ThePaletteMixesTheSystemColours)
{
    const MonthModePalette& p = helper.GetPalette();
    struct Case {
        const char* role;
        AlphaColorRef value;
        AlphaColorRef expected;
    };
    // Half the shadow and half the face is 64 + 128 = 192 in every channel; 60 % of black and
    // 40 % of that is 77; 60 % of the shadow and 40 % of the face is 77 + 102.
    for (const Case& c : {Case{"view background", p.viewBackground, 0xFFFFFFFF},
                          Case{"heading fill", p.headingFill, 0xFFC0C0C0},
                          Case{"heading text", p.headingText, 0xFF4D4D4D},
                          Case{"month fill", p.monthFill, 0xFFF0F0F0},
                          Case{"number text", p.numberText, 0xFF606060},
                          Case{"day band", p.dayBandFill, 0xFFC0C0C0},
                          Case{"grid", p.grid, 0xFFB3B3B3},
                          Case{"month frame", p.monthFrame, 0xFF4D4D4D},
                          Case{"event text", p.eventText, 0xFF606060},
                          Case{"missing wash", p.missingWash, 0xC0F0F0F0},
                          Case{"selection", p.selection, 0x66C56A31},
                          Case{"opaque selection", p.selectionOpaque, 0xFFC56A31},
                          Case{"busy day", p.busyDay, 0x7F0071FC},
                          Case{"banner fill", p.bannerLabelFill, 0xFFC0C0C0},
                          Case{"banner period", p.bannerCurrentPeriod, 0x66C56A31},
                          Case{"bar outline", p.bannerBarOutline, 0xC06AC531},
                          Case{"bar fill", p.bannerBarFill, 0x666AC531}})
        EXPECT_EQ(c.value, c.expected) << c.role;
    EXPECT_EQ(p.eventMarker, 0x000000FFu);
    EXPECT_EQ(p.diaryMarker, 0x00FF0000u);
    EXPECT_EQ(p.markerOpacity, 0xC0);
    EXPECT_EQ(helper.GetHeadingTextCache().GetColour(), p.headingText);
    EXPECT_EQ(helper.GetWeekdayTextCache().GetColour(), p.numberText);
    EXPECT_EQ(helper.GetNumberTextCache().GetColour(), p.numberText);
    EXPECT_EQ(helper.GetEventTextCache().GetColour(), p.eventText);
    EXPECT_EQ(helper.GetBannerTextCache().GetColour(), p.bannerLabelText);
}

TEST_F(MonthModeContentHelperTest, WeekdaysStartOnMondayAndTheNumbersRunFromZeroToThirtyOne)
{
    const char16_t* names[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
    const char16_t* initials[] = {u"M", u"T", u"W", u"T", u"F", u"S", u"S"};
    CSize widest(0, 0);
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(helper.GetWeekdayName(i), nullptr) << i;
        EXPECT_EQ(helper.GetWeekdayName(i)->GetText(), CString(names[i]));
        EXPECT_EQ(helper.GetWeekdayInitial(i)->GetText(), CString(initials[i]));
        widest.cx = std::max(widest.cx, helper.GetWeekdayName(i)->GetExtent().cx);
    }
    EXPECT_EQ(helper.GetWeekdayName(7), nullptr);
    EXPECT_EQ(helper.GetWeekdayInitial(-1), nullptr);
    EXPECT_EQ(helper.GetWeekdayNameExtent().cx, widest.cx);
    EXPECT_GT(helper.GetWeekdayNameExtent().cx, helper.GetWeekdayInitialExtent().cx);
    struct Case {
        int number;
        const char16_t* text;
    };
    for (const Case& c : {Case{0, u"0"}, Case{1, u"1"}, Case{31, u"31"}, Case{32, nullptr}, Case{-1, nullptr}}) {
        CachedText* text = helper.GetNumberText(c.number);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr) << c.number;
            continue;
        }
        ASSERT_NE(text, nullptr) << c.number;
        EXPECT_EQ(text->GetText(), CString(c.text));
    }
    // Larger weekday fonts than 30 points would not fit any head.
    helper.GetWeekdayTextCache().SetPointSize(45);
    EXPECT_EQ(helper.GetWeekdayTextCache().GetPointSize(), 30);
    helper.GetNumberTextCache().SetPointSize(45);
    EXPECT_EQ(helper.GetNumberTextCache().GetPointSize(), 45);
}

TEST_F(MonthModeContentHelperTest, TheFilledArrowsTakeTheBannerFillAndFollowAColourSchemeChange)
{
    for (int picture = 0; picture < Helper::MonthPictureCount; ++picture)
        ASSERT_TRUE(helper.GetPicture(static_cast<Helper::MonthPicture>(picture))) << picture;
    EXPECT_EQ(helper.GetPicture(Helper::DiaryIcon)->GetWidth(), 20);
    EXPECT_EQ(helper.GetPicture(Helper::EventIcon)->GetHeight(), 20);
    const LtUserMemBitmapPtr left = helper.GetPicture(Helper::LeftArrowFilled);
    const LtUserMemBitmapPtr right = helper.GetPicture(Helper::RightArrowFilled);
    const LtUserMemBitmapPtr outlined = helper.GetPicture(Helper::LeftArrowOutlined);
    ASSERT_EQ(left->GetWidth(), 40);
    const CPoint middle(20, 20);
    ASSERT_GT(AlphaAt(left, middle), 0);
    EXPECT_EQ(ColourAt(left, middle), RGB(192, 192, 192));
    EXPECT_EQ(ColourAt(right, middle), RGB(192, 192, 192));

    helper.face = RGB(200, 100, 0);
    helper.shadow = RGB(0, 100, 200);
    helper.Refresh();
    EXPECT_EQ(helper.GetPicture(Helper::LeftArrowFilled).GetPtr(), left.GetPtr()) << "recoloured, not reloaded";
    EXPECT_EQ(ColourAt(left, middle), RGB(100, 100, 100));
    EXPECT_EQ(ColourAt(right, middle), RGB(100, 100, 100));
    EXPECT_NE(ColourAt(outlined, CPoint(2, 20)), RGB(100, 100, 100)) << "the outlines keep their ink";
}

TEST_F(MonthModeContentHelperTest, TheYearLoopsAreRedAndBlueWithTheMarkerOpacityAndAreRebuiltOnlyForANewSize)
{
    helper.BuildYearMarkers(CSize(30, 20));
    const LtUserMemBitmapPtr event = helper.GetEventMarker();
    const LtUserMemBitmapPtr diary = helper.GetDiaryMarker();
    ASSERT_TRUE(event);
    ASSERT_TRUE(diary);
    EXPECT_EQ(event->GetWidth(), 33) << "1.1 times the cell";
    EXPECT_EQ(event->GetHeight(), 20);
    EXPECT_EQ(event->GetBitsPerPixel(), 32);
    int inked = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 33; ++x) {
            const BYTE alpha = AlphaAt(event, CPoint(x, y));
            ASSERT_EQ(alpha, AlphaAt(diary, CPoint(x, y))) << x << "," << y;
            ASSERT_LE(alpha, 0xC1) << x << "," << y;
            if (alpha == 0)
                continue;
            ++inked;
            ASSERT_EQ(ColourAt(event, CPoint(x, y)), RGB(255, 0, 0)) << x << "," << y;
            ASSERT_EQ(ColourAt(diary, CPoint(x, y)), RGB(0, 0, 255)) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 60);
    EXPECT_EQ(AlphaAt(event, CPoint(16, 10)), 0) << "the loop leaves the number clear";

    helper.BuildYearMarkers(CSize(30, 20));
    EXPECT_EQ(helper.GetEventMarker().GetPtr(), event.GetPtr());
    helper.BuildYearMarkers(CSize(40, 30));
    EXPECT_NE(helper.GetEventMarker().GetPtr(), event.GetPtr());
    EXPECT_EQ(helper.GetMarkerSize(), CSize(40, 30));
    EXPECT_FALSE(Helper::DrawMarker(RGB(255, 0, 0), 0xC0, CSize(0, 10), 1.1f, 2.0f));
}
