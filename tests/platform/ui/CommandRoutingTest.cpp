// Command routing through view, document, frame and application, update-command-UI, and
// notifications reflected to the control that sent them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"

namespace {

// Handlers append the name of their class here, so the contents show who ran and in which order.
// It outlives a test and is cleared before a check.
std::vector<std::string> g_log;

constexpr UINT kAll = 100;        // handled everywhere
constexpr UINT kNotInView = 101;  // document, frame, application
// Mapped by the frame and the application but by neither view nor document, so the frame should
// win.
constexpr UINT kFrameAndApp = 102;
constexpr UINT kAppOnly = 103;
// In none of the four maps, so routing must run to the end and report failure.
constexpr UINT kNobody = 104;
constexpr UINT kRangeFirst = 110; // a range in the frame
constexpr UINT kRangeLast = 119;
constexpr UINT kUpdateRouted = 200; // the view passes the update on to the document
constexpr UINT kUpdateNone = 201;   // no update handler; the application handles the command
constexpr UINT kUpdateInApp = 202;  // updated by the application only
constexpr UINT kUpdateInFrame = 203; // updated by the frame and the application
constexpr UINT kDisabledByUpdate = 204; // handled by the frame, which also disables it

// The last stop of the route. Its handlers for ids that other classes map too should stay silent,
// which is why they log as well.
class TestApp : public CWinApp {
protected:
    void OnAll() { g_log.push_back("app"); }
    void OnNotInView() { g_log.push_back("app"); }
    void OnFrameAndApp() { g_log.push_back("app"); }
    void OnAppOnly() { g_log.push_back("app"); }
    void OnUpdateNone() { g_log.push_back("app"); }
    void OnUpdate(CCmdUI*) { g_log.push_back("app update"); }
    DECLARE_MESSAGE_MAP()
};

// The update range includes both ends, 202 and 203. The frame maps 203 as well, so that id shows
// that an earlier handler keeps the application's from running.
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kAll, OnAll)
ON_COMMAND(kNotInView, OnNotInView)
ON_COMMAND(kFrameAndApp, OnFrameAndApp)
ON_COMMAND(kAppOnly, OnAppOnly)
ON_COMMAND(kUpdateNone, OnUpdateNone)
ON_UPDATE_COMMAND_UI_RANGE(kUpdateInApp, kUpdateInFrame, OnUpdate)
END_MESSAGE_MAP()

