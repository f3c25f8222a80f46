// The document manager: refusing files that are not albums, the save dialog's proposals and
// File New through the start-up wizard.
#include "src/document/DocManager.h"

#include "outside/common/FFStorage.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/src/settings/SettingsFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UnwritableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// The text passes through UTF-8, so a file name outside ASCII reaches the document unchanged where
// narrow paths are UTF-8.
CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Notes the id of every hint that is not null, then lets the document react as usual. Tests clear
// the list just before the step they examine, because a new or opened album announces hints of its
// own.
class HintDoc : public LumivaultDoc {
public:
    void OnHint(UINT code, Hint* hint) override
    {
        if (hint)
            hints.push_back(hint->GetHintId());
        LumivaultDoc::OnHint(code, hint);
    }
    int Count(int id) const { return static_cast<int>(std::count(hints.begin(), hints.end(), id)); }
    std::vector<int> hints;
};

// Plays the user in front of a file dialog. Each request is kept so that a test can look at the
// proposed name, and `answer` is what the user picks; an empty answer counts as Cancel and makes
// Run return FALSE.
class FakeDialogs : public FileDialogSeam {
public:
    BOOL Run(const FileDialogRequest& request, CString& chosen) override
    {
        requests.push_back(request);
        chosen = answer;
        return answer.IsEmpty() ? FALSE : TRUE;
    }
    std::vector<FileDialogRequest> requests;
    CString answer;
};

// Plays the user and the program around File New. The wizard's outcome and the reply to the
// replace question are set beforehand, and messages and the folder search are only recorded, so no
// import runs.
class FakeStartup : public StartupSeam {
public:
    StartupChoice RunWizard(BOOL) override { return choice; }
    BOOL AskReplace(const CString&) override
    {
        ++asked;
        return replace;
    }
    void ReportMessage(UINT id, const CString&) override { messages.push_back(id); }
    void ImportFromFolder(const CString& folder, int kind, BOOL ask) override
    {
        searched = folder;
        searchedKind = kind;
        searchAsked = ask;
    }
    StartupChoice choice;
    BOOL replace = TRUE;
    int asked = 0;
    std::vector<UINT> messages;
    BOOL IsProcessingShellCommand() override { return processingShellCommand; }
    CString searched;
    // These start at values FirstRunTest does not expect (it wants kind 0 and unasked), so a
    // search that never took place cannot pass for the right one.
    int searchedKind = -1;
    BOOL searchAsked = TRUE;
    BOOL processingShellCommand = FALSE;
};

// The manager is declared last because it is built from the members above it. Being last, it is
// also destroyed first, while the document, settings and both fakes still exist.
class DocManagerTest : public ::testing::Test {
protected:
    DocManagerTest() : manager(doc, user, &dialogs, &startup)
    {
        // Both folders point into the test's own folder, so proposed names and names without a
        // folder resolve there and not in the user's real folders.
        user.SetSaveDir(PathOf(folder.Path()));
        user.SetOpenDir(PathOf(folder.Path()));
        // No machine settings are given here, so File New goes to the wizard. FirstRunTest
        // supplies them to reach the other branch.
        doc.SetSettings(nullptr, &user);
        doc.OnNewDocument();
    }
    TestSupport::TestFolder folder;
    CurrentUser user;
    HintDoc doc;
    FakeDialogs dialogs;
    FakeStartup startup;
    LumivaultDocManager manager;
};

// The two bad files fail at different depths. Plain text is refused before the document is
// touched, so no hint appears. The damaged file has the content stream that marks an album, so the
// document begins to load it, and HintDocumentOpened is broadcast even though the open returns
// null.
TEST_F(DocManagerTest, RefusesFilesThatAreNotAlbumsAndAnnouncesDamagedOnes)
{
    const CString text = PathOf(folder.Write("notes.lmv", "plain text"));
    doc.hints.clear();
    EXPECT_EQ(manager.OpenDocumentFile(text), nullptr);
    EXPECT_EQ(doc.Count(HintDocumentOpened), 0);

    const CString damaged = PathOf(folder / "damaged.lmv");
    {
        // A real compound file with the right stream name gets past the album check. The two
        // numbers written into it are no complete album, so the failure comes while loading.
        OCFFStorage storage(damaged, OCFFStorage::modeCreate);
        CArchive* ar = storage.OpenArchive(LumivaultDoc::ContentStreamName, nullptr, 0, TRUE);
        ASSERT_NE(ar, nullptr);
        *ar << DWORD(10) << -1;
        storage.CloseArchive(ar);
        storage.Commit(1);
    }
    EXPECT_EQ(manager.OpenDocumentFile(damaged), nullptr);
    EXPECT_EQ(doc.Count(HintDocumentOpened), 1);

    dialogs.answer = damaged;
    EXPECT_FALSE(manager.OnFileOpen());
    // One message in all means that OnFileOpen reported the failure and that the two direct
    // OpenDocumentFile calls before it reported nothing through the start-up seam.
    ASSERT_EQ(startup.messages.size(), 1u);
    EXPECT_EQ(startup.messages[0], AFX_IDP_FAILED_TO_OPEN_DOC);
}

