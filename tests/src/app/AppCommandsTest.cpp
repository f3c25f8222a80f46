/*
 * Checks the application's commands on an album opened by a real shell command: the busy prompt,
 * New and Open, the archive reminder, the update check, the view mode and the panorama link. The
 * fixture starts a TestApp and swaps its background work for a fake, so a test decides whether
 * something is running and counts how often it is written out. Prompts are answered from
 * promptAnswer and promptChecked, which must be set before the command runs, and are recorded in
 * app.prompts. Tests that loop over cases reset the user settings and the recorded prompts in each
 * pass, because the prompts themselves change those settings.
 */
#include "tests/src/app/TestApp.h"

#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/base/NewGuid.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"
#include "platform/core/FileSystem.h"

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/views/ViewFixture.h"

namespace {

using namespace AppTests;

// The prompt is compared with this text as a whole, so a change of its wording has to be made here
// too.
const CString BusyText =
    u"Lumivault is currently busy, if you continue all current operations will be cancelled. Would you like to "
    u"continue anyway?";

// Stands in for the program's background work. Writing out ends the busy state at once, so a test
// can tell from either field whether the prompt let the work be written.
class FakeBackgroundWork : public BackgroundWorkSeam {
public:
    BOOL busy = FALSE;
    int writeOuts = 0;
    BOOL IsMetaDataBusy() override { return busy; }
    void WriteOutMetaData() override
    {
        ++writeOuts;
        busy = FALSE;
    }
    // The fake has no queue. The test that needs queued writes puts the program's own work back
    // through the fixture's installed pointer.
    ASyncExecute* GetAsyncQueue() override { return nullptr; }
};

// Writes its making, resetting and deletion into the test's log, so the order of two links'
// lifetimes can be compared. The log is held by reference and must outlive the link.
class FakePanoramaLink : public PanoramaLinkSeam {
public:
    explicit FakePanoramaLink(std::vector<std::string>& log) : m_log(log) { m_log.push_back("made"); }
    ~FakePanoramaLink() override { m_log.push_back("deleted"); }
    void Reset() override { m_log.push_back("reset"); }

private:
    std::vector<std::string>& m_log;
};

class CommandsTest : public AppTest {
protected:
    // The start runs with the program's own work in place, and the fake is set only afterwards.
    // The ASSERT checks end this function early on failure, so user is valid when a test body
    // runs.
    void SetUp() override
    {
        AppTest::SetUp();
        SetArguments({});
        app.realShellCommand = TRUE; // an album with its full empty contents
        ASSERT_TRUE(app.InitInstance());
        // Kept before the fake replaces it, because one test runs against the program's own work.
        installed = app.GetBackgroundWork();
        app.SetBackgroundWork(&work);
        user = app.GetCurrentUser();
        ASSERT_NE(user, nullptr);
        user->SetCmdRunningWarning(TRUE);
        // Start-up may have asked something. The tests count prompts from zero.
        app.prompts.clear();
    }

    // The tests switch off the busy warning and the reminder in the user's settings. Both are
    // switched on again before ExitInstance, while the settings object is still there, so that no
    // later test starts with them off.
    void TearDown() override
    {
        user->SetCmdRunningWarning(TRUE);
        user->SetAutoArchiveEnabled(1);
        app.ExitInstance();
        AppTest::TearDown();
    }

    // Adds an item that has an ID but no file. That is enough for tests that only need the album
    // not to be empty.
    void AddItem()
    {
        auto* item = new AlbumItem;
        item->SetID(NewGuid());
        CPtrArray list;
        list.Add(item);
        app.GetDocument()->AppendItems(list);
    }

