// "Choose Icon": the square proposed for a picture and Auto Crop, the tag's icon set or cleared
// as one undo step, a cached icon reused without an attach, the gallery and its deletions, the
// Album source with its locks and a quarter-turned photo, refused files, and the icon bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/dialogs/AlbumItemTagIconDlg.h"
#include "src/dialogs/TagIconBitmapWnd.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"
#include "src/tags/TagIconCommands.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/support/TestFolder.h"

namespace {

// Temporary PNG files and hand-filled bitmaps stand in for photos, and TestIconDlg answers the
// file dialog and the questions the real dialog would ask. A step callback picks a source, pumps
// messages until the picture has loaded and changes the crop; the press of OK then either commits
// to the tag or leaves a result for the caller. The tests compare icons by address, count the
// cache and look inside the last undo session to tell a reused icon from a newly attached one. The
// last tests call the scaling and crop functions directly, without a dialog.
const bool g_qt = TestSupport::UseQtHost();

using IconRef = Kernel::CPtr<AlbumItemTagIcon>;
using TagRef = Kernel::CPtr<AlbumItemTag>;

// Converts to the program's own path form, so that paths can be compared directly with those the
// dialog reports.
CString PathOf(const std::filesystem::path& path)
{
    return FileSystem::FromNative(path.string());
}

// A picture of one colour (blue, green, red, alpha), 24 or 32 bits.
LtUserMemBitmapPtr Picture(int width, int height, int bits, DWORD bgra = 0xFF2040C0)
{
    LtUserMemBitmapPtr bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), bits, Kernel::kColourOrderBGR, 1);
    for (int y = 0; y < height; ++y) {
        BYTE* row = bitmap->GetScanLine(y);
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = row + x * (bits / 8);
            // The lowest byte of the value is red and goes to the third byte of the pixel.
            // 0xFF2040C0 gives blue 0x20, green 0x40, red 0xC0 and alpha 0xFF; with 24 bits the
            // alpha is dropped.
            pixel[0] = BYTE(bgra >> 16);
            pixel[1] = BYTE(bgra >> 8);
            pixel[2] = BYTE(bgra);
            if (bits == 32)
                pixel[3] = BYTE(bgra >> 24);
        }
    }
    return bitmap;
}

// The inverse of Picture for four-byte pixels, so a colour passed there compares equal here. It
// must not be used on a 24-bit bitmap, where the step of four bytes would be wrong.
DWORD PixelAt(LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* p = bitmap->GetScanLine(y) + x * 4;
    return DWORD(p[2]) | DWORD(p[1]) << 8 | DWORD(p[0]) << 16 | DWORD(p[3]) << 24;
}

// The dialog with its file dialog, questions and messages answered by the test.
class TestIconDlg : public ScriptedDialog<AlbumItemTagIconDlg> {
public:
    using ScriptedDialog<AlbumItemTagIconDlg>::ScriptedDialog;

    // Pumps messages instead of blocking, so the dialog goes on handling them while its picture
    // loads. Steps call it before they read a crop or an icon that depends on the load.
    void WaitForLoad()
    {
        TestSupport::PumpMessagesUntil([this] { return !IsLoading(); });
    }

    // Left empty, it makes the file dialog behave as cancelled.
    CString chosenFile;
    std::vector<CString> refused;
    int questions = 0;
    // The answer given when OK is pressed during a load: TRUE keeps the dialog open, FALSE lets OK
    // go through without the picture.
    BOOL keepWaiting = FALSE;

protected:
    BOOL RunFileDialog(CString& path) override
    {
        path = chosenFile;
        return chosenFile.IsEmpty() ? FALSE : TRUE;
    }
    void ReportUnusableFile(const CString& path) override { refused.push_back(path); }
    BOOL AskWaitForLoad() override
    {
        ++questions;
        return keepWaiting;
    }
};

// Supplies the Album source with the items a test has put in. With none it returns FALSE, which is
// how the dialog learns that the source has nothing to offer.
class StubCollector : public TagIconAlbumCollector {
public:
    BOOL Collect(CPtrArray& out, Cmd*& linkPaths) override
    {
        ++calls;
        linkPaths = nullptr;
        // Copies bare pointers and takes no ownership, so the test must keep its items alive for
        // as long as the dialog runs.
        out.Copy(items);
        return items.IsEmpty() ? FALSE : TRUE;
    }
    CPtrArray items;
    int calls = 0;
};

