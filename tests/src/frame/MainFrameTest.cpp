// The main frame: its creation steps, tool bar, context menus, placement, command routing, the
// command-target list and the end of the desktop session.
#include "src/controls/ProgressThreadRack.h"

#include <gtest/gtest.h>

#include "platform/uihost/menus/Menu.h"
#include "src/tags/menu/TagMenu.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "outside/ui/MenuMgr.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/uihost/menus/Menu.h"
#include "src/document/LumivaultDoc.h"
#include "src/controls/ThemeBtn.h"
#include "src/frame/MainFrame.h"
#include "src/frame/StatusNavigator.h"
#include "src/items/AlbumItem.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "tests/support/TestFolder.h"

namespace {

// What the main frame's status bar showed while one item was written or read.
struct BarState {
    bool busy;
    std::string text;
    // Holds -1 when the bar has no progress control, which sets an idle bar apart from one
    // standing at position 0.
    int position;
    // True while the bar's window still has an area waiting to be painted, that is, when progress
    // was set but is not yet visible.
    bool paintPending;
};
// Set to a local vector for the length of one save or load pass and null otherwise, so probe items
// written or read at other times record nothing.
std::vector<BarState>* g_barStates = nullptr;

} // namespace

// An album item that notes the status bar's state each time it is written or read.
class StatusProbeItem : public AlbumItem {
    DECLARE_SERIAL(StatusProbeItem)
public:
    // The base class does the real reading or writing first, and the probe adds nothing to the
    // archive, so the stored format is that of a plain AlbumItem.
    void Serialize(CArchive& ar) override
    {
        AlbumItem::Serialize(ar);
        MainFrame* frame = MainFrame::GetMainFrame();
        if (g_barStates == nullptr || frame == nullptr)
            return;
        LumivaultStatusBar* bar = frame->GetStatusBar();
        const OUIStatusProgress* progress = bar->GetProgressCtrl();
        // GetUpdateRect is asked with FALSE for erasing, and it does not validate the area. Taking
        // the sample therefore leaves the bar's pending paint as it was.
        g_barStates->push_back({bar->IsBusyLayout() != FALSE, bar->GetPaneText(1).ToUtf8(),
                                progress != nullptr ? progress->GetPos() : -1,
                                ::GetUpdateRect(bar->m_hWnd, nullptr, FALSE) != FALSE});
    }
};

// The serial macros let an archive create this class by name when it reads the album back, so the
// loading pass meets probe items again and not plain album items.
IMPLEMENT_SERIAL(StatusProbeItem, AlbumItem, VERSIONABLE_SCHEMA | 8)

namespace {

// Answers the frame's questions as a test sets them, and records what it was told.
class TestSeam : public MainFrameAppSeam {
public:
    BOOL ConfirmCloseWhileBusy() override { return closeAllowed; }
    BOOL IsInPlaceEditActive() override { return editing; }
    BOOL HasOpenFileDialog() override { return fileDialogOpen; }
    void CancelFileDialog() override { ++cancelled; }
    void ReleaseSettings() override { ++released; }