    TestApp app;
    FakeBackgroundWork work;
    BackgroundWorkSeam* installed = nullptr;
    CurrentUser* user = nullptr;
};

// --- the busy prompt -------------------------------------------------------------------------

TEST_F(CommandsTest, NothingRunningGoesOnWithoutAsking)
{
    EXPECT_TRUE(app.ConfirmStopOperations());
    EXPECT_TRUE(app.prompts.empty());
}

TEST_F(CommandsTest, BusyPromptCancelKeepsTheWorkAndOkWritesItOut)
{
    // Only the answer decides the result and the writing out, and only the tick decides whether
    // the warning stays on. So Cancel with a tick returns FALSE, writes nothing and still silences
    // later prompts.
    const struct {
        int answer;
        BOOL ticked;
        BOOL result;
        int writeOuts;
        BOOL warningAfter;
    } cases[] = {
        {IDCANCEL, FALSE, FALSE, 0, TRUE},
        {IDOK, FALSE, TRUE, 1, TRUE},
        // The box's check box counts whatever the answer.
        {IDCANCEL, TRUE, FALSE, 0, FALSE},
        {IDOK, TRUE, TRUE, 1, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.ticked ? " ticked" : ""));
        // A ticked case leaves the warning off. Without this reset the next case would go through
        // without a prompt.
        user->SetCmdRunningWarning(TRUE);
        // The fake clears this when an OK case writes out, so it is set again for each case.
        work.busy = TRUE;
        work.writeOuts = 0;
        app.prompts.clear();
        app.promptAnswer = c.answer;
        app.promptChecked = c.ticked;
        EXPECT_EQ(app.ConfirmStopOperations(), c.result);
        ASSERT_EQ(app.prompts.size(), 1u);
        EXPECT_EQ(app.prompts[0].first, CString(u"Lumivault"));
        EXPECT_EQ(app.prompts[0].second, BusyText);
        EXPECT_EQ(work.writeOuts, c.writeOuts);
        EXPECT_EQ(user->GetCmdRunningWarning(), c.warningAfter);
    }
}

TEST_F(CommandsTest, TheProgramsOwnWorkAsksWhileWritesAreQueuedAndFinishesThem)
{
    ASSERT_NE(installed, nullptr);
    // From here the prompt asks the program's own work, whose busy state comes from the document's
    // metadata queue.
    app.SetBackgroundWork(installed);
    ASSERT_NE(installed->GetAsyncQueue(), nullptr) << "the item actions have their queue";
    EXPECT_TRUE(app.ConfirmStopOperations());
    EXPECT_TRUE(app.prompts.empty()) << "nothing queued or running: no question";

    // A locked photo stays queued, so the writes are still pending when the album closes.
    TestSupport::TestFolder folder;
    const std::filesystem::path file = folder / "pending.jpg";
    std::filesystem::copy_file(TestSupport::FixturePhotos() / "Bush-dog.jpg", file);
    Kernel::CPtr<AlbumItem> photo(new AlbumItem);
    ASSERT_EQ(photo->SetFile(FileSystem::FromNative(file.string())), 0);
    CPtrArray list;
    list.Add(photo.GetPtr());
    app.GetDocument()->AppendItems(list);
    // Taken before anything is queued. Without the lock the queue could finish the photo before
    // the busy state is looked at.
    ASSERT_TRUE(photo->AddWriteLock());
    app.GetDocument()->QueueMetaDataFields(list, 4);
    app.GetDocument()->QueueMetaDataRefresh(list);
    EXPECT_TRUE(installed->IsMetaDataBusy());

    app.promptAnswer = IDOK;
    // Returns TRUE only after the pending writes are dealt with: the prompt count goes from 0 to 1
    // and the work is no longer busy, although the photo is still locked.
    EXPECT_TRUE(app.ConfirmStopOperations());
    EXPECT_EQ(app.prompts.size(), 1u);
    EXPECT_FALSE(installed->IsMetaDataBusy()) << "Writing Metadata went through the queue";
    // Pairs with AddWriteLock above, so the photo is released unlocked.
    photo->RemoveWriteLock();
}

