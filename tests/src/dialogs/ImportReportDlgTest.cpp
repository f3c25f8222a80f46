// The import report: its counts, the reasons tree with the album's matching items, the layout
// after a resize, the smallest size, and the window placement it keeps between openings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/ImportReportDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/support/TestFolder.h"

namespace {

// Runs the report dialog modally with a scripted step that copies texts, rectangles and tree items
// into locals while the window exists; the expectations follow once DoModal has returned. The
// fixture points g_pAlbumDoc at its own document and fills the added, failed and duplicate lists
// that each dialog is built from. The window placement lives in the user registry, which outlasts
// a dialog, so it is blanked before and after each test. The placement tests use that same value
// to feed a dialog and to see what it saved.
const bool g_qt = TestSupport::UseQtHost();

using ItemRef = Kernel::CPtr<AlbumItem>;
using Dialog = ScriptedDialog<ImportReportDlg>;
using Duplicates = CArray<DuplicateItemAdd, DuplicateItemAdd>;

// A tree item's text with its children, as the tests compare them.
struct Node {
    std::u16string text;
    std::vector<Node> children;
    // The defaulted comparison descends through the children, so texts, nesting and sibling order
    // must all agree.
    bool operator==(const Node&) const = default;
};

// GoogleTest prints nodes through this operator when a comparison fails. The text is converted
// because the stream takes UTF-8, not UTF-16.
std::ostream& operator<<(std::ostream& out, const Node& node)
{
    out << CString(node.text.c_str()).ToUtf8() << " {";
    for (const Node& child : node.children)
        out << child << ", ";
    return out << "}";
}

// Walks depth first and keeps the siblings in the order the control shows them.
Node Read(CTreeCtrl& tree, HTREEITEM item)
{
    Node node{tree.GetItemText(item).GetString(), {}};
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        node.children.push_back(Read(tree, child));
    return node;
}

OCRegistry& UserRegistry()
{
    return *OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot);
}

class ImportReportFixture : public ::testing::Test {
protected:
    ImportReportFixture()
    {
        // The document is a member, so it is already constructed when the global pointer is set.
        g_pAlbumDoc = &doc;
        // This comes before StorePlacement, which needs the user registry.
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // An empty value is not 44 bytes long, so the dialog opens at its default place.
        StorePlacement(nullptr, 0);
        info.SetSource(u"/media/card/DCIM/", ImportSourceCopied);
    }
    ~ImportReportFixture() override
    {
        StorePlacement(nullptr, 0);
        // The document is emptied while g_pAlbumDoc still points at it, and the pointer is cleared
        // before the member itself is destroyed.
        doc.ResetContents();
        g_pAlbumDoc = nullptr;
    }

    // An item for the file, with that picture checksum unless it has none.
    static ItemRef Item(const char16_t* path, DWORD crc = DuplicateNoCrc)
    {
        ItemRef item(new AlbumItem);
        item->CreateStatus()->SetPath(path);
        // A poster frame is created only for a real checksum, so an item without one has no frame
        // at all.
        if (crc != DuplicateNoCrc)
            item->CreatePosterFrame()->SetCRC(crc);
        return item;
    }
    void AddToAlbum(std::initializer_list<AlbumItem*> items)
    {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        // ASSERT_TRUE can stand here because the function returns void.
        ASSERT_TRUE(doc.AppendItems(list));
    }
    // The flag chooses the heading in the report: FALSE puts the record under "Duplicate Photos",
    // to be matched by checksum, and TRUE under "Already in Album".
    void Duplicate(const char16_t* path, DWORD crc, BOOL byPath)
    {
        DuplicateItemAdd record;
        ItemRef made = Item(path, crc);
        record.Set(made.GetPtr(), path, crc, byPath);
        duplicates.Add(record);
    }
    static void StorePlacement(const void* data, UINT size)
    {
        UserRegistry().Set(nullptr, u"Import Report Rect", static_cast<const BYTE*>(data), size);
    }
    static std::vector<BYTE> StoredPlacement()
    {
        std::vector<BYTE> value;
        UserRegistry().Get(nullptr, u"Import Report Rect", value);
        return value;
    }