// RecordReport is a free function with no object to write to, so the texts land here. A test
// clears the list before the step whose reports it counts.
std::vector<CString> g_reported;
int RecordReport(const CString& message, UINT)
{
    g_reported.push_back(message);
    return 1;
}

// The document tells why an album failed to open only while a document manager lets it.
TEST_F(DocManagerTest, TheManagerLetsTheDocumentReportAFailedOpen)
{
    const CString damaged = PathOf(folder.Write("broken.lmv", "not a compound file at all"));
    SetExceptionReporter(RecordReport);
    g_reported.clear();
    {
        // This second document was never handed to a manager, unlike the fixture's `doc`. Both
        // fail on the same file, so the manager is the only difference between silence and a
        // report.
        HintDoc alone;
        alone.SetSettings(nullptr, &user);
        EXPECT_FALSE(alone.OnOpenDocument(damaged));
        EXPECT_TRUE(g_reported.empty()) << "no manager, nobody to tell";
    }
    // The document is opened directly, not through the manager: that the manager exists is enough
    // for the report to be made.
    EXPECT_FALSE(doc.OnOpenDocument(damaged));
    ASSERT_EQ(g_reported.size(), 1u);
    EXPECT_NE(g_reported[0].Find(u"broken.lmv"), -1);
    // The reporter is taken off again so that later tests do not go on writing into g_reported.
    SetExceptionReporter(nullptr);
}

// Both calls pass FALSE for the last argument and an empty name, so the dialog must propose a name
// of its own. The first call is cancelled, yet its request is still recorded and can be checked.
TEST_F(DocManagerTest, SaveDialogProposesAFreeDefaultNameAndRemembersTheFolder)
{
    CString name;
    EXPECT_FALSE(manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].defaultName, PathOf(folder / "My Album.lmv"));
    EXPECT_EQ(dialogs.requests[0].filterPattern, CString(u"*.lmv"));
    // With the plain name taken, the next proposal carries a number, and numbering begins at 0:
    // "My Album.lmv" exists, so "My Album (0).lmv" is offered.
    folder.Write("My Album.lmv", "x");
    std::filesystem::create_directory(folder / "other");
    dialogs.answer = PathOf(folder / "other" / "Trip.lmv");
    EXPECT_TRUE(manager.DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE));
    EXPECT_EQ(dialogs.requests[1].defaultName, PathOf(folder / "My Album (0).lmv"));
    EXPECT_EQ(name, dialogs.answer);
    // The folder is taken from the file chosen, not from the proposal, so the next save dialog
    // would start in "other".
    EXPECT_EQ(user.GetSaveDir(), PathOf(folder / "other"));

    // An untitled album asks for its name when saved.
    EXPECT_TRUE(doc.DoSave(CString(), TRUE));
    // DoSave got an empty name and therefore went to the manager's prompt, which took the answer
    // still set in the fake dialog.
    EXPECT_EQ(doc.GetPathName(), dialogs.answer);
    EXPECT_TRUE(IsAlbumFile(dialogs.answer));
}

