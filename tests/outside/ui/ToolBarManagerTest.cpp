// Tool bars from a button map: the kinds and labels the map gives, clicks that send commands,
// the pressed state, and bars defined once.
#include <gtest/gtest.h>

#include "outside/ui/ToolBarManager.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

// Points at the running test's m_commands from SetUp to TearDown and is null outside that span,
// which is why OnGetMedia checks it before recording.
std::vector<UINT>* g_commands = nullptr;

// Takes command 625 and leaves 917 without a handler.
class ToolFrame : public CFrameWnd {
protected:
    void OnGetMedia()
    {
        if (g_commands != nullptr)
            g_commands->push_back(625);
    }
    DECLARE_MESSAGE_MAP()
};

// Command 917 has no entry, and that missing entry is what makes OnUpdateCmdUI disable its button
// in the tests below.
BEGIN_MESSAGE_MAP(ToolFrame, CFrameWnd)
ON_COMMAND(625, OnGetMedia)
END_MESSAGE_MAP()

const OUIBtnMapEntry kMap[] = {
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), 625, OUI_TBSTYLE_TEXT, 269, {}},
    {RUNTIME_CLASS(OUISpecificTextToolBarButton), 277, OUI_TBSTYLE_TEXT, 273, {}},
    {nullptr, 0, 0, 0, {}},
};
// The 0 is a separator: it takes an index and counts towards GetCount, but GetButton returns null
// for it. 917 has no entry in kMap, so its button gets the plain OUIToolBarButton kind without a
// label.
const UINT kButtons[] = {917, 0, 625, 277};

class ToolBarManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_commands = &m_commands;
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), u"Tools", WS_OVERLAPPEDWINDOW, 0, 0, 800, 300, nullptr,
                                     nullptr));
        // The order matters: the frame window exists first, the manager gets the map, a bar is
        // defined from it, and CreateDefinedToolBars then makes the bars that were defined.
        ASSERT_TRUE(m_manager.Create(&m_frame, kMap, 0, 1));
        ASSERT_TRUE(m_manager.DefineDefaultToolBar(59396, 118, 4, kButtons, CBRS_ALIGN_ANY, AFX_IDW_DOCKBAR_TOP,
                                                   {0, 1, 1, 1, 0, 1, 1}));
        ASSERT_TRUE(m_manager.CreateDefinedToolBars());
    }
    void TearDown() override
    {
        // The frame goes while g_commands still points at a live vector. Clearing the pointer
        // afterwards keeps a later command from writing into a finished test's member.
        m_frame.DestroyWindow();
        g_commands = nullptr;
    }

    // Empties the thread's queue and returns: PeekMessage gives FALSE once nothing is waiting,
    // where GetMessage would block. The null window handle takes messages for every window of the
    // thread.
    static void RunQueue()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }

    std::vector<UINT> m_commands;
    ToolFrame m_frame;
    OUIToolBarManager m_manager;
};

TEST_F(ToolBarManagerTest, ButtonsTakeTheirKindAndLabelFromTheMap)
{
    OUIToolBar* bar = m_manager.ToolBarFromID(59396);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m_manager.ToolBarFromID(59397), nullptr);
    EXPECT_EQ(bar->GetName(), CString(u"Tools"));
    ASSERT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->GetButton(1), nullptr);
    EXPECT_FALSE(bar->GetButton(0)->ShowsText());
    EXPECT_TRUE(bar->GetButton(0)->IsKindOf(RUNTIME_CLASS(OUIToolBarButton)));
    EXPECT_TRUE(bar->GetButton(2)->IsKindOf(RUNTIME_CLASS(OUISpecificTextToolBarButton)));
    EXPECT_EQ(bar->GetButton(2)->GetText(), CString(u"Get Media"));
    // GetText gives the label as it is stored, with the ampersand doubled; Win32 text drawing
    // shows && as a single &.
    EXPECT_EQ(bar->GetButton(3)->GetText(), CString(u"Fix && Enhance"));
    // Buttons follow each other from the left and a label makes its button wider.
    RECT back, getMedia, fix;
    bar->GetItemRect(0, &back);
    bar->GetItemRect(2, &getMedia);
    bar->GetItemRect(3, &fix);
    // Strictly less, because the separator at index 1 lies between these two. Items 2 and 3 are
    // neighbours and may share an edge, hence the LE below.
    EXPECT_LT(back.right, getMedia.left);
    EXPECT_LE(getMedia.right, fix.left);
    EXPECT_GT(getMedia.right - getMedia.left, back.right - back.left);
    // A bar is defined once.
    EXPECT_FALSE(m_manager.DefineDefaultToolBar(59396, 118, 4, kButtons, 0, 0, {}));
}

