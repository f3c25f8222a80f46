// The add command: loading, duplicates, completion, undo and redo.
#include "resources/ResourceIds.h"
#include "src/import/CmdItemAdd.h"

#include "src/document/AlbumLoadItems.h"
#include "src/document/CmdStack.h"
#include "src/import/CmdNotifyWnd.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/metadata/MetaDataCollection.h"
#include "tests/src/import/ItemAddFixture.h"
#include "tests/support/TestClips.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#define XMD_H
#include <jpeglib.h>

namespace {

CStringArray Paths(std::initializer_list<CString> paths)
{
    CStringArray out;
    for (const CString& path : paths)
        out.Add(path);
    return out;
}

std::vector<CString> Sorted(std::vector<CString> paths)
{
    // The vector is a copy, so the caller's list keeps its order. Sorting both sides of a
    // comparison leaves the order in which items arrived out of it.
    std::sort(paths.begin(), paths.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return paths;
}

} // namespace

TEST_F(ItemAddTest, AddsTheFilesOfAFolderAsOneImportThatUndoAndRedoTakeAndGive)
{
    const CString a = Jpeg("a.jpg", 40, 30);
    // The upper-case extension has to match the *.png of the filter, while notes.txt matches
    // neither pattern and must stay out.
    const CString b = Write("b.PNG", ItemFixtures::Png(16, 8));
    Write("notes.txt", "not a picture");
    std::filesystem::create_directories(folder / "sub");
    const CString c = Jpeg("sub/c.jpg", 30, 20);

    QuietAdd* add = MakeAdd(Paths({ItemFixtures::PathOf(folder.Path())}), u"*.jpg;*.png");
    // Starting at 7 shows that the positions come from the document's counter: three items get 7,
    // 8 and 9, where numbering by index would give 0, 1 and 2.
    doc.SetNextItemId(7);
    Execute(add);
    EXPECT_EQ(doc.GetItemCount(), 0); // nothing changes before the completion
    Finish(add);

    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b, c}));
    ASSERT_EQ(doc.GetImportSessionCount(), 1);
    ImportSession* session = doc.GetImportSessionAt(0);
    EXPECT_EQ(session->GetAddedCount(), 3);
    EXPECT_EQ(session->GetTotalCount(), 3);
    EXPECT_EQ(session->GetItemCount(), 3);
    EXPECT_EQ(doc.addOptions, std::vector<int>{TRUE});
    std::vector<int> numbers;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        numbers.push_back(doc.GetItemAt(i)->GetAlbumPosition());
        EXPECT_EQ(doc.GetItemAt(i)->GetImportSession(), session);
    }
    EXPECT_EQ(numbers, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_FALSE(add->IsRunning());
    EXPECT_EQ(add->GetNotifyWnd(), nullptr);
    EXPECT_TRUE(reports.empty()); // nothing failed, nothing was a duplicate

    // One undo takes back the items together with their import session, and the redo must restore
    // the session with its three items too.
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetImportSessionCount(), 0);
    EXPECT_EQ(RedoCommand(Redo(), Undo()), 0u);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b, c}));
    ASSERT_EQ(doc.GetImportSessionCount(), 1);
    EXPECT_EQ(doc.GetImportSessionAt(0)->GetItemCount(), 3);
}

TEST_F(ItemAddTest, TheItemFormInsertsItsItemsAtOnce)
{
    auto* item = new AlbumItem;
    // The item is ready made and needs no loading, which is why the count is 1 straight after
    // Execute, without a Finish.
    item->CreateStatus()->SetPath(Jpeg("ready.jpg", 8, 8));
    CPtrArray items;
    items.Add(item);
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, items, FALSE);
    // The test holds its own reference, so the command outlives whatever the stacks do with it
    // until the Release at the end.
    add->AddRef();
    Execute(add);
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_EQ(doc.addOptions, std::vector<int>{FALSE});
    EXPECT_EQ(doc.GetImportSessionCount(), 0);
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
    add->Release();
}