class TagIconDlgTest : public ::testing::Test {
protected:
    TagIconDlgTest()
    {
        doc.OnNewDocument();
        tag = new AlbumItemTag;
        tag->Init(nullptr, u"Rome", nullptr);
        // Registered by address, so the destructor has to unregister it before the collector
        // member is destroyed.
        SetTagIconAlbumCollector(&collector);
    }
    ~TagIconDlgTest() override
    {
        SetTagIconAlbumCollector(nullptr);
        // Both stacks are emptied here, while the tag, the collector and the document still exist;
        // members are destroyed only after this body.
        doc.GetUndoStack()->RemoveAll();
        doc.GetUndoStack(TRUE)->RemoveAll();
    }

    CString WritePicture(const std::string& name, int width, int height)
    {
        const std::filesystem::path file = folder / name;
        LtUserMemBitmapPtr picture = Picture(width, height, 24);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(picture->SaveFile(file.string().c_str(), FILE_PNG, 24, 0, 0));
        return PathOf(file);
    }
    AlbumItemTagIconCache& Cache() { return *doc.GetTagIconCache(); }
    // Adds the icon straight to the cache and not through a command, so preparing a test leaves
    // nothing on the undo stack.
    IconRef CachedIcon(const CString& path, const CRect& crop)
    {
        IconRef icon = FindOrMakeIcon(path, crop);
        Cache().AddIcon(icon);
        return icon;
    }
    // Yields an icon that is not in the cache unless the caller adds it. The pixels are a plain 16
    // by 16 square whatever the path says, so the named file need not exist.
    static IconRef FindOrMakeIcon(const CString& path, const CRect& crop)
    {
        BOOL isNew = FALSE;
        LtUserMemBitmapPtr bitmap = Picture(16, 16, 32);
        return FindOrMakeTagIcon(bitmap.GetPtr(), path, O2DLtGeneral(), crop, isNew);
    }
    // The commands of the last undo step, by class.
    std::vector<CmdItemTagIconCacheChange*> CacheCommands(const char* what)
    {
        std::vector<CmdItemTagIconCacheChange*> found;
        // A null top of the stack also casts to null, so an empty stack fails the expectation and
        // returns an empty list instead of crashing.
        auto* session = dynamic_cast<CmdSession*>(doc.GetUndoStack()->Top());
        EXPECT_NE(session, nullptr) << what;
        if (session == nullptr)
            return found;
        CPtrArray commands;
        session->GetCommands(commands, TRUE);
        // The array holds void pointers, so each is first cast statically to Cmd; a dynamic_cast
        // needs a class type to start from. Attach and detach commands both match, and callers
        // tell them apart. The pointers belong to the session, so callers inspect them before they
        // undo.
        for (void* each : commands)
            if (auto* change = dynamic_cast<CmdItemTagIconCacheChange*>(static_cast<Cmd*>(each)))
                found.push_back(change);
        return found;
    }
    UINT Undo() { return UndoCommand(*doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }

    LumivaultDoc doc;
    TestSupport::TestFolder folder;
    TagRef tag;
    StubCollector collector;
};

// For a picture of 300 by 200 the side is 200 and the left margin (300 - 200) / 2 = 50, which
// gives the square (50, 0, 250, 200).
TEST_F(TagIconDlgTest, AFileProposesTheLargestCentredSquareAndAutoCropOnTheFittedPictureGivesItAgain)
{
    const CString path = WritePicture("wide.png", 300, 200);
    // TRUE opens the dialog in its result-only form: OK commits nothing to the document, and the
    // choice is fetched with GetResult afterwards.
    TestIconDlg dialog(nullptr, TRUE);
    dialog.chosenFile = path;
    CRect proposed, autoCropped, toolCrop;
    LtUserMemBitmapPtr icon;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.SelectSource(TagIconSourceFile);
        // Holds only because SelectSource returns before the picture is there; the load ends while
        // messages are pumped further down.
        EXPECT_TRUE(d.IsLoading());
        EXPECT_EQ(d.GetEditor()->GetCurrentTool(), nullptr) << "no tool while the picture loads";
        EXPECT_TRUE(d.GetToolBar(2)->GetButtonAt(0)->GetState() & ThemeBtn::StateDisabled) << "nor its buttons";
        d.WaitForLoad();
        proposed = d.GetCropRect();
        // The zoom tool is a selection tool too, so this cast matches both kinds. The value kept
        // is that of the last match.
        for (BitmapWndTool* tool : d.GetEditor()->GetTools())
            if (auto* crop = dynamic_cast<TagIconSelTool*>(tool))
                toolCrop = crop->GetCrop();
        EXPECT_NE(d.GetEditor()->GetCurrentTool(), nullptr) << "the last tool comes back";
        // The tool buttons, as a click on them sends their commands.
        for (int bar : {1, 0}) {
            ThemeBtnBarWnd* buttons = d.GetToolBar(bar);
            const UINT command = buttons->GetButtonAt(0)->GetCommandId();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(buttons->m_hWnd));
            BitmapWndTool* current = d.GetEditor()->GetCurrentTool();
            // Bar 0 holds the zoom tool and bar 1 the plain selection tool. Since the first
            // derives from the second, only the cast to the zoom tool tells them apart.
            EXPECT_EQ(dynamic_cast<TagIconZoomTool*>(current) != nullptr, bar == 0) << bar;
            EXPECT_NE(dynamic_cast<TagIconSelTool*>(current), nullptr) << bar;
            EXPECT_TRUE(buttons->GetButtonAt(0)->GetState() & ThemeBtn::StateChecked) << bar;
            // 1 - bar is the other bar: checking one tool must uncheck the other.
            EXPECT_FALSE(d.GetToolBar(1 - bar)->GetButtonAt(0)->GetState() & ThemeBtn::StateChecked) << bar;
        }
        // Moves the crop away first. Otherwise an AutoCrop that did nothing would still leave the
        // proposed square in place and pass.
        d.SetCropRect(CRect(0, 0, 10, 10));
        d.AutoCrop();
        autoCropped = d.GetCropRect();
        icon = d.GetIconBitmap();
        EXPECT_EQ(d.ControlText(IDC_TAG_ICON_FILE_NAME), CString(u"wide.png"));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(proposed, CRect(50, 0, 250, 200));
    EXPECT_EQ(toolCrop, CRect(50, 0, 250, 200)) << "the crop tools get the square";
    EXPECT_EQ(autoCropped, CRect(50, 0, 250, 200));
    ASSERT_TRUE(icon);
    EXPECT_EQ(PixelAt(icon.GetPtr(), 8, 8), 0xFF2040C0u) << "the photo's colour, opaque";
    LtUserMemBitmapPtr bitmap;
    CString resultPath;
    O2DLtGeneral transform;
    CRect rect;
    dialog.GetResult(bitmap, resultPath, transform, rect);
    EXPECT_EQ(resultPath, path);
    EXPECT_EQ(rect, CRect(50, 0, 250, 200));
    EXPECT_EQ(dialog.GetSource(), int(TagIconSourceFile));
}