class TestDoc : public CDocument {
protected:
    void OnAll() { g_log.push_back("document"); }
    void OnNotInView() { g_log.push_back("document"); }
    // Disabling the item leaves a mark on the CCmdUI, so the test can see the effect of this
    // handler as well as its log entry.
    void OnUpdateRouted(CCmdUI* pCmdUI)
    {
        g_log.push_back("document update");
        pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(kAll, OnAll)
ON_COMMAND(kNotInView, OnNotInView)
ON_UPDATE_COMMAND_UI(kUpdateRouted, OnUpdateRouted)
END_MESSAGE_MAP()

class TestView : public CView {
protected:
    void OnAll() { g_log.push_back("view"); }
    // ContinueRouting makes the update count as unhandled here. Without it the route would end at
    // the view and the document's handler would not run.
    void OnUpdateRouted(CCmdUI* pCmdUI)
    {
        g_log.push_back("view update");
        pCmdUI->ContinueRouting();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(kAll, OnAll)
ON_UPDATE_COMMAND_UI(kUpdateRouted, OnUpdateRouted)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
protected:
    void OnAll() { g_log.push_back("frame"); }
    void OnNotInView() { g_log.push_back("frame"); }
    void OnFrameAndApp() { g_log.push_back("frame"); }
    // One handler serves ids 110 to 119 and receives the actual id, which goes into the log: 114
    // gives "frame range 114".
    void OnRange(UINT id) { g_log.push_back("frame range " + std::to_string(id)); }
    void OnDisabled() { g_log.push_back("frame disabled"); }
    // Writes nothing to the log, so an empty log in the disabled-command test means that
    // OnDisabled did not run.
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // Replaces the default close handling and only logs, so the frame survives the WM_CLOSE that
    // the exit test dispatches.
    void OnClose() { g_log.push_back("frame close"); }
    void OnUpdate(CCmdUI* pCmdUI)
    {
        g_log.push_back("frame update");
        pCmdUI->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kAll, OnAll)
ON_COMMAND(kNotInView, OnNotInView)
ON_COMMAND(kFrameAndApp, OnFrameAndApp)
ON_COMMAND_RANGE(kRangeFirst, kRangeLast, OnRange)
ON_UPDATE_COMMAND_UI(kUpdateInFrame, OnUpdate)
ON_COMMAND(kDisabledByUpdate, OnDisabled)
ON_UPDATE_COMMAND_UI(kDisabledByUpdate, OnUpdateDisabled)
ON_WM_CLOSE()
END_MESSAGE_MAP()

class CommandRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Constructing m_app makes it the current application. The last step of the route depends
        // on that, so the test stops if another object holds the place.
        ASSERT_EQ(AfxGetApp(), &m_app);
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, u"frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, u"view", WS_CHILD, CRect(0, 0, 50, 50), &m_frame, 1));
        // AddView ties view and document together, which lets a command the view declines reach
        // the document. SetActiveView tells the frame where to start; without it kAll would be
        // handled by the frame.
        m_doc.AddView(&m_view);
        m_frame.SetActiveView(&m_view);
        // ID_APP_EXIT closes the application's main window, so the application has to know which
        // one that is.
        m_app.m_pMainWnd = &m_frame;
        g_log.clear();
    }

    // Members are destroyed in reverse order, so the application outlives the document, the view
    // and the frame.
    TestApp m_app;
    TestFrame m_frame;
    TestView m_view;
    TestDoc m_doc;
};

// One row of a routing table: the id sent, the result expected from routing it, and the log
// expected afterwards.
struct Route {
    UINT id;
    BOOL handled;
    std::vector<std::string> log;
};

TEST_F(CommandRouting, CommandsGoViewDocumentFrameApplication)
{
    const Route routes[] = {
        {kAll, TRUE, {"view"}},
        {kNotInView, TRUE, {"document"}},
        {kFrameAndApp, TRUE, {"frame"}},
        {kAppOnly, TRUE, {"app"}},
        {kNobody, FALSE, {}},
        {kRangeFirst + 4, TRUE, {"frame range 114"}},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.id);
        g_log.clear();
        // Null for both extra arguments asks for the handler to be run, not merely looked for.
        EXPECT_EQ(m_frame.OnCmdMsg(route.id, CN_COMMAND, nullptr, nullptr), route.handled);
        EXPECT_EQ(g_log, route.log);
    }
    // The same through the frame's WM_COMMAND, as a menu sends it.
    g_log.clear();
    // The high word is 0 and no control is named, which marks a menu command. The result 1 says
    // that it was handled.
    EXPECT_EQ(m_frame.SendMessage(WM_COMMAND, kFrameAndApp, 0), 1);
    EXPECT_EQ(g_log, std::vector<std::string>{"frame"});
    // And as an accelerator sends it, with 1 in the high word.
    g_log.clear();
    EXPECT_EQ(m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(kFrameAndApp, 1), 0), 1);
    EXPECT_EQ(g_log, std::vector<std::string>{"frame"});
}

