// Themed buttons beyond the pointer: where a label sits around its picture for each of the nine
// positions, wrapping at a width and the widest word, the three pictures of a check button, the
// frame drawn through the visual style, and the states the command routing gives a button.
#include <gtest/gtest.h>

#include <algorithm>

#include "outside/ui/ThemeManager.h"
#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/imaging/BitmapFill.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ButtonCanvas.h"

namespace {

// Runs before the tests below are registered, so the host is chosen by the time a fixture opens
// its frame.
const bool g_qt = TestSupport::UseQtHost();

constexpr UINT HandledCommand = 40001;
constexpr UINT CheckedCommand = 40002;
// Appears in no message map entry here, so the routing finds no handler for it.
constexpr UINT UnhandledCommand = 40003;

// A frame that handles two commands: one enabled by having a handler, one checked and retitled
// by its update handler.
class CommandFrame : public CFrameWnd {
public:
    // The empty body is enough: the routing enables a command because a handler is mapped to it,
    // without calling it.
    void OnHandled() {}
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        // CheckedCommand has no ON_COMMAND entry, so this call is what keeps the routing from
        // disabling it for want of a handler.
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
        pCmdUI->SetText(u"Checked now");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
ON_COMMAND(HandledCommand, OnHandled)
ON_UPDATE_COMMAND_UI(CheckedCommand, OnUpdateChecked)
END_MESSAGE_MAP()

class ThemeBtnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                                   200, nullptr, nullptr));
        // The bar is a child of the frame, so commands routed from it reach the map of
        // CommandFrame.
        ASSERT_TRUE(bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 120}, &frame, 0xFFFF));
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        // The theme manager is a single shared instance and one test switches the styles off.
        // Restoring them here works even if that test stops at a fatal assertion halfway.
        OUIThemeManager::Instance()->SetXPThemed(TRUE);
        frame.DestroyWindow();
    }
    // Creates the button on the bar, adds it and hands it back, so a test can set it up further. A
    // failed creation is recorded but does not stop the test.
    ThemeBtn* Add(ThemeBtn* button, UINT command, UINT image = IDB_CONTEXT_STUDIO)
    {
        EXPECT_TRUE(button->Create(&bar, command, image, u"PNG"));
        bar.AddButton(button);
        return button;
    }

    // First of the members, so the application object outlives both windows.
    CWinApp app{u"Lumivault"};
    CommandFrame frame;
    ThemeBtnBarWnd bar;
};

TEST_F(ThemeBtnTest, TheLabelPointMeetsThePicturePointOfEachPositionThenMovesByTheOffset)
{
    ThemeBtn* button = Add(new ThemeBtn, HandledCommand);
    button->SetCentre(CPoint(150, 60));
    button->SetText(u"Label", u"Arial", 10);
    const CRect image = button->GetRect(ThemeBtn::PartImage);
    // The default picture is 36 by 36, which the frame sizes further down build on.
    ASSERT_EQ(image.Size(), CSize(36, 36));
    const CSize extent = button->GetLabelExtent();
    ASSERT_GT(extent.cx, 0);
    // Where the label's left and top edges land, from the picture and the label's size, before
    // the position's own offset.
    const struct {
        // Positions run row by row from top left (0) through the centre (4) to bottom right (8).
        // With a picture from 132 to 168 across and 42 to 78 down and a label 30 by 14, position 0
        // puts the label at (102, 28) and position 8 at (168, 78).
        int position;
        int left, top;
    } cases[] = {
        {0, image.left - extent.cx, image.top - extent.cy},
        {1, image.CenterPoint().x - extent.cx / 2, image.top - extent.cy},
        {2, image.right, image.top - extent.cy},
        {3, image.left - extent.cx, image.CenterPoint().y - extent.cy / 2},
        {4, image.CenterPoint().x - extent.cx / 2, image.CenterPoint().y - extent.cy / 2},
        {5, image.right, image.CenterPoint().y - extent.cy / 2},
        {6, image.left - extent.cx, image.bottom},
        {7, image.CenterPoint().x - extent.cx / 2, image.bottom},
        {8, image.right, image.bottom},
    };
    for (const auto& c : cases) {
        const CSize offset = ThemeBtn::GetAlignmentOffset(c.position);
        // The offset is passed in rather than looked up by SetAlignment, which is why the unknown
        // position below can still be given one.
        button->SetAlignment(c.position, offset);
        const CRect label = button->GetRect(ThemeBtn::PartLabel);
        EXPECT_EQ(label.TopLeft(), CPoint(c.left + offset.cx, c.top + offset.cy)) << c.position;
        EXPECT_EQ(label.Size(), extent) << c.position;
        // The corners, which have even numbers, move by 6 in total over both axes and the sides by
        // 3. The centre is even too, so it has to be tested first.
        EXPECT_EQ(std::abs(offset.cx) + std::abs(offset.cy), c.position == 4 ? 0 : c.position % 2 ? 3 : 6)
            << c.position;
    }
    // A position outside 0 to 8 has no offset of its own.
    EXPECT_EQ(ThemeBtn::GetAlignmentOffset(9), CSize(0, 0));
    button->SetAlignment(9, CSize(2, 5));
    // Nothing ties the label to the picture here, so it starts from (0, 0) and lands exactly on
    // the offset.
    EXPECT_EQ(button->GetRect(ThemeBtn::PartLabel).TopLeft(), CPoint(2, 5)) << "an unknown position places nothing";
    // The frame encloses the picture, and the label too when asked, grown by its margin.
    button->SetAlignment(7, ThemeBtn::GetAlignmentOffset(7));
    CRect grown = image;
    // Four on each side, so a picture of 36 by 36 gets a frame of 44 by 44.
    grown.InflateRect(4, 4);
    EXPECT_TRUE(button->GetRect(ThemeBtn::PartFrame) == grown);
    button->SetFrameParts(ThemeBtn::PartImage | ThemeBtn::PartLabel);
    CRect both;
    const CRect label = button->GetRect(ThemeBtn::PartLabel);
    // The margin goes once around the union, not around each part before they are joined.
    both.UnionRect(&image, &label);
    both.InflateRect(4, 4);
    EXPECT_TRUE(button->GetRect(ThemeBtn::PartFrame) == both);
    button->SetFrameParts(0);
    // With no parts to enclose the frame is empty, not a margin around nothing.
    EXPECT_TRUE(button->GetRect(ThemeBtn::PartFrame).IsRectEmpty());
}

