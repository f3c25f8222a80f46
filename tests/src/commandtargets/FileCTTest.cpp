// The application-wide command target in the real main frame: the bar commands, help through
// the frame's accelerators, the Help menu's web-site links in place of its placeholder, and the
// manual update check; and the base's place in the frame's list and its hints.
#include "src/commandtargets/FileCT.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "outside/ui/MenuMgr.h"
#include "outside/ui/ToolBarManager.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/Shell.h"
#include "platform/uihost/menus/Menu.h"
#include "src/document/CmdStack.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/frame/MainFrame.h"
#include "src/settings/LocalMachine.h"
#include "src/views/ContextModeHost.h"
#include "src/views/LumivaultView.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/settings/SettingsFixture.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

// The application's side, as the targets see it: the machine settings of the test's hive, and
// a record of what was asked.
class TestSeam : public MainFrameAppSeam {
public:
    // Runs while the frame is being loaded, which is why the fixture installs the seam first. The
    // seam only remembers the target and never registers it, so finding it in the frame's list
    // later shows that it got there without the seam's help.
    BOOL CreateCommandTargets(MainFrame& frame) override
    {
        fileCT = new FileCT(frame.GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        return TRUE;
    }
    // Null until Create() sets it, which happens before the frame is made.
    LocalMachine* GetLocalMachine() override { return machine; }
    // Records the topic and the command number as one string, separated by a space, and opens
    // nothing.
    HWND ShowHelpTopic(const CString& text, UINT command) override
    {
        topics.push_back(text.ToUtf8() + " " + std::to_string(command));
        return nullptr;
    }
    // Keeps the argument itself, so a test can tell a manual check (FALSE) from an automatic one.
    BOOL CheckForUpdates(BOOL automatic) override
    {
        checks.push_back(automatic);
        return FALSE;
    }
    // Only counts the request. The count is never reset within a test, so expectations on it are
    // running totals.
    BOOL RunDiskImport() override
    {
        ++diskImports;
        return FALSE;
    }

    FileCT* fileCT = nullptr;
    LocalMachine* machine = nullptr;
    std::vector<std::string> topics;
    std::vector<BOOL> checks;
    int diskImports = 0;
};

// Looks at the pop-up menu that is open when its message comes, and chooses one of its items.
class MenuProbe : public CWnd {
public:
    // Must be posted, not sent: it has to wait in the queue until the menu's own message loop is
    // running and dispatches it.
    static constexpr UINT kLook = WM_APP + 1;
    std::function<void()> look;
    std::vector<std::string> items;
    std::string choose;

protected:
    // Runs inside the loop of the open menu while the command that opened it is still waiting. It
    // calls `look`, lists the items, triggers the chosen one and closes the menu, so that the
    // waiting command can return.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kLook)
            return CWnd::WindowProc(message, wParam, lParam);
        if (look)
            look();
        // Null when no pop-up is open. The list then stays empty and the test fails on its
        // comparison instead of crashing here.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* chosen = nullptr;
        for (QAction* action : menu != nullptr ? menu->actions() : QList<QAction*>()) {
            if (action->isSeparator())
                continue;
            // The text is kept whole, with its ampersand and any tab and shortcut, so `choose`
            // must be spelled the same way.
            items.push_back(action->text().toStdString());
            if (items.back() == choose)
                chosen = action;
        }
        if (chosen != nullptr)
            chosen->trigger();
        // Needed even when nothing was chosen, as no user is there to dismiss the menu and its
        // loop would go on waiting.
        EndMenu();
        return 0;
    }
};

class FileCTTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // Has to be in place before Create(), because loading the frame calls back into the seam
        // for its command targets.
        MainFrame::SetAppSeam(&m_seam);
    }
    void TearDown() override
    {
        // The handle is checked because a test may have made no frame or may already have
        // destroyed it. The window goes while seam and machine settings still exist, and the pump
        // then delivers what its destruction left in the queue.
        if (::IsWindow(m_window))
            ::DestroyWindow(m_window);
        TestSupport::PumpMessages();
        MainFrame::SetAppSeam(nullptr);
        // The openers set by the tests capture local variables by reference, so none may stay
        // installed after the test body ends.
        SetDesktopOpener(nullptr);
        SettingsFixture::TearDown();
    }

    // The main frame over a machine hive holding these lines.
    MainFrame* Create(const std::string& machineLines = "")
    {
        // The order matters: the hive is written before LocalMachine is built over it, and the
        // seam gets the machine before LoadFrame can ask for it.
        WriteMachineHive(machineLines);
        m_machine = std::make_unique<LocalMachine>();
        m_seam.machine = m_machine.get();
        auto* frame = new MainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        // TearDown works from the handle, which can still be tested with IsWindow after the frame
        // object is gone.
        m_window = frame->m_hWnd;
        frame->ShowWindow(SW_SHOW);
        return frame;
    }

    // The top-level pop-up whose title is that, brought up to date as it opens.
    HMENU OpenMenu(MainFrame* frame, const CString& title)
    {
        // Searches the bar by the raw title, ampersand included, and sends the message that a real
        // opening would send, so the frame updates the items although nothing is shown on screen.
        // With no match it records a failure and returns null.
        HMENU bar = ::GetMenu(frame->m_hWnd);
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            CString text;
            CMenu::FromHandle(bar)->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            if (text == title) {
                HMENU popup = ::GetSubMenu(bar, i);
                // The low word is the position in the bar; FALSE in the high word says that this
                // is not the window menu.
                frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
                return popup;
            }
        }
        ADD_FAILURE() << "no menu " << title.ToUtf8();
        return nullptr;
    }

    // Writes each item as its command number, its text and its state, for example "59392 &Toolbar
    // checked". An item with number 0 becomes "-", so separators keep their place in the
    // comparison.
    static std::vector<std::string> Items(HMENU popup)
    {
        std::vector<std::string> items;
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            CString text;
            CMenu::FromHandle(popup)->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const UINT state = ::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
            items.push_back(::GetMenuItemID(popup, i) == 0 ? "-"
                                                            : std::to_string(::GetMenuItemID(popup, i)) + " " +
                                                                  text.ToUtf8() +
                                                                  ((state & MF_GRAYED) != 0 ? " greyed" : "") +
                                                                  ((state & MF_CHECKED) != 0 ? " checked" : ""));
        }
        return items;
    }

    TestSeam m_seam;
    // The seam holds a plain pointer to this object, so it must live until TearDown has destroyed
    // the frame and removed the seam.
    std::unique_ptr<LocalMachine> m_machine;
    HWND m_window = nullptr;
};

TEST_F(FileCTTest, TheFrameMakesOneTargetThatListsItselfAndJoinsTheMenuToolbarGroup)
{
    MainFrame* frame = Create();
    ASSERT_NE(m_seam.fileCT, nullptr);
    EXPECT_TRUE(frame->HasCommandTarget(m_seam.fileCT));
    // The target was created with the pane's window. The expected window is the active view if the
    // frame has one, and otherwise that same pane.
    EXPECT_EQ(m_seam.fileCT->GetWindow(), frame->GetActiveView() != nullptr
                                              ? static_cast<CWnd*>(frame->GetActiveView())
                                              : frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    OUIBroadcast* group = frame->GetCmdGrpMgr()->GetGroup(u"Menu Toolbar Command Group");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->HasObserver(m_seam.fileCT));
    // Hints of another code than the broadcast's own change nothing; the base takes every hint.
    Hint hint(HintDeviceChange, HintStepNone, HintReceiverAll);
    m_seam.fileCT->OnBroadcast(HintBroadcastCode + 1, &hint);
    EXPECT_EQ(m_seam.fileCT->OnHint(&hint), 1);
}

TEST_F(FileCTTest, ViewMenuBarItemsAreCheckedWhileTheirBarsShowAndToggleThem)
{
    MainFrame* frame = Create();
    HMENU view = OpenMenu(frame, u"&View");
    const std::vector<std::string> shown = Items(view);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "59392 &Toolbar checked"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "59393 Status &Bar checked"), shown.end());
    // Items whose commands have no handler yet are greyed; the bar items, handled by the frame's
    // broadcast, are not; nor are the view items, left unchecked while the view has no mode.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "951 F&ull Screen View greyed"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1270 &Year View\tF3"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1269 &Album View\tF2"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "1272 &Date View\tF5"), shown.end());

    // Both bars start visible, so the first command hides the bar and the second shows it again,
    // leaving the frame as it was for the next pass.
    for (auto [id, bar] : {std::pair<UINT, CWnd*>{59392, frame->GetToolBar()}, {59393, frame->GetStatusBar()}}) {
        SCOPED_TRACE(id);
        ASSERT_NE(bar, nullptr);
        frame->SendMessage(WM_COMMAND, id);
        EXPECT_FALSE(bar->IsWindowVisible());
        // Opened again only to refresh the item states; the pop-up handle in `view` remains the
        // one to read.
        OpenMenu(frame, u"&View");
        // Testing both flags at once shows that the item lost its check mark and yet stayed
        // enabled, so the bar can be brought back.
        EXPECT_EQ(::GetMenuState(view, id, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), 0u);
        frame->SendMessage(WM_COMMAND, id);
        EXPECT_TRUE(bar->IsWindowVisible());
    }
}

