// The link buttons: a click opens the address and still tells the parent, the link style's
// underline, the hand cursor, and the link button of the login dialogs leaving its erasing to
// the system.
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/HyperlinkBtn.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DeviceCanvas.h"

namespace {

// Initialised before main runs, so the Qt host is chosen before a test creates a window.
const bool g_qt = TestSupport::UseQtHost();

class ClickLog : public CWnd {
public:
    std::vector<UINT> clicks;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word of wParam is the notification code and the low word the control id, so a
        // click on the link is logged as 1078.
        if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Page",
                                  WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(link.Create(u"Click here to sign up!", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 210, 30),
                                &page, 1078));
        // Replaces the desktop opener with a recorder, so a click adds its address to a list
        // instead of reaching the desktop. The lambda holds this fixture's address, which is why
        // TearDown has to remove it again.
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
    }
    void TearDown() override
    {
        SetDesktopOpener(nullptr);
        page.DestroyWindow();
    }
    void Click()
    {
        // Press and release land on the same client point, (20, 10), inside the 200 by 20 button,
        // so the pair counts as a click. Pumping then handles whatever the click posted before the
        // test reads its logs.
        link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
        link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
        TestSupport::PumpMessages();
    }
    // The longest run of link-coloured pixels along one row of the button.
    int LongestLinkRun()
    {
        link.Invalidate();
        const QImage image = RenderWindowImage(link.m_hWnd);
        const COLORREF colour = OUIHyperlinkCtrl::GetLinkColour();
        const QColor wanted(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        int longest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0, run = 0; x < image.width(); ++x) {
                // A pixel of another colour resets the run. Letter strokes therefore give short
                // runs, while an underline gives one about as long as the text, which is what the
                // limits 40 and 80 tell apart.
                run = image.pixelColor(x, y) == wanted ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        return longest;
    }

    ClickLog page;
    HyperlinkBtn link;
    std::vector<CString> opened;
};

TEST_F(Links, AClickOpensTheAddressAndTellsTheParent)
{
    Click();
    EXPECT_TRUE(opened.empty()) << "no address, nothing to open";
    link.SetURL(u"https://www.example.com/signup");
    Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CString(u"https://www.example.com/signup"));
    // The first click had no address and opened nothing, yet the parent was told of both.
    EXPECT_EQ(page.clicks, (std::vector<UINT>{1078, 1078}));
}

TEST_F(Links, TheUnderlineStyleBitUnderlinesTheText)
{
    EXPECT_LT(LongestLinkRun(), 40);
    // The first argument holds the bits to remove and the second the bits to add.
    link.ModifyLinkStyle(0, OUIHyperlinkCtrl::LinkStyleUnderline);
    EXPECT_EQ(link.GetLinkStyle(), static_cast<DWORD>(OUIHyperlinkCtrl::LinkStyleUnderline));
    EXPECT_GT(LongestLinkRun(), 80);
    link.ModifyLinkStyle(OUIHyperlinkCtrl::LinkStyleUnderline, 0);
    EXPECT_LT(LongestLinkRun(), 40);
}

TEST_F(Links, ThePointerIsAHandOverTheLink)
{
    link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(Links, TheLoginLinkLeavesErasingToTheSystem)
{
    OUIHyperlinkCtrl plain;
    ASSERT_TRUE(plain.Create(u"Forgot your password?", WS_CHILD | WS_VISIBLE, CRect(10, 40, 210, 60), &page, 1079));
    // All three canvases start red, so a pixel that was painted can be told from one left alone.
    TestSupport::DeviceCanvas library(8, 8, RGB(200, 0, 0)), system(8, 8, RGB(200, 0, 0)), own(8, 8, RGB(200, 0, 0));
    EXPECT_TRUE(plain.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(library.dc)));
    EXPECT_EQ(GetPixel(library.dc, 4, 4), GetSysColor(COLOR_BTNFACE)) << "the library paints the face";
    // The expected answer and pixel come from calling DefWindowProc on the same window, so the
    // test holds whatever the system does for this window class.
    const LRESULT systemAnswer = ::DefWindowProc(link.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(system.dc), 0);
    EXPECT_EQ(link.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(own.dc)), systemAnswer);
    EXPECT_EQ(GetPixel(own.dc, 4, 4), GetPixel(system.dc, 4, 4));
}

} // namespace