TEST_F(ItemAddTest, DuplicatesByPathAndByPictureAreReportedAndCounted)
{
    // Pictures of equal size are equal here, so the sizes decide what is a duplicate: 40 x 30 and
    // 20 x 20 each occur twice, 12 x 34 once.
    const CString inAlbum = Jpeg("in-album.jpg", 40, 30);
    const CString same = Jpeg("same-picture.jpg", 40, 30); // the album's picture under another name
    const CString first = Jpeg("first.jpg", 20, 20);
    const CString twin = Jpeg("twin.jpg", 20, 20); // first's picture again
    const CString fresh = Jpeg("fresh.jpg", 12, 34);
    const CString broken = Write("broken.jpg", "no picture");

    auto* existing = new AlbumItem;
    // SetFile reads the picture, which gives the album item a poster frame and a CRC to compare
    // with. Setting only the path would allow matches by path alone.
    ASSERT_EQ(existing->SetFile(inAlbum), AlbumItem::SetFileDone);
    CPtrArray album;
    album.Add(existing);
    doc.AppendItems(album);
    const DWORD albumCrc = existing->GetPosterFrame()->GetCRC();

    // Seven paths are given, "first" twice. The album's own path and two equal pictures make 3
    // duplicates, "broken" fails, and "first" and "fresh" are added: 3 + 1 + 2 = 6.
    QuietAdd* add = MakeAdd(Paths({inAlbum, same, first, twin, fresh, broken, first}));
    add->coreLimit = 1; // one core walks the files in order, so "first" comes before its twin
    Execute(add);
    Finish(add);

    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({inAlbum, first, fresh}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].items, 2);
    EXPECT_EQ(reports[0].failed, 1);
    ASSERT_EQ(reports[0].duplicates.size(), 3u);
    // Sorting by path fixes the places used below: in-album, same-picture, twin.
    std::sort(reports[0].duplicates.begin(), reports[0].duplicates.end(),
              [](const DuplicateItemAdd& x, const DuplicateItemAdd& y) { return x.GetPath().Compare(y.GetPath()) < 0; });
    const DuplicateItemAdd& byPath = reports[0].duplicates[0];
    EXPECT_EQ(byPath.GetPath(), inAlbum);
    EXPECT_TRUE(byPath.IsByPath());
    // A duplicate found by its path carries the marker for "no CRC" instead of a picture's value.
    EXPECT_EQ(byPath.GetCrc(), DuplicateNoCrc);
    const DuplicateItemAdd& albumPicture = reports[0].duplicates[1];
    EXPECT_EQ(albumPicture.GetPath(), same);
    EXPECT_FALSE(albumPicture.IsByPath());
    EXPECT_EQ(albumPicture.GetCrc(), albumCrc);
    const DuplicateItemAdd& twinPicture = reports[0].duplicates[2];
    EXPECT_EQ(twinPicture.GetPath(), twin);
    EXPECT_FALSE(twinPicture.IsByPath());
    EXPECT_EQ(add->GetLoader(), nullptr);
    // The item added for "first" is looked up by its path, so the check does not depend on where
    // it stands in the album.
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        if (doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE) == first) {
            EXPECT_EQ(twinPicture.GetCrc(), doc.GetItemAt(i)->GetPosterFrame()->GetCRC());
        }
    }
    EXPECT_NE(twinPicture.GetItem(), nullptr);

    ASSERT_EQ(doc.GetImportSessionCount(), 1);
    ImportSession* session = doc.GetImportSessionAt(0);
    EXPECT_EQ(session->GetAddedCount(), 2);
    EXPECT_EQ(session->GetFailedCount(), 1);
    EXPECT_EQ(session->GetDuplicateCount(), 3);
    EXPECT_EQ(session->GetTotalCount(), 6); // the repeated path counts once
    // The claims of the finished add are given back.
    EXPECT_EQ(doc.GetLoadItems()->GetPathCount(), 0);
    EXPECT_EQ(doc.GetLoadItems()->GetKeyCount(), 0);
}