TEST_F(ToolBarManagerTest, AClickSendsTheCommandAndUpdatesDisableButtonsNobodyHandles)
{
    OUIToolBar* bar = m_manager.ToolBarFromID(59396);
    ASSERT_NE(bar, nullptr);
    // TRUE asks for buttons whose command finds no handler to be disabled. It has to run before
    // the style checks, as it sets the state they read.
    bar->OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_NE(bar->GetButtonStyle(0) & TBBS_DISABLED, 0u);
    EXPECT_EQ(bar->GetButtonStyle(2) & TBBS_DISABLED, 0u);

    RECT r;
    bar->GetItemRect(2, &r);
    // Mouse messages carry client coordinates, x in the low word and y in the high word; the
    // middle of the item stays clear of its borders.
    const LPARAM inside = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    // SendMessage returns after the bar has handled the press, so the pressed state can be read
    // between button down and button up.
    EXPECT_NE(bar->GetButtonStyle(2) & TBBS_PRESSED, 0u);
    bar->SendMessage(WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(bar->GetButtonStyle(2) & TBBS_PRESSED, 0u);
    // The queue is run before the commands are checked, so the result holds whether the bar sends
    // or posts WM_COMMAND.
    RunQueue();
    EXPECT_EQ(m_commands, std::vector<UINT>{625});

    // A disabled button takes no press.
    bar->GetItemRect(0, &r);
    const LPARAM back = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, back);
    bar->SendMessage(WM_LBUTTONUP, 0, back);
    RunQueue();
    EXPECT_EQ(m_commands.size(), 1u);
}

TEST_F(ToolBarManagerTest, APressedButtonIsFoundByItsCommand)
{
    OUIToolBarButton* button = m_manager.GetToolBarButton(277);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_manager.GetToolBarButton(1905), nullptr);
    // The bit is added to the current style so that the other bits survive. Reading it back
    // through the bar at index 3 shows that the button and the bar share one state.
    button->SetStyle(button->GetStyle() | OUI_TBSTATE_PRESSED);
    EXPECT_NE(m_manager.ToolBarFromID(59396)->GetButtonStyle(3) & OUI_TBSTATE_PRESSED, 0u);
    RECT rect;
    button->GetRect(&rect);
    EXPECT_GT(rect.right, rect.left);
}

TEST_F(ToolBarManagerTest, ButtonsInsertedAndRemovedKeepTheOthersStatesAndLabels)
{
    OUIToolBar* bar = m_manager.ToolBarFromID(59396);
    ASSERT_NE(bar, nullptr);
    bar->OnUpdateCmdUI(&m_frame, TRUE);
    // Index 1 is the separator's place, so the separator moves to 2, 625 from 2 to 3 and 277 from
    // 3 to 4. An index equal to GetCount appends; one more is refused.
    ASSERT_TRUE(bar->InsertButton(1, 711, 0x800, RUNTIME_CLASS(OUISpecificTextToolBarButton), u"Arrange"));
    ASSERT_TRUE(bar->InsertButton(bar->GetCount(), 912, 0x800, nullptr, u"Save"));
    EXPECT_FALSE(bar->InsertButton(bar->GetCount() + 1, 1, 0, nullptr, CString())) << "past the end";
    const std::vector<UINT> expected{917, 711, 0, 625, 277, 912};
    std::vector<UINT> commands;
    for (int i = 0; i < bar->GetCount(); ++i)
        commands.push_back(bar->GetItemID(i));
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(bar->GetButton(1)->GetText(), CString(u"Arrange"));
    EXPECT_TRUE(bar->GetButton(1)->ShowsText());
    EXPECT_FALSE(bar->GetButton(5)->ShowsText()) << "the plain kind without a kind given";
    // OnUpdateCmdUI has not run again since the insertions, so the disabled state must have been
    // carried over by InsertButton itself.
    EXPECT_NE(bar->GetButtonStyle(0) & TBBS_DISABLED, 0u) << "917 stays disabled";
    EXPECT_EQ(bar->GetButton(3)->GetText(), CString(u"Get Media"));
    EXPECT_EQ(bar->FindButton(711), bar->GetButton(1));

    // Removing 711 from index 1 brings 625 back from 3 to 2. GetCount is one past the last index,
    // so the next removal is refused.
    ASSERT_TRUE(bar->RemoveButton(bar->CommandToIndex(711)));
    EXPECT_FALSE(bar->RemoveButton(bar->GetCount()));
    EXPECT_EQ(bar->FindButton(711), nullptr);
    EXPECT_EQ(bar->CommandToIndex(625), 2);
    // A click still reaches the command of the button that moved.
    RECT r;
    // The rectangle is read again after the removal, since the items behind the removed one have
    // moved.
    bar->GetItemRect(2, &r);
    const LPARAM inside = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    bar->SendMessage(WM_LBUTTONUP, 0, inside);
    RunQueue();
    EXPECT_EQ(m_commands, std::vector<UINT>{625});
}

} // namespace