// The wizard gives a bare "Trip"; the manager adds the save folder and the .lmv extension. The
// search folder loses its trailing slash on the way, and media kind 2 is stored as import filter
// 3, one higher than the kind passed to the search.
TEST_F(DocManagerTest, FileNewSavesTheWizardsAlbumAndSearches)
{
    startup.choice.result = StartupChoice::NewAlbum;
    startup.choice.albumPath = u"Trip";
    startup.choice.searchNow = TRUE;
    startup.choice.searchFolder = PathOf(folder.Path()) + u"/";
    startup.choice.mediaKind = 2;
    doc.hints.clear();
    manager.OnFileNew();
    EXPECT_EQ(doc.GetPathName(), PathOf(folder / "Trip.lmv"));
    EXPECT_TRUE(IsAlbumFile(doc.GetPathName()));
    EXPECT_EQ(doc.Count(HintDocumentCreated), 1);
    EXPECT_EQ(startup.searched, PathOf(folder.Path()));
    EXPECT_EQ(startup.searchedKind, 2);
    EXPECT_EQ(user.GetImportFilter(), 3);
    // The flag is raised only while the new album is being saved, so it must be down again once
    // OnFileNew returns.
    EXPECT_FALSE(manager.IsSavingNewAlbum());

    // The same name again: declining to replace keeps the album that is open.
    startup.replace = FALSE;
    manager.OnFileNew();
    // One question in total: the first run found no Trip.lmv and asked nothing, the second found
    // the file just made. The creation count stays at 1 because declining ends File New before an
    // album is made.
    EXPECT_EQ(startup.asked, 1);
    EXPECT_EQ(doc.Count(HintDocumentCreated), 1);
}

// The roads by which another album takes the window.
struct ReplacingRoad {
    // Serves both as the trace label and as the name of the folder holding the open album, so
    // every road gets its own Mine.lmv.
    const char* name;
    // Takes the road to the album at `other` (File New makes it there).
    std::function<void(LumivaultDocManager&, FakeDialogs&, FakeStartup&, const CString& other)> take;
    // TRUE when the road needs the other album on disk beforehand. It also tells whether that file
    // should exist after a road that was stopped.
    BOOL opensExisting;
};

// The looping tests hold each road to the same expectations, so a new way of replacing the open
// album is covered by adding a row here.
const ReplacingRoad ReplacingRoads[] = {
    {"File > Open",
     [](LumivaultDocManager& manager, FakeDialogs& dialogs, FakeStartup&, const CString& other) {
         dialogs.answer = other;
         manager.OnFileOpen();
     },
     TRUE},
    // The restore, the start-up wizard's open and the command line open by path.
    {"an open by path",
     [](LumivaultDocManager& manager, FakeDialogs&, FakeStartup&, const CString& other) {
         manager.OpenDocumentFile(other);
     },
     TRUE},
    {"File > New",
     [](LumivaultDocManager& manager, FakeDialogs&, FakeStartup& startup, const CString& other) {
         startup.choice.result = StartupChoice::NewAlbum;
         // A full path this time, so the manager has no folder or extension to add and the result
         // can be compared with `other` directly.
         startup.choice.albumPath = other;
         manager.OnFileNew();
     },
     FALSE},
};

// The backups an album file records, read as the next start reads it.
int SavedBackups(CurrentUser& user, const CString& path)
{
    // A separate document does the reading, which leaves the contents of the album under test
    // alone. A file that cannot be opened gives -1, distinct from 0, an album without backups.
    LumivaultDoc reader;
    reader.SetSettings(nullptr, &user);
    if (!reader.OnOpenDocument(path))
        return -1;
    return reader.GetArchiveHistory()->GetCount();
}

class AlbumReplacingTest : public DocManagerTest {
protected:
    // The open album saved in the folder, then changed: it has a backup its file lacks.
    CString OpenChangedAlbum(const std::filesystem::path& folderOfAlbum)
    {
        std::filesystem::create_directories(folderOfAlbum);
        // Starting afresh empties the backup history left by the round before. The file is then
        // saved with 0 backups and the session added afterwards, so memory holds 1 and the file 0;
        // which of the two a later read finds tells whether a save took place.
        doc.OnNewDocument();
        const CString mine = PathOf(folderOfAlbum / "Mine.lmv");
        EXPECT_TRUE(doc.DoSave(mine, TRUE));
        // The history takes over the new session; nothing here releases it.
        doc.GetArchiveHistory()->AddSession(new ArchiveSession);
        doc.SetModifiedFlag(TRUE);
        return mine;
    }
    CString OtherAlbum(const ReplacingRoad& road)
    {
        const CString other = PathOf(folder / "Other.lmv");
        // For File > New the path is only named, not created, since an existing file there would
        // raise the question about replacing it.
        if (road.opensExisting) {
            LumivaultDoc maker;
            maker.SetSettings(nullptr, &user);
            maker.OnNewDocument();
            EXPECT_TRUE(maker.DoSave(other, TRUE));
        }
        return other;
    }
};

