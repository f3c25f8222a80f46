// The photowell's Edit commands in the real main frame: the enabled states before and after the
// album's first hint, selecting everything and nothing, the whole-album question of Delete from
// Album, its undo, and Delete, whose files go to the Trash.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include <filesystem>

#include "platform/core/FileSystem.h"
#include "platform/core/Trash.h"
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/DataSource.h"
#include "src/document/CmdStack.h"
#include "src/settings/CurrentUser.h"

namespace PhotowellCT {
namespace {

using EditTest = Fixture;

// Reads the order kept in the user's settings, not the mode's selection, so a test can compare the
// two; zero means nothing is remembered.
INT_PTR RememberedCount(const CurrentUser* user)
{
    CArray<GUID, const GUID&> order;
    user->GetItemOrder(order);
    return order.GetSize();
}

// Asks the disk itself, after turning the program's path into one the standard library accepts.
bool Exists(const CString& path)
{
    return std::filesystem::exists(FileSystem::NativePath(path));
}

CString PathOf(AlbumItem* item)
{
    return item->GetStatus()->GetFileName(FALSE);
}

TEST_F(EditTest, BeforeTheFirstHintOnlyTheCommandsWithoutAnActionAreEnabled)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetGroupNames().GetSize(), 2);
    EXPECT_EQ(target->GetGroupNames()[1], u"AppWide Photowell Mode Command Group");

    // The rows with false depend on flags that are worked out when a hint arrives; the rows with
    // true are enabled without them.
    const struct {
        UINT id;
        bool enabledBefore;
    } cases[] = {
        {ID_EDIT_CUT, false},   {ID_EDIT_DELETE_FROM_ALBUM, false}, {ID_EDIT_DELETE, false},
        {ID_RATING_CLEAR, false}, {ID_PHOTO_TIME_ZONE, false},      {ID_SELECT_ALL, true},
        {ID_DESELECT, true},    {ID_RATING_3, true},                {ID_SORT_RATING, true},
        {ID_EDIT_COPY, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StateOf(c.id).enabled, c.enabledBefore) << c.id;

    // This first hint computes the flags, and the commands that were off come on although the test
    // has selected nothing.
    Broadcast(HintDocumentOpened);
    for (UINT id : std::initializer_list<UINT>{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE_FROM_ALBUM, ID_EDIT_DELETE, ID_RATING_CLEAR, ID_PHOTO_TIME_ZONE})
        EXPECT_TRUE(StateOf(id).enabled) << id;

    // The menus read the flags; the files going does not change them until a hint says so.
    std::filesystem::remove(FileSystem::NativePath(PathOf(Item(0))));
    std::filesystem::remove(FileSystem::NativePath(PathOf(Item(1))));
    EXPECT_TRUE(StateOf(ID_EDIT_DELETE).enabled);
}

TEST_F(EditTest, SelectAllAndDeselectSetTheSelectionAndRememberIt)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    CurrentUser* user = m_document->GetUser();
    // Starts from an empty selection, the case in which there is nothing to clear and nothing to
    // remember.
    Command(ID_DESELECT);
    EXPECT_EQ(RememberedCount(user), 0) << "nothing selected before or after touches nothing";

    Command(ID_SELECT_ALL);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 3);
    EXPECT_EQ(RememberedCount(user), 3);
    EXPECT_TRUE(StateOf(ID_EDIT_DELETE_FROM_ALBUM).enabled) << "the selection's hint computed the flags";

    Command(ID_DESELECT);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 0);
    EXPECT_EQ(RememberedCount(user), 0);
    // Neither the undo stack nor the stack for going back gains an entry.
    EXPECT_TRUE(Undo().GetCount() == 0 && Back().GetCount() == 0) << "selecting is no step";
}

TEST_F(EditTest, DeleteFromAlbumOfASelectionAsksNothingSelectsTheNextItemAndCanBeUndone)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    // The delete commands are disabled until a hint has computed their flags.
    Broadcast(HintDocumentOpened);
    Select({1});
    Command(ID_EDIT_DELETE_FROM_ALBUM);
    EXPECT_TRUE(target->asked.empty());
    EXPECT_EQ(AlbumCount(), 2);
    ASSERT_EQ(Mode()->GetSelection().GetCount(), 1);
    // Item counts the photos given to Show, not the album's present contents, so Item(2) is still
    // c after b has gone and the album holds two.
    EXPECT_EQ(Mode()->GetSelection().GetAt(0)->GetAlbumItem(), Item(2));
    EXPECT_EQ(Undo().GetCount(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_TRUE(Exists(PathOf(Item(1)))) << "the album alone lost the item";
}

TEST_F(EditTest, DeleteFromAlbumWithoutASelectionAsksForTheWholeAlbumUntilSilenced)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);

    // No changes nothing; the ticked box silences the question all the same.
    target->answer = FALSE;
    // The tick is given together with No, which shows that the box is honoured whichever answer
    // comes with it.
    target->tick = TRUE;
    Command(ID_EDIT_DELETE_FROM_ALBUM);
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].caption, u"All Displayed Photos");
    EXPECT_EQ(target->asked[0].text, LoadResString(595));
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_FALSE(m_document->GetUser()->GetFullAlbumDeleteWarning());

    // The count of questions stays at 1 from the first call, and this time all three photos go.
    // They go in one step, since a single undo brings the album back to 3.
    Command(ID_EDIT_DELETE_FROM_ALBUM);
    EXPECT_EQ(target->asked.size(), 1u) << "once silenced the command goes on as if Yes";
    EXPECT_EQ(AlbumCount(), 0);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 0) << "after the last item nothing is selected";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(AlbumCount(), 3);
}

