// The docking column in the main frame: the pane set of each view mode, the calendars' shared
// set, the single-pane rule, kept and damaged arrangements, and the keys of the pane dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/core/Unicode.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/frame/dock/LVDockFarm.h"
#include "src/frame/dock/LVDockFolderTreeDlg.h"
#include "src/frame/dock/LVDockModeDlg.h"
#include "src/frame/dock/LVDockTagDlg.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/ViewModeId.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/YearMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/timeline/TimelineDateMode.h"
#include "src/views/timeline/TimelineMode.h"

namespace {

// Keeps the real mode's behaviour but gives it no item watcher, so the fixture can run the actual
// mode classes without watching for item changes.
template <class ModeClass>
class QuietMode : public ModeClass {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// Each instantiation has its own plain function address, which is what SetModeConstructor takes.
template <class ModeClass>
AlbumViewMode* MakeQuiet()
{
    return new QuietMode<ModeClass>;
}

// The Photos pane's mode, noting whether the album view still waited for its paint when the pane
// was given it.
class NotingPhotosMode : public QuietMode<TimelineDateMode> {
public:
    // The counters are static because the mode is built through its registered constructor, so the
    // test has no object to ask beforehand. They outlast a single mode and must be set to zero
    // before use.
    static inline int activations = 0;
    static inline int beforeViewPainted = 0;
    void Activate() override
    {
        ++activations;
        // With a null rectangle and FALSE, GetUpdateRect just reports whether an area still waits
        // for WM_PAINT and leaves that area as it is. It is asked before the base Activate, so the
        // work done there cannot change the answer.
        if (LumivaultView* view = GetAlbumView(); view != nullptr && ::GetUpdateRect(view->m_hWnd, nullptr, FALSE))
            ++beforeViewPainted;
        QuietMode<TimelineDateMode>::Activate();
    }
};

AlbumViewMode* MakeNotingPhotosMode()
{
    return new NotingPhotosMode;
}

// A main frame that counts the commands the pane keys send it.
class KeyFrame : public MainFrame {
public:
    int undos = 0;
    int escapes = 0;

protected:
    void OnUndo() { ++undos; }
    void OnEscape() { ++escapes; }
    DECLARE_MESSAGE_MAP()
};

// A derived message map is searched before its base, so undo and escape commands that reach the
// frame end in the counters and not in MainFrame's own handlers.
BEGIN_MESSAGE_MAP(KeyFrame, MainFrame)
ON_COMMAND(ID_EDIT_UNDO, OnUndo)
ON_COMMAND(ID_ESCAPE, OnEscape)
END_MESSAGE_MAP()

// Stands in for the tag pane's command target: it handles Add Tag only.
class AddTagTarget : public OUICmdTarget {
public:
    int added = 0;

protected:
    void OnAddTag() { ++added; }
    // The update handler enables Add Tag explicitly. Delete Tag has no entry in this map, which
    // lets one target show both an enabled and a disabled button.
    void OnUpdateAddTag(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AddTagTarget, OUICmdTarget)
ON_COMMAND(LVDockTagDlg::AddTagCommand, OnAddTag)
ON_UPDATE_COMMAND_UI(LVDockTagDlg::AddTagCommand, OnUpdateAddTag)
END_MESSAGE_MAP()

// Answers the frame's in-place question as the application does for the panes.
class PaneSeam : public MainFrameAppSeam {
public:
    // The answer is read from the farm at each call, so it changes as soon as a rename begins or
    // ends. With no main frame it is FALSE.
    BOOL IsInPlaceEditActive() override
    {
        MainFrame* frame = MainFrame::GetMainFrame();
        return frame != nullptr ? frame->GetDockFarm()->IsRenamingInPlace() : FALSE;
    }
};

// Runs the queued messages as the program's loop does, pre-translation included.
void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message consumed here must not be dispatched too, or a key already turned into a
        // command would also reach the focused control.
        if (AfxPreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Lists the ids in the farm's own order, so comparing the result checks the order and number of
// panes as well as their presence.
std::vector<UINT> PaneIds(const LVDockFarm& farm)
{
    std::vector<UINT> ids;
    for (int i = 0; i < farm.GetPaneCount(); ++i)
        ids.push_back(farm.GetPane(i)->GetId());
    return ids;
}

// Gives null both for a pane that is not in the column and for one whose shed is missing or of
// another type.
LVLimitShed* ShedOf(LVDockFarm& farm, UINT paneId)
{
    LVDockPane* pane = farm.FindPane(paneId);
    return pane != nullptr ? dynamic_cast<LVLimitShed*>(pane->GetShed()) : nullptr;
}

// False also covers a missing pane or shed, so a test that expects an open pane should check
// separately that the pane exists.
bool Collapsed(LVDockFarm& farm, UINT paneId)
{
    LVLimitShed* shed = ShedOf(farm, paneId);
    return shed != nullptr && !shed->IsExpanded();
}

class LVDockFarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // The frame's seam is a plain pointer to a fixture member. TearDown clears it before the
        // member goes.
        MainFrame::SetAppSeam(&m_seam);
        // SetModeConstructor hands back the constructor it replaces. The order of this list must
        // match the ids array in TearDown, which restores by index. The swap comes before the
        // frame is created, so modes built from then on are the quiet ones.
        m_previous = {SetModeConstructor(ViewModeId::Year, &MakeQuiet<YearMode>),
                      SetModeConstructor(ViewModeId::Month, &MakeQuiet<MonthMode>),
                      SetModeConstructor(ViewModeId::Timeline, &MakeQuiet<TimelineMode>),
                      SetModeConstructor(ViewModeId::TimelineDate, &MakeQuiet<TimelineDateMode>),
                      SetModeConstructor(ViewModeId::PhotowellInfo, &MakeQuiet<PhotowellInfoMode>),
                      SetModeConstructor(ViewModeId::Folder, &MakeQuiet<FolderMode>)};
        // A fixed day keeps the calendars' period independent of the date on which the tests run.
        m_document.GetUser()->SetMonthModeDate(COleDateTime(2009, 3, 5, 0, 0, 0));
        Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
        tag->Init(nullptr, u"Beach", nullptr);
        m_document.AddTopLevelTag(tag.GetPtr());
        // The local CPtr ends with SetUp, so this plain pointer relies on the document keeping the
        // tag.
        m_tag = tag.GetPtr();
        // Empty arrangement files for the modes the settings keep them for, whatever an
        // earlier test left in the settings.
        m_document.GetUser()->LoadDockStates();
        // Opening with trunc and writing nothing leaves a file of zero length, from which a mode
        // starts in its default arrangement. Folder is left out because it has no layout file.
        for (int mode : {ViewModeId::Year, ViewModeId::Month, ViewModeId::Timeline, ViewModeId::PhotowellInfo})
            std::ofstream(LayoutFile(mode).ToUtf8(), std::ios::binary | std::ios::trunc);
        m_frame = new KeyFrame;
        CCreateContext context;
        // The context tells the frame which view class to create and which document to attach to
        // it. The document is a fixture member and so outlives the window.
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_frame->MoveWindow(0, 0, 1000, 760);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        // The frame is destroyed while the seam, the document and the quiet constructors are still
        // in place, and the messages this leaves behind are pumped before those are undone.
        if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        Pump();
        // The same order as m_previous. The loop runs to that vector's size, so if SetUp stopped
        // before filling it nothing is overwritten with a null constructor.
        const int ids[] = {ViewModeId::Year, ViewModeId::Month, ViewModeId::Timeline, ViewModeId::TimelineDate,
                           ViewModeId::PhotowellInfo, ViewModeId::Folder};
        for (size_t i = 0; i < m_previous.size(); ++i)
            SetModeConstructor(ids[i], m_previous[i]);
        // The simulated key state does not belong to the fixture, so a Ctrl left down would carry
        // over into the next test.
        SetKeyDown(VK_CONTROL, false);
        MainFrame::SetAppSeam(nullptr);
    }