TEST_F(TagIconDlgTest, OkOnNoneClearsTheTagsIconInOneSetTagIconStepAndUndoRestoresIt)
{
    const IconRef former = CachedIcon(WritePicture("a.png", 40, 40), CRect(0, 0, 40, 40));
    tag->SetIcon(former);
    // Counted after the icon is set directly on the tag, so the difference later is the dialog's
    // own step.
    const int steps = doc.GetUndoStack()->GetCount();
    TestIconDlg dialog(tag.GetPtr());
    int startSource = -1;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        startSource = d.GetSource();
        d.WaitForLoad();
        d.SelectSource(TagIconSourceNone);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(startSource, int(TagIconSourceGallery)) << "a tag with an icon opens on the gallery";
    EXPECT_FALSE(tag->GetIcon());
    ASSERT_EQ(doc.GetUndoStack()->GetCount(), steps + 1);
    EXPECT_EQ(doc.GetUndoStack()->Top()->GetUndoText(), CString(u"Set Tag Icon"));
    // Clearing the icon changes only the tag. The icon stays in the cache although this tag no
    // longer uses it, so no cache command belongs to the step.
    EXPECT_TRUE(CacheCommands("none").empty());
    EXPECT_EQ(Undo(), 0u);
    EXPECT_EQ(tag->GetIcon().GetPtr(), former.GetPtr());
}

// An icon is matched by path, transform and crop together. Both cases use the same file and differ
// only in the square, so the crop alone decides between reuse and a new icon.
TEST_F(TagIconDlgTest, TheSamePictureTransformAndSquareReuseTheCachedIconWithoutAnAttach)
{
    const CString path = WritePicture("b.png", 300, 200);
    const IconRef cached = CachedIcon(path, CRect(50, 0, 250, 200));
    const int icons = Cache().GetIconCount();
    struct Case {
        const char* what;
        CRect crop;
        bool reused;
    };
    const Case cases[] = {{"the square the file proposes", CRect(50, 0, 250, 200), true},
                          {"another square", CRect(0, 0, 200, 200), false}};
    for (const Case& c : cases) {
        // Cleared directly, without a command, so each dialog starts from a tag without an icon
        // and the undo below must bring it back to none.
        tag->SetIcon(nullptr);
        TestIconDlg dialog(tag.GetPtr());
        dialog.chosenFile = path;
        dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
            d.SelectSource(TagIconSourceFile);
            d.WaitForLoad();
            d.SetCropRect(c.crop);
            // Rebuilds the icon from the square just set, so that pixels and crop belong together
            // when OK is pressed.
            d.RebuildIcon();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.what;
        ASSERT_TRUE(tag->GetIcon()) << c.what;
        const std::vector<CmdItemTagIconCacheChange*> changes = CacheCommands(c.what);
        if (c.reused) {
            EXPECT_EQ(tag->GetIcon().GetPtr(), cached.GetPtr()) << c.what;
            EXPECT_TRUE(changes.empty()) << c.what << ": no attach runs";
            EXPECT_EQ(Cache().GetIconCount(), icons) << c.what;
        } else {
            EXPECT_NE(tag->GetIcon().GetPtr(), cached.GetPtr()) << c.what;
            // Read before the undo, because these commands belong to the session that the undo
            // takes off the stack.
            ASSERT_EQ(changes.size(), 1u) << c.what;
            EXPECT_NE(dynamic_cast<CmdItemTagIconCacheAttach*>(changes[0]), nullptr) << c.what;
            EXPECT_EQ(Cache().GetIconCount(), icons + 1) << c.what;
            EXPECT_EQ(Undo(), 0u);
            EXPECT_EQ(Cache().GetIconCount(), icons) << c.what << ": Undo takes the new icon out of the cache";
            EXPECT_FALSE(tag->GetIcon()) << c.what;
        }
    }
}