TEST_F(AlbumReplacingTest, EveryRoadToAnotherAlbumSavesTheOpenOneFirst)
{
    for (const ReplacingRoad& road : ReplacingRoads) {
        SCOPED_TRACE(road.name);
        const CString mine = OpenChangedAlbum(folder / road.name);
        const CString other = OtherAlbum(road);
        road.take(manager, dialogs, startup, other);
        EXPECT_EQ(doc.GetPathName(), other) << "the other album is open";
        // The count is read from the file, so 1 can only come from a save made before the other
        // album took the document over.
        EXPECT_EQ(SavedBackups(user, mine), 1) << "the open album's change was saved first";
        EXPECT_TRUE(startup.messages.empty());
        // All rounds share Other.lmv. Left in place, it would meet File > New as a file that
        // already exists.
        std::filesystem::remove(std::filesystem::path(other.ToUtf8()));
    }
}

// Opening the album that is open, changed, reads it as saved: the change is not lost.
TEST_F(AlbumReplacingTest, OpeningTheOpenAlbumAgainKeepsItsChange)
{
    const CString mine = OpenChangedAlbum(folder / "own");
    // At this moment the file has no backup and the document has one. Reading the file without
    // saving first would bring the count below back to 0.
    ASSERT_EQ(manager.OpenDocumentFile(mine), &doc);
    EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
    EXPECT_FALSE(doc.IsModified());
}

// A save that the album's folder refuses is told as on exit, and the album stays open, changed.
TEST_F(AlbumReplacingTest, AnOpenAlbumThatCannotBeSavedIsToldAboutAndStays)
{
    SetExceptionReporter(RecordReport);
    for (const ReplacingRoad& road : ReplacingRoads) {
        SCOPED_TRACE(road.name);
        const CString mine = OpenChangedAlbum(folder / road.name);
        const CString other = OtherAlbum(road);
        // Made only after Mine.lmv was saved, and only for that album's folder. Other.lmv lies one
        // level up, so nothing but the save of the open album can fail.
        TestSupport::UnwritableFolder refusing(folder / road.name);
        // Where the folder still accepts files, the save would succeed and the expectations below
        // would mean nothing. The reporter is taken off here because GTEST_SKIP leaves the
        // function at once.
        if (!refusing.Holds()) {
            SetExceptionReporter(nullptr);
            GTEST_SKIP() << "the test cannot make a folder that refuses new files here";
        }
        g_reported.clear();
        // The save made on exit runs first to obtain the reference message. It fails and leaves
        // the album changed, which is the state the road then needs.
        EXPECT_FALSE(doc.SaveModified()) << "the exit's save";
        ASSERT_EQ(g_reported.size(), 1u);
        const CString exitMessage = g_reported[0];
        EXPECT_NE(exitMessage.Find(mine), -1) << exitMessage.ToUtf8();
        g_reported.clear();
        doc.hints.clear();

        road.take(manager, dialogs, startup, other);
        // Comparing the whole list checks two things at once: the text equals the exit's, and it
        // was told once only.
        EXPECT_EQ(g_reported, std::vector<CString>{exitMessage}) << "told as on exit";
        EXPECT_TRUE(startup.messages.empty()) << "nothing said against the other album";
        EXPECT_EQ(doc.GetPathName(), mine);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetArchiveHistory()->GetCount(), 1);
        EXPECT_TRUE(doc.hints.empty()) << "no album was announced";
        // An album made beforehand must still be there, and one that File > New would have made
        // must not have appeared.
        EXPECT_EQ(std::filesystem::exists(std::filesystem::path(other.ToUtf8())), road.opensExisting == TRUE)
            << "File > New made no album";
        // Access comes back before the file is read and before the next round. The 0 backups that
        // follow show that neither failed save altered the album on disk.
        refusing.Restore();
        EXPECT_EQ(SavedBackups(user, mine), 0) << "the file is as it was";
        std::filesystem::remove(std::filesystem::path(other.ToUtf8()));
    }
    SetExceptionReporter(nullptr);
}