    LVDockFarm& Farm() { return *m_frame->GetDockFarm(); }
    // The application's mode switch.
    void Switch(int modeId)
    {
        Farm().BeforeModeChange();
        GetAlbumView()->SetMode(modeId);
        Farm().OnModeChanged();
        Pump();
    }
    // Empty for a mode whose arrangement is not kept, such as Folder.
    CString LayoutFile(int modeId) { return m_document.GetUser()->GetDockStateFile(modeId); }
    // The key is posted, not sent, so that it passes through Pump's pre-translation. SendMessage
    // would go straight to the window procedure and skip accelerators and dialog keys.
    void PostKey(HWND target, UINT key)
    {
        ::PostMessage(target, WM_KEYDOWN, key, 0);
        Pump();
    }

    PaneSeam m_seam;
    std::vector<ModeConstructor> m_previous;
    LumivaultDoc m_document;
    KeyFrame* m_frame = nullptr;
    AlbumItemTag* m_tag = nullptr;
};

TEST_F(LVDockFarmTest, EachViewModeHasItsPanesInOrderAndOtherModesEmptyTheColumn)
{
    // The pane ids are in column order, and collapsed names those of them that start folded.
    struct Case {
        int mode;
        std::vector<UINT> panes;
        std::vector<UINT> collapsed;
    };
    // Timeline stands between the two calendars, so Year has to build its own set here and cannot
    // simply take over the panes of Month.
    const Case cases[] = {
        {ViewModeId::Month, {363, 272, 360, 361}, {360, 361}},
        {ViewModeId::Timeline, {362, 272}, {}},
        {ViewModeId::Year, {363, 272, 360, 361}, {360, 361}},
        {ViewModeId::PhotowellInfo, {272}, {}},
        {ViewModeId::Folder, {417, 272}, {}},
    };
    for (const Case& c : cases) {
        Switch(c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Farm().GetCurrentMode(), c.mode);
        EXPECT_EQ(PaneIds(Farm()), c.panes);
        for (UINT id : c.panes) {
            const bool shouldCollapse = std::find(c.collapsed.begin(), c.collapsed.end(), id) != c.collapsed.end();
            EXPECT_EQ(Collapsed(Farm(), id), shouldCollapse) << id;
            LVDockPane* pane = Farm().FindPane(id);
            // A folded pane may be hidden, so visibility is demanded of the open ones alone.
            EXPECT_TRUE(pane->IsWindowVisible() || Collapsed(Farm(), id)) << id;
        }
    }
    // Panes of others are left empty until their dialogs exist; the trees are filled.
    Switch(ViewModeId::Folder);
    ASSERT_NE(Farm().GetFolderTreeCtrl(), nullptr);
    ASSERT_NE(Farm().GetTagCtrl(), nullptr);
    EXPECT_NE(Farm().GetTagCtrl()->FindNode(m_tag), nullptr);
    EXPECT_EQ(Farm().GetPhotosMode(), nullptr);
    // Folder has two panes, at 0 and 1, so index 2 is just past the end and gives null.
    EXPECT_EQ(Farm().GetPane(2), nullptr);
    // A mode without panes empties the column and keeps the current mode.
    Switch(ViewModeId::Photowell);
    EXPECT_EQ(Farm().GetPaneCount(), 0);
    EXPECT_EQ(Farm().GetCurrentMode(), ViewModeId::Folder);
    EXPECT_EQ(Farm().GetTagCtrl(), nullptr);
    // Pane 272 was in each set above, so a null here shows that the lookup does not hand out a
    // pane of the emptied column.
    EXPECT_EQ(Farm().PaneFromId(272), nullptr);
}

TEST_F(LVDockFarmTest, TheCalendarsShareTheirPanesAndThePhotosPaneFollowsThePeriod)
{
    Switch(ViewModeId::Month);
    // The pointers are kept because both calendars use the same four ids: comparing ids could not
    // tell reused panes from rebuilt ones.
    const std::vector<LVDockPane*> before{Farm().GetPane(0), Farm().GetPane(1), Farm().GetPane(2), Farm().GetPane(3)};
    ASSERT_NE(Farm().GetPhotosMode(), nullptr);
    EXPECT_EQ(GetActivePhotowellMode(), Farm().GetPhotosMode()) << "beside the calendars the Photos pane is the photowell";
    const COleDateTime monthStart = Farm().GetPhotosMode()->GetRangeStart();
    // The user expands the Diary and folds the Tags away; the Year view keeps both.
    ShedOf(Farm(), 360)->Expand();
    // By default 272 is open while 360 and 361 are folded. Reversing the first two means that a
    // fresh default arrangement would fail both checks, and the untouched 361 shows that nothing
    // else moved.
    ShedOf(Farm(), 272)->CollapseByRule();
    Switch(ViewModeId::Year);
    EXPECT_EQ(Farm().GetCurrentMode(), ViewModeId::Year);
    const std::vector<LVDockPane*> after{Farm().GetPane(0), Farm().GetPane(1), Farm().GetPane(2), Farm().GetPane(3)};
    EXPECT_EQ(after, before);
    EXPECT_FALSE(Collapsed(Farm(), 360));
    EXPECT_TRUE(Collapsed(Farm(), 272));
    EXPECT_TRUE(Collapsed(Farm(), 361));
    TimelineDateMode* photos = Farm().GetPhotosMode();
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->GetModeId(), LVDockFarm::PhotosViewMode);
    // The cast to MonthMode succeeds for the Year view as well, so one call gives the shown period
    // of either calendar.
    auto* year = dynamic_cast<MonthMode*>(GetAlbumView()->GetMode());
    ASSERT_NE(year, nullptr);
    COleDateTime from, to;
    year->GetShownDateRange(from, to);
    EXPECT_EQ(photos->GetRangeStart(), from);
    EXPECT_EQ(photos->GetRangeEnd(), to);
    EXPECT_NE(photos->GetRangeStart(), monthStart) << "the Year view shows a longer period than one month";
}

TEST_F(LVDockFarmTest, TheCalendarIsPaintedBeforeThePhotosPaneFilesItsItems)
{
    // This must precede the switch, during which the Photos pane's mode is built. TearDown still
    // restores the right constructor, because m_previous was filled in SetUp.
    SetModeConstructor(ViewModeId::TimelineDate, &MakeNotingPhotosMode);
    NotingPhotosMode::activations = 0;
    NotingPhotosMode::beforeViewPainted = 0;
    Switch(ViewModeId::Month);
    ASSERT_NE(Farm().GetPhotosMode(), nullptr);
    // Exactly one activation is required first: with none, the zero expected on the next line
    // would hold without proving anything.
    EXPECT_EQ(NotingPhotosMode::activations, 1);
    EXPECT_EQ(NotingPhotosMode::beforeViewPainted, 0) << "the Month view waited for the Photos pane";
    COleDateTime from, to;
    dynamic_cast<MonthMode*>(GetAlbumView()->GetMode())->GetShownDateRange(from, to);
    EXPECT_EQ(Farm().GetPhotosMode()->GetRangeStart(), from) << "the pane follows the calendar's period";
}

TEST_F(LVDockFarmTest, ASinglePaneHasNoExpandButtonNoTooltipAndCannotCollapse)
{
    Switch(ViewModeId::PhotowellInfo);
    ASSERT_EQ(Farm().GetPaneCount(), 1);
    LVLimitShed* shed = ShedOf(Farm(), 272);
    ASSERT_NE(shed, nullptr);
    EXPECT_FALSE(shed->ShowsExpandButton());
    EXPECT_EQ(shed->GetTooltipText(Farm().GetPane(0)), CString());
    // Folding is tried by three routes: this direct call, a mouse press on the button's place, and
    // the menu command. With a single pane each must leave the shed open.
    EXPECT_FALSE(shed->CollapseByRule());
    const CPoint button = shed->GetExpandBtnRect().CenterPoint();
    shed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    shed->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
    EXPECT_TRUE(shed->IsExpanded());
    // The command goes straight to the farm, so the refusal does not depend on the menu hiding the
    // entry.
    Farm().OnShedMenuCommand(shed, LVDockFarm::CollapseCommand);
    EXPECT_TRUE(shed->IsExpanded());

    // With two panes the same press folds the shed, and the tooltip names what a press does.
    Switch(ViewModeId::Folder);
    shed = ShedOf(Farm(), 417);
    ASSERT_NE(shed, nullptr);
    EXPECT_TRUE(shed->ShowsExpandButton());
    EXPECT_EQ(shed->GetTooltipText(Farm().FindPane(417)), CString(u"Collapse Folders"));
    const CPoint fold = shed->GetExpandBtnRect().CenterPoint();
    // No button release is sent before the check, so the fold has to happen on the press itself.
    shed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fold.x, fold.y));
    EXPECT_FALSE(shed->IsExpanded());
    EXPECT_EQ(shed->GetTooltipText(Farm().FindPane(417)), CString(u"Expand Folders"));
    // Windows reports a quick second press as a double click in place of another button down.
    // Treated as a press, it would open the shed again.
    shed->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(fold.x, fold.y));
    EXPECT_FALSE(shed->IsExpanded()) << "a double click neither toggles again nor floats the pane";
    EXPECT_TRUE(Farm().GetFloatingFrames().empty());
}