TEST_F(TagIconDlgTest, TheGalleryOpensOnTheIconDeletesOnlyAlbumIconsAndDetachesThemOnOk)
{
    CachedIcon(WritePicture("c.png", 20, 20), CRect(0, 0, 20, 20));
    CachedIcon(WritePicture("d.png", 30, 30), CRect(0, 0, 30, 30));
    // The gallery shows the album's icons in the cache's order, by GUID.
    const IconRef first = Cache().GetIcon(0);
    const IconRef second = Cache().GetIcon(1);
    // The second icon is chosen so that a cell stands before it for the selection to fall back on
    // after the deletion.
    tag->SetIcon(second);
    const int icons = Cache().GetIconCount();
    TestIconDlg dialog(tag.GetPtr());
    int selectedBefore = -1, selectedAfter = -2;
    bool deleteEnabled = false;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.WaitForLoad();
        AlbumItemTagIconListBox& gallery = d.GetGallery();
        selectedBefore = gallery.GetCurSel();
        EXPECT_EQ(gallery.GetIcon(selectedBefore).GetPtr(), second.GetPtr());
        deleteEnabled = d.GetDlgItem(IDC_TAG_ICON_DELETE)->IsWindowEnabled() != FALSE;
        d.DeleteIcon();
        selectedAfter = gallery.GetCurSel();
        // Deleting selects another icon, whose picture then has to load. OK during that load would
        // keep the tag's former icon, so the step waits.
        d.WaitForLoad();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(selectedAfter, selectedBefore - 1) << "the cell before the deleted one";
    EXPECT_EQ(Cache().GetIconCount(), icons - 1);
    EXPECT_FALSE(Cache().FindByGuid(second->GetGuid()));
    EXPECT_EQ(tag->GetIcon().GetPtr(), first.GetPtr()) << "the icon now selected is reused";
    const std::vector<CmdItemTagIconCacheChange*> changes = CacheCommands("delete");
    // Exactly one change: the deleted icon is detached. The icon now selected was already in the
    // cache and needs no attach.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(dynamic_cast<CmdItemTagIconCacheDetach*>(changes[0]), nullptr);
    // Cache and tag changed in the same step, so one undo must bring back both the detached icon
    // and the tag's reference to it.
    EXPECT_EQ(Undo(), 0u);
    EXPECT_EQ(Cache().GetIconCount(), icons);
    EXPECT_EQ(tag->GetIcon().GetPtr(), second.GetPtr());
}

TEST_F(TagIconDlgTest, NewTagsIconNotInTheCacheOpensTheGalleryWithNothingSelectedAndCommitsNothing)
{
    const IconRef loose = FindOrMakeIcon(u"/nowhere/e.png", CRect(0, 0, 8, 8));
    const int steps = doc.GetUndoStack()->GetCount();
    TestIconDlg dialog(loose.GetPtr(), TRUE);
    // Starting values that differ from the expected ones, so the checks fail if the step never
    // runs.
    int source = -1, selected = 0;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        source = d.GetSource();
        selected = d.GetGallery().GetCurSel();
        EXPECT_FALSE(d.GetEditor()->GetBitmap());
        EXPECT_FALSE(d.GetDlgItem(IDC_TAG_ICON_DELETE)->IsWindowEnabled()) << "nothing selected to delete";
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(source, int(TagIconSourceGallery));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), steps) << "result-only: the caller commits";
    // OK without a choice returns the icon passed in, which differs from choosing None, where the
    // result is no icon at all.
    EXPECT_EQ(AlbumItemTagIconDlgChooser::TakeResult(dialog, loose.GetPtr()).GetPtr(), loose.GetPtr())
        << "OK without a choice keeps New Tag's icon";
}