// The context bar's page set as a test sees it.
class RecordedPages : public ContextModeHost {
public:
    // Key and setter are a plain variable, so the test can open pages by assignment without
    // recording a step in the view history.
    int GetContextKey() const override { return key; }
    void SetContextKey(int newKey) override { key = newKey; }
    int key = ContextBar::NoPages;
};

TEST_F(FileCTTest, HidingTheToolBarClosesTheOpenTaskPagesAndShowingItOpensNone)
{
    LumivaultDoc document;
    MainFrame* frame = Create();
    // The replacement is a local object, so the installed host is remembered here and put back
    // before `pages` goes out of scope.
    ContextModeHost* installed = GetContextModeHost();
    RecordedPages pages;
    SetContextModeHost(&pages);
    struct Case {
        const char* name;
        int open;
    };
    // Hiding the bar with the search pages open closes them and records one step. With no pages
    // open there is nothing to close and no step is added, so the history holds exactly 1 after
    // both passes.
    for (const Case& c : {Case{"the search pages", ContextBar::SearchPages}, Case{"no pages", ContextBar::NoPages}}) {
        SCOPED_TRACE(c.name);
        pages.key = c.open;
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_FALSE(frame->GetToolBar()->IsWindowVisible());
        EXPECT_EQ(pages.key, ContextBar::NoPages);
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        EXPECT_TRUE(frame->GetToolBar()->IsWindowVisible());
        // Showing the bar again must not reopen the pages that hiding it closed.
        EXPECT_EQ(pages.key, ContextBar::NoPages);
    }
    // Closing the pages is a step of the view history, so Back opens them again.
    EXPECT_EQ(document.GetViewHistoryStack(FALSE)->GetCount(), 1);
    SetContextModeHost(installed);
}

TEST_F(FileCTTest, F1OpensTheHelpFilesVisualReferenceThroughTheFramesAccelerators)
{
    // The path configured here is the beginning of the topic expected below; the target adds the
    // page and the window name to it.
    MainFrame* frame = Create(MachineKey("Directories") + "\"Help File\"=sz:\"/opt/lumivault/help\"\n");
    QWidget* widget = GetHostWidget(frame->m_hWnd);
    ASSERT_NE(widget, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    // The host turns these Qt events into queued window messages, which do nothing until the loop
    // below takes them out.
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
    // The program's loop: pre-translation (the accelerators), then the window.
    MSG msg;
    // PeekMessage ends the loop once the queue is empty, where GetMessage would wait. Without the
    // pre-translation step the key would reach the window as an ordinary key press and the
    // accelerator would not fire.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    // The trailing 0 is the command argument that the seam appends. The single entry also shows
    // that press and release together open help once.
    EXPECT_EQ(m_seam.topics,
              std::vector<std::string>{"/opt/lumivault/help::/Lumivault/Visual_Reference.htm>NewWindow 0"});
}

TEST_F(FileCTTest, TheHelpMenusPlaceholderMakesWayForTheFirstTenWebSitesOnce)
{
    std::string sites;
    // Twelve sites are two more than the menu takes. The zero padding makes the names sort alike
    // as text and as numbers, "Site 09" before "Site 10".
    for (int i = 1; i <= 12; ++i) {
        const std::string name = (i < 10 ? "Site 0" : "Site ") + std::to_string(i);
        sites += MachineKey("WebSites\\" + name) + "\"URL\"=sz:\"https://example.org/" + std::to_string(i) + "\"\n";
    }
    MainFrame* frame = Create(sites);
    ASSERT_EQ(m_machine->GetWebLinkCount(), 12);
    HMENU help = OpenMenu(frame, u"&Help");
    std::vector<std::string> expected = {"1324 Lumivault &Help\tF1", "-"};
    // The ten links carry consecutive command numbers, 1575 to 1584, in the order in which the
    // machine settings list the sites.
    for (int j = 0; j < 10; ++j)
        expected.push_back(std::to_string(1575 + j) + " " + m_machine->GetWebLinkName(j).ToUtf8());
    // About is the application's, and this frame runs without one.
    for (const char* rest : {"-", "1338 Check for &Updates", "-", "57664 About &Lumivault... greyed"})
        expected.emplace_back(rest);
    EXPECT_EQ(Items(help), expected);
    // A second opening runs the same update again, when the placeholder is already gone.
    OpenMenu(frame, u"&Help");
    EXPECT_EQ(Items(help), expected) << "the links are made once";

    std::vector<std::string> opened;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return TRUE;
    });
    // 1577 - 1575 = 2, so this is the third link, and it must open the address stored at index 2.
    frame->SendMessage(WM_COMMAND, 1577);
    EXPECT_EQ(opened, std::vector<std::string>{m_machine->GetWebLinkUrl(2).ToUtf8()});
}