TEST_F(EditTest, WhenEveryChosenFileIsGoneTheNoticeShowsAndNothingIsDeleted)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);
    Select({0, 1});
    // The files vanish after the hint, so the flags still allow the command and the loss is found
    // only when it runs.
    for (int i : {0, 1})
        std::filesystem::remove(FileSystem::NativePath(PathOf(Item(i))));
    Command(ID_EDIT_DELETE);
    // Two separate records: the question about the disk is among the messages, and the notice
    // about the files follows in asked. Both files are missing, hence the 2 in its text.
    ASSERT_EQ(target->messages.size(), 1u) << "the question of the disk";
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].text, u"2 photo(s) are unavailable or read only.");
    EXPECT_EQ(AlbumCount(), 2);
}

TEST_F(EditTest, DeleteTrashesTheFilesWithoutUndoAndNamesTheFilesTheTrashRefused)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);
    const CString kept = PathOf(Item(2));
    const CString trashed = PathOf(Item(0));

    // An undone step waits on the redo stack; the deletion drops it.
    Select({1});
    Command(ID_EDIT_DELETE_FROM_ALBUM);
    Command(ID_EDIT_UNDO);
    // Without a step waiting here, the empty redo stack checked after the deletion would prove
    // nothing.
    ASSERT_EQ(Redo().GetCount(), 1);

    // No to the question of the disk changes nothing. The restored b is shown again between a and c.
    Select({0, 2});
    target->messageAnswer = IDNO;
    Command(ID_EDIT_DELETE);
    ASSERT_EQ(target->messages.size(), 1u);
    EXPECT_EQ(target->messages[0].caption, u"Delete Photo(s)");
    EXPECT_EQ(target->messages[0].text, LoadResString(IDS_DELETE_FROM_DISK_QUESTION));
    EXPECT_EQ(target->messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2))
        << "Yes and No, No the default";
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_EQ(Redo().GetCount(), 1);

    target->messageAnswer = IDYES;
    // Stands in for the Trash's verdict: true for each path but c's. The path is captured by
    // value, so the function does not depend on the local variable.
    target->trashTakes = [kept](const CString& path) { return path != kept; };
    Command(ID_EDIT_DELETE);
    // Both chosen items leave the album, even c, whose file stays on disk: 3 less 2 leaves b.
    EXPECT_EQ(AlbumCount(), 1);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_EQ(Undo().GetCount(), 0) << "the deletion is no undo step";
    EXPECT_FALSE(Exists(trashed));
    EXPECT_TRUE(Exists(kept)) << "a file the Trash refuses is never unlinked";
    // The question answered No, the question answered Yes, and then the report, which is therefore
    // messages[2]. It names c and not a.
    ASSERT_EQ(target->messages.size(), 3u);
    EXPECT_NE(target->messages[2].text.Find(kept), -1);
    EXPECT_EQ(target->messages[2].text.Find(trashed), -1);
    // The trashed file lies in the Trash under its own name.
    bool found = false;
    for (const Trash::Entry& entry : Trash::List())
        found = found || entry.name == u"a.jpg";
    EXPECT_TRUE(found);
}


TEST_F(EditTest, PasteHandsTheClipboardsFilesToTheModeAsADrop)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Broadcast(HintDocumentOpened);
    // The cast succeeds only for the fixture's own mode, which records dropped paths where the
    // test can read them.
    auto* mode = dynamic_cast<QuietPhotowell*>(Mode());
    ASSERT_NE(mode, nullptr);
    CStringArray paths;
    // The files need not exist, as only the paths handed over are compared. A space in one and two
    // different folders show that each path arrives whole and in order.
    paths.Add(u"/photos/first one.jpg");
    paths.Add(u"/other/second.png");
    {
        // The source goes out of scope before the command, so the paste has only the clipboard to
        // read from.
        COleDataSource source;
        source.CacheGlobalData(CF_HDROP, BuildDropFilesBlock(paths));
        source.SetClipboard();
    }
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(mode->dropped.GetSize(), 2);
    EXPECT_EQ(mode->dropped[0], paths[0]);
    EXPECT_EQ(mode->dropped[1], paths[1]);
    OleFlushClipboard();
}

} // namespace
} // namespace PhotowellCT