    // The defaults describe an idle program: closing is allowed, no name is being edited and no
    // file dialog is open. A test changes just the answer it is about.
    BOOL closeAllowed = TRUE;
    BOOL editing = FALSE;
    BOOL fileDialogOpen = FALSE;
    // The two counters are numbers and not flags, so a test can tell one call from a repeated one.
    int cancelled = 0;
    int released = 0;
};

// Points at the running fixture's log between SetUp and TearDown. Outside that time it is null and
// Log drops its entry.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& entry)
{
    if (g_log != nullptr)
        g_log->push_back(entry);
}

// A command target that handles 1255 and the update of 1256.
class RecordingTarget : public OUICmdTarget {
public:
    // The flag must outlive the target, because the destructor writes to it. Targets made on the
    // stack leave it null.
    explicit RecordingTarget(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    // A target takes itself off the frame's list, so no pointer to it stays there. When the frame
    // itself deletes the target and the global pointer is still set, this removal comes back into
    // the frame during that deletion.
    ~RecordingTarget() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
        if (MainFrame* frame = MainFrame::GetMainFrame())
            frame->RemoveCommandTarget(this);
    }

protected:
    void OnSelectAll() { Log("target 1255"); }
    void OnView() { Log("target 1269"); }
    void OnUpdateDeselect(CCmdUI* pCmdUI)
    {
        Log("target update 1256");
        // Disabling the command in its update is what later keeps the frame's own handler of 1256
        // from running.
        pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()

private:
    bool* m_destroyed;
};

// 1256 has an update entry but no command entry here, while RecordingFrame has the command entry
// but no update entry. The two halves of that command thus meet in different objects.
BEGIN_MESSAGE_MAP(RecordingTarget, OUICmdTarget)
ON_COMMAND(1255, OnSelectAll)
ON_COMMAND(1269, OnView)
ON_UPDATE_COMMAND_UI(1256, OnUpdateDeselect)
END_MESSAGE_MAP()

// The frame with handlers of its own for 1255 and 1256, and a record of its creation steps.
class RecordingFrame : public MainFrame {
public:
    BOOL CreateCommandTargets() override
    {
        // The status bar object is dereferenced, so it must exist by this step even though its
        // window does not. The tool bar is told by its pointer alone.
        Log(std::string("command targets, status bar ") + (GetStatusBar()->m_hWnd != nullptr ? "made" : "not made") +
            ", tool bar " + (GetToolBar() != nullptr ? "made" : "not made"));
        return MainFrame::CreateCommandTargets();
    }

protected:
    void OnSelectAll() { Log("frame 1255"); }
    void OnDeselect() { Log("frame 1256"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingFrame, MainFrame)
ON_COMMAND(1255, OnSelectAll)
ON_COMMAND(1256, OnDeselect)
END_MESSAGE_MAP()

// A frame whose command targets cannot be made.
class FailingFrame : public MainFrame {
public:
    // The base class is not called, so this one step fails and LoadFrame has to report it.
    BOOL CreateCommandTargets() override { return FALSE; }
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log = &m_log;
        // The seam and the registry must be in place before a frame is made, since the frame's
        // opening rectangle and show command come through them.
        MainFrame::SetAppSeam(&m_seam);
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // A placement left by an earlier test would otherwise decide where this test's frame
        // opens.
        ClearPlacement();
        // Message boxes are answered with OK at once and their texts kept, so no test waits for a
        // user and each can check what was said.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            m_messages.push_back(text);
            return IDOK;
        });
    }

    void TearDown() override
    {
        // A frame that was destroyed has deleted itself, which leaves m_frame pointing at nothing
        // valid. The saved window handle is therefore asked first, and m_frame is used only while
        // that window exists.
        if (m_frame != nullptr && ::IsWindow(m_window))
            m_frame->DestroyWindow();
        // The answer function holds this fixture's address and the seam is one of its members, so
        // both are withdrawn before the fixture goes, and after the frame that may use them.
        SetMessageBoxAnswer(nullptr);
        MainFrame::SetAppSeam(nullptr);
        g_log = nullptr;
    }

    static OCRegistry* Registry() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot); }

    // Makes a frame of the given class and remembers it for TearDown. The caller must not delete
    // the result, because the frame deletes itself when its window is destroyed. Without a
    // document the view is created unattached.
    template <typename Frame = MainFrame>
    Frame* Create(CDocument* document = nullptr)
    {
        auto* frame = new Frame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        context.m_pCurrentDoc = document;
        // EXPECT is used because an ASSERT returns without a value, which a function returning a
        // pointer does not allow.
        EXPECT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_frame = frame;
        // Kept apart from the frame so that tests can still ask about the window after the frame
        // object is gone.
        m_window = frame->m_hWnd;
        return frame;
    }

    // A value of another type reads as no value at all.
    static void ClearPlacement() { Registry()->Set(nullptr, u"MainFrame", 0); }
    // The size is passed through unchecked, which lets a test store a value that is too short or
    // too long for a placement.
    void StorePlacement(const void* data, UINT size) { Registry()->Set(nullptr, u"MainFrame", static_cast<const BYTE*>(data), size); }

    TestSeam m_seam;
    std::vector<std::string> m_log;
    std::vector<CString> m_messages;
    MainFrame* m_frame = nullptr;
    HWND m_window = nullptr;
};

TEST_F(MainFrameTest, CreatesViewStatusBarAndToolBarInThatOrderAfterTheCommandTargets)
{
    MainFrame* frame = Create<RecordingFrame>();
    ASSERT_NE(frame->m_hWnd, nullptr);
    EXPECT_EQ(MainFrame::GetMainFrame(), frame);
    // Exactly one entry shows that the step ran once during LoadFrame.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0], "command targets, status bar not made, tool bar not made");

    std::vector<int> ids;
    // The walk follows the sibling order of the child windows, and the test takes that order as
    // the order in which they were made.
    for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ids.push_back(::GetDlgCtrlID(child));
    // An id that is not found gives ids.size(). The pane's position is checked against that size
    // first, because a missing pane would otherwise count as a real place in the order.
    const auto position = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    ASSERT_LT(position(AFX_IDW_PANE_FIRST), static_cast<long>(ids.size()));
    EXPECT_LT(position(AFX_IDW_PANE_FIRST), position(AFX_IDW_STATUS_BAR));
    EXPECT_LT(position(AFX_IDW_STATUS_BAR), position(MainFrame::ToolBarId));
    // FromHandlePermanent yields only an object already attached to the handle, never a temporary
    // wrapper, so the cast tells the real class of the view.
    EXPECT_NE(dynamic_cast<LumivaultView*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST))),
              nullptr);
    // The context tools bar is docked and hidden until a context is chosen; the bars that come
    // with later subsystems are absent, not stand-ins.
    ASSERT_NE(frame->GetContextBar(), nullptr);
    EXPECT_EQ(frame->GetContextBar()->GetDlgCtrlID(), static_cast<int>(MainFrame::ContextBarId));
    EXPECT_FALSE(frame->GetContextBar()->IsWindowVisible());
    EXPECT_EQ(frame->GetItemPropertiesBar(), nullptr);
}