TEST_F(LVDockFarmTest, TheShedMenuOffersCollapseOrExpandThenHelp)
{
    Switch(ViewModeId::Month);
    // A null menu gives an empty list, and a separator reports id 0. So {266, 0, 268} reads as one
    // command, a separator and one more command.
    const auto items = [](CMenu* menu) {
        std::vector<UINT> ids;
        for (int i = 0; menu != nullptr && i < static_cast<int>(menu->GetMenuItemCount()); ++i)
            ids.push_back(menu->GetMenuItemID(i));
        return ids;
    };
    // Pane 272 starts open and its menu offers 266; pane 360 starts folded and its menu offers
    // 267. Each shed is offered one of the two, not both, and 268 follows in either case.
    EXPECT_EQ(items(Farm().BuildShedMenu(ShedOf(Farm(), 272))), (std::vector<UINT>{266, 0, 268}));
    EXPECT_EQ(items(Farm().BuildShedMenu(ShedOf(Farm(), 360))), (std::vector<UINT>{267, 0, 268}));
    Farm().OnShedMenuCommand(ShedOf(Farm(), 360), LVDockFarm::ExpandCommand);
    EXPECT_FALSE(Collapsed(Farm(), 360));
    Farm().OnShedMenuCommand(ShedOf(Farm(), 272), LVDockFarm::CollapseCommand);
    EXPECT_TRUE(Collapsed(Farm(), 272));
}