TEST_F(TagIconDlgTest, NewTagTakesTheCachedIconForAnEqualResultAndElseANewIconOutsideTheCache)
{
    const CString path = WritePicture("g.png", 300, 200);
    const IconRef cached = CachedIcon(path, CRect(50, 0, 250, 200));
    const int icons = Cache().GetIconCount();
    // Both squares are 200 wide; the second is only shifted by 50 pixels. That is enough to count
    // as a different icon.
    for (const CRect crop : {CRect(50, 0, 250, 200), CRect(100, 0, 300, 200)}) {
        TestIconDlg dialog(nullptr, TRUE);
        dialog.chosenFile = path;
        dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
            auto& d = static_cast<TestIconDlg&>(base);
            d.SelectSource(TagIconSourceFile);
            d.WaitForLoad();
            d.SetCropRect(crop);
            d.RebuildIcon();
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const IconRef chosen = AlbumItemTagIconDlgChooser::TakeResult(dialog, nullptr);
        ASSERT_TRUE(chosen);
        // Compares two truth values: the cached icon must come back for the equal square and must
        // not for the other.
        EXPECT_EQ(chosen.GetPtr() == cached.GetPtr(), crop == CRect(50, 0, 250, 200));
        EXPECT_EQ(chosen->GetCrop(), crop);
        EXPECT_TRUE(chosen->GetBitmap());
        EXPECT_EQ(Cache().GetIconCount(), icons) << "the new icon enters the album with its tag";
    }
    TestIconDlg none(nullptr, TRUE);
    // No picture is involved, so there is nothing to wait for before OK.
    none.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& d) { d.SelectSource(TagIconSourceNone); };
    ASSERT_EQ(none.DoModal(), IDOK);
    EXPECT_FALSE(AlbumItemTagIconDlgChooser::TakeResult(none, cached.GetPtr())) << "None: no icon";
}

// The file is 300 by 200, but a quarter turn shows it as 200 by 300. The square is measured in
// that turned picture: side 200, top margin (300 - 200) / 2 = 50, so (0, 50, 200, 250).
TEST_F(TagIconDlgTest, AnAlbumPhotoShownAQuarterTurnProposesItsSquareInThePictureAsLoaded)
{
    const CString path = WritePicture("tall.png", 300, 200);
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    item->CreateStatus();
    item->GetStatus()->SetFile(item.GetPtr(), path, nullptr, TRUE, TRUE,
                               AlbumItemStatus::SetFileHeader | AlbumItemStatus::SetFileClassify);
    item->GetStatus()->SetKind(AlbumItemKind::Photo);
    // Angles are in hundredths of a degree, so 9000 is a quarter turn.
    item->SetDisplayTransform(O2DLtRotate(9000));
    // The collector holds only the bare pointer; the reference in this test keeps the item alive
    // until the dialog has closed.
    collector.items.Add(item.GetPtr());
    TestIconDlg dialog(nullptr, TRUE);
    CRect proposed;
    CSize loaded;
    DWORD lockedWhileOpen = 0;
    LtUserMemBitmapPtr icon;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.SelectSource(TagIconSourceAlbum);
        d.WaitForLoad();
        proposed = d.GetCropRect();
        if (LtUserMemBitmapPtr picture = d.GetEditor()->GetBitmap())
            loaded = CSize(picture->GetWidth(), picture->GetHeight());
        // Read inside the step because the locks last only as long as the dialog; the same flags
        // must be zero again after DoModal.
        lockedWhileOpen = item->GetLockFlags();
        icon = d.GetIconBitmap();
        EXPECT_EQ(d.ControlText(IDC_TAG_ICON_ALBUM_POSITION), CString(u"1 of 1"));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(collector.calls, 1);
    EXPECT_EQ(loaded, CSize(200, 300));
    EXPECT_EQ(proposed, CRect(0, 50, 200, 250));
    ASSERT_TRUE(icon);
    EXPECT_EQ(PixelAt(icon.GetPtr(), 0, 0) >> 24, 255u) << "square: no transparent margin";
    EXPECT_EQ(PixelAt(icon.GetPtr(), 15, 15) >> 24, 255u);
    EXPECT_NE(lockedWhileOpen, 0u) << "read locks while the dialog runs";
    EXPECT_EQ(item->GetLockFlags(), 0u) << "and none after it";
    LtUserMemBitmapPtr bitmap;
    CString resultPath;
    O2DLtGeneral transform;
    CRect rect;
    dialog.GetResult(bitmap, resultPath, transform, rect);
    EXPECT_EQ(resultPath, path);
    // The item's display transform is part of the result. Since cached icons are matched by
    // transform too, the same file unturned would be a different icon.
    EXPECT_EQ(transform, O2DLtGeneral(O2DLtRotate(9000)));
}

