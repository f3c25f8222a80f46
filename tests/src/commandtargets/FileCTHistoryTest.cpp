// The application-wide target over an album of the test's own: view switches and task pages as
// steps of the view history, Back and Forward through them, Undo and Redo with their refusals,
// the task-page rule, and the add-photos commands whose dialogs are not there yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/commandtargets/FileCT.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextBar.h"
#include "src/frame/MainFrame.h"
#include "src/views/ViewModeHost.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdAppMode.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/views/ViewFixture.h"

namespace {

// Initialised at namespace scope, so the Qt host is asked for before gtest constructs the first
// fixture and its members.
const bool g_qt = TestSupport::UseQtHost();

// Serves as application object and view mode host at once, with no window behind it: a switch only
// stores the mode, which the tests read or set through `current`. It starts in the mode that
// ID_VIEW_ALBUM selects.
class HostApp : public CWinApp, public ViewModeHost {
public:
    HostApp() : CWinApp(u"Lumivault") {}
    void SetViewMode(int modeId) override { current = modeId; }
    int GetViewMode() const override { return current; }
    int current = ViewModeId::PhotowellInfo;
};

// An edit that takes over a newer edit of its kind while both may merge, and that can be made to
// look busy.
class TitleEdit : public Cmd {
public:
    TitleEdit() : Cmd(0, TRUE) {}
    void Undo() override { ++undos; }
    void Redo() override { ++redos; }
    BOOL IsRunning() override { return running; }
    // Accepts any TitleEdit but takes nothing over from it, so a merge would show up as a missing
    // step: one entry on the Undo stack where the redo test expects two.
    BOOL MergeWith(Cmd* newer) override { return dynamic_cast<TitleEdit*>(newer) != nullptr ? TRUE : FALSE; }
    BOOL running = FALSE;
    int undos = 0;
    int redos = 0;
};

class FileCTHistoryTest : public ::testing::Test {
protected:
    // The installed answer captures `this`, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetMessageBoxAnswer(nullptr); }

    // Goes straight to the target, without a frame and without asking first whether the item is
    // enabled. A handler therefore has to refuse by itself, which the tests of busy steps depend
    // on.
    void Command(UINT id) { target.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // As in MFC, the TRUE has DoUpdate disable an item that finds no handler, so an enabled result
    // also shows that the target knows the command.
    CCmdUI Update(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(&target, TRUE);
        return ui;
    }
    // The flag picks the side of each pair: FALSE gives Undo or Back, TRUE gives Redo or Forward.
    CmdStack& Undo() { return *document.GetUndoStack(FALSE); }
    CmdStack& Redo() { return *document.GetUndoStack(TRUE); }
    CmdStack& Back() { return *document.GetViewHistoryStack(FALSE); }
    CmdStack& Forward() { return *document.GetViewHistoryStack(TRUE); }
    std::vector<std::string> RecordMessages()
    {
        // Answers OK without showing a box. The icon is folded into the recorded text, so one
        // string comparison covers both wording and severity.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT type) {
            messages.push_back(text.ToUtf8() + ((type & MB_ICONWARNING) != 0 ? " (warning)" : ""));
            return IDOK;
        });
        return {};
    }

    // Members are destroyed in reverse order, so the target goes before the document and the
    // application. It is handed neither of them, nor a window.
    HostApp app;
    LumivaultDoc document;
    FileCT target{nullptr};
    std::vector<std::string> messages;
};