TEST_F(LVDockFarmTest, EachModeComesBackAsItWasLeftAndADamagedFileGivesTheDefault)
{
    // Without a file for Month the later steps would have nothing to damage, so the test stops
    // here.
    ASSERT_FALSE(LayoutFile(ViewModeId::Month).IsEmpty());
    Switch(ViewModeId::Month);
    // Both changes go against the default, so finding them again proves that they were kept. Panes
    // 360 and 272 are left alone and must come back in their default state.
    ShedOf(Farm(), 361)->Expand();
    ShedOf(Farm(), 363)->CollapseByRule();
    Switch(ViewModeId::Timeline);
    // Timeline gets a change of its own between the two visits to Month, which shows that the
    // modes do not overwrite each other's arrangement.
    ShedOf(Farm(), 362)->CollapseByRule();
    Switch(ViewModeId::Month);
    EXPECT_TRUE(Collapsed(Farm(), 363));
    EXPECT_FALSE(Collapsed(Farm(), 361));
    EXPECT_TRUE(Collapsed(Farm(), 360));
    EXPECT_FALSE(Collapsed(Farm(), 272));
    Switch(ViewModeId::Timeline);
    EXPECT_TRUE(Collapsed(Farm(), 362));

    // The Folder view keeps no file: its changes are not kept.
    EXPECT_TRUE(LayoutFile(ViewModeId::Folder).IsEmpty());
    Switch(ViewModeId::Folder);
    ShedOf(Farm(), 417)->CollapseByRule();
    Switch(ViewModeId::Timeline);
    Switch(ViewModeId::Folder);
    EXPECT_FALSE(Collapsed(Farm(), 417));

    // An empty file, text with control bytes, and lines of words and numbers all go through the
    // same steps, and each must end in the default arrangement.
    for (const char* damage : {"", "garbage\n\x01\x02", "field 0\nshed 1 200 999 999\n"}) {
        SCOPED_TRACE(damage);
        // Month is left before its file is overwritten, so that saving on the way out cannot
        // replace the damaged text before it is read.
        Switch(ViewModeId::Timeline);
        {
            // The inner block closes the stream, which flushes the text to disk before the switch
            // reads it.
            std::ofstream out(LayoutFile(ViewModeId::Month).ToUtf8(), std::ios::binary | std::ios::trunc);
            out << damage;
        }
        Switch(ViewModeId::Month);
        EXPECT_EQ(PaneIds(Farm()), (std::vector<UINT>{363, 272, 360, 361}));
        EXPECT_FALSE(Collapsed(Farm(), 363));
        EXPECT_FALSE(Collapsed(Farm(), 272));
        EXPECT_TRUE(Collapsed(Farm(), 360));
        EXPECT_TRUE(Collapsed(Farm(), 361));
        // Collapsed reads false for a pane without a shed, so the sheds are checked directly.
        for (int i = 0; i < Farm().GetPaneCount(); ++i)
            EXPECT_NE(Farm().GetPane(i)->GetShed(), nullptr);
    }
}

