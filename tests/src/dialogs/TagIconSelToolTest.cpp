// The tag icon editor's tools under input queued as the display would queue it, with the message clock in the
// test's hands: moving and resizing the crop square, its snapping, the handles' cursors, the overlay, and the
// zoom tool's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/TagIconSelTool.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The initialiser runs before the tests do, so the host is in place by the time the first window
// is created.
const bool g_qt = TestSupport::UseQtHost();

// Empties the queue and returns without waiting. Messages posted by a handler during the loop are
// dispatched as well, so callers can check results straight after it.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Failure is reported with EXPECT_TRUE because the ASSERT macros return without a value and can't
// be used in a function that returns a bitmap.
LtUserMemBitmapPtr MakePicture(int width, int height, COLORREF colour)
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    EXPECT_TRUE(bitmap->Create(CSize(width, height), 24, Kernel::kColourOrderBGR, 1));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // At 24 bits a pixel takes three bytes, stored blue, green, red. Each row's start
            // comes from GetScanLine, so padding between rows needs no arithmetic here.
            BYTE* pixel = bitmap->GetScanLine(y) + x * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    return bitmap;
}

// Turns the stored byte order round to red, green, blue: the bytes 0, 0, 255 read as "255,0,0".
std::string PixelOf(LtUserMemBitmap* bitmap, CPoint at)
{
    const BYTE* pixel = bitmap->GetScanLine(at.y) + at.x * 3;
    return std::to_string(pixel[2]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[0]);
}

// Rectangles are compared through this text, so a failed check prints all four coordinates.
std::string RectText(const CRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + ","
        + std::to_string(rect.bottom) + ")";
}

// Receives what the tools report in place of a real dialog. Each SetCropRect call is kept in
// order, which lets a test tell one report at the end of a drag from a stream of them during it.
class RecordingDialog : public TagIconCropTarget {
public:
    void SetCropRect(const CRect& rect) override { crops.push_back(rect); }
    void RebuildIcon() override { ++rebuilds; }

    std::vector<CRect> crops;
    int rebuilds = 0;
};

class TagIconSelToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // From here on time stands still until Advance moves m_now, so double-click timing doesn't
        // depend on how fast the test runs.
        SetMessageClock([this] { return m_now; });
        ASSERT_TRUE(m_parent.CreateEx(
            0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
        // Without CS_DBLCLKS a window class gets no double-click messages. The child sits at the
        // parent's origin and is larger than the 200 by 100 picture.
        ASSERT_TRUE(m_editor.Create(
            AfxRegisterWndClass(CS_DBLCLKS), u"Editor", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_parent, 1889));
        m_editor.SetBitmap(MakePicture(200, 100, RGB(200, 200, 200)));
        m_editor.SetMaxFilterSize(TagIconSelTool::kEditorFilterSize);
        // Constructing a tool with the editor puts it on the editor's list, which DeleteTools
        // empties, so the fixture must not delete either pointer itself.
        m_crop = new TagIconSelTool(&m_dialog, &m_editor);
        m_zoom = new TagIconZoomTool(&m_dialog, &m_editor);
        m_editor.SetCurrentTool(m_crop);
        Pump();
    }
    void TearDown() override
    {
        m_editor.DestroyWindow();
        m_parent.DestroyWindow();
        Pump();
        // The clock's lambda holds this fixture's address and would read a dead object if it
        // stayed installed. It goes last, since destroying the windows and pumping may still ask
        // for the time.
        SetMessageClock(nullptr);
    }

    // Queues one mouse message and handles it before returning. The position is given twice, in
    // client coordinates in lParam and in screen coordinates in pt, and both must describe the
    // same point.
    void Input(UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = m_editor.GetSafeHwnd();
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = MAKELPARAM(client.x, client.y);
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(msg.hwnd, &screen);
        msg.pt = screen;
        PostInputMessage(msg);
        Pump();
    }
    void Advance(ULONGLONG milliseconds)
    {
        m_now += milliseconds;
        Pump();
    }
    // A press at one point of the picture, a move to another and the release there.
    void DragOnPicture(CPoint from, CPoint to)
    {
        // Both ends are converted before the press, so the target stays where it was even if the
        // drag changes the view.
        const CPoint start = m_editor.BitmapToWindow(from);
        const CPoint end = m_editor.BitmapToWindow(to);
        Input(WM_LBUTTONDOWN, start, MK_LBUTTON);
        Input(WM_MOUSEMOVE, end, MK_LBUTTON);
        // Read while the button is still down, because the release puts the normal filter size
        // back.
        m_filterWhileDragging = m_editor.GetMaxFilterSize();
        Input(WM_LBUTTONUP, end);
        // Goes past the double-click time, so the next press can't be paired with this one.
        Advance(GetDoubleClickTime() + 1);
    }
    void Click(UINT down, UINT up, CPoint at)
    {
        // The flag names the button being held, which is why the press carries it and the release
        // passes none.
        Input(down, at, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        Input(up, at);
        Advance(GetDoubleClickTime() + 1);
    }

    ULONGLONG m_now = 200000;
    CWnd m_parent;
    TagIconBitmapWnd m_editor;
    RecordingDialog m_dialog;
    TagIconSelTool* m_crop = nullptr;
    TagIconZoomTool* m_zoom = nullptr;
    // Starts at -1 so that a drag that never ran can't be mistaken for the expected 0.
    int m_filterWhileDragging = -1;
};

TEST_F(TagIconSelToolTest, MovingTheSquareSnapsItsEdgesToThePictureWithinFourPixelsAtZoomOne)
{
    // At zoom 1 a window pixel is a picture pixel, so the snapping distance can be read straight
    // from the coordinates below.
    ASSERT_EQ(m_editor.GetZoom(), 1.0f);
    struct Case {
        CPoint by;
        CRect expected;
    };
    // The square is 60 wide on a picture 200 wide. Moving it by 86 puts its right edge at 196, 4
    // short of the border, so the whole square goes on to 140..200 and keeps its size.
    const Case cases[] = {
        {{-46, 0}, {0, 20, 60, 80}}, // left edge 4 pixels in: lands on the edge
        {{-45, 0}, {5, 20, 65, 80}}, // 5 pixels in: stays
        {{-54, 0}, {0, 20, 60, 80}}, // 4 pixels out: comes back
        {{86, 0}, {140, 20, 200, 80}}, // right edge 4 pixels in
        {{0, -17}, {50, 0, 110, 60}}, // top edge 3 pixels in
        {{10, 5}, {60, 25, 120, 85}}, // far from every edge
    };
    for (const Case& c : cases) {
        m_crop->SetCrop(CRect(50, 20, 110, 80));
        m_dialog.crops.clear();
        // The drag starts in the middle of the square, away from the corner handles, which makes
        // it a move and not a resize.
        DragOnPicture({80, 50}, CPoint(80, 50) + c.by);
        EXPECT_EQ(RectText(m_crop->GetCrop()), RectText(c.expected)) << c.by.x << "," << c.by.y;
        // The list was cleared after SetCrop, so this single entry belongs to the drag: one report
        // for press, move and release together.
        ASSERT_EQ(m_dialog.crops.size(), 1u);
        EXPECT_EQ(RectText(m_dialog.crops[0]), RectText(c.expected));
        EXPECT_EQ(m_filterWhileDragging, 0) << "no averaging while dragging";
        EXPECT_EQ(m_editor.GetMaxFilterSize(), TagIconSelTool::kEditorFilterSize);
    }
    // The count isn't reset between cases, so it shows one rebuild for each drag.
    EXPECT_EQ(m_dialog.rebuilds, static_cast<int>(std::size(cases)));
}

TEST_F(TagIconSelToolTest, ResizingByACornerKeepsTheSquareSizedByTheVerticalMovement)
{
    struct Case {
        const char* name;
        CPoint corner;
        CPoint by;
        CRect expected;
    };
    // The corner opposite the dragged one stays put and the vertical movement sets the size.
    // Moving (110, 80) by (30, 2) adds 2 to both sides. Moving it by (0, -80) takes the bottom
    // from 80 to 0, past the fixed top at 20, and the square turns over to 30..50 by 0..20. Moving
    // it by (0, -60) leaves no height, and the result is widened to one pixel.
    const Case cases[] = {
        {"bottom-right mostly sideways", {110, 80}, {30, 2}, {50, 20, 112, 82}},
        {"top-left mostly sideways", {50, 20}, {-30, -2}, {48, 18, 110, 80}},
        {"top-right up", {110, 20}, {0, -10}, {50, 10, 120, 80}},
        {"bottom-left down", {50, 80}, {0, 10}, {40, 20, 110, 90}},
        {"past the opposite corner", {110, 80}, {0, -80}, {30, 0, 50, 20}},
        {"collapsed to no size", {110, 80}, {0, -60}, {50, 20, 51, 21}},
        {"an edge middle is no handle: the square moves", {80, 20}, {5, 5}, {55, 25, 115, 85}},
    };
    for (const Case& c : cases) {
        m_crop->SetCrop(CRect(50, 20, 110, 80));
        m_dialog.crops.clear();
        DragOnPicture(c.corner, c.corner + c.by);
        EXPECT_EQ(RectText(m_crop->GetCrop()), RectText(c.expected)) << c.name;
        ASSERT_EQ(m_dialog.crops.size(), 1u) << c.name;
        EXPECT_EQ(RectText(m_dialog.crops[0]), RectText(c.expected)) << c.name;
    }
}

TEST_F(TagIconSelToolTest, AKeyPressWhileResizingFollowsThePointerButAnAutomaticRepeatDoesNot)
{
    struct Case {
        UINT keyFlags;
        CRect expected;
    };
    for (const Case& c : {Case{0, {50, 20, 120, 90}}, Case{0x4000, {50, 20, 112, 82}}}) {
        m_crop->SetCrop(CRect(50, 20, 110, 80));
        Input(WM_LBUTTONDOWN, m_editor.BitmapToWindow(CPoint(110, 80)), MK_LBUTTON);
        Input(WM_MOUSEMOVE, m_editor.BitmapToWindow(CPoint(112, 82)), MK_LBUTTON);
        // Makes sure the key arrives in the middle of a resize, since outside a drag it would
        // prove nothing.
        ASSERT_EQ(m_crop->GetDragMode(), 2);
        // The pointer has gone on to (120, 90) when the key comes.
        MSG key{};
        key.hwnd = m_editor.GetSafeHwnd();
        key.message = WM_KEYDOWN;
        key.wParam = VK_SHIFT;
        // The flags form the high word of lParam, so 0x4000 becomes bit 30, which Windows sets
        // when the key was already down, as in an automatic repeat. The low word is the repeat
        // count, 1.
        key.lParam = MAKELPARAM(1, c.keyFlags);
        key.time = static_cast<DWORD>(m_now);
        POINT screen = m_editor.BitmapToWindow(CPoint(120, 90));
        ::ClientToScreen(key.hwnd, &screen);
        // No mouse move is sent to (120, 90); the new position travels only in this message's pt.
        // A first press therefore yields 50,20,120,90, and a repeat leaves 50,20,112,82.
        key.pt = screen;
        PostInputMessage(key);
        Pump();
        // Checked before the release, which brings a position of its own.
        EXPECT_EQ(RectText(m_crop->GetCrop()), RectText(c.expected)) << c.keyFlags;
        Input(WM_LBUTTONUP, m_editor.BitmapToWindow(CPoint(112, 82)));
        Advance(GetDoubleClickTime() + 1);
    }
}

TEST_F(TagIconSelToolTest, AnEmptyCropIsWidenedToOnePixel)
{
    struct Case {
        CRect rect;
        CRect expected;
    };
    // Each axis is treated separately. A right edge at or left of the left one becomes left + 1,
    // and the bottom likewise, so the reversed 5,6,3,2 turns into 5,6,6,7.
    for (const Case& c : {Case{{5, 6, 5, 9}, {5, 6, 6, 9}}, Case{{5, 6, 8, 6}, {5, 6, 8, 7}},
             Case{{5, 6, 3, 2}, {5, 6, 6, 7}}, Case{{1, 2, 3, 4}, {1, 2, 3, 4}}})
        EXPECT_EQ(RectText(WidenEmptyCropRect(c.rect)), RectText(c.expected)) << RectText(c.rect);
}

TEST_F(TagIconSelToolTest, TheCursorFollowsTheHandleAndTheSquareUnderThePointer)
{
    m_crop->SetCrop(CRect(50, 20, 110, 80));
    const HINSTANCE own = AfxGetResourceHandle();
    struct Case {
        CPoint at; // on the picture
        HCURSOR cursor;
        // Corner handles are numbered 0 top left, 2 top right, 3 bottom left and 5 bottom right;
        // -1 means no handle.
        int pressed;
    };
    // Two of the points lie two pixels outside their corner, such as (112, 18) for (110, 20), and
    // still count as on the handle.
    const Case cases[] = {
        {{50, 20}, ::LoadCursor(nullptr, IDC_SIZENWSE), 0}, {{112, 18}, ::LoadCursor(nullptr, IDC_SIZENESW), 2},
        {{48, 82}, ::LoadCursor(nullptr, IDC_SIZENESW), 3}, {{110, 80}, ::LoadCursor(nullptr, IDC_SIZENWSE), 5},
        {{80, 50}, ::LoadCursor(own, MAKEINTRESOURCE(IDCUR_OPEN_HAND)), -1},
        {{80, 20}, ::LoadCursor(own, MAKEINTRESOURCE(IDCUR_OPEN_HAND)), -1}, // edge middle: no handle
    };
    // The cursor is cleared for each case, so one left over from the case before can't satisfy the
    // check.
    for (const Case& c : cases) {
        ::SetCursor(nullptr);
        // The tool shows the cursor of the previous hover, so the pointer comes twice.
        Input(WM_MOUSEMOVE, m_editor.BitmapToWindow(c.at));
        Input(WM_MOUSEMOVE, m_editor.BitmapToWindow(c.at));
        // No button is down at this point: the value already changes when the pointer merely
        // hovers.
        EXPECT_EQ(m_crop->GetPressedHandle(), c.pressed) << c.at.x << "," << c.at.y;
        EXPECT_EQ(::GetCursor(), c.cursor) << c.at.x << "," << c.at.y;
    }
    // Outside the square and its handles the tool leaves the cursor alone.
    Input(WM_MOUSEMOVE, m_editor.BitmapToWindow(CPoint(150, 50)));
    ::SetCursor(nullptr);
    // The move before the clearing used up the cursor of the previous hover, so this one shows
    // whether the tool sets any cursor out here.
    Input(WM_MOUSEMOVE, m_editor.BitmapToWindow(CPoint(150, 50)));
    EXPECT_EQ(::GetCursor(), nullptr);
}

TEST_F(TagIconSelToolTest, AMirroredViewShowsTheCursorOfTheCornerAsSeen)
{
    m_crop->SetCrop(CRect(50, 20, 110, 80));
    // Negates x and leaves y alone.
    m_editor.SetUserTransform(O2DLtGeneral(-1.0, 0.0, 0.0, 0.0, 1.0, 0.0), FALSE);
    // The picture's top-left corner is seen at the top right.
    const CPoint at = m_editor.BitmapToWindow(CPoint(50, 20));
    Input(WM_MOUSEMOVE, at);
    Input(WM_MOUSEMOVE, at);
    // The pressed handle keeps its number on the picture, 0 for top left, while the cursor's
    // handle is numbered as seen, 2 for top right. The diagonal arrow follows the second.
    EXPECT_EQ(m_crop->GetPressedHandle(), 0);
    EXPECT_EQ(m_crop->GetCursorHandle(), 2);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZENESW));
}

