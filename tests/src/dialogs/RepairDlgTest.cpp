// Fix Links over an album with missing files: the rows it lists, the search and the pick that
// give rows candidates, the one undoable step OK makes of them, the deleted rows' items, and the
// question before deleting while a search runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "outside/common/AppRegistry.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/RepairDlg.h"
#include "src/dialogs/RepairThread.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

using ItemRef = Kernel::CPtr<AlbumItem>;

// A search that lists nothing until it is stopped or released.
class HeldRepairThread : public RepairThread {
protected:
    // Entering a folder blocks here until the stop event is signalled, looking at it in waits of 5
    // ms. A search started with this thread is therefore still running whenever the test looks,
    // however small the folder is.
    void OnFolderEntered(const CString&) override
    {
        while (WaitForSingleObject(m_stop, 5) != WAIT_OBJECT_0) {
        }
    }
};

// Replaces the pickers and the question with prepared answers, so the dialog's own logic runs
// without a second window. The tests set the fields before DoModal or change them between two
// calls inside the step.
class TestRepairDlg : public RepairDlg {
public:
    using RepairDlg::RepairDlg;

    CString searchFolder;
    CStringArray picked;
    // No is the default, so a test has to ask for a deletion during a search explicitly.
    int answer = IDNO;
    int questions = 0;
    bool holdSearch = false;

protected:
    // An empty searchFolder acts as a picker that was cancelled.
    BOOL ChooseSearchFolder(const CString&, CString& folder) override
    {
        folder = searchFolder;
        return !searchFolder.IsEmpty();
    }
    BOOL ChooseFile(const CString&, BOOL, CStringArray& paths) override
    {
        // The whole list is handed over on each call, so a test that picks twice must replace its
        // contents in between.
        paths.Copy(picked);
        return TRUE;
    }
    int AskStopSearch() override
    {
        ++questions;
        return answer;
    }
    RepairThread* CreateSearch() override { return holdSearch ? new HeldRepairThread : RepairDlg::CreateSearch(); }
    // Accepts whatever folder the test gives, so the search does not depend on where the test
    // folder lies.
    BOOL IsSearchableFolder(const CString&) const override { return TRUE; }
};

using Dialog = ScriptedDialog<TestRepairDlg>;