TEST_F(CommandsTest, SilencedBusyPromptLetsEverythingThroughWithoutStoppingIt)
{
    // With the warning off the command goes on without a question, and the running work is not
    // written out either. The zero count of write-outs below checks the second half.
    user->SetCmdRunningWarning(FALSE);
    work.busy = TRUE;
    EXPECT_TRUE(app.ConfirmStopOperations());
    EXPECT_TRUE(app.prompts.empty());
    EXPECT_EQ(work.writeOuts, 0);
}

TEST_F(CommandsTest, FileNewAnsweredWithCancelKeepsTheAlbum)
{
    const CString album = app.GetDocument()->GetPathName();
    AddItem();
    work.busy = TRUE;
    app.promptAnswer = IDCANCEL;
    app.OnFileNew();
    EXPECT_EQ(app.GetDocument()->GetItemCount(), 1);
    EXPECT_EQ(app.GetDocument()->GetPathName(), album);
    // The fake clears busy when it writes out, so a busy state that is still set shows that Cancel
    // left the work alone.
    EXPECT_TRUE(work.busy);
}

TEST_F(CommandsTest, FileOpenAsksForAnAlbumAndOpensIt)
{
    const std::filesystem::path first = app.GetDocument()->GetPathName().ToUtf8();
    const std::filesystem::path second = first.parent_path() / "Second album.lmv";
    // The second album is a copy of the open one under another name, so it is certain to be
    // readable and is told apart by its path alone.
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    // The answer has to be queued before OnFileOpen, which asks for the file while it runs.
    TestSupport::DialogAnswers answers({TestSupport::Chosen({CString::FromUtf8(second.c_str())})});
    app.OnFileOpen();
    const std::vector<CommonDialogRequest>& asked = answers.requests;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, CommonDialogRequest::FileOpen);
    EXPECT_EQ(asked[0].title, CString(u"Open"));
    ASSERT_FALSE(asked[0].filters.empty());
    EXPECT_EQ(asked[0].filters[0], std::make_pair(CString(u"Lumivault Files (*.lmv)"), CString(u"*.lmv")));
    EXPECT_EQ(app.GetDocument()->GetPathName(), CString::FromUtf8(second.c_str()));
    std::filesystem::remove(second);
}

// The frame's "Add photos from disk" asks the application, which runs the Add Photos dialog.
TEST_F(CommandsTest, AddPhotosFromDiskOpensTheAddPhotosDialogAndACancelAddsNothing)
{
    // A default answer stands for a cancelled dialog. The album then still has no items, although
    // the request was made.
    TestSupport::DialogAnswers answers({CommonDialogAnswer{}});
    EXPECT_FALSE(MainFrame::GetAppSeam().RunDiskImport());
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(answers.requests[0].kind, CommonDialogRequest::FileOpen);
    EXPECT_EQ(app.GetDocument()->GetItemCount(), 0);
}

// --- the archive reminder --------------------------------------------------------------------