// The album the frame shows reports to the frame's own status bar: while an item is written or
// read the bar shows the progress up to the item before, already painted; afterwards the bar is
// idle again and reads "Ready".
TEST_F(MainFrameTest, LoadingAndSavingTheAlbumShowTheirProgressOnTheStatusBar)
{
    CWinApp app(u"Lumivault"); // the bar takes records on the application's thread only
    TestSupport::TestFolder folder;
    const CString path = CString::FromUtf8((folder / "progress.lmv").string());
    LumivaultDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    CPtrArray items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new StatusProbeItem;
        GUID id{};
        // Ids run from 1 to 3 and positions from 0 to 2, so no two items share either.
        id.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(id);
        item->SetAlbumPosition(i);
        items.Add(item);
    }
    document.AppendItems(items);
    MainFrame* frame = Create(&document);
    frame->ShowWindow(SW_SHOW);
    MSG msg;
    // Paints left over from showing the frame are worked off here. A paint found pending during a
    // pass then comes from the progress itself.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    LumivaultStatusBar* bar = frame->GetStatusBar();
    EXPECT_EQ(bar->GetPaneText(0), CString(u"Ready"));
    RECT barRect, client;
    bar->GetWindowRect(&barRect);
    // The bar's rectangle arrives in screen coordinates and has to be in the frame's client
    // coordinates before its bottom can be compared with the client area's.
    frame->ScreenToClient(&barRect);
    frame->GetClientRect(&client);
    EXPECT_EQ(barRect.bottom - barRect.top, 25) << "the bar's least height";
    EXPECT_EQ(barRect.bottom, client.bottom);

    struct Pass {
        const char* verb;
        std::function<BOOL()> run;
    };
    // The order matters: the loading pass opens the file that the saving pass has just written.
    const Pass passes[] = {
        {"Saving", [&] { return document.DoSave(path, TRUE); }},
        {"Loading", [&] { return document.OnOpenDocument(path); }},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.verb);
        std::vector<BarState> states;
        // Each pass gets an empty list of its own, and the pointer is cleared after the run
        // because the list ends with the loop body.
        g_barStates = &states;
        ASSERT_TRUE(pass.run()) << document.GetLastError().ToUtf8();
        g_barStates = nullptr;
        // One state for each of the three items shows that the probes took part in this pass, in
        // loading as well as in saving.
        ASSERT_EQ(states.size(), 3u);
        EXPECT_FALSE(states[0].busy) << "nothing reported before the first item";
        // The second item, i = 1, sees "Saving photo 1 of 3" at position 1, and the third sees
        // "Saving photo 2 of 3" at position 2. An item is counted once it is done, so none sees
        // its own number.
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(states[i].busy);
            EXPECT_EQ(states[i].text, std::string(pass.verb) + " photo " + std::to_string(i) + " of 3");
            EXPECT_EQ(states[i].position, i);
            EXPECT_FALSE(states[i].paintPending);
        }
        // The end of a pass has to take back everything it put on the bar: layout, progress
        // control and owner.
        EXPECT_FALSE(bar->IsBusyLayout());
        EXPECT_EQ(bar->GetProgressCtrl(), nullptr);
        EXPECT_EQ(bar->GetStatusOwner(), nullptr);
        EXPECT_EQ(bar->GetPaneText(0), CString(u"Ready"));
    }
    // Still three and not six: opening the file replaces the album's items and does not add to
    // them.
    EXPECT_EQ(document.GetItemCount(), 3);
    // The document and the application object are locals of this test, so the frame is closed
    // while both still exist.
    frame->DestroyWindow();
}

TEST_F(MainFrameTest, AFailedCreationStepFailsTheFrameWhichDeletesItself)
{
    // Create is not used, as it expects success. Nothing is deleted here either: the failed frame
    // has already deleted itself, and the pointer must not be used after LoadFrame.
    auto* frame = new FailingFrame;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
    EXPECT_FALSE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    EXPECT_EQ(MainFrame::GetMainFrame(), nullptr);
}