TEST_F(FileCTTest, WithoutWebSitesThePlaceholderSimplyGoes)
{
    MainFrame* frame = Create();
    HMENU help = OpenMenu(frame, u"&Help");
    // The two separators that stood around the placeholder now follow each other; only the
    // placeholder itself is removed.
    EXPECT_EQ(Items(help), (std::vector<std::string>{"1324 Lumivault &Help\tF1", "-", "-", "1338 Check for &Updates",
                                                     "-", "57664 About &Lumivault... greyed"}));
    // A link command without its site does nothing.
    std::vector<std::string> opened;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url.ToUtf8());
        return TRUE;
    });
    // The number of the first link, sent directly because the menu has no such item now. With an
    // empty site list the index 0 is already out of range.
    frame->OnCmdMsg(1575, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(FileCTTest, ImportAlbumIsOfferedAndAsksForTheFileFirst)
{
    LumivaultDoc album;
    MainFrame* frame = Create();
    const std::vector<std::string> items = Items(OpenMenu(frame, u"&File"));
    EXPECT_NE(std::find(items.begin(), items.end(), "1461 I&mport Album..."), items.end());
    std::vector<CString> titles;
    // Stands in for the file dialog: it notes the title and returns a default answer, which counts
    // as a cancelled choice.
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        titles.push_back(request.title);
        return CommonDialogAnswer{};
    });
    frame->SendMessage(WM_COMMAND, 1461);
    // Removed here because the answer refers to the local `titles` and the fixture's TearDown does
    // not clear it.
    SetCommonDialogAnswer(nullptr);
    // Exactly one title means that the file was asked for once and that no further common dialog
    // followed the cancel.
    EXPECT_EQ(titles, std::vector<CString>{CString(u"Import Album")});
    EXPECT_EQ(album.GetUndoStack(FALSE)->GetCount(), 0) << "a cancelled choice imports nothing";
    ::DestroyWindow(m_window); // before the album goes
}

TEST_F(FileCTTest, CheckForUpdatesRunsTheManualCheck)
{
    MainFrame* frame = Create();
    frame->SendMessage(WM_COMMAND, 1338);
    // One entry with the value FALSE: the menu command asks once, and as a manual check.
    EXPECT_EQ(m_seam.checks, std::vector<BOOL>{FALSE});
}

} // namespace

namespace {

TEST_F(FileCTTest, TheAddPhotosAndDisplayButtonsDropTheirMenusDownWhileShownPressed)
{
    MainFrame* frame = Create();
    MenuProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(0), u"Probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // The import count carries over between the cases. The first chooses the disk item and brings
    // it to 1; the second chooses nothing, so it must still be 1.
    const struct {
        UINT command;
        std::vector<std::string> items;
        std::string choose;
        int diskImports;
    } cases[] = {
        {625, {"Add photos from &disk", "Add photos from &other sources"}, "Add photos from &disk", 1},
        {1905, {"&Small\tCtrl+1", "&Medium\tCtrl+2", "&Large\tCtrl+3", "&Full Size\tCtrl+Tab", "Thumbnail D&etails"},
         "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OUIToolBarButton* button = frame->GetToolBarManager()->GetToolBarButton(c.command);
        ASSERT_NE(button, nullptr);
        bool pressed = false;
        // Read while the menu is open, the only time at which the button should look pressed; the
        // style is read again after the menu has closed.
        probe.look = [&] { pressed = (button->GetStyle() & OUI_TBSTATE_PRESSED) != 0; };
        probe.items.clear();
        probe.choose = c.choose;
        // Posted before the command is sent, because SendMessage does not return until the menu
        // closes, and it is this message that closes it.
        probe.PostMessage(MenuProbe::kLook);
        frame->SendMessage(WM_COMMAND, c.command);
        // Delivers whatever the chosen item left in the queue before the import count is compared.
        TestSupport::PumpMessages();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(button->GetStyle() & OUI_TBSTATE_PRESSED, 0u);
        EXPECT_EQ(probe.items, c.items);
        EXPECT_EQ(m_seam.diskImports, c.diskImports) << "the chosen item's command reached its target";
    }
    probe.DestroyWindow();
}

} // namespace
