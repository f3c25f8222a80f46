// The mode base: its active tool, one set of parts per attachment, the order in which a reset
// destroys them, its idle status text and the hints it acts on itself.
#include "tests/src/views/ViewFixture.h"

#include <QCursor>

#include "outside/ui/CmdGrpMgr.h"
#include "src/views/AlbumModeContentHelper.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/items/AlbumItemWatcher.h"
#include "src/views/AlbumModeRenderer.h"
#include "src/views/tools/AlbumModeTool.h"

namespace ViewTests {
namespace {

// The call runs during static initialisation, before the tests.
const bool g_qt = TestSupport::UseQtHost();

// The overrides only write to the log and do not call the base class, so the log shows exactly
// which calls the mode makes and in what order. The destructor logs too, which makes the order of
// destruction visible.
class LoggedTool : public AlbumModeTool {
public:
    LoggedTool(CWnd* view, AlbumViewMode* mode) : AlbumModeTool(view, mode) {}
    ~LoggedTool() override { TheLog().push_back("tool"); }
    void Activate() override { TheLog().push_back("activate tool"); }
    void Deactivate() override { TheLog().push_back("deactivate tool"); }
    void EndEdits() override { TheLog().push_back("end edits"); }
};

class LoggedRenderer : public AlbumModeRenderer {
public:
    using AlbumModeRenderer::AlbumModeRenderer;
    ~LoggedRenderer() override { TheLog().push_back("renderer"); }
};

class LoggedHelper : public AlbumModeContentHelper {
public:
    ~LoggedHelper() override { TheLog().push_back("helper"); }
    void LoadColours() override
    {
        // The base version still runs, so the helper has its real colours; the entry is written
        // after they are loaded.
        AlbumModeContentHelper::LoadColours();
        TheLog().push_back("colours");
    }
};

class LoggedWatcher : public AlbumItemWatcher {
public:
    using AlbumItemWatcher::AlbumItemWatcher;
    ~LoggedWatcher() override { TheLog().push_back("watcher"); }
};

class LoggedTarget : public OUICmdTarget {
public:
    ~LoggedTarget() override { TheLog().push_back("target"); }
};

// A mode with every part, as the real modes make them.
class FullMode : public TestMode {
public:
    FullMode() : TestMode(2) {}
    int Attach(CWnd* view) override
    {
        // The base class attaches first because a second attachment has to destroy the old parts,
        // and the lines below overwrite the pointers to them.
        const int result = TestMode::Attach(view);
        m_renderer = new LoggedRenderer(view, this);
        m_contentHelper = new LoggedHelper;
        tool = new LoggedTool(view, this);
        // No pointer to this second tool is kept here. The mode still lists it, counting two tools
        // after Attach and destroying both in Reset.
        new LoggedTool(view, this);
        return result;
    }
    // Reached from the base class during attachment, not called by the tests; the mode then owns
    // the target and destroys it last in a reset.
    BOOL CreateCommandTargets() override
    {
        m_commandTargets.Add(new LoggedTarget);
        return TRUE;
    }
    // Kept apart from Attach so that a test decides when a watcher exists. It overwrites
    // m_itemWatcher, so call it only while the mode has none.
    void Watch() { m_itemWatcher = new LoggedWatcher(this); }
    // Borrowed pointer to the first tool. The mode destroys the tool in Reset, after which this
    // must not be used.
    LoggedTool* tool = nullptr;
};

using AlbumViewModeTest = ViewFixture;

TEST_F(AlbumViewModeTest, SettingTheActiveToolAgainDeactivatesAndReactivatesIt)
{
    FullMode mode;
    mode.Attach(m_view.get());
    mode.SetActiveTool(mode.tool);
    TheLog().clear();
    // The result is dropped on purpose: this takes up paints left from the attachment and the
    // first activation, so the count of one below belongs to the second activation.
    PaintsNow();
    mode.SetActiveTool(mode.tool);
    // Choosing the tool that is already active is not skipped; it goes through the full change and
    // repaints once.
    EXPECT_EQ(TheLog(), (Log{"deactivate tool", "activate tool"}));
    EXPECT_EQ(PaintsNow(), 1);
    EXPECT_EQ(mode.GetActiveTool(), mode.tool);

    // Removing a tool that is not listed changes nothing; a listed one leaves the list only.
    LoggedTool stranger(nullptr, &mode);
    mode.RemoveTool(&stranger);
    EXPECT_EQ(mode.GetTools().GetSize(), 2);
    // The answer is two, one for each tool still in the list.
    EXPECT_EQ(mode.EndToolEdits(), 2);
}

TEST_F(AlbumViewModeTest, AttachingTwiceLeavesOneSetOfPartsAndResetDestroysThemInOrder)
{
    FullMode mode;
    mode.Attach(m_view.get());
    mode.Attach(m_view.get());
    // Two tools and not four: the second attachment replaced the first set.
    EXPECT_EQ(mode.GetTools().GetSize(), 2);
    EXPECT_EQ(mode.GetCommandTargets().GetSize(), 1);
    EXPECT_NE(mode.GetRenderer(), nullptr);
    EXPECT_EQ(mode.GetView(), m_view.get());

    mode.Watch();
    ASSERT_NE(mode.GetItemWatcher(), nullptr);
    // The second attachment has already logged the end of the first set, so the log is emptied to
    // leave only what Reset does.
    TheLog().clear();
    mode.Reset();
    // The watcher goes first and the command targets last, with the renderer and helper destroyed
    // ahead of the tools.
    EXPECT_EQ(TheLog(), (Log{"watcher", "renderer", "helper", "tool", "tool", "target"}));
    EXPECT_EQ(mode.GetItemWatcher(), nullptr);
    EXPECT_EQ(mode.GetView(), nullptr);
    EXPECT_EQ(mode.GetActiveTool(), nullptr);
    EXPECT_EQ(mode.GetTools().GetSize(), 0);
}

TEST_F(AlbumViewModeTest, ClearingTheAlbumDropsTheWatcherAndSystemColoursReloadTheHelpersColours)
{
    FullMode mode;
    mode.Attach(m_view.get());
    mode.Watch();
    TheLog().clear();
    Hint cleared(HintDocumentCleared, HintStepNone, HintReceiverAll);
    EXPECT_TRUE(mode.OnHint(&cleared));
    EXPECT_EQ(mode.GetItemWatcher(), nullptr);
    // The log holds nothing else, so the renderer, helper and tools outlive the clearing of the
    // album.
    EXPECT_EQ(TheLog(), Log{"watcher"});
    TheLog().clear();
    Hint colours(HintSysColorChange, HintStepNone, HintReceiverAll);
    mode.OnHint(&colours);
    EXPECT_EQ(TheLog(), Log{"colours"});
}

TEST_F(AlbumViewModeTest, StatusTextIsReadyOverTheViewAndNothingOverAChildWindow)
{
    FullMode mode;
    mode.Attach(m_view.get());
    CWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{150, 100, 250, 180},
                             m_view.get(), 300));
    Pump();
    struct Case {
        CPoint client;
        BOOL shows;
    };
    // The child covers 150 to 250 across and 100 to 180 down. The first point lies on the bare
    // view, the second inside the child, and the third left of the view.
    for (const Case& c : {Case{{20, 20}, TRUE}, Case{{200, 140}, FALSE}, Case{{-40, 20}, FALSE}}) {
        CPoint screen = c.client;
        m_view->ClientToScreen(&screen);
        // GetStatusText is given no point, so the real cursor is moved, and that needs screen
        // coordinates.
        QCursor::setPos(screen.x, screen.y);
        CString text;
        EXPECT_EQ(mode.GetStatusText(text), c.shows) << c.client.x;
        if (c.shows) {
            EXPECT_EQ(text, CString(u"Ready"));
        }
    }
    child.DestroyWindow();
}

