// The histogram window: bars of the chosen channel, a text in their place, and the fade from
// the histogram shown before.
#include "platform/gdi/Gdi.h"
#include "src/imaging/HistogramWnd.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/src/imaging/RecordingHistogramRequest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Text is drawn with the host's fonts.
const bool g_qt = TestSupport::UseQtHost();

constexpr int kWidth = 256, kHeight = 40;

// A histogram of a row of pixels with the given red values (blue and green 0).
Kernel::CPtr<Histogram> RedHistogram(std::initializer_list<int> reds)
{
    // An initializer_list has no indexing, so the values go into a vector that the lambda can read
    // by column. The bitmap is one row high, so values[x] is the whole content of column x.
    std::vector<int> values(reds);
    LtUserMemBitmapPtr bitmap = BitmapTest::Make(static_cast<int>(values.size()), 1, 24, [&](int x, int, BYTE* p) {
        // 24-bit pixels are stored blue, green, red. With the first two bytes at 0, every pixel
        // counts at 0 in the blue and green channels, and only red spreads out.
        p[0] = p[1] = 0;
        p[2] = static_cast<BYTE>(values[x]);
    });
    Kernel::CPtr<Histogram> histogram(new Histogram);
    EXPECT_TRUE(histogram->Compute(bitmap, nullptr, nullptr));
    return histogram;
}

// The window's picture at kWidth x kHeight.
LtUserMemBitmapPtr Render(const HistogramWnd& window)
{
    LtUserMemBitmapPtr canvas = BitmapTest::Make(kWidth, kHeight, 24);
    HDC dc = canvas->CreateDC();
    window.Draw(dc, CRect(0, 0, kWidth, kHeight));
    // The device context is given back before the picture is returned, so callers read the pixels
    // only after drawing has ended.
    canvas->ReleaseDC(dc, TRUE);
    return canvas;
}

std::string Colour(COLORREF c)
{
    // The bytes are put in the blue, green, red order of a 24-bit bitmap, so the result compares
    // directly with what BitmapTest::Pixel returns.
    return BitmapTest::Bytes(std::vector<BYTE>{GetBValue(c), GetGValue(c), GetRValue(c)}.data(), 3);
}

// Expected picture: column x filled from the bottom to bars(x) pixels in the bar colour.
std::string BarsDiffer(const LtUserMemBitmap* canvas, COLORREF bar, const std::function<int(int)>& bars)
{
    const std::string background = Colour(RGB(255, 255, 255)), filled = Colour(bar);
    // y counts down from the top. With kHeight 40 a bar of 20 fills rows 20 to 39, a bar of 40
    // fills the whole column, and a bar of 0 fills nothing because y never reaches 40.
    return BitmapTest::FirstDifference(canvas,
                                       [&](int x, int y) { return y >= kHeight - bars(x) ? filled : background; });
}

TEST(HistogramWnd, BarsOfTheChosenChannelScaleToTheLargestCount)
{
    HistogramWnd window;
    // Red 0 occurs twice, 128 and 255 once each. The largest count, 2, gets all 40 rows, so a
    // count of 1 gets 20.
    const Kernel::CPtr<Histogram> histogram = RedHistogram({0, 0, 128, 255});
    window.SetHistogram(histogram);
    window.SetChannel(Histogram::Red);
    // This window is never created with CreateEx, and the histogram is expected to show at once,
    // without a fade to tick through.
    EXPECT_FALSE(window.IsFading());
    EXPECT_EQ(BarsDiffer(Render(window), HistogramWnd::GetChannelColour(Histogram::Red), [](int x) {
        return x == 0 ? kHeight : (x == 128 || x == 255 ? kHeight / 2 : 0);
    }),
              "");
    // Green is 0 everywhere: one full bar at 0.
    window.SetChannel(Histogram::Green);
    EXPECT_EQ(BarsDiffer(Render(window), HistogramWnd::GetChannelColour(Histogram::Green), [](int x) { return x == 0 ? kHeight : 0; }), "");
    window.SetHistogram(nullptr);
    // With every bar at 0 the fill colour is never used, so the 0 passed here only takes up the
    // argument.
    EXPECT_EQ(BarsDiffer(Render(window), 0, [](int) { return 0; }), "");
}

TEST(HistogramWnd, TextTakesThePlaceOfTheBarsUnlessBlank)
{
    HistogramWnd window;
    // One black pixel puts the whole count at 0 in each channel, so the picture without a text is
    // a single full bar in column 0.
    const Kernel::CPtr<Histogram> histogram = RedHistogram({0});
    window.SetHistogram(histogram);
    window.SetText(u"Cannot read the picture");
    const LtUserMemBitmapPtr withText = Render(window);
    // Column 0 would be a full bar: its bottom pixel is background now, and some text is drawn.
    EXPECT_EQ(BitmapTest::Pixel(withText, 0, kHeight - 1), Colour(RGB(255, 255, 255)));
    // Bars of height 0 describe an empty canvas, so a reported difference proves that something
    // was drawn.
    EXPECT_NE(BarsDiffer(withText, 0, [](int) { return 0; }), "");
    // A text of one space counts as blank and brings the bars back. No channel was set, so they
    // appear in the luminance colour.
    window.SetText(u" ");
    EXPECT_EQ(BarsDiffer(Render(window), HistogramWnd::GetChannelColour(Histogram::Luminance), [](int x) { return x == 0 ? kHeight : 0; }), "");
}