TEST_F(MainFrameTest, TheDestroyedFrameDeletesItselfAndClearsTheGlobalPointer)
{
    MainFrame* frame = Create();
    frame->DestroyWindow();
    EXPECT_EQ(MainFrame::GetMainFrame(), nullptr);
    // With no frame left the answer lies in the return value: FALSE means there was none to ask
    // about.
    BOOL minimized = TRUE;
    EXPECT_FALSE(MainFrame::IsMinimized(minimized));
}

TEST_F(MainFrameTest, TheProgressWindowsLearnTheFrameAndItsViewUntilTheFrameGoes)
{
    MainFrame* frame = Create();
    ProgressThreadSite& site = ProgressThreadRack::GetSite();
    EXPECT_EQ(site.GetMainFrameWindow(), frame->m_hWnd);
    EXPECT_EQ(site.GetAlbumViewWindow(), ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST));
    EXPECT_NE(site.GetAlbumViewWindow(), nullptr);
    EXPECT_FALSE(site.IsMainFrameMinimized());
    WINDOWPLACEMENT minimise;
    // The current placement is read and only its show command changed, so the frame keeps its
    // normal rectangle while it is minimised.
    ASSERT_TRUE(::GetWindowPlacement(frame->m_hWnd, &minimise));
    minimise.showCmd = SW_SHOWMINIMIZED;
    ASSERT_TRUE(::SetWindowPlacement(frame->m_hWnd, &minimise));
    EXPECT_TRUE(site.IsMainFrameMinimized());
    frame->DestroyWindow();
    // The site is fetched again after the frame has gone, and both windows must be forgotten so
    // that no progress window uses a dead handle.
    EXPECT_EQ(ProgressThreadRack::GetSite().GetMainFrameWindow(), nullptr);
    EXPECT_EQ(ProgressThreadRack::GetSite().GetAlbumViewWindow(), nullptr);
}

TEST_F(MainFrameTest, ToolBarHoldsTheButtonsWithTheirLabels)
{
    MainFrame* frame = Create();
    OUIToolBar* bar = frame->GetToolBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), static_cast<int>(MainFrame::ToolBarId));
    EXPECT_EQ(bar->GetName(), CString(u"Tools"));
    EXPECT_FALSE(bar->IsFloatingEnabled());
    EXPECT_FALSE(bar->GetDrawBorders());

    struct Expected {
        UINT id;
        const char16_t* label; // null: a separator; empty: an image-only button
    };
    const Expected expected[] = {
        {917, u""},        {918, u""},           {0, nullptr},         {625, u"Get Media"},
        {277, u"Fix && Enhance"}, {692, u"Create && Share"}, {910, u"Search"}, {0, nullptr},
        {57643, u"Undo"},  {57644, u"Redo"},     {0, nullptr},         {1905, u"Display"},
    };
    // Nine buttons and three separators.
    ASSERT_EQ(bar->GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->GetItemID(i), expected[i].id);
        OUIToolBarButton* button = bar->GetButton(i);
        // A separator takes up an index and reports id 0, but has no button object, so the checks
        // below do not apply to it.
        if (expected[i].label == nullptr) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetText(), CString(expected[i].label));
        EXPECT_EQ(button->ShowsText(), *expected[i].label != 0 ? TRUE : FALSE);
        EXPECT_EQ(bar->GetButtonText(i), CString(expected[i].label));
        RECT rect;
        bar->GetItemRect(i, &rect);
        EXPECT_GT(rect.right - rect.left, 16);
    }
    // Every command of the bar has its image, and a pressed button is found by its command.
    ASSERT_NE(frame->GetToolBarManager()->GetToolBarButton(625), nullptr);
    // Command 625 is at index 3 of the table. The style is set through the manager's button and
    // read back through the bar's index, which shows that both reach the same button.
    OUIToolBarButton* getMedia = frame->GetToolBarManager()->GetToolBarButton(625);
    getMedia->SetStyle(getMedia->GetStyle() | OUI_TBSTATE_PRESSED);
    EXPECT_NE(bar->GetButtonStyle(3) & OUI_TBSTATE_PRESSED, 0u);
}

// A mode that is offered the frame's context menu and declines to show it.
class DecliningMode : public AlbumViewMode {
public:
    // The id matches the slot whose constructor the test replaces, so SetMode(2) creates this
    // class.
    DecliningMode() { m_modeId = 2; }
    // Sets show to FALSE to decline, and notes the point and whether a menu was handed over at
    // all.
    void OnContextMenu(CMenu** menu, CWnd*, CPoint* point, BOOL* show, BOOL*) override
    {
        offered.push_back(*point);
        hadMenu = *menu != nullptr;
        *show = FALSE;
    }
    // This and the closing call share one counter, because after a declined menu neither may come.
    void OnContextMenuCommand(CMenu*, CPoint*, UINT) override { ++afterwards; }
    void OnContextMenuClosed() override { ++afterwards; }