TEST_F(TagIconSelToolTest, TheOverlayDarkensAroundTheSquareAndDrawsTheFrameAndCornerHandles)
{
    m_crop->SetCrop(CRect(50, 20, 110, 80));
    LtUserMemBitmapPtr buffer;
    const CRect client(0, 0, 300, 200);
    const std::string plain = "200,200,200";
    struct Case {
        const char* name;
        CPoint at; // on the picture
        bool darkened;
        bool red;
    };
    const Case cases[] = {
        {"inside the square", {80, 50}, false, false},
        {"above it", {80, 10}, true, false},
        {"below it", {80, 90}, true, false},
        {"left of it", {20, 50}, true, false},
        {"right of it", {150, 50}, true, false},
        {"on the left bar", {50, 50}, false, true},
        {"on the top bar", {80, 20}, false, true},
        {"on a corner handle, outside", {48, 18}, false, true},
    };
    // The zoom tool is drawn through the same interface and is expected to show the frame and the
    // darkening but no corner handles.
    TagIconSelTool* tools[] = {m_crop, m_zoom};
    for (TagIconSelTool* tool : tools) {
        tool->SetCrop(CRect(50, 20, 110, 80));
        // A new buffer for each tool, because Draw paints over what is there. It has the size of
        // the window and not of the picture, as the pixels are looked up at window positions.
        buffer = MakePicture(300, 200, RGB(200, 200, 200));
        tool->Draw(buffer.GetPtr(), client);
        const bool handles = tool == m_crop;
        for (const Case& c : cases) {
            const std::string pixel = PixelOf(buffer.GetPtr(), m_editor.BitmapToWindow(c.at));
            // The point (48, 18) lies outside the square. With the crop tool the handle colours it
            // red; with the zoom tool it is just part of the darkened surroundings.
            const bool onHandleOnly = std::string(c.name).find("handle") != std::string::npos;
            // For darkened points stoi stops at the first comma and so compares red alone; less
            // than 150 out of 200 is enough, whatever the exact shade.
            if (c.red && (!onHandleOnly || handles))
                EXPECT_EQ(pixel, "255,0,0") << c.name;
            else if (c.darkened || onHandleOnly)
                EXPECT_LT(std::stoi(pixel), 150) << c.name << " " << pixel;
            else
                EXPECT_EQ(pixel, plain) << c.name;
        }
    }
}