// A changed untitled album asks first; Cancel keeps it and opens nothing.
TEST_F(AlbumReplacingTest, CancellingTheQuestionOfAChangedUntitledAlbumKeepsIt)
{
    for (const ReplacingRoad& road : ReplacingRoads) {
        SCOPED_TRACE(road.name);
        // A new document has no path, which is what makes SaveModified ask instead of saving
        // unasked.
        doc.OnNewDocument();
        doc.SetModifiedFlag(TRUE);
        const CString other = OtherAlbum(road);
        int questions = 0;
        SetMessageBoxAnswer([&](const CString&, const CString&, UINT) {
            ++questions;
            return IDCANCEL;
        });
        road.take(manager, dialogs, startup, other);
        // The answer function refers to `questions`, a local of this loop, so it is removed before
        // that variable goes out of scope.
        SetMessageBoxAnswer(nullptr);
        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(doc.GetPathName().IsEmpty());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(startup.messages.empty());
        std::filesystem::remove(std::filesystem::path(other.ToUtf8()));
    }
}

} // namespace

namespace {

// An installation whose machine settings name a first-run photo folder, with the user's folders
// in the test's own folder.
class FirstRunTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the folder and the machine hive used below belong to
        // it.
        SettingsFixture::SetUp();
        std::filesystem::create_directories(m_folder / "Photos");
        // The hive is written before LocalMachine is constructed, so the settings object finds the
        // photo folder when it is read.
        WriteMachineHive(MachineKey("First Run") + "\"PhotoDir\"=sz:\"" + (m_folder / "Photos").string() + "\"\n");
        machine = std::make_unique<LocalMachine>();
        user = std::make_unique<CurrentUser>();
        doc.SetSettings(machine.get(), user.get());
        doc.OnNewDocument();
        manager = std::make_unique<LumivaultDocManager>(doc, *user, &dialogs, &startup);
    }
    void TearDown() override
    {
        // The manager refers to the document and the user settings, so it goes before the base
        // fixture clears away the surroundings they were built on.
        manager.reset();
        SettingsFixture::TearDown();
    }

    // Both settings objects are declared before `doc`, so they are destroyed after it; the
    // document was given plain pointers to them.
    std::unique_ptr<LocalMachine> machine;
    std::unique_ptr<CurrentUser> user;
    HintDoc doc;
    FakeDialogs dialogs;
    FakeStartup startup;
    std::unique_ptr<LumivaultDocManager> manager;
};

// With a photo folder in the machine settings and a start-up command being processed, File New
// skips the wizard altogether. It picks a free default name instead of asking to replace the one
// taken, then searches the photo folder with kind 0 and without asking.
TEST_F(FirstRunTest, AtStartUpTheAlbumIsMadeInTheDocumentsFolderUnaskedAndThePhotosSearched)
{
    startup.processingShellCommand = TRUE;
    startup.choice.result = StartupChoice::Cancelled; // the wizard must not be asked
    m_folder.Write("Documents/My Album.lmv", "taken");
    // Kept for comparison, because a search started from the wizard does change the import filter.
    const int filter = user->GetImportFilter();
    manager->OnFileNew();
    EXPECT_EQ(doc.GetPathName(), PathOf(m_folder / "Documents" / "My Album (0).lmv"));
    EXPECT_TRUE(IsAlbumFile(doc.GetPathName()));
    EXPECT_EQ(startup.asked, 0);
    EXPECT_EQ(startup.searched, PathOf(m_folder / "Photos"));
    EXPECT_EQ(startup.searchedKind, 0);
    EXPECT_FALSE(startup.searchAsked);
    EXPECT_EQ(user->GetImportFilter(), filter) << "the first run leaves the last search alone";
}

// The machine settings are the same as in the test above and only the shell command flag differs,
// so that flag alone decides between the silent first run and the wizard. Cancelling leaves the
// album and its path alone.
TEST_F(FirstRunTest, LaterTheWizardIsAsked)
{
    startup.processingShellCommand = FALSE;
    startup.choice.result = StartupChoice::Cancelled;
    const CString before = doc.GetPathName();
    manager->OnFileNew();
    EXPECT_TRUE(startup.searched.IsEmpty());
    EXPECT_EQ(doc.GetPathName(), before);
}

} // namespace
