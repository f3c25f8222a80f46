// The splash screen: shown centred and on top with its picture and texts, closed by its timer or
// by start-up, and never shown without its picture.
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/dialogs/SplashScreen.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

constexpr UINT kPicture = 574;

class Splash : public ::testing::Test {
protected:
    void TearDown() override
    {
        SplashScreen::CloseInstance();
        TestSupport::PumpMessages();
        EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
    }
};

TEST_F(Splash, ShowsThePictureCentredOnTopOfTheOthers)
{
    SplashScreen* splash = SplashScreen::Show(kPicture, u"PNG");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(SplashScreen::GetInstance(), splash);
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_NE(splash->GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_NE(splash->GetStyle() & WS_POPUP, 0u);
    // A fixed frame without a caption: nothing to size, maximize or drag it by.
    EXPECT_NE(splash->GetStyle() & WS_DLGFRAME, 0u);
    EXPECT_EQ(splash->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION), static_cast<DWORD>(WS_DLGFRAME));
    CString title;
    splash->GetWindowText(title);
    EXPECT_EQ(title, CString(u"Lumivault"));

    RECT window;
    splash->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 520);
    EXPECT_EQ(window.bottom - window.top, 340);
    EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - 520) / 2);
    EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - 340) / 2);

    const QImage shot = RenderWindowImage(splash->m_hWnd);
    ASSERT_FALSE(shot.isNull());
    // The middle of the sun is the picture's own colour, the product's name is drawn into its
    // top left corner, and the notice strip at the bottom holds white text.
    const QColor sun = shot.pixelColor(455, 62);
    EXPECT_NEAR(sun.red(), 255, 2);
    EXPECT_NEAR(sun.green(), 214, 2);
    EXPECT_NEAR(sun.blue(), 130, 2);
    int name = 0;
    for (int y = 4; y < 30; ++y)
        for (int x = 78; x < 210; ++x)
            name += shot.pixelColor(x, y).lightness() > 225 ? 1 : 0;
    EXPECT_GT(name, 200);
    int white = 0;
    for (int y = shot.height() - 16; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            white += shot.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    EXPECT_GT(white, 20);
}

TEST_F(Splash, ItsTimerClosesItAndTheObjectGoesWithTheWindow)
{
    SplashScreen* splash = SplashScreen::Show(kPicture, u"PNG");
    ASSERT_NE(splash, nullptr);
    const HWND hwnd = splash->m_hWnd;
    ::SendMessage(hwnd, WM_TIMER, SplashScreen::TimerId, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
}

TEST_F(Splash, StartUpClosesItAndClosingWithoutOneDoesNothing)
{
    SplashScreen::CloseInstance();
    EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
    SplashScreen* splash = SplashScreen::Show(kPicture, u"PNG");
    ASSERT_NE(splash, nullptr);
    const HWND hwnd = splash->m_hWnd;
    SplashScreen::CloseInstance();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
    SplashScreen::CloseInstance();
}

TEST_F(Splash, ASecondSplashTakesThePlaceOfTheFirst)
{
    SplashScreen* first = SplashScreen::Show(kPicture, u"PNG");
    ASSERT_NE(first, nullptr);
    const HWND firstWindow = first->m_hWnd;
    SplashScreen* second = SplashScreen::Show(kPicture, u"PNG");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(SplashScreen::GetInstance(), second);
}

TEST_F(Splash, WithoutItsPictureThereIsNoSplash)
{
    EXPECT_EQ(SplashScreen::Show(64998, u"PNG"), nullptr);
    EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
    EXPECT_EQ(SplashScreen::Show(kPicture, u"JPG"), nullptr);
    EXPECT_EQ(SplashScreen::GetInstance(), nullptr);
}

} // namespace