TEST_F(TagIconDlgTest, WithoutAlbumItemsOrWithAnUnusableFileTheSourceStaysAndTheFileIsNamed)
{
    const std::filesystem::path text = folder.Write("notes.txt", "not a picture");
    TestIconDlg dialog(nullptr, TRUE);
    dialog.chosenFile = PathOf(text);
    int afterFile = -1, afterAlbum = -1;
    // Starts true so that the check fails if the step never runs or the button stays enabled.
    bool albumRadio = true;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.SelectSource(TagIconSourceFile);
        // Read without waiting: an unusable file is refused within SelectSource, and the source is
        // still None when the call returns.
        afterFile = d.GetSource();
        d.SelectSource(TagIconSourceAlbum);
        afterAlbum = d.GetSource();
        albumRadio = d.GetDlgItem(IDC_TAG_ICON_ALBUM)->IsWindowEnabled() != FALSE;
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterFile, int(TagIconSourceNone));
    ASSERT_EQ(dialog.refused.size(), 1u);
    EXPECT_EQ(dialog.refused[0], PathOf(text));
    EXPECT_EQ(afterAlbum, int(TagIconSourceNone));
    EXPECT_FALSE(albumRadio) << "an Album source without items is disabled from then on";
}

// The step calls OnOK itself while the load is running, and the scripted press of OK follows once
// the step is over. Only the first of the two may ask.
TEST_F(TagIconDlgTest, OkWhileAPictureLoadsAsksAndYesKeepsTheDialogOpen)
{
    const CString path = WritePicture("f.png", 64, 64);
    TestIconDlg dialog(nullptr, TRUE);
    dialog.chosenFile = path;
    dialog.keepWaiting = TRUE;
    bool stillOpen = false;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.SelectSource(TagIconSourceFile);
        d.OnOK();
        // Both conditions matter: the window must still exist and the load must still be going on,
        // since the answer was to keep waiting.
        stillOpen = d.IsLoading() && ::IsWindow(d.m_hWnd);
        d.WaitForLoad();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.questions, 1) << "asked once: the OK of the script came after the load";
    EXPECT_TRUE(stillOpen);
}

// Here keepWaiting stays FALSE, so OK goes through with i.png unfinished. At that moment the
// dialog still has the icon built from h.png, and storing it would pair the old pixels with the
// new path. The tag, the undo stack and the cache must therefore stay as they were.
TEST_F(TagIconDlgTest, OkThatStopsALoadStoresNoIconOfThePreviousPictureUnderTheNewOnesName)
{
    const IconRef former = CachedIcon(WritePicture("h.png", 40, 40), CRect(0, 0, 40, 40));
    tag->SetIcon(former);
    const int steps = doc.GetUndoStack()->GetCount();
    const int icons = Cache().GetIconCount();
    TestIconDlg dialog(tag.GetPtr());
    dialog.chosenFile = WritePicture("i.png", 300, 200);
    bool hadIcon = false;
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& base) {
        auto& d = static_cast<TestIconDlg&>(base);
        d.WaitForLoad();
        hadIcon = d.GetIconBitmap() != nullptr;
        d.SelectSource(TagIconSourceFile);
        // Called straight after the source changes, with no wait between, so that it meets the
        // load still in progress.
        d.OnOK();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(hadIcon) << "the gallery's icon was made before the file was chosen";
    EXPECT_EQ(dialog.questions, 1);
    EXPECT_EQ(tag->GetIcon().GetPtr(), former.GetPtr()) << "no icon of h.png's pixels under i.png's name";
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), steps);
    EXPECT_EQ(Cache().GetIconCount(), icons);
}

TEST_F(TagIconDlgTest, AResizeWidensTheSourcesGrowsTheEditorAndMovesTheButtonsAndNeverGoesBelowTheStartSize)
{
    TestIconDlg dialog(nullptr, TRUE);
    CRect before[4], after[4];
    CRect window;
    MINMAXINFO limits{};
    // The order fixes the indices used below: 0 the source group, 1 Delete, 2 OK, 3 the editor.
    const UINT ids[] = {IDC_TAG_ICON_SOURCE_GROUP, IDC_TAG_ICON_DELETE, IDOK, AlbumItemTagIconDlg::EditorId};
    dialog.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& d) {
        for (int i = 0; i < 4; ++i)
            before[i] = d.ControlRect(static_cast<int>(ids[i]));
        // Taken before the move and never refreshed, so it still holds the starting size when the
        // minimum is checked at the end.
        d.GetWindowRect(&window);
        d.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 80);
        for (int i = 0; i < 4; ++i)
            after[i] = d.ControlRect(static_cast<int>(ids[i]));
        // Asked after the window has grown: the minimum must be the starting size, not the current
        // one.
        d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(after[0], CRect(before[0].left, before[0].top, before[0].right + 100, before[0].bottom)) << "widened";
    EXPECT_EQ(after[1], CRect(before[1].left + 100, before[1].top, before[1].right + 100, before[1].bottom))
        << "moved right";
    EXPECT_EQ(after[2], CRect(before[2].left + 100, before[2].top + 80, before[2].right + 100, before[2].bottom + 80))
        << "moved right and down";
    EXPECT_EQ(after[3], CRect(before[3].left, before[3].top, before[3].right + 100, before[3].bottom + 80))
        << "grown both ways";
    EXPECT_EQ(limits.ptMinTrackSize.x, window.Width());
    EXPECT_EQ(limits.ptMinTrackSize.y, window.Height());
}