TEST_F(LVDockFarmTest, EnterAndEscapeLeaveEveryPaneOpen)
{
    // Between them the two modes bring up panes 363, 272, 360, 361 and 417.
    for (int mode : {ViewModeId::Month, ViewModeId::Folder}) {
        Switch(mode);
        for (int i = 0; i < Farm().GetPaneCount(); ++i) {
            LVDockDialogBase* dialog = Farm().GetPane(i)->GetDialog();
            if (dialog == nullptr)
                continue;
            SCOPED_TRACE(Farm().GetPane(i)->GetId());
            // The commands are sent directly first. The posted keys below then take the longer
            // way, through pre-translation from a focused child.
            dialog->SendMessage(WM_COMMAND, IDOK, 0);
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
            CWnd* focus = dialog->GetWindow(GW_CHILD);
            ASSERT_NE(focus, nullptr);
            focus->SetFocus();
            PostKey(focus->m_hWnd, VK_RETURN);
            PostKey(focus->m_hWnd, VK_ESCAPE);
            // The window must still exist before its style is read. WS_VISIBLE is the dialog's own
            // flag, whereas IsWindowVisible would also be false when a parent is hidden.
            ASSERT_TRUE(::IsWindow(dialog->m_hWnd));
            // A collapsed pane (the Diary's) hides its dialog with it; an ended dialog hides itself.
            EXPECT_TRUE((dialog->GetStyle() & WS_VISIBLE) != 0);
        }
    }
    EXPECT_GT(m_frame->escapes, 0) << "Escape keeps its main-window meaning in a pane";
}

