// The Album view's drops and menus: what its drop target takes, where dropped files go (the add,
// or a drive's own import dialog), and the item menu's tag submenus built from the selection.
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>

#include "tests/src/views/PhotowellSelectFixture.h"

#include "outside/ui/MenuMgr.h"
#include "platform/core/Drives.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/uihost/menus/Menu.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/import/FolderImport.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemDragBlock.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/menu/TagMenu.h"
#include "src/views/AnimationEffect.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeDropTarget.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "tests/support/TestFolder.h"

namespace ViewTests {
namespace {

// The call is what counts here: it runs while the static objects are set up, before the first test
// starts.
const bool g_qt = TestSupport::UseQtHost();
namespace fs = std::filesystem;

CString Native(const fs::path& path)
{
    return CString::FromUtf8(path.string());
}

// A vector of its own can be compared and printed by the test macros, and it outlives the array
// the caller passed.
std::vector<CString> Strings(const CStringArray& list)
{
    return std::vector<CString>(list.begin(), list.end());
}

// What reached the photowell: its drops and the adds it would have run.
struct Seen {
    // Each add puts one entry into adds, sources, recursions and filters, so the same index in
    // these four describes the same call. The two dialogs keep separate lists.
    int drops = 0;
    std::vector<std::vector<CString>> adds;
    std::vector<CString> sources;
    std::vector<BOOL> recursions;
    std::vector<CString> filters;
    std::vector<std::vector<CString>> removable;
    std::vector<std::vector<CString>> cd;
};
// It is global because the dialog runners and the mode constructor are plain functions that cannot
// carry a pointer to the fixture. SetUp clears it, and a test clears it again between its phases.
Seen g_seen;

class DropPhotowell : public PhotowellMode {
public:
    // Counts first and then lets the real handler run, so a counted drop still goes its whole way
    // to the add.
    void OnDrop(COleDataObject* data) override
    {
        ++g_seen.drops;
        PhotowellMode::OnDrop(data);
    }
    // Notes what the add was asked for and returns no command, so the test sees the request
    // without an add being carried out.
    Cmd* CreateAddCommand(const CStringArray& paths, BOOL recurse, const CString& filter,
                          const ImportSessionInfo& info) override
    {
        g_seen.adds.push_back(Strings(paths));
        g_seen.filters.push_back(filter);
        g_seen.sources.push_back(info.GetSource());
        g_seen.recursions.push_back(recurse);
        return nullptr;
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

AlbumViewMode* MakeDropPhotowell()
{
    // The caller receives a new mode and takes it over; SetModeConstructor wants a plain function
    // for this.
    return new DropPhotowell;
}

// Flattens the call into one list: the mount point, the folder, then the files. A list of just two
// entries therefore means that the dialog was given no files. The last argument is not recorded.
void RemovableRunner(const CString& mountPoint, const CString& folder, const CStringArray& files, const CString&)
{
    std::vector<CString> call{mountPoint, folder};
    for (const CString& file : files)
        call.push_back(file);
    g_seen.removable.push_back(call);
}

void CDRunner(const CStringArray& files)
{
    g_seen.cd.push_back(Strings(files));
}

// Ticks only the first file shown.
BOOL TickFirst(const CStringArray& files, CStringArray& ticked)
{
    // Ticking fewer files than were shown proves that the add takes the ticked list and not the
    // one passed in. An empty list leaves nothing to tick.
    if (!files.IsEmpty())
        ticked.Add(files[0]);
    return TRUE;
}

BOOL Cancel(const CStringArray&, CStringArray&)
{
    // FALSE is the cancel; the list of ticked files stays empty.
    return FALSE;
}

class PhotowellModeDropTest : public PhotowellSelectFixture {
protected:
    void SetUp() override
    {
        PhotowellSelectFixture::SetUp();
        g_seen = Seen();
        // The constructor has to be in place before ShowAlbum, which brings up the mode; later it
        // would be too late for this album's drops to be recorded.
        SetModeConstructor(2, &MakeDropPhotowell);
        ASSERT_NE(ShowAlbum(4), nullptr);
        // Raw pointers in document order, so that a test can name an item by its number whatever
        // the sort key does to the cells.
        for (int i = 0; i < m_document.GetItemCount(); ++i)
            m_albumItems.Add(m_document.GetItemData()[i]);
    }
    void TearDown() override
    {
        // The dialogs and the drive sources are set through free or static functions and would
        // reach into the next test, so they are put back here.
        SetFolderImportDialogs(nullptr, nullptr);
        SetThumbnailChoiceDialog(nullptr);
        Drives::SetSources("", "");
        // Both undo stacks are emptied while the document and its items still exist, because the
        // commands on them refer to those items.
        m_document.GetUndoStack()->RemoveAll();
        m_document.GetUndoStack(TRUE)->RemoveAll();
        PhotowellSelectFixture::TearDown();
    }
    CPoint ScreenPointOf(int index)
    {
        CPoint point = Centre(index);
        m_view->ClientToScreen(&point);
        return point;
    }
    // Storing the key and sorting are two calls; a test that changed just the key would go on with
    // cells in the old order.
    void SetSortKey(int key)
    {
        m_mode->SetSortKey(key);
        m_mode->SortItems();
    }

    CPtrArray m_albumItems;
};

TEST_F(PhotowellModeDropTest, TheDropTargetTakesItsOwnItemsInAlbumTimeOnlyAndFilesAlways)
{
    PhotowellModeDropTarget* target = m_mode->GetDropTarget();
    ASSERT_NE(target, nullptr) << "activation registers it";
    EXPECT_EQ(COleDropTarget::FromHandle(m_view->GetSafeHwnd()), target);

    CPtrArray dragged;
    dragged.Add(m_albumItems[1]);
    COleDataSource items;
    items.CacheGlobalData(PhotowellModeDropTarget::GetItemFormat(), WriteAlbumItemDragData(dragged));
    COleDataSource itemsAndFiles;
    itemsAndFiles.CacheGlobalData(PhotowellModeDropTarget::GetItemFormat(), WriteAlbumItemDragData(dragged));
    CStringArray paths;
    // The path need not exist: these cases ask about formats, and the drop's add is only recorded.
    paths.Add(u"/photos/new.jpg");
    // This source offers both formats at once, which lets a row below check that the item format
    // decides and the file list beside it does not rescue the drop.
    itemsAndFiles.CacheGlobalData(CF_HDROP, BuildDropFilesBlock(paths));
    // Another copy of the program offers its items in the same format, with their files.
    const QString itemType = QString::fromStdString(ClipboardFormatMimeType(PhotowellModeDropTarget::GetItemFormat()));
    QMimeData foreignItems;
    // The format name is the one our own items use; what differs is that it arrives as MIME data
    // instead of from a data source of this process.
    foreignItems.setData(itemType, QByteArray(40, '\0'));
    QMimeData foreignItemsAndFiles;
    foreignItemsAndFiles.setData(itemType, QByteArray(40, '\0'));
    foreignItemsAndFiles.setUrls({QUrl::fromLocalFile(QStringLiteral("/photos/other.jpg"))});
    QMimeData text;
    text.setText(QStringLiteral("words"));

    CWnd* own = m_view.get();
    // Each row sets either source or mime and leaves the other null; the loop picks the way of
    // attaching from that. The window is the one passed to GetDropEffect, and the sort key decides
    // whether items can be reordered at all.
    struct Case {
        const char* what;
        COleDataSource* source;
        const QMimeData* mime;
        CWnd* window;
        int sortKey;
        DROPEFFECT expected;
    } cases[] = {
        {"own items, album time", &items, nullptr, own, PhotowellModeSortAlbumTime, DROPEFFECT_COPY},
        {"own items, photo time", &items, nullptr, own, PhotowellModeSortPhotoTime, DROPEFFECT_NONE},
        {"own items over another window", &items, nullptr, &m_frame, PhotowellModeSortAlbumTime, DROPEFFECT_NONE},
        {"own items never count as files", &itemsAndFiles, nullptr, own, PhotowellModeSortRating, DROPEFFECT_NONE},
        {"another program's items", nullptr, &foreignItems, own, PhotowellModeSortAlbumTime, DROPEFFECT_NONE},
        {"another program's files", nullptr, &foreignItemsAndFiles, own, PhotowellModeSortPhotoTime,
         DROPEFFECT_COPY},
        {"text", nullptr, &text, own, PhotowellModeSortAlbumTime, DROPEFFECT_NONE},
    };
    for (const Case& test : cases) {
        SetSortKey(test.sortKey);
        // Album time is the one key among these rows under which a drag may reorder, since only
        // there does the order belong to the album itself.
        EXPECT_EQ(m_mode->CanReorderByDrag(), test.sortKey == PhotowellModeSortAlbumTime);
        COleDataObject data;
        if (test.source)
            data.Attach(test.source);
        else
            data.AttachMimeData(test.mime);
        EXPECT_EQ(target->GetDropEffect(test.window, &data), test.expected) << test.what;
        // The count runs on over the rows, so the difference is checked. The expected value is
        // asked for the own view and not taken from the table: in the row with the frame window
        // the table says no effect, yet the drop counts 1, because the view itself takes those
        // items in album time.
        const int before = g_seen.drops;
        target->Drop(&data, 0, POINT{5, 5}, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        // The target answers for the window it is registered on.
        EXPECT_EQ(g_seen.drops - before, target->GetDropEffect(own, &data) != DROPEFFECT_NONE ? 1 : 0) << test.what;
    }
}

TEST_F(PhotowellModeDropTest, DroppedFilesGoToOneAddAFileSystemOrToTheirDrivesImportDialog)
{
    TestSupport::TestFolder folder;
    // Symbolic links in the temporary folder's path are resolved first, so that the dropped paths
    // begin with the same text as the mount points written below.
    const fs::path root = fs::canonical(folder.Path());
    // The test needs a file system that tells upper from lower case; otherwise "Photos" and
    // "photos" would be one folder and the source expected below would be wrong.
    for (const char* name : {"Photos/sub", "photos", "usb/DCIM/100", "disc", "sys/devices/usb1/sdb/sdb1", "block"})
        fs::create_directories(root / name);
    // The link's name is the device number of the usb mount, 8:17, and its target runs through
    // usb1. The disc's number, 11:0, gets no link, so its drive has to be recognised from the
    // mount line alone.
    fs::create_directory_symlink(root / "sys/devices/usb1/sdb/sdb1", root / "block/8:17");
    for (const char* name : {"Photos/a.jpg", "Photos/sub/s.jpg", "photos/b.jpg", "usb/DCIM/100/p.jpg", "disc/x.jpg"})
        std::ofstream(root / name) << "x";
    // The stream is a temporary and closes at the end of this statement, so the whole table is on
    // disk before the drives are pointed at it. The entry for "/" covers all the paths that lie
    // under neither usb nor disc.
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "3 1 8:17 / " << (root / "usb").string() << " rw - vfat /dev/sdb1 rw\n"
                                      << "4 1 11:0 / " << (root / "disc").string() << " ro - iso9660 /dev/sr0 ro\n";
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    SetFolderImportDialogs(&RemovableRunner, &CDRunner);
    auto path = [&](const char* name) { return Native(root / name); };

    CStringArray dropped;
    // The three kinds of drive are mixed on purpose: the add must collect its paths from between
    // the others and keep their order.
    for (const char* name : {"Photos/a.jpg", "usb/DCIM/100/p.jpg", "photos/b.jpg", "disc/x.jpg", "Photos/sub"})
        dropped.Add(path(name));
    m_mode->AddDroppedFiles(dropped);
    // "Photos" and "photos" differ, so their group's folder is the one above both.
    const std::vector<std::vector<CString>> adds{{path("Photos/a.jpg"), path("photos/b.jpg"), path("Photos/sub")}};
    EXPECT_EQ(g_seen.adds, adds) << "the add gets the dropped paths; it walks the folders itself";
    EXPECT_EQ(g_seen.sources, std::vector<CString>{Native(root)});
    EXPECT_EQ(g_seen.recursions, std::vector<BOOL>{TRUE});
    // The add takes every kind the program reads, the rarely used extensions too.
    ASSERT_EQ(g_seen.filters.size(), 1u);
    // These names are matched as text and need no files. "photo.JPG" shows that case does not
    // matter, and "notes.txt" that the filter does not let everything through.
    for (const char* name : {"clip.mkv", "clip.3gp", "song.flac", "photo.JPG", "old.dib", "notes.txt"}) {
        const bool media = std::string(name) != "notes.txt";
        EXPECT_EQ(CmdItemAddLoader::MatchesFilter(CString::FromUtf8(name), g_seen.filters[0]) == TRUE, media) << name;
    }
    // The dialog gets the mount point, the folder that holds the dropped file and the file itself;
    // both folders end in a slash.
    const std::vector<std::vector<CString>> removable{
        {path("usb") + u"/", path("usb/DCIM/100") + u"/", path("usb/DCIM/100/p.jpg")}};
    EXPECT_EQ(g_seen.removable, removable);
    EXPECT_EQ(g_seen.cd, (std::vector<std::vector<CString>>{{path("disc/x.jpg")}}));

    // Without recursion a dropped folder reaches the add but gives the dialogs no files.
    g_seen = Seen();
    // The user's setting is what turns recursion on or off, as the FALSE recorded below shows. It
    // is put back right after the drop.
    m_document.GetUser()->SetAddDroppedFiles(FALSE);
    CStringArray folders;
    folders.Add(path("usb/DCIM"));
    folders.Add(path("Photos/sub"));
    m_mode->AddDroppedFiles(folders);
    m_document.GetUser()->SetAddDroppedFiles(TRUE);
    EXPECT_EQ(g_seen.adds, (std::vector<std::vector<CString>>{{path("Photos/sub")}}));
    EXPECT_EQ(g_seen.recursions, std::vector<BOOL>{FALSE});
    // The folder is the one holding the dropped path: for usb/DCIM that is usb itself, so mount
    // point and folder are equal. No file follows, since the dropped folder was not walked.
    EXPECT_EQ(g_seen.removable, (std::vector<std::vector<CString>>{{path("usb") + u"/", path("usb") + u"/"}}));

    // Asked to, the user ticks the files first; a cancel adds nothing.
    g_seen = Seen();
    CStringArray two;
    two.Add(path("Photos/a.jpg"));
    two.Add(path("Photos/sub/s.jpg"));
    SetThumbnailChoiceDialog(&TickFirst);
    m_mode->AddFiles(two, TRUE, TRUE);
    SetThumbnailChoiceDialog(&Cancel);
    m_mode->AddFiles(two, TRUE, TRUE);
    // Two calls leave one add: the first brought the single ticked file of two, the second was
    // cancelled.
    EXPECT_EQ(g_seen.adds, (std::vector<std::vector<CString>>{{path("Photos/a.jpg")}}));
    // An empty list ends without an add as well, so the count stays at 1.
    m_mode->AddFiles(CStringArray(), FALSE, TRUE);
    EXPECT_EQ(g_seen.adds.size(), 1u);
}

class PhotowellModeMenuTest : public PhotowellModeDropTest {
protected:
    void SetUp() override
    {
        PhotowellModeDropTest::SetUp();
        // The view asks the menu manager for these menus by name, so they have to be registered
        // before a test opens one.
        OUIMenuMgr::Instance()->RegisterDefaultMenu(u"PhotowellItem", IDR_CONTEXT_MENUS, 4);
        OUIMenuMgr::Instance()->RegisterDefaultMenu(u"Photowell", IDR_CONTEXT_MENUS, 5);
        // The tags are members of the fixture and not heap objects. The extra reference keeps
        // their count above zero when the document and the commands release theirs.
        for (AlbumItemTag* tag : {&places, &paris, &family})
            tag->AddRef();
        places.Init(nullptr, u"Places", nullptr);
        paris.Init(&places, u"Paris", nullptr);
        family.Init(nullptr, u"Family", nullptr);
        // Only the two roots are added to the document; Paris is reached through Places, its
        // parent.
        m_document.AddTopLevelTag(&places);
        m_document.AddTopLevelTag(&family);
    }
    void TearDown() override
    {
        // The undo commands go first because they may still refer to the tags, then the tags leave
        // the document. This has to happen here: the members of this class are destroyed before
        // those of its base, so the document would outlive tags it still lists.
        m_document.GetUndoStack()->RemoveAll();
        m_document.GetUndoStack(TRUE)->RemoveAll();
        m_document.RemoveTopLevelTag(&places);
        m_document.RemoveTopLevelTag(&family);
        PhotowellModeDropTest::TearDown();
        OUIMenuMgr::Instance()->OnIdle(1);
    }
    static CString Text(CMenu* menu, int position)
    {
        CString text;
        menu->GetMenuString(position, text, MF_BYPOSITION);
        return text;
    }
    // Compares the whole text, the ampersand of the access key included, and gives -1 when no
    // entry matches. Callers check for that before using the position.
    static int Position(CMenu* menu, const CString& text)
    {
        for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
            if (Text(menu, i) == text)
                return i;
        return -1;
    }
    // The menu over the point as the main frame asks for it.
    CMenu* MenuAt(CPoint point, BOOL& show, BOOL& sendCommand)
    {
        CMenu* menu = nullptr;
        // Both flags go in as TRUE, so a FALSE afterwards was set by the view. What the caller had
        // in them before does not matter.
        show = sendCommand = TRUE;
        m_view->OnContextMenu(&menu, m_view.get(), &point, &show, &sendCommand);
        return menu;
    }

    static bool Carries(const void* item, const AlbumItemTag* tag)
    {
        // FindTag wants somewhere to write the index; here just the yes or no is of interest.
        int index = 0;
        return static_cast<const AlbumItem*>(item)->FindTag(tag, index) != FALSE;
    }

    AlbumItemTag places, paris, family;
};

TEST_F(PhotowellModeMenuTest, EmptySpaceGivesTheBackgroundMenuEvenWithASelection)
{
    Select({0});
    // The four items leave this part of the view free, so the point hits no cell; the null context
    // item below confirms it.
    CPoint below(10, 400);
    m_view->ClientToScreen(&below);
    BOOL show = FALSE, sendCommand = FALSE;
    CMenu* menu = MenuAt(below, show, sendCommand);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(show);
    EXPECT_TRUE(sendCommand);
    EXPECT_GE(Position(menu, u"&Get Media"), 0);
    EXPECT_EQ(m_mode->GetContextItem(), nullptr);
}

TEST_F(PhotowellModeMenuTest, TheItemMenuCarriesTagSubmenusOfTheSelectionAndATagAttachesWithItsAncestors)
{
    // The tag is put on the item directly and not by a command, so the one undo step counted later
    // belongs to the menu entry alone.
    static_cast<AlbumItem*>(m_albumItems[2])->AttachTags([&] {
        CPtrArray tags;
        tags.Add(&family);
        return tags;
    }());
    // The selection leaves out item 1, over which the menu is opened; that is how the test tells
    // the two apart.
    Select({0, 2});
    BOOL show = FALSE, sendCommand = TRUE;
    // The submenus come from the selection, not from the item under the pointer.
    CMenu* menu = MenuAt(ScreenPointOf(1), show, sendCommand);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(show);
    EXPECT_FALSE(sendCommand) << "the mode dispatches the chosen command itself";
    EXPECT_EQ(m_mode->GetContextItem(), m_mode->GetItem(1));
    // The placeholder entry must be gone, replaced by the two submenus.
    EXPECT_LT(Position(menu, u"<Tags>"), 0);
    const int attachAt = Position(menu, u"Attach Ta&g");
    ASSERT_GE(attachAt, 0);
    EXPECT_EQ(Text(menu, attachAt + 1), CString(u"Detach &Tag"));
    CMenu* attach = menu->GetSubMenu(attachAt);
    CMenu* detach = menu->GetSubMenu(attachAt + 1);
    ASSERT_NE(attach, nullptr);
    ASSERT_NE(detach, nullptr);
    // The two entries are Places and Family. Family is offered although item 2 carries it, as item
    // 0 does not.
    ASSERT_EQ(attach->GetMenuItemCount(), 2u);
    const int placesAt = Position(attach, u"Places");
    ASSERT_GE(placesAt, 0);
    ASSERT_NE(attach->GetSubMenu(placesAt), nullptr) << "a tag with children is a submenu";
    ASSERT_EQ(detach->GetMenuItemCount(), 1u);
    EXPECT_EQ(Text(detach, 0), CString(u"Family"));

    // Paris lies under Places: its entry attaches both, in one undo step.
    UINT parisId = 0;
    // The command numbers are given out when the menu is built, so the one for Paris is looked up
    // by its tag. If it is missing the number stays 0 and the check below stops the test.
    for (const auto& [id, tag] : m_mode->GetAttachTagMap())
        if (tag == &paris)
            parisId = id;
    ASSERT_TRUE(IsTagMenuCommand(parisId));
    CPoint point = ScreenPointOf(1);
    // The command has to come before the close: closing empties the tag map and forgets the
    // context item, as the last two checks show, and the number could no longer be turned into a
    // tag.
    m_view->OnContextMenuCommand(menu, &point, parisId);
    m_view->OnContextMenuClosed();
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 1);
    for (int index : {0, 2}) {
        EXPECT_TRUE(Carries(m_albumItems[index], &paris) && Carries(m_albumItems[index], &places)) << index;
    }
    EXPECT_FALSE(Carries(m_albumItems[1], &paris)) << "only the selection";
    // The badge fades over the cells that got the tag.
    std::vector<AnimationEffect*> fading;
    EXPECT_EQ(m_mode->GetItem(0)->GetEffectsOfKind(AnimationEffect::KindTagAttach, fading), 1);
    EXPECT_EQ(m_mode->GetItem(1)->GetEffectsOfKind(AnimationEffect::KindTagAttach, fading), 0);
    EXPECT_EQ(m_mode->GetContextItem(), nullptr);
    EXPECT_TRUE(m_mode->GetAttachTagMap().empty());
}

TEST_F(PhotowellModeMenuTest, ASelectionWithoutTagsDetachesNothing)
{
    Select({1});
    BOOL show = FALSE, sendCommand = TRUE;
    CMenu* menu = MenuAt(ScreenPointOf(1), show, sendCommand);
    ASSERT_NE(menu, nullptr);
    const int detachAt = Position(menu, u"Detach &Tag");
    ASSERT_GE(detachAt, 0);
    CMenu* detach = menu->GetSubMenu(detachAt);
    ASSERT_NE(detach, nullptr);
    ASSERT_EQ(detach->GetMenuItemCount(), 1u);
    // The submenu still holds one entry that says so, and the empty map shows that no tag stands
    // behind it.
    EXPECT_EQ(Text(detach, 0), CString(u"<No Tags>"));
    EXPECT_TRUE(m_mode->GetDetachTagMap().empty());
    // An entry of neither range goes to the main frame; without one nothing happens.
    CPoint point = ScreenPointOf(1);
    m_view->OnContextMenuCommand(menu, &point, ID_TAGS_PLACEHOLDER);
    m_view->OnContextMenuClosed();
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 0);
}

} // namespace
} // namespace ViewTests