    LumivaultDoc doc;
    ImportSessionInfo info;
    // These arrays hold bare pointers, so a test keeps its ItemRef variables alive until the
    // dialog is done with them.
    CPtrArray added, failed;
    Duplicates duplicates;
};

TEST_F(ImportReportFixture, TwoPictureDuplicatesAreNamedWithTheAlbumItemsTheyMatch)
{
    ItemRef red = Item(u"/photos/red.jpg", 0x10), green = Item(u"/photos/green.jpg", 0x20),
            blue = Item(u"/photos/blue.jpg", 0x30);
    // The album's order differs from that of the duplicates below, so a match by position would
    // name the wrong files.
    AddToAlbum({blue.GetPtr(), red.GetPtr(), green.GetPtr()});
    ItemRef fresh = Item(u"/media/card/DCIM/new.jpg", 0x40);
    added.Add(fresh.GetPtr());
    // The same item is added twice, and both entries count: the report shows 2 imported.
    added.Add(fresh.GetPtr());
    // Checksum 0x20 belongs to green.jpg and 0x10 to red.jpg, which is why a.jpg gets green and
    // b.jpg gets red as its child.
    Duplicate(u"/media/card/DCIM/a.jpg", 0x20, FALSE);
    Duplicate(u"/media/card/DCIM/b.jpg", 0x10, FALSE);

    Dialog dialog(info, added, failed, duplicates);
    Node tree;
    bool expanded = false;
    CString total, imported, notImported, source;
    LRESULT bigIcon = 0, smallIcon = 0;
    // The controls exist only while the dialog is open, so everything is copied out here.
    dialog.step = [&](Dialog& d) {
        bigIcon = d.SendMessage(WM_GETICON, ICON_BIG, 0);
        smallIcon = d.SendMessage(WM_GETICON, ICON_SMALL, 0);
        CTreeCtrl& control = d.GetTree();
        tree = Read(control, control.GetRootItem());
        expanded = (control.GetItemState(control.GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        total = d.ControlText(IDC_TOTAL);
        imported = d.ControlText(IDC_IMPORTED);
        notImported = d.ControlText(IDC_NOT_IMPORTED);
        source = d.ControlText(IDC_SOURCE);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Two added, two duplicates and no failures make 4.
    EXPECT_EQ(total, CString(u"4"));
    EXPECT_EQ(imported, CString(u"2"));
    EXPECT_EQ(notImported, CString(u"2"));
    // The source was set with a slash at the end, and the dialog shows it without.
    EXPECT_EQ(source, CString(u"/media/card/DCIM"));
    EXPECT_NE(bigIcon, 0) << "the program's icon";
    EXPECT_NE(smallIcon, 0);
    EXPECT_TRUE(expanded);
    // A heading with nothing under it is still present, with a count of 0.
    const Node expected{u"Reasons",
                        {{u"Duplicate Photos : 2",
                          {{u"/media/card/DCIM/a.jpg", {{u"/photos/green.jpg", {}}}},
                           {u"/media/card/DCIM/b.jpg", {{u"/photos/red.jpg", {}}}}}},
                         {u"Already in Album : 0", {}},
                         {u"Corrupt Photos : 0", {}}}};
    EXPECT_EQ(tree, expected);
}

TEST_F(ImportReportFixture, PathDuplicatesAndFailuresGoUnderTheirHeadingsAndUnmatchedPicturesGetAnEmptyChild)
{
    // The second item has no poster frame, so it has no checksum that a duplicate could match.
    ItemRef red = Item(u"/photos/red.jpg", 0x10), bare = Item(u"/photos/no-thumbnail.jpg");
    AddToAlbum({red.GetPtr(), bare.GetPtr()});
    ItemRef broken = Item(u"/media/card/DCIM/broken.jpg"), empty = Item(u"/media/card/DCIM/empty.jpg");
    failed.Add(broken.GetPtr());
    failed.Add(empty.GetPtr());
    Duplicate(u"/photos/red.jpg", DuplicateNoCrc, TRUE);
    Duplicate(u"/media/card/DCIM/other.jpg", 0x99, FALSE);
    Duplicate(u"/media/card/DCIM/odd.jpg", DuplicateNoCrc, FALSE); // matches no item, not the one without a frame

    Dialog dialog(info, added, failed, duplicates);
    Node tree;
    CString total, imported, notImported;
    dialog.step = [&](Dialog& d) {
        tree = Read(d.GetTree(), d.GetTree().GetRootItem());
        total = d.ControlText(IDC_TOTAL);
        imported = d.ControlText(IDC_IMPORTED);
        notImported = d.ControlText(IDC_NOT_IMPORTED);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Nothing added, three duplicates of both kinds and two failures make 5.
    EXPECT_EQ(total, CString(u"5"));
    EXPECT_EQ(imported, CString(u"0"));
    EXPECT_EQ(notImported, CString(u"5"));
    // A picture duplicate without a match still has one child, with empty text. A path duplicate
    // is listed by its path alone and has no child.
    const Node expected{u"Reasons",
                        {{u"Duplicate Photos : 2",
                          {{u"/media/card/DCIM/other.jpg", {{u"", {}}}}, {u"/media/card/DCIM/odd.jpg", {{u"", {}}}}}},
                         {u"Already in Album : 1", {{u"/photos/red.jpg", {}}}},
                         {u"Corrupt Photos : 2", {{u"/media/card/DCIM/broken.jpg", {}}, {u"/media/card/DCIM/empty.jpg", {}}}}}};
    EXPECT_EQ(tree, expected);
}

TEST_F(ImportReportFixture, ASourceInTheUsersFolderShowsInItsShortForm)
{
    // A home of the test's own, with the documents folder the user's folders are found from.
    TestSupport::TestFolder home;
    std::filesystem::create_directories(home / "Documents");
    // The value is copied into a string, since the pointer from getenv may not survive the setenv
    // below. A null result becomes an empty string.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.Path().c_str(), 1);
    const CString profile = doc.GetUser()->GetProfileFolder();
    // HOME is put back before the assertion, so a failure there cannot leave it pointing at the
    // test's folder.
    setenv("HOME", oldHome.c_str(), 1);
    ASSERT_EQ(profile, CString::FromUtf8(home.Path().string()));
    info.SetSource(profile + u"/Pictures/Trip", ImportSourceCopied);
    Dialog dialog(info, added, failed, duplicates);
    CString shown;
    dialog.step = [&](Dialog& d) { shown = d.ControlText(IDC_SOURCE); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, dialog.GetSourceText());
    EXPECT_EQ(shown.Find(profile), -1) << shown.ToUtf8();
    // "/Pictures/Trip" has 14 characters; the part below the user's folder must survive the
    // shortening.
    EXPECT_EQ(shown.Right(14), CString(u"/Pictures/Trip"));
}

TEST_F(ImportReportFixture, AResizeKeepsTheMarginsAroundTheGroupsTheTreeAndTheButton)
{
    struct Size {
        int width, height;
    };
    // 0 by 0: as the dialog opens, no smaller than it may be.
    const Size sizes[] = {{0, 0}, {700, 600}, {520, 450}};
    for (const Size& size : sizes) {
        Dialog dialog(info, added, failed, duplicates);
        CRect client, import, reasons, tree, ok, source;
        dialog.step = [&](Dialog& d) {
            if (size.width > 0)
                d.MoveWindow(10, 10, size.width, size.height);
            d.GetClientRect(&client);
            import = d.ControlRect(IDC_IMPORT_GROUP);
            reasons = d.ControlRect(IDC_REASONS_GROUP);
            tree = d.ControlRect(IDC_REASONS_TREE);
            ok = d.ControlRect(IDOK);
            source = d.ControlRect(IDC_SOURCE);
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The margin is read from the import group's left edge and the other distances are checked
        // against it, so the test holds no pixel value for it.
        const int m = import.left;
        ASSERT_GT(m, 0);
        EXPECT_EQ(import.right, client.right - m) << size.width;
        EXPECT_EQ(reasons.right, client.right - m);
        EXPECT_EQ(ok.right, client.right - m);
        EXPECT_EQ(ok.bottom, client.bottom - m) << size.height;
        // Below the group come a margin, the button and another margin. With a client height of
        // 500, a margin of 7 and a button of 23, the button spans 470 to 493 and the group ends at
        // 463.
        EXPECT_EQ(reasons.bottom, client.bottom - ok.Height() - 2 * m);
        // The tree is inset by the margin on every side, with 5 more pixels at the top.
        EXPECT_EQ(tree, CRect(reasons.left + m, reasons.top + m + 5, reasons.right - m, reasons.bottom - m));
        EXPECT_EQ(source.right, reasons.right - 10);
    }
}

TEST_F(ImportReportFixture, TheDialogIsNeverSmallerThan400Pixels)
{
    Dialog dialog(info, added, failed, duplicates);
    MINMAXINFO limits{};
    // The message is sent directly, and the dialog's handler writes into limits. It starts zeroed,
    // so the 400s checked below were put there by that handling.
    dialog.step = [&](Dialog& d) { d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)); };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(limits.ptMinTrackSize.x, 400);
    EXPECT_EQ(limits.ptMinTrackSize.y, 400);
}

TEST_F(ImportReportFixture, OnlyAStoredPlacementOfExactly44BytesIsApplied)
{
    WINDOWPLACEMENT stored;
    stored.showCmd = SW_SHOWNORMAL;
    stored.rcNormalPosition = RECT{40, 50, 540, 520};
    for (const UINT size : {43u, 45u, 44u}) {
        std::vector<BYTE> value(size, 0);
        // The copy is bounded by the smaller size: 43 bytes lose the last one of the structure,
        // and 45 carry it whole with a zero byte behind.
        std::memcpy(value.data(), &stored, std::min<std::size_t>(size, sizeof(stored)));
        // The value is written anew in each round because a closing dialog saves its own placement
        // over it.
        StorePlacement(value.data(), size);
        Dialog dialog(info, added, failed, duplicates);
        CRect window;
        dialog.step = [&](Dialog& d) { d.GetWindowRect(&window); };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // One comparison covers both outcomes: the window must have the stored rectangle at 44
        // bytes and must not have it at 43 or 45.
        EXPECT_EQ(window == CRect(stored.rcNormalPosition), size == 44) << size << " bytes";
    }
}

TEST_F(ImportReportFixture, ClosedMinimisedItIsStoredMaximisedAndReopensMaximised)
{
    {
        Dialog dialog(info, added, failed, duplicates);
        dialog.step = [](Dialog& d) {
            WINDOWPLACEMENT placement;
            ::GetWindowPlacement(d.m_hWnd, &placement);
            placement.showCmd = SW_SHOWMINIMIZED;
            ::SetWindowPlacement(d.m_hWnd, &placement);
        };
        // The block ends right after this, so the first dialog is gone before the stored value is
        // read.
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    const std::vector<BYTE> value = StoredPlacement();
    // The size is asserted before the copy, which would otherwise read past a shorter value.
    ASSERT_EQ(value.size(), 44u);
    WINDOWPLACEMENT stored;
    std::memcpy(&stored, value.data(), sizeof(stored));
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));

    // The second dialog starts from what the first one saved, which closes the round trip.
    Dialog again(info, added, failed, duplicates);
    BOOL zoomed = FALSE;
    again.step = [&](Dialog& d) { zoomed = ::IsZoomed(d.m_hWnd); };
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_TRUE(zoomed);
}

} // namespace