TEST(HistogramWnd, ChannelStartsFromTheUserSetting)
{
    CurrentUser user;
    // Stored values 2 and 3 are taken as they are, while 7 and -1 name no channel and fall back to
    // 0, the same start as a window without a user.
    for (auto [stored, channel] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{7, 0}, std::pair{-1, 0}}) {
        user.SetHistogramOutput(stored);
        EXPECT_EQ(HistogramWnd(&user).GetChannel(), channel) << stored;
    }
    EXPECT_EQ(HistogramWnd().GetChannel(), 0);
}

TEST(HistogramWnd, NewHistogramFadesInOverTheTimerTicks)
{
    HistogramWnd window;
    // The fade is driven by WM_TIMER messages, so this test needs a real window to send them to.
    // It is made without WS_VISIBLE and stays hidden.
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0));
    const Kernel::CPtr<Histogram> before = RedHistogram({0}), after = RedHistogram({255});
    window.SetChannel(Histogram::Red);
    window.SetHistogram(before);
    // These ticks use up any fade started by the first histogram, so that the fade measured below
    // starts from a settled picture. SendMessage runs the handler before it returns, so no time
    // has to pass.
    for (int i = 0; i < HistogramWnd::kFadeSteps; ++i)
        window.SendMessage(WM_TIMER, HistogramWnd::kFadeTimer);
    EXPECT_FALSE(window.IsFading());

    window.SetHistogram(after);
    EXPECT_TRUE(window.IsFading());
    window.SendMessage(WM_TIMER, HistogramWnd::kFadeTimer);
    window.SendMessage(WM_TIMER, HistogramWnd::kFadeTimer);
    // Two fifths of the way: the old bar shrinks to three fifths, the new one grows to two.
    EXPECT_EQ(BarsDiffer(Render(window), HistogramWnd::GetChannelColour(Histogram::Red), [](int x) {
        // In a picture 40 rows high the old bar stands at 40 * 3 / 5 = 24 rows and the new one at
        // 40 * 2 / 5 = 16. The numbers belong to a fade of five steps.
        return x == 0 ? kHeight * 3 / 5 : (x == 255 ? kHeight * 2 / 5 : 0);
    }),
              "");
    // Counting starts at 2 because two ticks were sent above, which makes kFadeSteps ticks in
    // total.
    for (int i = 2; i < HistogramWnd::kFadeSteps; ++i)
        window.SendMessage(WM_TIMER, HistogramWnd::kFadeTimer);
    EXPECT_FALSE(window.IsFading());
    EXPECT_EQ(BarsDiffer(Render(window), HistogramWnd::GetChannelColour(Histogram::Red), [](int x) { return x == 255 ? kHeight : 0; }), "");
    window.DestroyWindow();
}

TEST(HistogramWnd, ARequestIsComposedAndItsHistogramShownWhenTheThreadEnds)
{
    HistogramWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0));
    Kernel::CPtr<ImagingTests::RecordingRequest> request(new ImagingTests::RecordingRequest(false));
    window.SetRequest(request);
    EXPECT_TRUE(window.IsComposing());
    // The wait handles messages instead of blocking, since the window lives on this thread and has
    // to be able to react when the composer ends.
    TestSupport::PumpMessagesUntil([&] { return !window.IsComposing(); });
    EXPECT_FALSE(window.IsComposing());
    EXPECT_EQ(request->m_runs, 1);
    EXPECT_EQ(window.GetHistogram(), request->GetHistogram().GetPtr());
    window.DestroyWindow();
}

TEST(HistogramWnd, ANewRequestOrNoneStopsTheComposerRunning)
{
    HistogramWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0));
    Kernel::CPtr<ImagingTests::RecordingRequest> first(new ImagingTests::RecordingRequest(true)),
        second(new ImagingTests::RecordingRequest(true));
    window.SetRequest(first);
    // Without this wait the request could be replaced before its thread had entered it, and the
    // abort of a running composer would not be tested.
    ASSERT_EQ(WaitForSingleObject(first->m_started, INFINITE), WAIT_OBJECT_0);
    window.SetRequest(second);
    // The flag is read straight after SetRequest, so the old request must have been told to stop
    // by the time the call returns. Composing stays true because the second request has taken
    // over.
    EXPECT_TRUE(first->m_aborted);
    EXPECT_TRUE(window.IsComposing());
    ASSERT_EQ(WaitForSingleObject(second->m_started, INFINITE), WAIT_OBJECT_0);
    window.SetRequest(nullptr);
    EXPECT_TRUE(second->m_aborted);
    EXPECT_FALSE(window.IsComposing());
    EXPECT_EQ(window.GetHistogram(), nullptr);
    // Destroying the window stops a composer still at work.
    Kernel::CPtr<ImagingTests::RecordingRequest> third(new ImagingTests::RecordingRequest(true));
    // A window whose request was taken away with null must still accept a new one.
    window.SetRequest(third);
    ASSERT_EQ(WaitForSingleObject(third->m_started, INFINITE), WAIT_OBJECT_0);
    window.DestroyWindow();
    EXPECT_TRUE(third->m_aborted);
    EXPECT_FALSE(window.IsComposing());
}

} // namespace