// WM_COMMAND consults the update handler before running the command, while OnCmdMsg goes straight
// to the handler. The message still returns 1: a disabled command is consumed, not passed on.
TEST_F(CommandRouting, AMenuOrAcceleratorCommandThatHasBecomeDisabledDoesNotRun)
{
    // Code 0 is a menu and 1 an accelerator; both must be stopped.
    for (WORD code : {0, 1}) {
        g_log.clear();
        EXPECT_EQ(m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(kDisabledByUpdate, code), 0), 1) << code;
        EXPECT_TRUE(g_log.empty()) << code;
    }
    // Routed directly, as the frame itself may, it still runs.
    EXPECT_TRUE(m_frame.OnCmdMsg(kDisabledByUpdate, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(g_log, std::vector<std::string>{"frame disabled"});
}

TEST_F(CommandRouting, ExitAsksTheMainWindowToCloseAsItsCloseBoxDoes)
{
    CCmdUI item;
    item.m_nID = ID_APP_EXIT;
    // TRUE disables an item for which no command handler is found, so an enabled item proves that
    // the route has one for ID_APP_EXIT.
    item.DoUpdate(&m_frame, TRUE);
    EXPECT_TRUE(item.m_bEnabled) << "the application handles it";
    EXPECT_EQ(m_frame.SendMessage(WM_COMMAND, ID_APP_EXIT, 0), 1);
    EXPECT_TRUE(g_log.empty()) << "the close comes later, from the queue";
    MSG msg;
    // The filter admits WM_CLOSE for the frame alone, so other queued messages can't be taken by
    // mistake. Dispatching it is what reaches OnClose.
    ASSERT_TRUE(PeekMessage(&msg, m_frame.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DispatchMessage(&msg);
    EXPECT_EQ(g_log, std::vector<std::string>{"frame close"});
}

TEST_F(CommandRouting, UpdateCommandUiFollowsTheSameRoute)
{
    const Route updates[] = {
        {kUpdateRouted, TRUE, {"view update", "document update"}},
        {kUpdateInFrame, TRUE, {"frame update"}},
        {kUpdateInApp, TRUE, {"app update"}},
    };
    for (const Route& route : updates) {
        SCOPED_TRACE(route.id);
        g_log.clear();
        // A new item for each row, because the enabled state and the check mark set by one handler
        // would carry over to the next.
        CCmdUI item;
        item.m_nID = route.id;
        EXPECT_EQ(item.DoUpdate(&m_frame, FALSE), route.handled);
        EXPECT_EQ(g_log, route.log);
        // Only the document's handler disables (id 200) and only the frame's sets a check (id
        // 203). The application's handler just logs, so id 202 keeps the defaults.
        EXPECT_EQ(item.m_bEnabled, route.id != kUpdateRouted);
        EXPECT_EQ(item.m_nCheck, route.id == kUpdateInFrame ? 1 : 0);
    }

    // Without an update handler the item is enabled exactly when a command handler exists.
    struct Case {
        UINT id;
        BOOL enabled;
    };
    // kAppOnly is handled at the far end of the route, so the search for a command handler must go
    // all the way before it may disable the item.
    for (const Case& c : {Case{kUpdateNone, TRUE}, Case{kAppOnly, TRUE}, Case{kNobody, FALSE}}) {
        CCmdUI item;
        item.m_nID = c.id;
        g_log.clear();
        item.DoUpdate(&m_frame, TRUE);
        EXPECT_EQ(item.m_bEnabled, c.enabled) << c.id;
        EXPECT_TRUE(g_log.empty()) << "a handler ran while only being looked for";
    }
}

// A control and its parent both map EN_CHANGE; reflection gives the control the first say.
class ReflectingEdit : public CWnd {
public:
    // What OnChangeReflect returns: TRUE ends the notification at the control, FALSE lets the
    // parent's map have it too.
    BOOL m_keep = TRUE;

protected:
    BOOL OnChangeReflect()
    {
        g_log.push_back("control");
        return m_keep;
    }
    // Answers 9 where the parent's handler answers 4, so the result of SendMessage tells whose
    // answer came back.
    void OnNotifyReflect(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("control notify");
        *pResult = 9;
    }
    DECLARE_MESSAGE_MAP()
};

// The _EX form lets the handler decide by its return value whether the parent is asked. The plain
// notify form has no such result and always keeps the notification.
BEGIN_MESSAGE_MAP(ReflectingEdit, CWnd)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
ON_NOTIFY_REFLECT(static_cast<UINT>(-2), OnNotifyReflect)
END_MESSAGE_MAP()

class ParentWnd : public CWnd {
protected:
    void OnEditChange() { g_log.push_back("parent"); }
    void OnEditNotify(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("parent notify");
        *pResult = 4;
    }
    DECLARE_MESSAGE_MAP()
};

// The entries are bound to control ids: the change notification to 5, which is edit, and the
// WM_NOTIFY code to 6, which is plain.
BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
ON_EN_CHANGE(5, OnEditChange)
ON_NOTIFY(static_cast<UINT>(-2), 6, OnEditNotify)
END_MESSAGE_MAP()

TEST(Reflection, ControlFirstThenParentWhenTheControlDeclines)
{
    ParentWnd parent;
    ReflectingEdit edit;
    CWnd plain;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 5));
    ASSERT_TRUE(plain.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 5, 5), &parent, 6));
    // The low word carries the control's id and the high word the notification code. The control's
    // handle goes in the other parameter, and reflection needs it to find the control.
    const auto changed = MAKEWPARAM(5, EN_CHANGE);

    g_log.clear();
    parent.SendMessage(WM_COMMAND, changed, reinterpret_cast<LPARAM>(edit.m_hWnd));
    EXPECT_EQ(g_log, std::vector<std::string>{"control"});

    edit.m_keep = FALSE;
    g_log.clear();
    parent.SendMessage(WM_COMMAND, changed, reinterpret_cast<LPARAM>(edit.m_hWnd));
    EXPECT_EQ(g_log, (std::vector<std::string>{"control", "parent"}));

    // A notification from a control without a reflect entry reaches the parent's map.
    NMHDR header{plain.m_hWnd, 6, static_cast<UINT>(-2)};
    g_log.clear();
    // plain has no map of its own, so nothing takes the reflected message and the 4 set by the
    // parent's handler comes back.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&header)), 4);
    EXPECT_EQ(g_log, std::vector<std::string>{"parent notify"});
    NMHDR fromEdit{edit.m_hWnd, 5, static_cast<UINT>(-2)};
    g_log.clear();
    // The control's 9 is returned and the parent's log entry is missing, so the reflected handler
    // ended the matter.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&fromEdit)), 9);
    EXPECT_EQ(g_log, std::vector<std::string>{"control notify"});
}

} // namespace
