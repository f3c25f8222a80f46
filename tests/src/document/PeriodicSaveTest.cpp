/*
 * Drives an album's timed saving without waiting for real time: the tests read the timers that
 * DocNotifyWnd holds and deliver ticks by hand, to the document or through the window.
 * OnNewDocument has to come first in a test, since it sets up the window and its periodic timer
 * from the user's settings. The modified flag then tells whether a tick saved: a successful save
 * clears it, a skipped one leaves it set. The path of the last album goes the other way, from the
 * document into the user settings.
 */
#include "src/document/DocNotifyWnd.h"
#include "src/document/LumivaultDoc.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Has to match the key the document gives its periodic timer, which the first test checks; the
// other tests use it to play a tick.
constexpr UINT PeriodicSaveKey = 198;

class PeriodicSaveTest : public ::testing::Test {
protected:
    // The document keeps using these two objects, so a test can change user later and see the
    // effect. They are declared before doc and therefore outlive it.
    void SetUp() override { doc.SetSettings(&machine, &user); }
    CString Album() { return CString::FromUtf8((folder / "timed.lmv").string().c_str()); }

    TestSupport::TestFolder folder;
    LocalMachine machine;
    CurrentUser user;
    LumivaultDoc doc;
};

TEST_F(PeriodicSaveTest, TheTimerFollowsTheUserSettingsAtNewAndOpen)
{
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.GetNotifyWnd(), nullptr);
    ASSERT_EQ(doc.GetNotifyWnd()->GetTimerCount(), 1);
    EXPECT_EQ(doc.GetNotifyWnd()->GetTimerKey(0), PeriodicSaveKey);
    EXPECT_EQ(doc.GetNotifyWnd()->GetTimerInterval(0), 5 * 60000);

    // The new interval is looked for only after another OnNewDocument, in milliseconds: 2 minutes
    // give 120000.
    user.SetDocumentTimerMinutes(2);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetNotifyWnd()->GetTimerInterval(0), 2 * 60000);

    // Switching the timer off leaves the window in place with no timer in it.
    user.SetDocumentTimer(FALSE);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_NE(doc.GetNotifyWnd(), nullptr);
    EXPECT_EQ(doc.GetNotifyWnd()->GetTimerCount(), 0);
}

TEST_F(PeriodicSaveTest, ATickSavesAModifiedAlbumUnderItsName)
{
    ASSERT_TRUE(doc.OnNewDocument());
    const CString path = Album();
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    const auto written = std::filesystem::last_write_time(path.ToUtf8());

    doc.OnNotifyTimer(PeriodicSaveKey);
    EXPECT_EQ(std::filesystem::last_write_time(path.ToUtf8()), written) << "unmodified: nothing to save";

    doc.SetModifiedFlag(TRUE);
    doc.OnNotifyTimer(PeriodicSaveKey + 1);
    EXPECT_TRUE(doc.IsModified()) << "other keys are ignored";

    // This tick goes through the window, which shows that the window passes its key on to the
    // document.
    doc.GetNotifyWnd()->OnNotify(PeriodicSaveKey);
    EXPECT_FALSE(doc.IsModified());
}

// What a finished import asks for: one save soon, from the same window, without a question.
TEST_F(PeriodicSaveTest, ASaveAskedForSoonWritesAModifiedAlbumAtTheNextTickOnce)
{
    struct Case {
        const char* name;
        bool titled;
        bool modified;
        bool savedAfter;
    };
    const Case cases[] = {
        {"a modified album is written", true, true, true},
        {"an unmodified one is left as it is", true, false, false},
        {"an untitled one waits for the periodic save, which asks", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.OnNewDocument());
        if (c.titled) {
            ASSERT_TRUE(doc.DoSave(Album(), TRUE));
        }
        // Set after DoSave, because saving clears the flag and would undo the case's starting
        // state.
        doc.SetModifiedFlag(c.modified ? TRUE : FALSE);
        DocNotifyWnd* window = doc.GetNotifyWnd();
        // Counts the periodic timer already running, so the timer that SaveSoon adds is found at
        // index before.
        const int before = window->GetTimerCount();
        doc.SaveSoon();
        doc.SaveSoon();
        ASSERT_EQ(window->GetTimerCount(), before + 1) << "one save however often it is asked for";
        const UINT key = window->GetTimerKey(before);
        EXPECT_NE(key, PeriodicSaveKey);
        EXPECT_EQ(doc.IsModified(), c.modified ? TRUE : FALSE) << "nothing before the tick";
        window->OnNotify(key);
        // Still modified only if it was modified and not saved: the untitled case gives true and
        // not false, so TRUE; the titled, modified one gives FALSE.
        EXPECT_EQ(doc.IsModified(), c.modified && !c.savedAfter ? TRUE : FALSE);
        EXPECT_EQ(window->GetTimerCount(), before) << "the save is asked for once";
    }
}

// The last album opened or saved is the one start-up reopens.
TEST_F(PeriodicSaveTest, OpeningAndSavingRememberTheLastAlbum)
{
    ASSERT_TRUE(doc.OnNewDocument());
    const CString path = Album();
    ASSERT_TRUE(doc.DoSave(path, TRUE));
    EXPECT_EQ(user.GetDocument(), path);
    // Emptied so that the path found next can only come from the open, not from the save above.
    user.SetDocument(CString());
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(user.GetDocument(), path);
    // A marker value: a failed open must leave the remembered album alone.
    user.SetDocument(u"/elsewhere/kept.lmv");
    EXPECT_FALSE(doc.OnOpenDocument(CString::FromUtf8((folder / "missing.lmv").string().c_str())));
    EXPECT_EQ(user.GetDocument(), CString(u"/elsewhere/kept.lmv"));
}

TEST_F(PeriodicSaveTest, AnUntitledAlbumAsksForItsName)
{
    ASSERT_TRUE(doc.OnNewDocument());
    int asked = 0;
    const CString path = Album();
    // Answers in place of a file dialog; the path it fills in becomes the document's own path.
    doc.SetSaveNamePrompt([&](CString& name) {
        ++asked;
        name = path;
        return TRUE;
    });
    doc.SetModifiedFlag(TRUE);
    doc.OnNotifyTimer(PeriodicSaveKey);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_TRUE(std::filesystem::exists(path.ToUtf8()));
}

TEST_F(PeriodicSaveTest, NoSaveWhileTheMainWindowIsDisabled)
{
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.DoSave(Album(), TRUE));
    doc.SetModifiedFlag(TRUE);

    CWinApp* app = AfxGetApp();
    std::unique_ptr<CWinApp> ownApp;
    // A test program may run without an application object, and the main window is reached through
    // one.
    if (!app) {
        ownApp = std::make_unique<CWinApp>();
        app = ownApp.get();
    }
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    CWnd* previous = app->m_pMainWnd;
    app->m_pMainWnd = &main;
    // A modal dialog disables its owner in the same way, so this stands for a question being open.
    main.EnableWindow(FALSE);
    doc.OnNotifyTimer(PeriodicSaveKey);
    EXPECT_TRUE(doc.IsModified());
    main.EnableWindow(TRUE);
    // The skipped tick left the flag set, so the save was only put off and the next tick makes it.
    doc.OnNotifyTimer(PeriodicSaveKey);
    EXPECT_FALSE(doc.IsModified());
    // main is a local window, so the application must not keep pointing to it after the test.
    app->m_pMainWnd = previous;
    main.DestroyWindow();
}

} // namespace