// The notification windows of a mode and of its tool hand every tick to their owner by its key.
TEST_F(AlbumViewModeTest, NotificationWindowsHandEachTimerKeyToTheirOwner)
{
    ULONGLONG now = 50000;
    // The clock reads now by reference, so it has to be taken out again before this function
    // returns.
    SetMessageClock([&now] { return now; });
    struct KeyMode : TestMode {
        KeyMode() : TestMode(2) {}
        void OnNotify(UINT key) override { keys.push_back(key); }
        std::vector<UINT> keys;
    } mode;
    struct KeyTool : AlbumModeTool {
        using AlbumModeTool::AlbumModeTool;
        void OnTimer(UINT key) override { keys.push_back(key); }
        std::vector<UINT> keys;
    } tool(nullptr, &mode);
    {
        AlbumModeNotifyWnd modeWindow(&mode);
        AlbumModeToolNotifyWnd toolWindow(&tool);
        // The interval comes first, then the key. The mode's timer is due at 50010 and the tool's
        // at 50200, so the first pump at 50010 ticks only the mode.
        modeWindow.StartTimer(10, 176);
        toolWindow.StartTimer(200, 107);
        now += 10;
        Pump();
        EXPECT_EQ(mode.keys, std::vector<UINT>{176});
        modeWindow.StopTimer(176);
        // The clock now stands at 50210: the tool's timer is due, while the mode's, just stopped,
        // adds no second key despite twenty intervals passing.
        now += 200;
        Pump();
        EXPECT_EQ(mode.keys, std::vector<UINT>{176});
        EXPECT_EQ(tool.keys, std::vector<UINT>{107});
    }
    SetMessageClock(nullptr);
}

} // namespace
} // namespace ViewTests