TEST_F(ItemAddTest, AnAddOfFilesAllInTheAlbumLeavesNoUndoStepAndNoSession)
{
    const CString a = Jpeg("a.jpg", 10, 10);
    auto* existing = new AlbumItem;
    // Only the path is set and the picture is not read, which is enough for a match by path.
    existing->CreateStatus()->SetPath(a);
    CPtrArray album;
    album.Add(existing);
    doc.AppendItems(album);

    QuietAdd* add = MakeAdd(Paths({a}));
    Execute(add);
    Finish(add);
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_EQ(doc.GetImportSessionCount(), 0);
    // With nothing to add, the command does not stay on the undo stack, yet the duplicate is still
    // reported.
    EXPECT_EQ(Undo().GetCount(), 0);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].duplicates.size(), 1u);
    EXPECT_TRUE(reports[0].duplicates[0].IsByPath());
}

TEST_F(ItemAddTest, ASecondAddWhileTheFirstLoadsSeesItsClaims)
{
    const CString a = Jpeg("a.jpg", 10, 12);
    const CString b = Jpeg("b.jpg", 14, 16);
    // The event is manual-reset and starts unset: the loader is held until SetEvent, and
    // afterwards each wait on it passes.
    CEvent hold(FALSE, TRUE);
    QuietAdd* first = MakeAdd(Paths({a, b}));
    // The event must be in place before Execute, because the loader's thread may already be
    // running when Execute returns.
    first->hold = hold;
    Execute(first);

    // The first add has claimed its paths once its thread is past collecting.
    for (int i = 0; i < 500 && doc.GetLoadItems()->GetPathCount() < 2; ++i)
        Sleep(10);
    // The loop above gives up after about five seconds (500 waits of 10 ms). The assert then ends
    // the test, since without both claims the second add would prove nothing.
    ASSERT_EQ(doc.GetLoadItems()->GetPathCount(), 2);
    // Undo is refused with a message id while the load runs, and the running command is left as it
    // was.
    EXPECT_EQ(UndoCommand(Undo(), Redo()), IDS_CMD_NOT_COMPLETED);
    EXPECT_TRUE(first->IsRunning());

    QuietAdd* second = MakeAdd(Paths({ItemFixtures::PathOf(folder.Path())}));
    Execute(second);
    // The second add finds both files claimed by the first and ends with two duplicates by path,
    // although neither file is in the album yet.
    Finish(second);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].duplicates.size(), 2u);
    for (const DuplicateItemAdd& record : reports[0].duplicates)
        EXPECT_TRUE(record.IsByPath());
    EXPECT_EQ(doc.GetItemCount(), 0);

    hold.SetEvent();
    Finish(first);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({a, b}));
    // Only the first add leaves a step, so a single undo empties the album again.
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(ItemAddTest, ACancelledLoadAddsNothingAndLeavesNoUndoStep)
{
    CStringArray paths;
    // The widths run from 10 to 13, so no picture is a duplicate of another and only the cancel
    // can keep the files out.
    for (int i = 0; i < 4; ++i)
        paths.Add(Jpeg("p" + std::to_string(i) + ".jpg", 10 + i, 10));
    CEvent hold(FALSE, TRUE);
    QuietAdd* add = MakeAdd(paths);
    add->hold = hold;
    add->coreLimit = 1;
    Execute(add);
    for (int i = 0; i < 500 && doc.GetLoadItems()->GetPathCount() < 4; ++i)
        Sleep(10);
    // Cancel comes before the event is set, so the loader is already cancelled when it goes on. In
    // the other order it could finish its files first.
    add->GetLoader()->Cancel();
    hold.SetEvent();
    Finish(add);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetImportSessionCount(), 0);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_TRUE(reports.empty());
    // The four paths claimed while the loader was held must be free again, or a later add of the
    // same files would take them for duplicates.
    EXPECT_EQ(doc.GetLoadItems()->GetPathCount(), 0);
}