    // Static, since the view makes the mode through a plain function and the test never holds the
    // object.
    static inline std::vector<CPoint> offered;
    static inline bool hadMenu = false;
    static inline int afterwards = 0;

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

AlbumViewMode* MakeDecliningMode()
{
    return new DecliningMode;
}

TEST_F(MainFrameTest, AMouseMenuOverTheAlbumViewIsOfferedToItsModeWhichMayDeclineIt)
{
    LumivaultDoc document;
    MainFrame* frame = Create(&document);
    frame->ShowWindow(SW_SHOW);
    auto* view = dynamic_cast<LumivaultView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);
    // The constructor table outlives this test, so the old entry is kept and put back at the end.
    const ModeConstructor previous = SetModeConstructor(2, &MakeDecliningMode);
    view->SetMode(2);
    // The statics keep their values from any earlier run, so they are reset before the first
    // message is sent.
    DecliningMode::offered.clear();
    DecliningMode::afterwards = 0;

    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    // WM_CONTEXTMENU carries screen coordinates, which is why the client rectangle was converted
    // before its centre was taken.
    const CPoint inside = client.CenterPoint();
    frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(inside.x, inside.y));
    ASSERT_EQ(DecliningMode::offered.size(), 1u);
    EXPECT_EQ(DecliningMode::offered[0], inside);
    EXPECT_TRUE(DecliningMode::hadMenu);
    // Declined: the menu never showed, so nothing was chosen or closed.
    EXPECT_EQ(DecliningMode::afterwards, 0);

    // Outside every album view the mode is not asked.
    const CPoint outside(client.left - 5, client.bottom + 40);
    // The point lies 5 to the left of the view and 40 below it, and the message names the frame's
    // window, so neither leads to the view.
    frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame->m_hWnd), MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(DecliningMode::offered.size(), 1u);

    // The frame's sizing reaches its album views.
    frame->SendMessage(WM_ENTERSIZEMOVE);
    EXPECT_TRUE(view->IsSizing());
    frame->SendMessage(WM_EXITSIZEMOVE);
    EXPECT_FALSE(view->IsSizing());
    view->SetMode(1); // refused: the mode stays until the frame goes
    SetModeConstructor(2, previous);
}

TEST_F(MainFrameTest, TheTagMenusEntriesStayEnabledWhileUnhandledCommandsAreDisabled)
{
    MainFrame* frame = Create();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The last two ids stand on either side of a range's end: first + 999 is the thousandth detach
    // entry and still belongs to it, first + 1000 does not.
    const UINT ids[] = {TagMenuCommandFirst, TagMenuCommandFirst + 999, TagDetachMenuCommandFirst + 999,
                        TagDetachMenuCommandFirst + 1000};
    for (UINT id : ids)
        menu.AppendMenu(MF_STRING, id, u"entry");
    // TRUE asks for entries without a handler to be disabled. The tag entries must therefore be
    // claimed as handled to stay enabled.
    UpdateMenuCommandUI(menu.GetSafeHmenu(), frame, TRUE);
    const bool enabled[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) == 0, enabled[i]) << ids[i];
    menu.DestroyMenu();
}

TEST_F(MainFrameTest, RegistersTheSeventeenContextMenus)
{
    Create();
    struct Expected {
        const char16_t* name;
        UINT firstCommand; // 0 for a first item that is a separator or a pop-up
        int items;
    };
    // The rows follow the order of ContextMenuName. A zero in either number leaves that check out,
    // so "FullScreen" has its first command checked but not its length, and "Photowell" need only
    // have some entry.
    const Expected expected[] = {
        {u"Frame", 0, 1},         {u"View", 0, 1},           {u"Sort", 1278, 8},        {u"SlideShow", 1306, 1},
        {u"PhotowellItem", 0, 0}, {u"Photowell", 0, 0},      {u"MonthMode", 1365, 7},   {u"TagCtrl", 382, 10},
        {u"AddPhotos", 1273, 2},  {u"RichEditCtrl", 1418, 3}, {u"RichDiaryEditCtrl", 1418, 5},
        {u"DateCtrl", 3681, 4},   {u"FullScreen", 3643, 0},  {u"DisplayMenu", 3667, 6}, {u"FolderCtrl", 3683, 16},
        {u"FolderModeItem", 0, 0}, {u"TimelineModeItem", 0, 0},
    };
    // A menu added to the frame without a row here stops the build.
    static_assert(std::size(expected) == MainFrame::ContextMenuCount);
    for (int i = 0; i < MainFrame::ContextMenuCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CString(MainFrame::ContextMenuName[i]), CString(expected[i].name));
        CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenu(expected[i].name);
        ASSERT_NE(menu, nullptr);
        EXPECT_GT(menu->GetMenuItemCount(), 0u);
        if (expected[i].firstCommand != 0) {
            EXPECT_EQ(menu->GetMenuItemID(0), expected[i].firstCommand);
        }
        if (expected[i].items != 0) {
            EXPECT_EQ(static_cast<int>(menu->GetMenuItemCount()), expected[i].items);
        }
    }
    OUIMenuMgr::Instance()->OnIdle(0);
}