TEST_F(CommandsTest, ArchiveReminderComesOnceTheIntervalHasPassed)
{
    // Taken once, before the reminder reads the clock. The case of exactly 10 days has therefore
    // reached its interval by the time it is checked, while 9 days 23 hours is still an hour
    // short.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const struct {
        const char* name;
        BOOL items;
        int enabled;
        COleDateTime last;
        bool shown;
    } cases[] = {
        {"9 days 23 hours", TRUE, 1, now - COleDateTimeSpan(9, 23, 0, 0), false},
        {"10 days", TRUE, 1, now - COleDateTimeSpan(10, 0, 0, 0), true},
        {"a year", TRUE, 1, now - COleDateTimeSpan(365, 0, 0, 0), true},
        {"no items", FALSE, 1, now - COleDateTimeSpan(365, 0, 0, 0), false},
        {"switched off", TRUE, 0, now - COleDateTimeSpan(365, 0, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Items from the case before are removed from the front until none is left, so the "no
        // items" case really runs on an empty album.
        while (app.GetDocument()->GetItemCount() > 0)
            app.GetDocument()->RemoveItemAt(0);
        if (c.items)
            AddItem();
        user->SetAutoArchiveInterval(10);
        user->SetAutoArchiveEnabled(c.enabled);
        user->SetAutoArchiveTime(c.last);
        app.prompts.clear();
        app.ShowArchiveReminder();
        EXPECT_EQ(app.prompts.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(app.prompts[0].first, CString(u"Archive Reminder"));
            EXPECT_EQ(app.prompts[0].second, CString(u"You have not yet archived your album. This is your 10 day "
                                                     u"reminder to perform a backup as requested."));
            // A shown reminder moves the stored time to the present, which starts the next
            // interval. Less than a minute is allowed for the test's own running time.
            EXPECT_LT(COleDateTime::GetCurrentTime() - user->GetAutoArchiveTime(), COleDateTimeSpan(0, 0, 1, 0));
        } else {
            // A reminder that is not shown must leave the time alone. If it moved, the interval
            // would start again at each check and never pass.
            EXPECT_EQ(user->GetAutoArchiveTime(), c.last);
        }
    }
}

TEST_F(CommandsTest, ArchiveReminderNamesTheLastArchiveInTheUsersDateOrder)
{
    AddItem();
    auto* session = new ArchiveSession;
    // Month and day are both one digit and differ from each other, so the cases show the order of
    // the fields as well as their padding.
    session->SetDate(COleDateTime(2008, 3, 5, 14, 7, 9));
    app.GetDocument()->GetArchiveHistory()->AddSession(session);
    // The numbers give the field for each place: 0 is the day, 1 the month and 2 the year. So {1,
    // 0, 2} writes 5 March 2008 as 03/05/2008, and {2, 1, 0} starts with the year.
    const struct {
        DateOrder order;
        const char16_t* date;
    } cases[] = {
        {{{1, 0, 2}}, u"03/05/2008"},
        {{{0, 1, 2}}, u"05/03/2008"},
        {{{2, 1, 0}}, u"2008/03/5"}, // the third field of the text is not padded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.date).ToUtf8());
        app.SetDateOrder(c.order);
        // The tick in the case before switched the reminder off and showing it moved its time, so
        // both are set back before each case.
        user->SetAutoArchiveEnabled(1);
        user->SetAutoArchiveInterval(10);
        user->SetAutoArchiveTime(COleDateTime(2008, 3, 5, 14, 7, 9));
        app.prompts.clear();
        app.promptChecked = TRUE;
        app.ShowArchiveReminder();
        ASSERT_EQ(app.prompts.size(), 1u);
        EXPECT_EQ(app.prompts[0].second, CString(u"Your last archive took place on ") + c.date +
                                             u" 14:07:09. This is your 10 day reminder to perform another backup "
                                             u"as requested.");
        // "Don't tell me again" switches the reminder off.
        EXPECT_EQ(user->GetAutoArchiveEnabled(), 0);
    }
}

// --- update check, view mode, idle, panorama link --------------------------------------------

TEST(UpdateVersion, CutBeforeTheThirdDot)
{
    const struct {
        const char16_t* file;
        const char16_t* handed;
    } cases[] = {{u"6.0.1.23", u"6.0.1"}, {u"6.0", u"6.0"}, {u"6.0.1", u"6.0.1"}, {u"1.2.3.4.5", u"1.2.3"},
                 {u"", u""},                {u"...", u".."}};
    for (const auto& c : cases)
        EXPECT_EQ(LumivaultApp::GetUpdateVersion(c.file), CString(c.handed)) << CString(c.file).ToUtf8();
}

TEST_F(CommandsTest, UpdateCheckFindsNothingAndLeavesTheWindowOpen)
{
    EXPECT_EQ(LumivaultApp::GetUpdateProductCode(), CString(u"LUMIVAULT"));
    app.realUpdater = TRUE;
    std::vector<std::string> told;
    // The handler keeps a reference to the local list, so it is taken out again as soon as the
    // manual check is done.
    SetMessageBoxAnswer([&told](const CString& text, const CString&, UINT) {
        told.push_back(text.ToUtf8());
        return IDOK;
    });
    EXPECT_FALSE(app.CheckForUpdates(FALSE));
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{"No update server is set, so Lumivault cannot check for updates."})
        << "the manual check says what it found";
    EXPECT_FALSE(app.CheckForUpdates(TRUE));
    EXPECT_TRUE(app.GetInstallerPath().IsEmpty());
    MSG msg;
    // An update that is ready to install closes the frame with a posted WM_CLOSE. None may be
    // waiting after a check that found nothing.
    EXPECT_FALSE(::PeekMessage(&msg, app.frame.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(CommandsTest, SelectingTheCurrentViewModeChangesNothing)
{
    // The value 64 differs from the current mode and serves as a marker. It survives the first
    // call, because selecting the current mode returns before the mode is stored; the call with 8
    // then overwrites it.
    user->SetLastAppMode(64);
    app.SetViewMode(app.GetViewMode());
    EXPECT_EQ(user->GetLastAppMode(), 64);
    app.SetViewMode(8);
    EXPECT_EQ(app.GetViewMode(), 8);
    EXPECT_EQ(user->GetLastAppMode(), 8);
}

TEST_F(CommandsTest, TheModeSwitchStoresTheModeSwitchesTheMainViewThenSelectsTheModeAndFocusesTheView)
{
    ViewTests::TestModes modes;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr));
    ViewTests::TestView view;
    LumivaultDoc* document = app.GetDocument();
    // The document's own views are taken off, so the test view is the only one that takes the
    // mode. They are kept to be added again at the end.
    std::vector<CView*> others = document->GetViews();
    for (CView* other : others)
        document->RemoveView(other);
    document->AddView(&view);
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &parent, 0xE900));
    ViewTests::Log& log = ViewTests::TheLog();
    log.clear();
    // The application's steps go into the same log as the view's and the modes' own entries, so
    // the order between them can be compared as one list.
    app.SetStepRecorder([&log](const char* step) { log.emplace_back(step); });

    app.SetViewMode(2);
    // The mode is stored before the view switches, and the view gets the focus last, after the new
    // mode is attached, active, laid out and selected.
    EXPECT_EQ(log, (ViewTests::Log{"wait cursor", "mode stored", "attach 2", "activate 2", "layout 2",
                                   "view mode set", "selected 2", "mode selected", "view focused"}));
    EXPECT_EQ(app.GetViewMode(), 2);
    EXPECT_EQ(user->GetLastAppMode(), 2);
    EXPECT_EQ(CWnd::GetFocus(), &view);
    log.clear();
    // The second call with the same mode must do nothing at all, not even show the wait cursor.
    app.SetViewMode(2);
    EXPECT_TRUE(log.empty());

    // The view is a local object, so its window is destroyed and the document lets go of it before
    // the function ends. The album's own views go back after that, for the shut-down in TearDown.
    view.DestroyWindow();
    document->RemoveView(&view);
    for (CView* other : others)
        document->AddView(other);
    parent.DestroyWindow();
}

TEST_F(CommandsTest, IdleAlwaysWantsMoreAtFirst)
{
    EXPECT_TRUE(app.OnIdle(0));
}

TEST_F(CommandsTest, PanoramaLinkIsReplacedCancelledAndDeleted)
{
    std::vector<std::string> log;
    app.CancelPanoramaRequest(); // nothing to cancel yet
    app.SetPanoramaLinkFactory([&log] { return std::make_unique<FakePanoramaLink>(log); });
    // The second start has to delete the first link before it makes the next. The log therefore
    // reads made, deleted, made, and the two links never exist together.
    app.StartPanoramaLink();
    app.StartPanoramaLink();
    // A cancel resets the link but keeps it. Only the stop deletes it, which is why "reset" comes
    // before the last "deleted".
    app.CancelPanoramaRequest();
    app.StopPanoramaLink();
    EXPECT_EQ(log, (std::vector<std::string>{"made", "deleted", "made", "reset", "deleted"}));
    EXPECT_EQ(app.GetPanoramaLink(), nullptr);
}

} // namespace
