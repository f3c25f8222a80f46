// The frames top-level windows get on screen from their styles: the kind of Qt window, the
// caption's buttons, a size the user cannot drag without a sizing border, and the same again
// when the styles change.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/WindowFrame.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Window styles are turned into Qt window flags, first by calling the mapping directly with a
// table of styles, then by reading the flags, size limits and geometry of live host widgets. The
// live tests share an owner window and make an owned box from it, then move it or change its
// styles through the layer and look at the same widget again. A window without a sizing border is
// held by equal minimum and maximum sizes, which have to follow each size the layer sets.
const bool g_qt = TestSupport::UseQtHost();

// Has no WS_THICKFRAME, so windows with just these styles have a fixed size.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TEST(WindowFrame, StylesGiveTheKindTheButtonsAndTheSizingBorder)
{
    // Several rows turn on one style. WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the
    // splash with WS_DLGFRAME alone gets no title. Without WS_SYSMENU a caption loses its close
    // button and also the maximize button its style asks for. A tool window is a Qt::Tool with a
    // caption and a Qt::ToolTip without one.
    const struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        UINT classStyle;
        bool owned;
        Qt::WindowType type;
        // All of these flags must be set, and none of those in absent; flags named in neither are
        // left open.
        Qt::WindowFlags present;
        Qt::WindowFlags absent;
    } cases[] = {
        {"main frame", WS_OVERLAPPEDWINDOW, 0, 0, false, Qt::Window,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint},
        {"dialog", kDialog, 0, 0, true, Qt::Dialog, Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
         Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::FramelessWindowHint},
        {"box without owner", kDialog, 0, 0, false, Qt::Dialog, Qt::WindowTitleHint, Qt::WindowMaximizeButtonHint},
        {"sizable dialog", kDialog | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, 0, true, Qt::Dialog, Qt::WindowMaximizeButtonHint,
         Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint},
        {"no close button", kDialog, 0, CS_NOCLOSE, true, Qt::Dialog, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint},
        {"caption without system menu", WS_POPUP | WS_CAPTION | WS_MAXIMIZEBOX, 0, 0, true, Qt::Dialog, Qt::WindowTitleHint,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint},
        {"splash", WS_POPUP | WS_DLGFRAME, WS_EX_TOPMOST, 0, false, Qt::Window,
         Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, Qt::WindowTitleHint},
        {"drop-down list", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, true, Qt::ToolTip,
         Qt::FramelessWindowHint, Qt::WindowTitleHint},
        {"tip", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, 0, true, Qt::ToolTip,
         Qt::WindowDoesNotAcceptFocus, Qt::WindowTitleHint},
        {"floating bar", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW, 0, true, Qt::Tool,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint, Qt::MSWindowsFixedSizeDialogHint},
        {"owned pop-up", WS_POPUP, 0, 0, true, Qt::Tool, Qt::FramelessWindowHint, Qt::WindowTitleHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Qt::WindowFlags flags = TopLevelWindowFlags(c.style, c.exStyle, c.classStyle, c.owned);
        // Qt's window types are values that share bits, not single flags, so the type is cut out
        // with the mask and compared whole.
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
        EXPECT_EQ(flags & c.present, c.present);
        EXPECT_EQ(flags & c.absent, Qt::WindowFlags());
    }
    EXPECT_TRUE(HasSizingFrame(WS_OVERLAPPEDWINDOW));
    EXPECT_FALSE(HasSizingFrame(kDialog));
    // A child window has no top-level frame, so its WS_THICKFRAME does not count.
    EXPECT_FALSE(HasSizingFrame(WS_CHILD | WS_THICKFRAME));
}

class FrameWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        TestSupport::PumpMessages();
    }
    // Each box is owned and starts at 200,150 with size 300 by 200, the numbers the tests below
    // compare with.
    HWND Make(DWORD style)
    {
        return CreateWindowEx(0, AfxRegisterWndClass(0), u"Box", style, 200, 150, 300, 200, owner, nullptr, nullptr, nullptr);
    }

    HWND owner = nullptr;
};

// Equal minimum and maximum sizes keep the user from dragging the edges.
TEST_F(FrameWindows, ADialogWithoutASizingBorderKeepsTheSizeTheLayerGivesIt)
{
    HWND box = Make(kDialog | WS_VISIBLE);
    QWidget* widget = GetHostWidget(box);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(widget->minimumSize(), QSize(300, 200));
    EXPECT_EQ(widget->maximumSize(), QSize(300, 200));
    // Qt holds a widget's geometry within its size limits, so the limits have to change along with
    // the size, or the box would stay at 300 by 200.
    MoveWindow(box, 210, 160, 320, 240, TRUE);
    EXPECT_EQ(widget->geometry(), QRect(210, 160, 320, 240)) << "the layer still sizes it";
    EXPECT_EQ(widget->maximumSize(), QSize(320, 240));
    DestroyWindow(box);
}

// The widget fetched at the start is used throughout, so a style change must keep it.
TEST_F(FrameWindows, ChangedStylesChangeTheFrameOfAShownWindow)
{
    HWND box = Make(kDialog | WS_VISIBLE);
    QWidget* widget = GetHostWidget(box);
    ASSERT_NE(widget, nullptr);
    CWnd::FromHandle(box)->ModifyStyle(0, WS_THICKFRAME | WS_MAXIMIZEBOX);
    EXPECT_TRUE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(widget->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_NE(widget->minimumSize(), widget->maximumSize()) << "a sizing border lets the user size it";
    // Qt hides a widget when its window flags are set, so the host has to show it again after the
    // change.
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->geometry(), QRect(200, 150, 300, 200));

    // This replaces the whole style, so WS_VISIBLE is given again. The sizing border is gone with
    // the rest, and the size is fixed once more.
    SetWindowLong(box, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    EXPECT_TRUE(widget->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(widget->maximumSize(), QSize(300, 200));
    EXPECT_TRUE(widget->isVisible());
    DestroyWindow(box);
}

} // namespace