TEST_F(LVDockFarmTest, CtrlZInTheTagTreeIsTheMainUndoButNotWhileATagIsRenamed)
{
    Switch(ViewModeId::Month);
    AlbumItemTagCtrl* tree = Farm().GetTagCtrl();
    ASSERT_NE(tree, nullptr);
    tree->SetFocus();
    // The posted Z says nothing about Ctrl, so the key state has to be set apart from it. PostKey
    // pumps before it returns, which makes it right to release Ctrl straight afterwards.
    SetKeyDown(VK_CONTROL, true);
    PostKey(tree->m_hWnd, 'Z');
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(m_frame->undos, 1);

    AlbumItemTagCtrlItem* row = tree->FindNode(m_tag);
    ASSERT_NE(row, nullptr);
    // From here the farm reports a rename, and PaneSeam passes that answer to the frame. The undo
    // count must therefore stay at 1 when the same keys are posted to the editor.
    tree->BeginRename(row, TRUE);
    ASSERT_NE(tree->GetRenameEditor(), nullptr);
    EXPECT_TRUE(Farm().IsRenamingInPlace());
    CWnd* editor = reinterpret_cast<CWnd*>(tree->GetRenameEditor());
    SetKeyDown(VK_CONTROL, true);
    PostKey(editor->GetSafeHwnd(), 'Z');
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(m_frame->undos, 1) << "the keys belong to the rename";
    tree->EndRename();
    EXPECT_FALSE(Farm().IsRenamingInPlace());
}