TEST_F(TagIconSelToolTest, ASquareOfFewerThanFiveWindowPixelsIsDrawnSolid)
{
    // Four pixels a side at zoom 1. The centre, (52, 22), would keep the picture's grey if just
    // the frame were drawn.
    m_crop->SetCrop(CRect(50, 20, 54, 24));
    LtUserMemBitmapPtr buffer = MakePicture(300, 200, RGB(200, 200, 200));
    m_crop->Draw(buffer.GetPtr(), CRect(0, 0, 300, 200));
    EXPECT_EQ(PixelOf(buffer.GetPtr(), m_editor.BitmapToWindow(CPoint(52, 22))), "255,0,0");
}

TEST_F(TagIconSelToolTest, TheZoomToolStepsAlongItsTableAndStopsAtBothEnds)
{
    // Steps are in percent: the last one, 2000, is zoom 20.0 and the first, 1, is zoom 0.01. A
    // click at either end leaves the zoom as it is.
    EXPECT_EQ(m_zoom->GetSteps().size(), 54u);
    EXPECT_EQ(m_zoom->GetSteps().front(), 1);
    EXPECT_EQ(m_zoom->GetSteps().back(), 2000);
    // The zoom tool answers yes to both questions, so IsTagIconSelTool alone doesn't tell the two
    // apart.
    EXPECT_TRUE(m_zoom->IsTagIconZoomTool() && m_zoom->IsTagIconSelTool());
    EXPECT_TRUE(m_crop->IsTagIconSelTool() && !m_crop->IsTagIconZoomTool());
    m_editor.SetCurrentTool(m_zoom);
    struct Case {
        float from;
        UINT down, up;
        float to;
    };
    const Case cases[] = {
        {0.375f, WM_LBUTTONDOWN, WM_LBUTTONUP, 0.45f},
        {0.375f, WM_RBUTTONDOWN, WM_RBUTTONUP, 0.35f},
        {1.0f, WM_LBUTTONDOWN, WM_LBUTTONUP, 1.1f},
        {20.0f, WM_LBUTTONDOWN, WM_LBUTTONUP, 20.0f},
        {0.01f, WM_RBUTTONDOWN, WM_RBUTTONUP, 0.01f},
        {19.0f, WM_LBUTTONDOWN, WM_LBUTTONUP, 20.0f},
    };
    for (const Case& c : cases) {
        m_editor.SetZoom(c.from, FALSE);
        Click(c.down, c.up, CPoint(150, 100));
        // Values such as 0.45 have no exact binary form, hence the comparison with a small
        // tolerance.
        EXPECT_FLOAT_EQ(m_editor.GetZoom(), c.to) << c.from << (c.down == WM_LBUTTONDOWN ? " click" : " right click");
    }
}