TEST_F(ThemeBtnTest, ALabelWrapsAtItsWidthButNeverBelowItsWidestWord)
{
    ThemeBtn* button = Add(new ThemeBtn, HandledCommand);
    button->SetText(u"Greetings Card Designer", u"Arial", 10);
    const CSize line = button->GetLabelExtent();
    const CSize word = button->GetWordExtent();
    // The wrap can only show if the whole line is wider than its widest word.
    ASSERT_LT(word.cx, line.cx);
    int width = 0;
    EXPECT_FALSE(button->GetWrapWidth(width)) << "one line until a width is given";
    // Every word fits this width, but two side by side do not, which forces at least two lines.
    button->SetWrapWidth(word.cx + 2);
    EXPECT_TRUE(button->GetWrapWidth(width));
    EXPECT_EQ(width, word.cx + 2);
    EXPECT_LE(button->GetLabelExtent().cx, word.cx + 2);
    EXPECT_GE(button->GetLabelExtent().cy, 2 * line.cy) << "the words go on lines of their own";
    // Narrower than any of the words. The widest word is a measure of the text alone, so the wrap
    // must not change it.
    button->SetWrapWidth(4);
    EXPECT_EQ(button->GetWordExtent(), word) << "the widest word is wider than the wrap";

    // Text, face and size all as they are: nothing is measured again.
    const CSize before = button->GetLabelExtent();
    button->SetText(u"Greetings Card Designer", u"Arial", 10);
    EXPECT_EQ(button->GetLabelExtent(), before);
    button->SetText(u"Greetings Card Designer", u"Arial", 16);
    EXPECT_GT(button->GetWordExtent().cx, word.cx) << "a new size alone measures anew";
    // Without text there is no label rectangle, whatever the face and size.
    button->SetText(u"", u"Arial", 16);
    EXPECT_TRUE(button->GetRect(ThemeBtn::PartLabel).IsRectEmpty());
}

// The darkest level a button draws on white within the rectangle.
int DarkestIn(ThemeBtn& button, BOOL framePass, const CRect& within)
{
    // Paints afresh on every call, in the state the button has at that moment. The rectangle is
    // not clipped, so it must lie within the 300 by 120 canvas; an empty or untouched one gives
    // 255.
    Kernel::CPtr<LtUserMemBitmap> canvas = ButtonCanvas::PaintOnWhite(button, framePass, CSize(300, 120));
    int darkest = 255;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) {
            const BYTE* p = canvas->GetScanLine(y) + x * 3;
            darkest = std::min({darkest, int(p[0]), int(p[1]), int(p[2])});
        }
    return darkest;
}