TEST_F(LVDockFarmTest, TheTagsBarButtonsFollowTheirHandlersAndSendTheirCommandsToTheMenuGroup)
{
    Switch(ViewModeId::PhotowellInfo);
    auto* dialog = Farm().GetPaneDialogAs<LVDockTagDlg>(DockPaneId::Tags);
    ASSERT_NE(dialog, nullptr);
    ThemeBtnBarWnd* bar = dialog->GetButtonBar();
    ASSERT_NE(bar, nullptr);
    // The qualified name picks the GetButton of the ThemeBtnBar base, which is given a command id
    // here.
    ThemeBtn* add = bar->ThemeBtnBar::GetButton(LVDockTagDlg::AddTagCommand);
    ThemeBtn* remove = bar->ThemeBtnBar::GetButton(LVDockTagDlg::DeleteTagCommand);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(add->GetText(), CString(u"Add Tag"));
    EXPECT_EQ(remove->GetText(), CString(u"Delete Tag"));
    // Each rectangle covers image, frame and label together, so this compares the full extents:
    // Add Tag ends before Delete Tag begins.
    EXPECT_LT(add->GetRect(ThemeBtn::PartImage | ThemeBtn::PartFrame | ThemeBtn::PartLabel).right,
              remove->GetRect(ThemeBtn::PartImage | ThemeBtn::PartFrame | ThemeBtn::PartLabel).left);
    // OnIdle brings the button states up to date. With no observer registered yet, neither command
    // finds a handler and both buttons are disabled.
    Farm().OnIdle();
    EXPECT_NE(add->GetState() & ThemeBtn::StateDisabled, 0u) << "no handler yet";
    EXPECT_NE(remove->GetState() & ThemeBtn::StateDisabled, 0u);

    AddTagTarget target;
    // The target joins the group under the name loaded from the resources. The next OnIdle asks
    // again, and Add Tag alone becomes enabled because the target has an entry for it and none for
    // Delete Tag.
    m_frame->GetCmdGrpMgr()->RegisterObserver(LoadResString(IDS_MENU_TOOLBAR_COMMAND_GROUP), &target, 1);
    Farm().OnIdle();
    EXPECT_EQ(add->GetState() & ThemeBtn::StateDisabled, 0u);
    EXPECT_NE(remove->GetState() & ThemeBtn::StateDisabled, 0u);
    const CPoint centre = add->GetCentre();
    // A press and a release at the same point make one click. The count is read after Pump, so a
    // command that is queued has arrived by then.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    Pump();
    EXPECT_EQ(target.added, 1);
    // The bar spans the pane at the top and the tree fills the rest.
    CRect client, barRect, treeRect;
    dialog->GetClientRect(&client);
    bar->GetWindowRect(&barRect);
    dialog->GetTagCtrl()->GetWindowRect(&treeRect);
    dialog->ScreenToClient(&barRect);
    dialog->ScreenToClient(&treeRect);
    // Both rectangles are in dialog coordinates by now. The bar ends at BarHeight and the tree
    // starts there, so they neither overlap nor leave a gap.
    EXPECT_EQ(barRect, CRect(0, 0, client.right, LVDockTagDlg::BarHeight));
    EXPECT_EQ(treeRect, CRect(0, LVDockTagDlg::BarHeight, client.right, client.bottom));
}