TEST_F(MainFrameTest, RemovesTheDeveloperMenuAndKeepsTheOthers)
{
    MainFrame* frame = Create();
    HMENU menu = ::GetMenu(frame->m_hWnd);
    ASSERT_NE(menu, nullptr);
    std::vector<CString> titles;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Titles are read by position, since a pop-up has no command id to ask by.
        TCHAR text[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        titles.emplace_back(text);
    }
    // The whole list is compared, with its ampersands, so an extra, missing or moved menu fails
    // the test.
    const std::vector<CString> expected = {u"&File", u"&Edit", u"&View", u"&Photo", u"Cre&ate && Share", u"&Help"};
    EXPECT_EQ(titles, expected);
}

TEST_F(MainFrameTest, KeepsThePlacementOnlyWhenItIsExactly44Bytes)
{
    // The default opening rectangle. SM_CYFULLSCREEN leaves out the caption's height, so it is
    // added back.
    const CRect fullScreen(0, 0, GetSystemMetrics(SM_CXFULLSCREEN),
                           GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION));
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.rcNormalPosition = RECT{10, 20, 810, 620};
    // One byte longer than the structure, so that the case of 45 bytes reads within the buffer.
    std::vector<BYTE> bytes(sizeof(placement) + 1);
    std::memcpy(bytes.data(), &placement, sizeof(placement));

    struct Case {
        UINT size;
        bool kept;
    };
    // Size 0 stores nothing at all and stands for a first start. Sizes 43 and 45 hold the same
    // leading bytes as 44 and are refused for their length alone.
    for (const Case& c : {Case{44, true}, Case{43, false}, Case{45, false}, Case{0, false}}) {
        SCOPED_TRACE(c.size);
        // A kept placement changes the show command, so it is put back before each case. Otherwise
        // the maximised state of the first case would carry over into the next.
        m_seam.SetShowCommand(SW_SHOWNORMAL);
        ClearPlacement();
        if (c.size != 0)
            StorePlacement(bytes.data(), c.size);
        const CRect rect = MainFrame::GetInitialRect();
        EXPECT_EQ(rect, c.kept ? CRect(10, 20, 810, 620) : fullScreen);
        EXPECT_EQ(m_seam.GetShowCommand(), c.kept ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    }
    // A rectangle no window can have is no placement either.
    placement.rcNormalPosition = RECT{0, 0, 100000, 100};
    StorePlacement(&placement, sizeof(placement));
    EXPECT_EQ(MainFrame::GetInitialRect(), fullScreen);
}

TEST_F(MainFrameTest, TheFrameOpensWhereItWasClosedAndAMinimisedCloseReopensMaximised)
{
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = RECT{30, 40, 930, 700};
    StorePlacement(&placement, sizeof(placement));
    MainFrame* frame = Create();
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(window, CRect(30, 40, 930, 700));

    WINDOWPLACEMENT minimise;
    ASSERT_TRUE(::GetWindowPlacement(frame->m_hWnd, &minimise));
    minimise.showCmd = SW_SHOWMINIMIZED;
    ASSERT_TRUE(::SetWindowPlacement(frame->m_hWnd, &minimise));
    BOOL minimized = FALSE;
    EXPECT_TRUE(MainFrame::IsMinimized(minimized));
    EXPECT_TRUE(minimized);
    // The close runs the whole path: the seam allows it, the placement is stored, the settings are
    // released and the window goes.
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_window));
    EXPECT_EQ(m_seam.released, 1);
    std::vector<BYTE> stored;
    ASSERT_TRUE(Registry()->Get(nullptr, u"MainFrame", stored));
    ASSERT_EQ(stored.size(), sizeof(WINDOWPLACEMENT));
    WINDOWPLACEMENT saved;
    std::memcpy(&saved, stored.data(), sizeof(saved));
    // The frame was closed minimised, but the stored command says maximised, so the next start
    // does not open as a mere icon.
    EXPECT_EQ(saved.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
}

TEST_F(MainFrameTest, ABusyProgramKeepsTheWindowAndSavesNothing)
{
    MainFrame* frame = Create();
    m_seam.closeAllowed = FALSE;
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_window));
    EXPECT_EQ(m_seam.released, 0);
    std::vector<BYTE> stored;
    // SetUp cleared the value, so a failed read shows that the refused close wrote none.
    EXPECT_FALSE(Registry()->Get(nullptr, u"MainFrame", stored));
}