CString Native(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

class RepairDlgTest : public ::testing::Test {
protected:
    RepairDlgTest()
    {
        // The dialogs are built without a document argument and reach the album through this
        // global, so it has to be set before one is opened.
        g_pAlbumDoc = &doc;
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
    }
    ~RepairDlgTest() override
    {
        // The contents are released while the global still points to the document. The pointer is
        // cleared afterwards, before the doc member itself is destroyed.
        doc.ResetContents();
        g_pAlbumDoc = nullptr;
    }

    // Appends one item with the given path, whether or not a file exists there. The local
    // reference ends on return, so the pointer handed back relies on the document keeping the
    // item; a test that has the item deleted must hold its own reference.
    AlbumItem* Add(const CString& path, const CString& discLabel = CString())
    {
        ItemRef item(new AlbumItem);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(path);
        status->SetCDLabel(discLabel);
        // A marker: the test pictures are 12 by 8 pixels, so a size still at 1 by 1 shows that a
        // file was not read again.
        status->SetPixelSize(CSize(1, 1));
        CPtrArray list;
        list.Add(item.GetPtr());
        EXPECT_TRUE(doc.AppendItems(list));
        return item.GetPtr();
    }
    // A picture on disk, 12 x 8 pixels.
    CString Picture(const std::string& name) { return Native(folder.Write(name, ItemFixtures::Png(12, 8))); }
    // The item's file times become those of the file.
    static void TakeTimes(AlbumItem* item, const CString& file)
    {
        FILETIME created {}, accessed {}, written {}, lc {}, la {}, lw {};
        DWORD size = 0, attributes = 0;
        ASSERT_TRUE(GetFileTimeInfo(file, &created, &accessed, &written, &lc, &la, &lw, &size, &attributes));
        item->GetStatus()->SetDate(AlbumItemDateFileCreated, FileTimeToDate(created));
        item->GetStatus()->SetDate(AlbumItemDateFileModified, FileTimeToDate(written));
    }
    static CString FileOf(const AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }
    static std::vector<CString> Column(CListCtrl& list, int column)
    {
        std::vector<CString> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }
    // Sets the state of each row and not just of the wanted one, so exactly one row ends up
    // selected whatever was selected before.
    static void Select(CListCtrl& list, int row)
    {
        for (int other = 0; other < list.GetItemCount(); ++other)
            list.SetItemState(other, other == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    // Finds All over the folder and lets the poll collect what the finished search found.
    static void SearchAll(Dialog& d)
    {
        d.OnFindAll();
        // Waits at most 2000 times 5 ms, about ten seconds, so a search that hangs cannot block
        // the run for good.
        for (int i = 0; i < 2000 && d.IsSearching(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loop above sleeps without dispatching messages, so the dialog's timer cannot fire in
        // it. Sending the message by hand collects the matches before this function returns.
        d.SendMessage(WM_TIMER, RepairDlg::SearchTimer, 0);
    }
    CmdStack& Undo() { return *doc.GetUndoStack(FALSE); }

    TestSupport::TestFolder folder;
    LumivaultDoc doc;
};

TEST_F(RepairDlgTest, MissingItemsWithoutADiscLabelAreListedInOrder)
{
    // Added out of order so that the sorting shows: a.jpg is listed before b.jpg. The picture that
    // exists is left out, and so is c.jpg, which is missing but carries a disc label.
    Add(u"/gone/b.jpg");
    Add(Picture("here.jpg"));
    Add(u"/gone/a.jpg");
    Add(u"/gone/c.jpg", u"HOLIDAY_CD");
    Dialog dialog;
    std::vector<CString> old, fresh;
    CString matched, searching, oldStatus, newStatus, oldShown, newShown;
    // Each starts as the opposite of what is expected, so a step that did not run would fail the
    // checks.
    BOOL findAll = FALSE, stop = TRUE, find = FALSE;
    dialog.step = [&](Dialog& d) {
        old = Column(d.GetList(), 0);
        fresh = Column(d.GetList(), 1);
        matched = d.ControlText(IDC_REPAIR_MATCHED);
        searching = d.ControlText(IDC_REPAIR_SEARCHING);
        oldStatus = d.ControlText(IDC_REPAIR_OLD_PATH);
        newStatus = d.ControlText(IDC_REPAIR_NEW_STATUS);
        findAll = d.GetDlgItem(IDC_REPAIR_FIND_ALL)->IsWindowEnabled();
        stop = d.GetDlgItem(IDC_REPAIR_STOP)->IsWindowEnabled();
        find = d.GetDlgItem(IDC_REPAIR_FIND)->IsWindowEnabled();
        oldShown = d.GetOldPreview().GetShownStatus().GetFileName();
        newShown = d.GetNewPreview().GetShownStatus().GetFileName();
        EXPECT_FALSE(d.GetPlaceholderFile().IsEmpty());
        EXPECT_EQ(newShown, d.GetPlaceholderFile()) << "no candidate yet";
        EXPECT_EQ(oldShown, d.GetPlaceholderFile()) << "no album view shows a thumbnail";
    };
    dialog.press = IDCANCEL;
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(old, (std::vector<CString>{u"/gone/a.jpg", u"/gone/b.jpg"}));
    EXPECT_EQ(fresh, (std::vector<CString>{u"Unavailable", u"Unavailable"}));
    EXPECT_EQ(matched, CString(u"0"));
    EXPECT_EQ(searching, CString(u"Stopped"));
    // The name of the first row, which is selected when the dialog opens.
    EXPECT_EQ(oldStatus, CString(u"a.jpg"));
    EXPECT_EQ(newStatus, CString(u"Unavailable"));
    EXPECT_TRUE(findAll);
    EXPECT_FALSE(stop);
    EXPECT_TRUE(find);
    EXPECT_EQ(Undo().GetCount(), 0) << "the status refresh at opening is no user step";
}

TEST_F(RepairDlgTest, AnAlbumWithoutMissingItemsOpensEmptyAndOkAppliesNothing)
{
    Add(Picture("here.jpg"));
    Dialog dialog;
    int rows = -1;
    BOOL findAll = TRUE;
    CString matched, searching;
    dialog.step = [&](Dialog& d) {
        rows = d.GetList().GetItemCount();
        findAll = d.GetDlgItem(IDC_REPAIR_FIND_ALL)->IsWindowEnabled();
        matched = d.ControlText(IDC_REPAIR_MATCHED);
        searching = d.ControlText(IDC_REPAIR_SEARCHING);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, 0);
    // With no rows there is nothing to search for, so Find All is disabled from the start.
    EXPECT_FALSE(findAll);
    EXPECT_EQ(matched, CString(u"0"));
    EXPECT_EQ(searching, CString(u"Stopped"));
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(RepairDlgTest, OkRepairsEveryMatchInOneStepWithTheRefreshThatFitsAndUndoRestoresAll)
{
    // The three items cover the ways a repair can turn out: same name and same times, same name
    // with other times, and another name.
    AlbumItem* same = Add(u"/gone/Holiday/same.jpg");
    AlbumItem* touched = Add(u"/gone/Holiday/touched.jpg");
    AlbumItem* renamed = Add(u"/gone/Holiday/old-name.jpg");
    const CString sameFile = Picture("moved/Holiday/same.jpg");
    // The item's times are not aligned with this file, so touched.jpg will count as changed
    // although its name matches.
    Picture("moved/Holiday/touched.jpg");
    const CString renamedFile = Picture("moved/new-name.jpg");
    TakeTimes(same, sameFile);
    // The times agree here, which leaves the different name as the one reason for reading the file
    // again.
    TakeTimes(renamed, renamedFile);

    Dialog dialog;
    dialog.searchFolder = Native(folder / "moved");
    dialog.picked.Add(renamedFile);
    CString matched, newStatus, newShown;
    dialog.step = [&](Dialog& d) {
        // Rows: old-name, same, touched. The first row is selected.
        Select(d.GetList(), 1);
        // Brings the previews to the row just selected before the search starts, so the picture
        // checked afterwards must have come from the match itself.
        d.UpdatePreviews(FALSE);
        SearchAll(d);
        newShown = d.GetNewPreview().GetShownStatus().GetFileName();
        newStatus = d.ControlText(IDC_REPAIR_NEW_STATUS);
        Select(d.GetList(), 0);
        // The search goes by file name and cannot find new-name.jpg for old-name.jpg, so that row
        // gets its candidate from the picker. Two matches from the search and one pick make the 3
        // checked below.
        d.OnFind();
        matched = d.ControlText(IDC_REPAIR_MATCHED);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(matched, CString(u"3"));
    EXPECT_EQ(newShown, sameFile) << "a match on the selected row shows at once";
    EXPECT_EQ(newStatus, CString(u"Available"));
    EXPECT_EQ(FileOf(same), sameFile);
    EXPECT_EQ(FileOf(renamed), renamedFile);
    EXPECT_EQ(FileOf(touched), Native(folder / "moved/Holiday/touched.jpg"));
    // The same file under a new path keeps its record; a changed one is read again.
    EXPECT_EQ(same->GetStatus()->GetPixelSize(), CSize(1, 1));
    EXPECT_EQ(touched->GetStatus()->GetPixelSize(), CSize(12, 8));
    // Read again because the name changed, even though the times are those of the file.
    EXPECT_EQ(renamed->GetStatus()->GetPixelSize(), CSize(12, 8));
    // Three items were repaired by a single command, so one undo has to restore all three paths.
    ASSERT_EQ(Undo().GetCount(), 1);
    Cmd* step = Undo().Top();
    EXPECT_EQ(step->GetUndoText(), CString(u"Set Item Path"));
    step->Undo();
    EXPECT_EQ(FileOf(same), CString(u"/gone/Holiday/same.jpg"));
    EXPECT_EQ(FileOf(touched), CString(u"/gone/Holiday/touched.jpg"));
    EXPECT_EQ(FileOf(renamed), CString(u"/gone/Holiday/old-name.jpg"));
}

TEST_F(RepairDlgTest, DeletedRowsItemsAreDeletedOnOkByTheirOwnCommand)
{
    AlbumItem* kept = Add(u"/gone/a.jpg");
    // A reference of the test's own: the document drops the item on OK, and the pointer is still
    // compared inside the step.
    ItemRef dropped(Add(u"/gone/b.jpg"));
    const CString found = Picture("new/a.jpg");
    Dialog dialog;
    dialog.searchFolder = Native(folder / "new");
    std::vector<CString> rowsAfter;
    const RepairFile* candidateAfter = nullptr;
    dialog.step = [&](Dialog& d) {
        Select(d.GetList(), 1);
        // Deleted before the search, so that the match has to find its row in a list that has
        // already changed. At this point the item is merely noted for removal; the document still
        // has it until OK.
        d.OnDelete();
        rowsAfter = Column(d.GetList(), 0);
        SearchAll(d);
        // Kept only for the null check after the dialog has ended; the object must not be read
        // then.
        candidateAfter = d.GetCandidate(0);
        EXPECT_EQ(d.GetRemovedItems(), (std::vector<AlbumItem*>{dropped.GetPtr()}));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rowsAfter, (std::vector<CString>{u"/gone/a.jpg"}));
    ASSERT_NE(candidateAfter, nullptr) << "a match after a delete reaches the row of its old path";
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_EQ(doc.GetItemData()[0], kept);
    EXPECT_EQ(FileOf(kept), found);
    // The one entry is the repair. The deletion leaves none on this stack, which is why undoing
    // the top entry leaves the document with one item.
    ASSERT_EQ(Undo().GetCount(), 1);
    Undo().Top()->Undo();
    EXPECT_EQ(doc.GetItemCount(), 1) << "undoing the repair brings no deleted item back";
}

TEST_F(RepairDlgTest, PickingTheFileAnotherRowUsesChangesNothingButPathsCompareExactly)
{
    Add(u"/gone/a.jpg");
    Add(u"/gone/b.jpg");
    const CString a = Picture("new/a.jpg");
    // Differs from the first file in letter case alone, so the test needs a file system that keeps
    // a.jpg and A.jpg apart.
    const CString upper = Picture("new/A.jpg");
    Dialog dialog;
    dialog.searchFolder = Native(folder / "new");
    // A non-null marker that is never dereferenced. The expected result is null, so the marker
    // would reveal that the step ended before the pick.
    const RepairFile* afterSame = reinterpret_cast<const RepairFile*>(1);
    CString afterUpper;
    dialog.press = IDCANCEL;
    dialog.step = [&](Dialog& d) {
        SearchAll(d);
        ASSERT_NE(d.GetCandidate(0), nullptr);
        Select(d.GetList(), 1);
        d.picked.Add(a);
        // Row 1 is offered the file that row 0 already has as its candidate, so the pick is
        // dropped and row 1 stays without one.
        d.OnFind();
        afterSame = d.GetCandidate(1);
        // ChooseFile hands over the whole list, so the first path has to go before the second is
        // offered.
        d.picked.RemoveAll();
        d.picked.Add(upper);
        d.OnFind();
        afterUpper = d.GetCandidate(1) ? d.GetCandidate(1)->GetNewPath() : CString();
    };
    dialog.DoModal();
    EXPECT_EQ(afterSame, nullptr);
    EXPECT_EQ(afterUpper, upper);
}

TEST_F(RepairDlgTest, ACandidateThatIsAlreadyAnotherItemsFileIsLeftUnrepaired)
{
    const CString taken = Picture("new/a.jpg");
    // This item exists on disk and is not listed, but its file has the name the missing item is
    // looking for. The search therefore proposes it, and OK has to skip it: two items must not end
    // up with the same path. With nothing else to repair, no undo step is made.
    Add(taken);
    AlbumItem* missing = Add(u"/gone/a.jpg");
    Dialog dialog;
    dialog.searchFolder = Native(folder / "new");
    dialog.step = [&](Dialog& d) { SearchAll(d); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(FileOf(missing), CString(u"/gone/a.jpg"));
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(RepairDlgTest, DeletingWhileASearchRunsAsksFirstAndNoKeepsRowsAndSearch)
{
    Add(u"/gone/a.jpg");
    Add(u"/gone/b.jpg");
    Dialog dialog;
    dialog.searchFolder = Native(folder.Path());
    // Without this the small folder could be searched to the end before the first delete, and no
    // question would be asked.
    dialog.holdSearch = true;
    dialog.press = IDCANCEL;
    int rowsAfterNo = 0, questionsAfterNo = 0, rowsAfterYes = 0;
    BOOL searchingAfterNo = FALSE, searchingAfterYes = TRUE, stopEnabled = FALSE;
    dialog.step = [&](Dialog& d) {
        // Called directly and not through SearchAll, which would wait its full ten seconds for a
        // search that does not end by itself.
        d.OnFindAll();
        stopEnabled = d.GetDlgItem(IDC_REPAIR_STOP)->IsWindowEnabled();
        Select(d.GetList(), 0);
        // Answered with the default No: both rows stay and the search goes on.
        d.OnDelete();
        rowsAfterNo = d.GetList().GetItemCount();
        questionsAfterNo = d.questions;
        searchingAfterNo = d.IsSearching();
        d.answer = IDYES;
        // Answered with Yes: the search is stopped and the selected row goes, which leaves one of
        // two.
        d.OnDelete();
        rowsAfterYes = d.GetList().GetItemCount();
        searchingAfterYes = d.IsSearching();
    };
    dialog.DoModal();
    EXPECT_TRUE(stopEnabled);
    EXPECT_EQ(questionsAfterNo, 1);
    EXPECT_EQ(rowsAfterNo, 2);
    EXPECT_TRUE(searchingAfterNo);
    EXPECT_EQ(rowsAfterYes, 1);
    EXPECT_FALSE(searchingAfterYes);
    // The removed row takes its item along only on OK, so after Cancel the document still has
    // both.
    EXPECT_EQ(doc.GetItemCount(), 2) << "cancelled: nothing deleted";
}

TEST_F(RepairDlgTest, AChangedFileDiffersInNameOrExtensionLetterCaseAsideOrInItsTimes)
{
    const CString file = Picture("SAME.JPG");
    const CString other = Picture("other.jpg");
    AlbumItem* item = Add(u"/gone/same.jpg");
    TakeTimes(item, file);
    // Same times, and same.jpg against SAME.JPG differs in letter case only, so the file counts as
    // unchanged. The folder is different too and plays no part.
    EXPECT_FALSE(RepairDlg::IsChangedFile(item, file));
    EXPECT_TRUE(RepairDlg::IsChangedFile(item, other));
    // The name matches but there is no file to take times from; that counts as changed.
    EXPECT_TRUE(RepairDlg::IsChangedFile(item, Native(folder / "absent/same.jpg")));
    // The name still matches, so the modification time alone now makes the difference.
    item->GetStatus()->SetDate(AlbumItemDateFileModified, COleDateTime(2001, 2, 3, 4, 5, 6));
    EXPECT_TRUE(RepairDlg::IsChangedFile(item, file));
}

TEST_F(RepairDlgTest, TheLayoutKeepsItsSmallestSizeAndItsPlacement)
{
    Add(u"/gone/a.jpg");
    Dialog dialog;
    MINMAXINFO info {};
    CRect help, client, list;
    dialog.press = IDCANCEL;
    dialog.step = [&](Dialog& d) {
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // Enlarged well beyond the smallest size before the rectangles are read, so they show
        // where the controls move to. SWP_NOMOVE makes the two zeros for the position irrelevant.
        d.SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
        d.GetClientRect(&client);
        help = d.ControlRect(IDC_REPAIR_HELP);
        list = d.ControlRect(IDC_REPAIR_LIST);
    };
    dialog.DoModal();
    EXPECT_EQ(info.ptMinTrackSize.x, 575);
    EXPECT_EQ(info.ptMinTrackSize.y, 450);
    const CRect group = dialog.ControlRect(IDC_REPAIR_PREVIEW_GROUP);
    (void)group;
    // Equal distances to the right and bottom edges mean that the button followed the corner in
    // both directions.
    EXPECT_EQ(client.right - help.right, client.bottom - help.bottom) << "Help sits in the corner at the margin";
    EXPECT_GT(list.Width(), 700);
    std::vector<BYTE> stored;
    // The placement is stored although the dialog was cancelled; its length is that of one
    // WINDOWPLACEMENT.
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Get(nullptr, u"RepairDlgLayout", stored);
    EXPECT_EQ(stored.size(), sizeof(WINDOWPLACEMENT));
}

} // namespace