TEST_F(ItemAddTest, TheCompletionWaitsWhileTheMainWindowIsDisabled)
{
    const CString a = Jpeg("a.jpg", 10, 10);
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
    app.m_pMainWnd = &main;
    // A modal dialog disables its owner in the same way, and in that state the completion has to
    // wait.
    main.EnableWindow(FALSE);

    QuietAdd* add = MakeAdd(Paths({a}));
    Execute(add);
    Finish(add);
    EXPECT_EQ(doc.GetItemCount(), 0);
    // The load has ended, but the command still counts as running, and undo is refused until the
    // completion has been carried out.
    EXPECT_TRUE(add->IsRunning());
    EXPECT_EQ(UndoCommand(Undo(), Redo()), IDS_CMD_NOT_COMPLETED);

    main.EnableWindow(TRUE);
    add->OnTimer(ItemAddTimerKey + 1); // other keys are not the completion's
    EXPECT_EQ(doc.GetItemCount(), 0);
    // The timer tries the completion again. With the main window enabled it goes through within
    // this call.
    add->OnTimer(ItemAddTimerKey);
    EXPECT_EQ(doc.GetItemCount(), 1);
    EXPECT_FALSE(add->IsRunning());
    // main is a local window, so the application must not keep a pointer to it after the test.
    app.m_pMainWnd = nullptr;
}