TEST_F(MainFrameTest, MinimumTrackingSizeIs740By384)
{
    MainFrame* frame = Create();
    // Zeroed first, so the two sizes can come only from the frame's answer.
    MINMAXINFO info{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 740);
    EXPECT_EQ(info.ptMinTrackSize.y, 384);
}

TEST_F(MainFrameTest, CommandTargetListKeepsEachTargetOnceInOrder)
{
    MainFrame* frame = Create();
    // These targets live on the stack, while the frame deletes whatever is still on its list. Both
    // must be removed before the frame goes.
    OUICmdTarget first, second;
    EXPECT_TRUE(frame->AddCommandTarget(&first));
    EXPECT_TRUE(frame->AddCommandTarget(&second));
    // Adding a target twice succeeds but changes nothing: the count stays 2 and the target keeps
    // its first place.
    EXPECT_TRUE(frame->AddCommandTarget(&first));
    ASSERT_EQ(frame->GetCommandTargetCount(), 2);
    EXPECT_EQ(frame->GetCommandTargets()[0], &first);
    EXPECT_EQ(frame->GetCommandTargets()[1], &second);
    EXPECT_TRUE(frame->HasCommandTarget(&second));
    EXPECT_TRUE(frame->RemoveCommandTarget(&first));
    EXPECT_FALSE(frame->RemoveCommandTarget(&first));
    EXPECT_FALSE(frame->HasCommandTarget(&first));
    EXPECT_EQ(frame->GetCommandTargetCount(), 1);
    EXPECT_TRUE(frame->RemoveCommandTarget(&second));
}

TEST_F(MainFrameTest, TheFrameDeletesTheTargetsStillListed)
{
    MainFrame* frame = Create();
    bool firstGone = false, secondGone = false;
    // Made with new and then left to the frame, which owns the targets on its list when it is
    // destroyed.
    frame->AddCommandTarget(new RecordingTarget(&firstGone));
    frame->AddCommandTarget(new RecordingTarget(&secondGone));
    frame->DestroyWindow();
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
}

TEST_F(MainFrameTest, CommandsGoToTheGroupsObserversBeforeTheFrame)
{
    MainFrame* frame = Create<RecordingFrame>();
    // Drops the entry that RecordingFrame wrote while it was being created.
    m_log.clear();
    RecordingTarget target;
    frame->GetCmdGrpMgr()->RegisterObserver(u"Menu Toolbar Command Group", &target, 1);

    frame->SendMessage(WM_COMMAND, 1255);
    CCmdUI state;
    state.m_nID = 1256;
    // FALSE means that a missing handler would not disable the item, so the disabled state must
    // come from the target's update.
    state.DoUpdate(frame, FALSE);
    EXPECT_FALSE(state.m_bEnabled);
    // The target's update disables 1256, so the frame's handler of it does not run.
    frame->SendMessage(WM_COMMAND, 1256);
    // The update of 1256 appears twice: once from DoUpdate, and once from WM_COMMAND, which asks
    // for the command's state before running it. Command 1255 has no update handler, so it leaves
    // a single entry.
    const std::vector<std::string> expected = {"target 1255", "target update 1256", "target update 1256"};
    EXPECT_EQ(m_log, expected);

    // An item whose command only a target handles is enabled: the search for a handler goes
    // through the groups too, and runs nothing.
    auto enabled = [frame](UINT id) {
        CCmdUI item;
        item.m_nID = id;
        item.DoUpdate(frame, TRUE);
        return item.m_bEnabled;
    };
    m_log.clear();
    EXPECT_TRUE(enabled(1269));
    EXPECT_TRUE(m_log.empty());

    // A target that left its group no longer sees the commands.
    m_log.clear();
    frame->GetCmdGrpMgr()->GetGroup(u"Menu Toolbar Command Group")->DelObserver(&target);
    frame->SendMessage(WM_COMMAND, 1255);
    // With the target gone from its group, the frame's own handler of 1255 gets its turn. Nothing
    // else handles 1269, so that item is now disabled.
    EXPECT_EQ(m_log, std::vector<std::string>{"frame 1255"});
    EXPECT_FALSE(enabled(1269));
}