TEST_F(LVDockFarmTest, HintsReachThePanesAndTheFrameWalksThemInOrder)
{
    Switch(ViewModeId::Folder);
    std::vector<HintReceiver*> panes;
    m_frame->GetHintPanes(panes);
    ASSERT_EQ(panes.size(), 2u);
    // The frame lists the panes in column order: for Folder that is 417, then 272, and so the Tags
    // pane is at index 1.
    EXPECT_EQ(panes[0], Farm().GetPane(0));
    EXPECT_EQ(panes[1], Farm().GetPane(1));
    EXPECT_EQ(Farm().GetPane(1)->GetReceiverKind(), HintReceiverTags);
    EXPECT_EQ(Farm().GetPane(0)->GetReceiverKind(), HintReceiverFolderTree);
    LVDockDialogBase* dialog = Farm().GetPaneDialog(DockPaneId::Tags);
    ASSERT_NE(dialog, nullptr);
    // This paints what is still pending, so an update area found later must come from a hint.
    dialog->UpdateWindow();
    // The foreign hint goes first, while the dialog has nothing to paint. After the Tags hint the
    // area would be set already and the check could not tell the two apart.
    Hint other(HintDefault, HintStepNone, HintReceiverDiary);
    Farm().GetPane(1)->OnBroadcast(HintBroadcastCode, &other);
    EXPECT_FALSE(::GetUpdateRect(dialog->m_hWnd, nullptr, FALSE)) << "a hint for the Diary leaves the Tags alone";
    Hint tags(HintDefault, HintStepNone, HintReceiverTags);
    // No Pump stands between the hint and the check, since painting would clear the update area
    // again.
    Farm().GetPane(1)->OnBroadcast(HintBroadcastCode, &tags);
    EXPECT_TRUE(::GetUpdateRect(dialog->m_hWnd, nullptr, FALSE));
}

TEST_F(LVDockFarmTest, ARightClickOnAPaneTreeShowsOnlyItsOwnMenuAndTheShedsMenuBelongsToItsHeader)
{
    Switch(ViewModeId::Folder);
    CWinApp app(u"Lumivault");
    app.m_pMainWnd = m_frame;
    int shown = 0;
    // Hides the popup that is open when the timer fires and counts it; without one it does
    // nothing. This is how a menu gets closed while the call that opened it has yet to return.
    auto close = [&shown] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++shown;
            popup->hide();
        }
    };
    // Folder is the mode that has both trees in the column, so one switch serves the two rounds.
    for (CWnd* tree : {static_cast<CWnd*>(Farm().GetTagCtrl()), static_cast<CWnd*>(Farm().GetFolderTreeCtrl())}) {
        ASSERT_NE(tree, nullptr);
        shown = 0;
        CPoint screen(10, 10);
        tree->ClientToScreen(&screen);
        // Both timers are set before the message is sent, so they can fire while the menu is up.
        // The first closes the expected menu; the second would catch another one opened after it,
        // and shown would then be 2.
        QTimer::singleShot(0, close);
        QTimer::singleShot(50, close);
        // WM_CONTEXTMENU carries the window in wParam and a position in screen coordinates in
        // lParam, hence the conversion above.
        tree->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree->GetSafeHwnd()), MAKELPARAM(screen.x, screen.y));
        Pump();
        EXPECT_EQ(shown, 1) << "the tree's own menu, and not the shed's before it";
    }
    // The shed's own menu belongs to its header.
    LVLimitShed* shed = ShedOf(Farm(), DockPaneId::Tags);
    shown = 0;
    // The centre of the tabs area is a point on the header, outside the pane's tree.
    CPoint header = shed->GetTabsRect().CenterPoint();
    shed->ClientToScreen(&header);
    QTimer::singleShot(0, close);
    QTimer::singleShot(50, close);
    shed->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(shed->GetSafeHwnd()), MAKELPARAM(header.x, header.y));
    Pump();
    EXPECT_EQ(shown, 1);
    // The application object ends with this test while the frame lives on until TearDown, so the
    // link between them is cut here.
    app.m_pMainWnd = nullptr;
}

} // namespace