TEST_F(TagIconDlgTest, ClosedMinimisedItIsStoredUnderItsNameAsMaximisedAndReopensMaximised)
{
    // The program's registry, as the other dialogs' placement tests set it up.
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                           u"Misc");
    {
        // The inner block destroys the first dialog before the stored value is read back.
        TestIconDlg dialog(nullptr, TRUE);
        dialog.step = [](ScriptedDialog<AlbumItemTagIconDlg>& d) {
            WINDOWPLACEMENT placement;
            ::GetWindowPlacement(d.m_hWnd, &placement);
            // Minimised through its placement, the dialog closes in a state that would be useless
            // to reopen in; the value stored must say maximised instead.
            placement.showCmd = SW_SHOWMINIMIZED;
            ::SetWindowPlacement(d.m_hWnd, &placement);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    OCRegistry& registry = *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
    std::vector<BYTE> value;
    ASSERT_TRUE(registry.Get(nullptr, u"TagIconDlg", value));
    // 44 bytes is one WINDOWPLACEMENT: three 4-byte fields, two 8-byte points and a 16-byte
    // rectangle. The assertion also guards the copy below, which reads that many bytes from the
    // value.
    ASSERT_EQ(value.size(), 44u);
    WINDOWPLACEMENT stored;
    std::memcpy(&stored, value.data(), sizeof(stored));
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    TestIconDlg again(nullptr, TRUE);
    BOOL zoomed = FALSE;
    // Asked inside the step, while the window exists. It opens maximised purely from the stored
    // value, as nothing here resizes it.
    again.step = [&](ScriptedDialog<AlbumItemTagIconDlg>& d) { zoomed = ::IsZoomed(d.m_hWnd); };
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(zoomed);
    // The other cases open at the template's size again: a value of another length is ignored.
    registry.Set(nullptr, u"TagIconDlg", value.data(), 0);
}

TEST(MakeIconBitmapTest, TheIconIs32BitsSquareCentredAndCopiesOpaquePhotosIn)
{
    struct Case {
        const char* what;
        int width, height, bits;
        DWORD colour;
        CRect crop;
        DWORD centre;     // pixel (8, 8)
        DWORD topCorner;  // pixel (0, 0)
    };
    // The wide crop of 200 by 100 shrinks to 16 by 8 and is centred in rows 4 to 11, so pixel (8,
    // 8) has colour and (0, 0) is clear. The crop from 25 to 75 is first cut to the 25 by 50 part
    // inside the picture, which becomes 8 by 16 centred in columns 4 to 11; scaled without that
    // cut, the corner would be coloured and the centre clear.
    const Case cases[] = {
        {"24-bit photo, square crop", 300, 200, 24, 0xFF2040C0, CRect(50, 0, 250, 200), 0xFF2040C0, 0xFF2040C0},
        {"32-bit picture keeps its alpha", 100, 100, 32, 0x80000000, CRect(0, 0, 100, 100), 0x80000000, 0x80000000},
        {"wide crop: fitted, clear above", 200, 100, 24, 0xFF00FF00, CRect(0, 0, 200, 100), 0xFF00FF00, 0},
        {"empty crop gives a clear icon", 50, 50, 24, 0xFF00FF00, CRect(0, 0, 0, 0), 0, 0},
        {"crop outside the picture", 50, 50, 24, 0xFF00FF00, CRect(60, 60, 90, 90), 0, 0},
        {"crop partly outside: the part inside", 50, 50, 24, 0xFF0000FF, CRect(25, 0, 75, 50), 0xFF0000FF, 0},
        {"large 24-bit shrink", 4000, 3000, 24, 0xFF2040C0, CRect(500, 0, 3500, 3000), 0xFF2040C0, 0xFF2040C0},
        {"large 32-bit shrink", 4000, 3000, 32, 0xFF2040C0, CRect(500, 0, 3500, 3000), 0xFF2040C0, 0xFF2040C0},
    };
    for (const Case& c : cases) {
        LtUserMemBitmapPtr source = Picture(c.width, c.height, c.bits, c.colour);
        LtUserMemBitmapPtr icon = AlbumItemTagIconDlg::MakeIconBitmap(source.GetPtr(), c.crop);
        // A crop that is empty or misses the picture must still give a bitmap, fully clear, and
        // not null.
        ASSERT_TRUE(icon) << c.what;
        EXPECT_EQ(icon->GetWidth(), 16) << c.what;
        EXPECT_EQ(icon->GetHeight(), 16) << c.what;
        EXPECT_EQ(icon->GetBitsPerPixel(), 32) << c.what;
        EXPECT_EQ(PixelAt(icon.GetPtr(), 8, 8), c.centre) << c.what;
        EXPECT_EQ(PixelAt(icon.GetPtr(), 0, 0), c.topCorner) << c.what;
    }
}

TEST(MakeIconBitmapTest, AnAveragedShrinkMixesEverySourcePixelOfTheSquare)
{
    // Columns alternate black and white: every icon pixel averages to mid-grey.
    LtUserMemBitmapPtr source = Picture(320, 320, 24, 0xFF000000);
    // Whitens the even columns; the step of 3 is the size of a 24-bit pixel. The odd columns keep
    // the black that Picture filled in.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; x += 2)
            std::fill_n(source->GetScanLine(y) + x * 3, 3, BYTE(255));
    // 320 source columns for 16 icon columns make 20 each, 10 white and 10 black, which average
    // 127.5. Taking a single source pixel instead would give 0 or 255.
    LtUserMemBitmapPtr icon = AlbumItemTagIconDlg::MakeIconBitmap(source.GetPtr(), CRect(0, 0, 320, 320));
    ASSERT_TRUE(icon);
    for (int x : {1, 8, 14}) {
        const DWORD pixel = PixelAt(icon.GetPtr(), x, 8);
        EXPECT_NEAR(int(pixel & 0xFF), 128, 4) << x;
        EXPECT_EQ(pixel >> 24, 255u) << x;
    }
}

TEST(MakeIconBitmapTest, ClearPixelsOfALargeShrinkAddNoColour)
{
    // Left half clear (its colour must not show), right half opaque red.
    LtUserMemBitmapPtr source = Picture(320, 320, 32, 0x0000FF00);
    for (int y = 0; y < 320; ++y)
        for (int x = 160; x < 320; ++x) {
            // From column 160 on, four bytes per pixel. With 20 source columns to an icon pixel
            // the edge falls between icon columns 7 and 8.
            BYTE* p = source->GetScanLine(y) + x * 4;
            p[0] = 0;
            p[1] = 0;
            p[2] = 255;
            p[3] = 255;
        }
    LtUserMemBitmapPtr icon = AlbumItemTagIconDlg::MakeIconBitmap(source.GetPtr(), CRect(0, 0, 320, 320));
    ASSERT_TRUE(icon);
    for (int x = 0; x < 16; ++x) {
        const DWORD pixel = PixelAt(icon.GetPtr(), x, 8);
        // A fully clear pixel has no visible colour and is skipped. In the others any green would
        // come from the hidden colour of the clear half, so exactly red is required whatever the
        // alpha.
        if ((pixel >> 24) != 0) {
            EXPECT_EQ(pixel & 0xFFFFFF, 0x0000FFu) << x << ": pure red, however translucent";
        }
    }
    // Column 2 covers source columns 40 to 59, all clear, and column 13 covers 260 to 279, all
    // opaque. Both lie well away from the edge, where blending may make a pixel translucent.
    EXPECT_EQ(PixelAt(icon.GetPtr(), 2, 8) >> 24, 0u);
    EXPECT_EQ(PixelAt(icon.GetPtr(), 13, 8) >> 24, 255u);
}

TEST(TagIconDefaultCropTest, TheLargestCentredSquareOfThePictureAsShown)
{
    EXPECT_EQ(TagIconDefaultCrop(CSize(300, 200)), CRect(50, 0, 250, 200));
    EXPECT_EQ(TagIconDefaultCrop(CSize(200, 300)), CRect(0, 50, 200, 250));
    // A picture without any size has no square, and the result is an empty rectangle.
    EXPECT_TRUE(TagIconDefaultCrop(CSize(0, 0)).IsRectEmpty());
    // A quarter turn swaps width and height, while the half turn in the next check leaves them as
    // they are.
    EXPECT_EQ(TransformedPictureSize(CSize(300, 200), O2DLtRotate(9000)), CSize(200, 300));
    EXPECT_EQ(TransformedPictureSize(CSize(300, 200), O2DLtRotate(18000)), CSize(300, 200));
}

} // namespace