TEST_F(TagIconSelToolTest, ADoubleClickOrADragWithTheZoomToolDoesNotZoom)
{
    m_editor.SetCurrentTool(m_zoom);
    m_zoom->SetCrop(CRect(50, 20, 110, 80));
    m_editor.SetZoom(1.0f, FALSE);
    const CPoint at(150, 100);
    Input(WM_LBUTTONDOWN, at, MK_LBUTTON);
    Input(WM_LBUTTONUP, at);
    Input(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
    Input(WM_LBUTTONUP, at);
    // The clock stood still during both clicks. Letting the double-click time run out before the
    // check means a zoom put off by the first click would show.
    Advance(GetDoubleClickTime() + 1);
    EXPECT_EQ(m_editor.GetZoom(), 1.0f);

    // The filter size falls to 0, so the drag was taken up, yet the square stays put and nothing
    // is reported to the dialog.
    DragOnPicture({80, 50}, {100, 60});
    EXPECT_EQ(m_editor.GetZoom(), 1.0f);
    EXPECT_EQ(m_filterWhileDragging, 0);
    EXPECT_EQ(RectText(m_zoom->GetCrop()), RectText(CRect(50, 20, 110, 80)));
    EXPECT_TRUE(m_dialog.crops.empty());

    ::SetCursor(nullptr);
    // One move is enough here, unlike with the crop tool, whose cursor lags one hover behind.
    Input(WM_MOUSEMOVE, at);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_ZOOM)));
}

TEST_F(TagIconSelToolTest, TheEditorDeletesItsToolsAndKnowsItsClass)
{
    EXPECT_TRUE(m_editor.IsKindOf(RUNTIME_CLASS(TagIconBitmapWnd)));
    EXPECT_EQ(m_editor.GetTools().size(), 2u);
    // m_crop and m_zoom must not be used after this call; TearDown touches neither.
    m_editor.DeleteTools();
    EXPECT_TRUE(m_editor.GetTools().empty());
}

} // namespace