TEST_F(ItemAddTest, ACommandDroppedBeforeItsCompletionLeavesBothStacks)
{
    CEvent hold(FALSE, TRUE);
    QuietAdd* add = MakeAdd(Paths({Jpeg("a.jpg", 10, 10)}));
    add->hold = hold;
    Execute(add);
    // The event is set before ReleaseWorker, so a loader waiting on it can go on and end.
    hold.SetEvent();
    add->ReleaseWorker(); // as the stack does when it drops the command
    EXPECT_EQ(add->GetLoader(), nullptr);
    // A timer tick that arrives after the drop must have no effect: no item is added and the
    // command does not come back onto a stack.
    add->OnTimer(ItemAddTimerKey);
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(add->GetNotifyWnd(), nullptr);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST(CmdItemAddLoaderRules, FilterMatchesTheExtensionAsASubstring)
{
    struct Case {
        const char16_t* path;
        const char16_t* filter;
        BOOL matches;
    } cases[] = {
        {u"/p/a.JPG", u"*.jpg;*.png", TRUE},
        {u"/p/a.jp", u"*.jpg;*.png", TRUE}, // ".jp" occurs inside ".jpg"
        {u"/p/a.gif", u"*.jpg;*.png", FALSE},
        {u"/p/noextension", u"*.jpg", FALSE},
        {u"/p/noextension", u"", TRUE},
        {u"/p.d/file", u"*.d", FALSE}, // a dot in a folder name is no extension
    };
    // The cases also show that letter case is ignored (.JPG matches *.jpg) and that a path without
    // an extension passes only the empty filter here.
    for (const Case& c : cases)
        EXPECT_EQ(CmdItemAddLoader::MatchesFilter(c.path, c.filter), c.matches) << CString(c.path).ToUtf8();
}

TEST(CmdItemAddLoaderRules, RangesAndCores)
{
    using Ranges = std::vector<std::pair<int, int>>;
    // 10 / 3 gives 3 files to each range, and the last one also takes the remainder, so it gets 4.
    // With 2 files in 4 ranges the share is 0, and the last range gets both.
    EXPECT_EQ(CmdItemAddLoader::SplitRanges(10, 3), (Ranges{{0, 3}, {3, 3}, {6, 4}}));
    EXPECT_EQ(CmdItemAddLoader::SplitRanges(2, 4), (Ranges{{0, 0}, {0, 0}, {0, 0}, {0, 2}}));
    // A first argument of 1 gives 0, not 1. In the other two calls the smaller number is the
    // answer: 4 of 4 and 10, 10 of 16 and 10.
    EXPECT_EQ(CmdItemAddLoader::CountCores(1, 10), 0);
    EXPECT_EQ(CmdItemAddLoader::CountCores(4, 10), 4);
    EXPECT_EQ(CmdItemAddLoader::CountCores(16, 10), 10);
}

TEST_F(ItemAddTest, WhichFilesOfTheGivenPathsAreLoaded)
{
    const CString top = ItemFixtures::PathOf(folder.Path());
    // The pictures all differ in size, so no file can drop out of a case as a duplicate picture of
    // another.
    const CString a = Jpeg("a.jpg", 10, 10);
    const CString kept = Jpeg("a_BAK_.jpg", 11, 10);
    const CString bare = Write("bare", ItemFixtures::Png(9, 9));
    std::filesystem::create_directories(folder / "sub");
    const CString inner = Jpeg("sub/inner.jpg", 12, 10);
    // A link back up the tree is not walked.
    std::filesystem::create_directory_symlink(folder.Path(), folder / "sub" / "loop");

    // A file reached through its folder and by name is loaded once. A name with _BAK_ is loaded
    // only when it is given by name and allowBackups is set; found in a folder it is left out even
    // then.
    struct Case {
        const char* name;
        CStringArray paths;
        const char16_t* filter;
        BOOL subFolders;
        BOOL allowBackups;
        std::vector<CString> loaded;
    } cases[] = {
        {"a folder and a file in it", Paths({top, a}), u"*.jpg", FALSE, FALSE, {a}},
        {"sub-folders included", Paths({top}), u"*.jpg", TRUE, FALSE, {a, inner}},
        {"no extension, empty filter", Paths({top}), u"", FALSE, FALSE, {a, bare}},
        {"a kept original given by name", Paths({kept}), u"*.jpg", FALSE, FALSE, {}},
        {"a kept original allowed", Paths({kept}), u"*.jpg", FALSE, TRUE, {kept}},
        {"a kept original in a folder", Paths({top}), u"*.jpg", FALSE, TRUE, {a}},
        {"a missing path", Paths({top + u"/absent.jpg", a}), u"*.jpg", FALSE, FALSE, {a}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietAdd* add = MakeAdd(c.paths, c.filter, c.subFolders, c.allowBackups);
        Execute(add);
        Finish(add);
        EXPECT_EQ(Sorted(AlbumPaths()), Sorted(c.loaded));
        // A case that loads nothing leaves no undo step, so there is something to undo only when
        // files were expected.
        if (!c.loaded.empty()) {
            EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
        }
        Undo().RemoveAll();
        Redo().RemoveAll();
        // Items left over from one case would turn the next case's files into duplicates by path,
        // so the loop stops here if the album is not empty.
        ASSERT_EQ(doc.GetItemCount(), 0);
    }
}

TEST(DuplicateItemAddRecord, CopiesHoldTheirOwnReference)
{
    auto* item = new AlbumItem;
    // This is the test's own reference, which makes the count 1 before any record holds the item.
    item->AddRef();
    {
        DuplicateItemAdd record;
        EXPECT_EQ(record.GetCrc(), DuplicateNoCrc);
        EXPECT_FALSE(record.IsByPath());
        record.Set(item, u"/p/a.jpg", 0x1234u, FALSE);
        DuplicateItemAdd copy(record);
        // Assigning a record to itself must not let go of the item or the path it is about to
        // take.
        copy = copy;
        copy.Set(item, copy.GetPath(), copy.GetCrc(), TRUE); // the same item again stays alive
        // One reference each for the test, for record and for copy. Both records end with the
        // block, which leaves 1.
        EXPECT_EQ(item->GetRefCount(), 3);
        EXPECT_EQ(copy.GetPath(), CString(u"/p/a.jpg"));
        EXPECT_TRUE(copy.IsByPath());
    }
    EXPECT_EQ(item->GetRefCount(), 1);
    item->Release();
}

namespace {

// Records the progress texts and range the loader gives its window.
class TextRecordingLoader : public CmdItemAddLoader {
public:
    using CmdItemAddLoader::CmdItemAddLoader;
    ProgressThreadBar* CreateBar() override { return nullptr; }
    // The text is noted first and then passed on, so the loader behaves as it would without the
    // recording.
    BOOL SetText(CString text) override
    {
        texts.push_back(text);
        return CmdItemAddLoader::SetText(text);
    }
    BOOL SetRange(int lower, int upper) override
    {
        range = {lower, upper};
        return CmdItemAddLoader::SetRange(lower, upper);
    }
    std::vector<CString> texts;
    // The start value -1, -1 cannot be mistaken for a range that was really set, such as 0, 0.
    std::pair<int, int> range{-1, -1};
};

} // namespace

TEST_F(ItemAddTest, TheProgressNamesTheFolderScannedAndCountsTheFiles)
{
    std::filesystem::create_directories(folder / "Holiday");
    Jpeg("Holiday/a.jpg", 10, 10);
    CStringArray paths;
    // The trailing slash is deliberate: the progress text must still name "Holiday" and not an
    // empty last part of the path.
    paths.Add(ItemFixtures::PathOf(folder / "Holiday") + u"/");
    // This command is not executed. It only serves as the owner of the loader, which the test
    // starts and waits for itself.
    QuietAdd* add = MakeAdd(paths);
    TextRecordingLoader loader(add);
    loader.SetParameters(CString(), paths, FALSE, FALSE, TRUE, CString());
    ASSERT_TRUE(loader.Start());
    // The texts and the range are written while the loader runs, so they are read only after its
    // thread has ended.
    WaitForSingleObject(loader.m_hThread, INFINITE);
    EXPECT_EQ(loader.range, std::make_pair(0, 1));
    // At least two texts are needed so that the first and the last, compared below, are different
    // entries.
    ASSERT_GE(loader.texts.size(), 2u);
    EXPECT_EQ(loader.texts.front(), CString(u"Scanning directory: Holiday"));
    EXPECT_EQ(loader.texts.back(), CString(u"Loading photo 1 of 1"));
    CPtrArray items;
    ItemMetaDataArray metaData;
    EXPECT_TRUE(loader.GetResults(items, metaData));
    EXPECT_EQ(items.GetSize(), 1);
    EXPECT_EQ(metaData.GetSize(), 1);
}


// Two different clips whose first frames are alike (as fades from black are), added at once:
// both join, since a first frame tells nothing of what follows it.
TEST_F(ItemAddTest, ClipsThatBeginAlikeAreBothAdded)
{
    std::vector<CString> clips;
    for (const auto& [name, frames] : {std::pair{"short.mkv", 10}, std::pair{"long.mkv", 30}}) {
        ASSERT_TRUE(WriteTestClip((folder.Path() / name).string(), {.frames = frames})) << name;
        clips.push_back(ItemFixtures::PathOf(folder.Path() / name));
    }
    QuietAdd* add = MakeAdd(Paths({clips[0], clips[1]}));
    // With one core the files are taken in order, so the second clip is examined when the first is
    // already known.
    add->coreLimit = 1;
    Execute(add);
    Finish(add);
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted(clips));
    EXPECT_TRUE(reports.empty()) << "neither was taken for the other";
    ASSERT_EQ(doc.GetItemCount(), 2);
    // This checks the premise of the test: the CRCs are equal, so a comparison of first frames
    // alone would have dropped one clip.
    EXPECT_EQ(doc.GetItemAt(0)->GetPosterFrame()->GetCRC(), doc.GetItemAt(1)->GetPosterFrame()->GetCRC())
        << "the clips begin alike";
}

// Clips cut where their samples begin, as a copy that stopped half-way leaves them: every add
// finishes and takes them as videos, which then show the clip placeholder where they would play.
TEST_F(ItemAddTest, ClipsCutShortAreAddedAndTheAddFinishes)
{
    // whole.avi is the complete clip to compare with; the other three are cut, one for each
    // container format.
    const struct {
        const char* name;
        TestClipShape shape;
    } files[] = {
        {"whole.avi", {.frames = 20, .soundSeconds = 1}},
        {"cut.avi", {.frames = 20, .soundSeconds = 1, .samplesCut = true}},
        {"cut.mkv", {.frames = 20, .soundSeconds = 1, .samplesCut = true}},
        {"cut.mp4", {.frames = 20, .samplesCut = true}},
    };
    std::vector<CString> clips;
    for (const auto& file : files) {
        ASSERT_TRUE(WriteTestClip((folder.Path() / file.name).string(), file.shape)) << file.name;
        clips.push_back(ItemFixtures::PathOf(folder.Path() / file.name));
    }
    QuietAdd* add = MakeAdd(Paths({ItemFixtures::PathOf(folder.Path())}));
    Execute(add);
    Finish(add);
    EXPECT_EQ(add->GetLoader(), nullptr) << "the add completed";
    EXPECT_EQ(Sorted(AlbumPaths()), Sorted(clips));
    for (int i = 0; i < doc.GetItemCount(); ++i)
        EXPECT_TRUE(doc.GetItemAt(i)->GetStatus()->GetKind() & AlbumItemKind::Video) << AlbumPaths()[i].ToUtf8();
    EXPECT_TRUE(reports.empty()) << "nothing failed, nothing was a duplicate";
    ASSERT_EQ(doc.GetImportSessionCount(), 1);
    // All four count as added, the three cut clips as well as the whole one.
    EXPECT_EQ(doc.GetImportSessionAt(0)->GetAddedCount(), 4);
}

namespace {

// A progressive JPEG in libjpeg's usual scan order, of a picture whose pixels vary everywhere.
std::string ProgressiveJpeg(int width, int height)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the memory itself, and it may replace the
    // buffer as the data grows. Both variables get their final values in jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. The progressive scan script
    // comes after the defaults, as it builds on the components they set up.
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<unsigned char>((x * 7) ^ (y * 3));
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied only now, when the size is final. The buffer was allocated with malloc
    // and is not released by jpeg_destroy_compress, hence the free below.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// The bytes before the last scan's header.
std::string WithoutLastScan(const std::string& jpeg)
{
    // FF DA starts a scan. Inside the compressed data an FF byte is followed by 00 or a restart
    // marker, so searching from the end finds the header of the last scan. Without any match the
    // result is empty.
    const std::size_t last = jpeg.rfind("\xFF\xDA");
    return jpeg.substr(0, last == std::string::npos ? 0 : last);
}

} // namespace

// A file whose data ends before its picture is damaged, whatever its made-up rows look like;
// a file that lost only its end marker still holds its whole picture and is compared by it.
TEST_F(ItemAddTest, AJpegCutShortIsReportedAsCorruptNotAsADuplicateNorAdded)
{
    const std::string progressive = ProgressiveJpeg(640, 480);
    const CString original = Write("original.jpg", progressive);
    auto* existing = new AlbumItem;
    ASSERT_EQ(existing->SetFile(original), AlbumItem::SetFileDone);
    CPtrArray album;
    album.Add(existing);
    doc.AppendItems(album);
    const DWORD albumCrc = existing->GetPosterFrame()->GetCRC();

    const std::string baseline = ItemFixtures::Jpeg(400, 300, 0, "");
    // The original lies outside this folder, so the add does not meet it as a file and can match
    // it only through the album item.
    std::filesystem::create_directories(folder / "import");
    const CString lastScanLost = Write("import/last-scan-lost.jpg", WithoutLastScan(progressive));
    const CString threeQuarters = Write("import/three-quarters.jpg", baseline.substr(0, baseline.size() * 3 / 4));
    // The last two bytes are the end marker FF D9. All scans are still there, so the picture gives
    // the album's CRC and the file counts as a duplicate by picture.
    const CString endMarkerLost = Write("import/end-marker-lost.jpg", progressive.substr(0, progressive.size() - 2));
    const CString whole = Jpeg("import/whole.jpg", 300, 200);

    QuietAdd* add = MakeAdd(Paths({ItemFixtures::PathOf(folder / "import")}));
    Execute(add);
    Finish(add);

    EXPECT_EQ(Sorted(AlbumPaths()), Sorted({original, whole}));
    ASSERT_EQ(reports.size(), 1u);
    // The two files that lost picture data are listed as failed, and neither shows up among the
    // duplicates.
    EXPECT_EQ(Sorted(reports[0].failedPaths), Sorted({lastScanLost, threeQuarters}));
    ASSERT_EQ(reports[0].duplicates.size(), 1u);
    EXPECT_EQ(reports[0].duplicates[0].GetPath(), endMarkerLost);
    EXPECT_FALSE(reports[0].duplicates[0].IsByPath());
    EXPECT_EQ(reports[0].duplicates[0].GetCrc(), albumCrc);
}

namespace {

// Holds the walk's first file until every file of the other cores is in, as a large photo would.
class FirstFileLastLoader : public QuietLoader {
public:
    FirstFileLastLoader(CmdItemAdd* owner, int others) : QuietLoader(owner, nullptr, 4), m_others(others) {}
    AlbumItem* LoadFile(int index) override
    {
        // The first file waits up to about ten seconds (1000 waits of 10 ms). The limit lets the
        // test end with a failure instead of hanging if the others do not arrive.
        if (index == 0)
            for (int i = 0; i < 1000 && m_done.load() < m_others; ++i)
                Sleep(10);
        AlbumItem* item = QuietLoader::LoadFile(index);
        // Twelve files in four ranges give indexes 0 to 2 to the first core. Indexes 1 and 2 come
        // after file 0 on that same core, so waiting for them would be in vain; only 3 to 11 are
        // counted.
        if (index >= 3)
            ++m_done;
        return item;
    }

private:
    int m_others;
    // Several loader threads count up while another one reads, hence the atomic.
    std::atomic<int> m_done{0};
};

class FirstFileLastAdd : public QuietAdd {
public:
    using QuietAdd::QuietAdd;
    // 9 is the number of files on the other three cores, three each.
    CmdItemAddLoader* CreateLoader() override { return new FirstFileLastLoader(this, 9); }
};

} // namespace

// Four cores share twelve files, three each; whichever finishes first, the add hands its items
// over, numbers them and announces them in the order of the walk.
TEST_F(ItemAddTest, ItemsComeInTheOrderOfTheWalkWhicheverCoreFinishesFirst)
{
    CStringArray paths;
    std::vector<CString> walk;
    for (int i = 0; i < 12; ++i) {
        // Widths from 10 to 21 keep the pictures different, and numbers from 10 up have two digits
        // each, so the order by name is also the order given.
        walk.push_back(Jpeg("photo-" + std::to_string(10 + i) + ".jpg", 10 + i, 10));
        paths.Add(walk.back());
    }
    ImportSessionInfo info;
    // The command is made by hand because it needs its own loader class, so the test also takes
    // and gives back its own reference.
    auto* add = new FirstFileLastAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, CString(), FALSE, FALSE, FALSE, info);
    add->AddRef();
    Execute(add);
    Finish(add);
    ASSERT_EQ(doc.GetItemCount(), 12);
    std::vector<CString> added;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        added.push_back(doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE));
        EXPECT_EQ(doc.GetItemAt(i)->GetAlbumPosition(), i);
    }
    // The lists are compared unsorted on purpose, since the order is what this test is about.
    EXPECT_EQ(added, walk);
    add->Release();
}