TEST_F(ThemeBtnTest, ACheckButtonShowsItsCheckedPictureWhilePressedAndItsHotOneUnderThePointer)
{
    auto* check = new ThemeCheckBtn;
    // The pictures come in the order checked, unchecked, hot.
    ASSERT_TRUE(check->CreateThreeState(&bar, HandledCommand, IDB_CONTEXT_TICK_CROSSED, u"PNG", IDB_CONTEXT_TICK_EMPTY,
                                        u"PNG", IDB_CONTEXT_TICK_HOT, u"PNG"));
    bar.AddButton(check);
    check->SetCentre(CPoint(20, 20));
    const CRect image = check->GetRect(ThemeBtn::PartImage);
    // The cross of the checked picture is red; the empty box has none.
    auto redness = [&](UINT state) {
        // The state stays set after the lambda returns, so a later check has to set its own.
        check->SetState(state);
        HBITMAP bitmap = nullptr;
        POINT source{};
        EXPECT_TRUE(check->GetStateBitmap(bitmap, source));
        Kernel::CPtr<LtUserMemBitmap> canvas = ButtonCanvas::PaintOnWhite(*check, FALSE, CSize(40, 40));
        int red = 0;
        for (int y = image.top; y < image.bottom; ++y)
            for (int x = image.left; x < image.right; ++x) {
                const BYTE* p = canvas->GetScanLine(y) + x * 3;
                // The bytes are stored blue, green, red. Red minus green is 0 for white and any
                // grey, while a red pixel with 220 red and 60 green gives 160.
                red = std::max(red, int(p[2]) - int(p[1]));
            }
        return red;
    };
    EXPECT_LT(redness(0), 40);
    // The limits of 40 and 80 leave a gap, so slight tints at smoothed edges do not decide the
    // result.
    EXPECT_GT(redness(ThemeBtn::StateChecked), 80);
    EXPECT_GT(redness(ThemeBtn::StatePressed), 80) << "pressed shows the checked picture too";
    EXPECT_LT(redness(ThemeBtn::StateHot), 40);
    check->SetState(ThemeBtn::StateHot);
    // The whole canvas is searched, not only the picture, since a frame would lie around it.
    EXPECT_EQ(DarkestIn(*check, TRUE, CRect(0, 0, 300, 120)), 255) << "a check button has no frame";
}

TEST_F(ThemeBtnTest, WithVisualStylesTheFrameIsThemedAndThePressedPictureMovesOnlyRight)
{
    ThemeBtn* button = Add(new ThemeBtn, HandledCommand);
    button->SetCentre(CPoint(40, 40));
    OUIThemeManager::Instance()->SetXPThemed(FALSE);
    // With the styles off there is no theme to open, so the bar gets a null handle.
    EXPECT_EQ(bar.OpenTheme(), nullptr);
    OUIThemeManager::Instance()->SetXPThemed(TRUE);
    // The frames below are drawn through this theme, so going on without it would prove nothing.
    ASSERT_NE(bar.OpenTheme(), nullptr);
    const CRect frameRect = button->GetRect(ThemeBtn::PartFrame);
    const struct {
        // The pressed row has to follow the hot one directly, because it is compared with the
        // level of the row before.
        UINT state;
        bool drawn;
    } frames[] = {{0, false},
                  {ThemeBtn::StateHot, true},
                  {ThemeBtn::StatePressed, true},
                  {ThemeBtn::StateChecked, true},
                  {ThemeBtn::StateHot | ThemeBtn::StateChecked, true},
                  {ThemeBtn::StateDisabled, false}};
    // Above every possible level, so it cannot be mistaken for one that was drawn.
    int previous = 256;
    for (const auto& f : frames) {
        button->SetState(f.state);
        const int darkest = DarkestIn(*button, TRUE, frameRect);
        EXPECT_EQ(darkest < 255, f.drawn) << f.state;
        if (f.state == ThemeBtn::StatePressed) {
            EXPECT_LT(darkest, previous) << "pressed is drawn darker than hot";
        }
        previous = darkest;
    }
    // A picture shifted right alone: the pressed one's left column is the normal one's, plus one.
    auto firstColumn = [&](UINT state) {
        button->SetState(state);
        // Looks at one column at a time, from the left, and stops at the first with a pixel darker
        // than 250. Fainter traces are ignored, and -1 means that nothing was found.
        for (int x = 0; x < 300; ++x)
            if (DarkestIn(*button, FALSE, CRect(x, 0, x + 1, 120)) < 250)
                return x;
        return -1;
    };
    auto firstRow = [&](UINT state) {
        button->SetState(state);
        // The same search by rows, from the top.
        for (int y = 0; y < 120; ++y)
            if (DarkestIn(*button, FALSE, CRect(0, y, 300, y + 1)) < 250)
                return y;
        return -1;
    };
    EXPECT_EQ(firstColumn(ThemeBtn::StatePressed), firstColumn(0) + 1);
    // The row must not change, unlike the classic look, where the pressed picture moves down as
    // well.
    EXPECT_EQ(firstRow(ThemeBtn::StatePressed), firstRow(0));
    // A theme change keeps the theme of a bar that had one, and none for one that had none.
    bar.SendMessage(WM_THEMECHANGED);
    EXPECT_TRUE(bar.HasTheme());
    bar.CloseTheme();
    bar.SendMessage(WM_THEMECHANGED);
    // The theme was closed by hand before the message, which must not open it again.
    EXPECT_FALSE(bar.HasTheme());
}