TEST_F(MainFrameTest, AcceleratorsAreNotTranslatedWhileANameIsEditedInPlace)
{
    MainFrame* frame = Create();
    // A dialog disables the application's main window.
    CWinApp application(u"Lumivault");
    application.m_pMainWnd = frame;
    RecordingTarget target;
    frame->GetCmdGrpMgr()->RegisterObserver(u"Menu Toolbar Command Group", &target, 1);
    MSG key{};
    key.hwnd = frame->m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = VK_F2;
    struct Case {
        BOOL editing;
        BOOL disabled;
        BOOL translated;
    };
    // The key is translated in the first case alone. An edit in place or a disabled frame is each
    // enough to stop it.
    for (const Case& c : {Case{FALSE, FALSE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{FALSE, TRUE, FALSE}}) {
        SCOPED_TRACE(testing::Message() << c.editing << c.disabled);
        m_seam.editing = c.editing;
        frame->EnableWindow(!c.disabled);
        m_log.clear();
        EXPECT_EQ(frame->TranslateMainAccelerator(&key), c.translated);
        // The target logs one entry when F2 is translated, so the command must really arrive and
        // the return value alone is not trusted.
        EXPECT_EQ(m_log.size(), c.translated ? 1u : 0u);
        m_log.clear();
        // The same key goes through the window's normal entry point as well, which has to keep to
        // the same rule.
        EXPECT_EQ(frame->PreTranslateMessage(&key), c.translated);
        EXPECT_EQ(m_log.size(), c.translated ? 1u : 0u);
    }
    frame->EnableWindow(TRUE);
    // The application object is a local and ends before the frame does, so the link between them
    // is cut first.
    application.m_pMainWnd = nullptr;
}

TEST_F(MainFrameTest, EndOfSessionIsRefusedOnlyWhileADialogHoldsTheFrame)
{
    struct Case {
        BOOL disabled;
        BOOL fileDialog;
        BOOL allowed;
    };
    // A disabled frame alone refuses the end of the session. With a file dialog open it agrees,
    // since that dialog can be cancelled through the seam.
    for (const Case& c : {Case{FALSE, FALSE, TRUE}, Case{TRUE, FALSE, FALSE}, Case{TRUE, TRUE, TRUE}}) {
        SCOPED_TRACE(testing::Message() << c.disabled << c.fileDialog);
        // Each case needs a new frame, because an accepted end leaves the old one marked as
        // shutting down.
        MainFrame* frame = Create();
        m_messages.clear();
        m_seam.cancelled = 0;
        m_seam.fileDialogOpen = c.fileDialog;
        frame->EnableWindow(!c.disabled);
        EXPECT_EQ(frame->SendMessage(WM_QUERYENDSESSION), c.allowed);
        EXPECT_EQ(m_messages.size(), c.allowed ? 0u : 1u);
        if (!c.allowed) {
            EXPECT_EQ(m_messages[0], CString(u"The desktop session is trying to close Lumivault, but cannot because a "
                                             u"dialog is open. Please close the dialog and try again."));
        }
        // An end that is only announced changes nothing.
        frame->SendMessage(WM_ENDSESSION, FALSE);
        EXPECT_FALSE(frame->IsShuttingDown());
        // After a refusal even a real end is ignored: the frame is not marked as shutting down and
        // no dialog is cancelled.
        frame->SendMessage(WM_ENDSESSION, TRUE);
        EXPECT_EQ(frame->IsShuttingDown(), c.allowed);
        // An accepted end asks once for the file dialog to be cancelled, even in the first case,
        // where none is open.
        EXPECT_EQ(m_seam.cancelled, c.allowed ? 1 : 0);
        frame->EnableWindow(TRUE);
        // Destroyed within the loop so that the next case does not start with two frames. TearDown
        // then finds the last window gone and leaves it alone.
        frame->DestroyWindow();
    }
}

} // namespace

namespace {

// Records the commands of the photowell group that reach it.
class PhotowellGroupTarget : public OUICmdTarget {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Code 0 is a command to be run, and handler info is passed when the caller only looks for
        // a handler. Updates and searches are turned down, so the list holds nothing but commands
        // really sent.
        if (nCode != 0 || pHandlerInfo != nullptr)
            return FALSE;
        commands.push_back(nID);
        // TRUE ends the routing, so the command goes no further than this target.
        return TRUE;
    }
};

} // namespace

TEST_F(MainFrameTest, TheStatusBarsNavigatorHandsItsButtonsToThePhotowellGroup)
{
    MainFrame* frame = Create();
    auto* navigator = dynamic_cast<StatusNavigator*>(frame->GetStatusBar()->GetNavigator());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetDlgCtrlID(), 238);
    PhotowellGroupTarget target;
    frame->GetCmdGrpMgr()->RegisterObserver(u"AppWide Photowell Mode Command Group", &target, 1);
    ThemeBtn* next = navigator->GetButton(StatusNavigator::SelectionNextId);
    ASSERT_NE(next, nullptr);
    const CRect rect = next->GetRect(ThemeBtn::PartImage);
    // The point is the centre of the button's image part, and it is used as a client position of
    // the right bar, which receives the mouse messages on the button's behalf.
    const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    navigator->GetRightBar()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The press alone is not a click. The release at the same point completes it, and the check
    // below expects one command for the pair.
    navigator->GetRightBar()->SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(target.commands, std::vector<UINT>{StatusNavigator::SelectionNextId});
}