TEST_F(FileCTHistoryTest, EveryViewSwitchIsOneBackStepAndBackAndForwardWalkThem)
{
    // A leftover Forward step. The first new switch must drop it, hence the expected Forward count
    // of 0 below.
    Kernel::CPtr<Cmd> stale = new CmdContextMode(IDS_CONTEXT_MODE, FALSE, 1);
    Forward().Push(stale.GetPtr());
    Command(ID_VIEW_ALBUM);
    EXPECT_EQ(Back().GetCount(), 1) << "the view already shown is still a step";
    EXPECT_EQ(Forward().GetCount(), 0);
    EXPECT_TRUE(Back().Top()->IsSession());
    struct Step {
        UINT command;
        int mode;
        int back;
        int forward;
    };
    // The rows form one walk, each starting from the state the row before left, with one Back step
    // already there. Date and Folder raise Back to 3, two Backs turn 3/0 into 1/2, and Forward
    // gives 2/1. Album then adds a step and discards the remaining Forward one, giving 3/0.
    // Reordering rows changes the expected counts.
    const Step steps[] = {
        {ID_VIEW_DATE, ViewModeId::Timeline, 2, 0},   {ID_VIEW_FOLDER, ViewModeId::Folder, 3, 0},
        {ID_VIEW_BACK, ViewModeId::Timeline, 2, 1},   {ID_VIEW_BACK, ViewModeId::PhotowellInfo, 1, 2},
        {ID_VIEW_FORWARD, ViewModeId::Timeline, 2, 1}, {ID_VIEW_ALBUM, ViewModeId::PhotowellInfo, 3, 0},
        {ID_VIEW_MONTH, ViewModeId::Month, 4, 0},     {ID_VIEW_YEAR, ViewModeId::Year, 5, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        Command(step.command);
        EXPECT_EQ(app.current, step.mode);
        EXPECT_EQ(Back().GetCount(), step.back);
        EXPECT_EQ(Forward().GetCount(), step.forward);
    }
    EXPECT_TRUE(Update(ID_VIEW_BACK).m_bEnabled);
    EXPECT_FALSE(Update(ID_VIEW_FORWARD).m_bEnabled);
    // A busy step is neither left nor told about.
    RecordMessages();
    auto* busy = new TitleEdit;
    busy->running = TRUE;
    Back().Push(busy);
    EXPECT_FALSE(Update(ID_VIEW_BACK).m_bEnabled);
    Command(ID_VIEW_BACK);
    // The five steps of the walk plus the busy one: Back left it in place. Unlike a refused Undo,
    // this refusal shows no message.
    EXPECT_EQ(Back().GetCount(), 6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileCTHistoryTest, TheTaskPageCommandsAreStepsAndThePhotoSearchBelongsToTheAlbumView)
{
    // Keys 0 to 2 are allowed in each of the five modes, key 3 only in PhotowellInfo.
    for (int mode :
         {ViewModeId::PhotowellInfo, ViewModeId::Timeline, ViewModeId::Folder, ViewModeId::Month, ViewModeId::Year})
        for (int key = 0; key <= 3; ++key)
            EXPECT_EQ(ContextBar::IsContextAllowed(mode, key), key < 3 || mode == ViewModeId::PhotowellInfo)
                << mode << " " << key;
    EXPECT_TRUE(Update(ID_PHOTO_SEARCH).m_bEnabled);
    // Set directly rather than by a command, so no step is recorded and the single Back step
    // counted below comes from ID_CREATE_AND_SHARE.
    app.current = ViewModeId::Timeline;
    EXPECT_FALSE(Update(ID_PHOTO_SEARCH).m_bEnabled);
    EXPECT_TRUE(Update(ID_FIX_AND_ENHANCE).m_bEnabled);
    Command(ID_CREATE_AND_SHARE);
    ASSERT_EQ(Back().GetCount(), 1);
    auto* pages = dynamic_cast<CmdContextMode*>(Back().Top());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetNewContextKey(), ContextBar::CreatePages);
}

TEST_F(FileCTHistoryTest, UndoAndRedoMoveTheTopUnlessItIsStillRunning)
{
    RecordMessages();
    // The raw pointers stay usable after the commands, because the stacks pass on the same object:
    // Top() is later compared with `second` itself.
    auto* first = new TitleEdit;
    auto* second = new TitleEdit;
    Undo().Push(first);
    Redo().Push(second);
    // Redone, the edit stays a step of its own beside the edit of its kind.
    Command(ID_EDIT_REDO);
    EXPECT_EQ(Undo().GetCount(), 2);
    EXPECT_EQ(Undo().Top(), second);
    EXPECT_EQ(second->redos, 1);
    EXPECT_FALSE(Update(ID_EDIT_REDO).m_bEnabled);

    // The disabled item does not stop Command, so this reaches the handler's own check. It must
    // warn and leave the stacks at 2 and 0, with Undo() never called on the edit.
    second->running = TRUE;
    EXPECT_FALSE(Update(ID_EDIT_UNDO).m_bEnabled);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Can not undo/redo this operation as it has not yet completed (warning)"});
    EXPECT_EQ(Undo().GetCount(), 2);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_EQ(second->undos, 0);

    second->running = FALSE;
    EXPECT_TRUE(Update(ID_EDIT_UNDO).m_bEnabled);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(second->undos, 1);
    EXPECT_EQ(Redo().Top(), second);
    EXPECT_EQ(Undo().Top(), first);
}

TEST_F(FileCTHistoryTest, TheViewItemsCheckTheModeTheAlbumViewShows)
{
    // The constructor table outlives this test, so the previous entries are kept and put back at
    // the end.
    const ModeConstructor standIn = SetModeConstructor(ViewModeId::PhotowellInfoSwatch,
                                                       &ViewTests::MakeTestMode<ViewModeId::PhotowellInfoSwatch>);
    const ModeConstructor timeline =
        SetModeConstructor(ViewModeId::Timeline, &ViewTests::MakeTestMode<ViewModeId::Timeline>);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               nullptr));
    auto* view = new ViewTests::TestView;
    document.AddView(view);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, &frame, 0xE900));
    // Without a mode the items are enabled and left as they are.
    EXPECT_TRUE(Update(ID_VIEW_ALBUM).m_bEnabled);
    EXPECT_EQ(Update(ID_VIEW_ALBUM).m_nCheck, 0);
    struct Case {
        int mode;
        int album, date, folder;
    };
    // The main view's stand-in shows the album until the information mode does.
    for (const Case& c : {Case{ViewModeId::PhotowellInfoSwatch, 1, 0, 0}, Case{ViewModeId::Timeline, 0, 1, 0}}) {
        SCOPED_TRACE(c.mode);
        view->SetMode(c.mode);
        EXPECT_EQ(Update(ID_VIEW_ALBUM).m_nCheck, c.album);
        EXPECT_EQ(Update(ID_VIEW_DATE).m_nCheck, c.date);
        EXPECT_EQ(Update(ID_VIEW_FOLDER).m_nCheck, c.folder);
    }
    view->DestroyWindow();
    delete view;
    frame.DestroyWindow();
    SetModeConstructor(ViewModeId::PhotowellInfoSwatch, standIn);
    SetModeConstructor(ViewModeId::Timeline, timeline);
}

TEST_F(FileCTHistoryTest, TheAddPhotosCommandsAddNothingWhileTheirDialogsAreMissing)
{
    // The Undo count is checked as well as the item count, since an add of nothing could still
    // leave an empty step behind.
    for (UINT id : {ID_FILE_ADD_FROM_DISK, ID_FILE_ADD_FROM_OTHER_SOURCES}) {
        Command(id);
        EXPECT_EQ(document.GetItemCount(), 0);
        EXPECT_EQ(Undo().GetCount(), 0);
    }
}

} // namespace