TEST_F(ThemeBtnTest, TheCommandRoutingEnablesChecksRetitlesAndDisablesCommandsWithoutHandler)
{
    const struct {
        UINT command;
        bool disabled;
        bool checked;
        const char16_t* text;
    } cases[] = {
        {HandledCommand, false, false, u"Label"},
        {CheckedCommand, false, true, u"Checked now"},
        {UnhandledCommand, true, false, u"Label"},
    };
    for (const auto& c : cases) {
        ThemeBtn* button = Add(new ThemeBtn, c.command);
        button->SetText(u"Label", u"Arial", 10);
        // Starting disabled, the first two commands can pass only if the routing really enables
        // their button.
        button->SetState(ThemeBtn::StateDisabled);
        UpdateThemeBtnCmdUI(&bar, button, 0, 1);
        EXPECT_EQ((button->GetState() & ThemeBtn::StateDisabled) != 0, c.disabled) << c.command;
        EXPECT_EQ((button->GetState() & ThemeBtn::StateChecked) != 0, c.checked) << c.command;
        // Only the update handler sets a text, so the other two keep their label.
        EXPECT_EQ(button->GetText(), CString(c.text)) << c.command;
        EXPECT_EQ(button->GetFontFace(), CString(u"Arial")) << "the new text keeps face and size";
    }
    // Without a frame above the window nothing changes.
    CWnd lone;
    ASSERT_TRUE(lone.CreateEx(0, AfxRegisterWndClass(0), u"Lone", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    ThemeBtn* button = bar.GetButton(UnhandledCommand);
    // This button's command has no handler, so routing through a frame would disable it. A state
    // still at 0 shows that nothing was applied.
    button->SetState(0);
    UpdateThemeBtnCmdUI(&lone, button, 0, 1);
    EXPECT_EQ(button->GetState(), 0u);
    lone.DestroyWindow();
}

TEST_F(ThemeBtnTest, TheBarRendersItsBackgroundAgainOnlyForANewSizeOrNewEdges)
{
    // Fetched through the class, without any renderer having been created.
    LtUserMemBitmap* glow = ThemeBtnBarBkGnd::GetGlowImage();
    ASSERT_NE(glow, nullptr) << "every renderer shares the glow picture";
    EXPECT_EQ(CSize(glow->GetWidth(), glow->GetHeight()), CSize(1024, 1024));
    Kernel::CPtr<LtUserMemBitmap> target;
    const COLORREF top = RGB(200, 200, 200), bottom = RGB(160, 160, 160);
    // Each step is compared with the one before. The third keeps the width of 200 but gains a left
    // edge, so it renders again; the fourth repeats it and must not.
    const struct {
        int width;
        BOOL left, right;
        bool rendered;
    } steps[] = {{200, FALSE, FALSE, true}, {200, FALSE, FALSE, false}, {200, TRUE, FALSE, true},
                 {200, TRUE, FALSE, false}, {200, TRUE, TRUE, true},    {240, TRUE, TRUE, true}};
    for (const auto& step : steps) {
        // A mark in the corner survives only when the cached background is kept.
        if (target)
            target->GetScanLine(59)[0] = 7;
        // The colours stay the same throughout, so only the size and the edges can cause a new
        // rendering.
        bar.RenderBackground(CRect(0, 0, step.width, 60), step.left, step.right, top, bottom, top, target);
        ASSERT_TRUE(target);
        // Row 59 is the last of 60. A fresh gradient between levels 200 and 160 does not produce
        // the 7 written there.
        EXPECT_EQ(target->GetScanLine(59)[0] != 7, step.rendered) << step.width << step.left << step.right;
    }
    // The glow lightens the middle of the top, not its corners; the right edge ends in the shadow line.
    const BYTE* row = target->GetScanLine(0);
    // The last step left a width of 240, so column 120 is the middle of the top row and column 25
    // lies near its left end.
    EXPECT_GT(row[120 * 3], row[25 * 3]);
    // Column 239 is the last one. Blue is stored first in a pixel, hence the comparison with the
    // blue part of the system colour.
    EXPECT_EQ(target->GetScanLine(30)[(240 - 1) * 3], GetBValue(GetSysColor(COLOR_BTNSHADOW)));
}

} // namespace
