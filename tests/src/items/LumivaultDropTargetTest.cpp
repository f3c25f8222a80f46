/*
 * Drives a drop target through drag, leave and drop calls, and checks what it accepts, what it
 * refuses and what its owner is told. A test packs the fixture's two items into a block, caches it
 * in a data source, and hands it to the target inside a data object, either attached directly or
 * carried as MIME data. The derived target answers an effect from the formats on offer and reads
 * the block when a drop arrives, counting drops and leaves for the test to compare. The last test
 * uses no target and follows registered formats and file lists through the same carriers.
 */
#include "src/items/LumivaultDropTarget.h"

#include "outside/kernel/RefCount.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"
#include "platform/ui/Messages.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemDragBlock.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Registering a name a second time gives the number it already has, so this can be called at each
// use without keeping the value.
CLIPFORMAT ItemFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"));
}

CLIPFORMAT ClipboardFormat()
{
    return static_cast<CLIPFORMAT>(
        RegisterClipboardFormat(u"Lumivault Clipboard Format{9C626157-8928-4a22-80A2-9586239CCC1B}"));
}

// Takes album items only, as the trees and the print preview do, and reads what was dropped.
class ItemDropTarget : public LumivaultDropTarget {
public:
    // Only the presence of the format is asked for, so no block is fetched while the drag moves.
    // The answer ignores what else the source allows: with copy and move both on offer it is still
    // copy.
    DROPEFFECT GetDropEffect(CWnd*, COleDataObject* data) override
    {
        return data->IsDataAvailable(ItemFormat()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    void OnDropItems(CWnd*, COleDataObject* data) override
    {
        // Counted before the block is read, so a drop with an unreadable block would still count;
        // that is why readItems is checked apart from drops.
        ++drops;
        HGLOBAL block = data->GetGlobalData(ItemFormat());
        GUID guid;
        readItems = ReadAlbumItemDragData(block, items, guid);
        // The block fetched above belongs to this method, which frees it. The pointers in items
        // stay usable afterwards because they lead to the fixture's items, not into the block.
        GlobalFree(block);
    }
    // Adds a count and passes the call on, so the base's own handling of a leave still runs. A
    // refused drop comes through here too.
    void OnDragLeave(CWnd* window) override
    {
        ++leaves;
        LumivaultDropTarget::OnDragLeave(window);
    }

    int drops = 0;
    int leaves = 0;
    // What the owner heard, with the drag point the effect was asked at.
    std::vector<std::string> owner;

protected:
    // The point is read inside each hook, so the recorded text shows that the target had set the
    // new point before it told its owner: a move to {7, 8} must give "over 7,8", not the point of
    // the step before.
    void OwnerDragEnter(CWnd*, COleDataObject*) override { owner.push_back("enter " + At()); }
    void OwnerDragOver(CWnd*, COleDataObject*) override { owner.push_back("over " + At()); }
    void OwnerDragLeave(CWnd*) override { owner.push_back("leave"); }

private:
    std::string At() const { return std::to_string(GetDragPoint().x) + "," + std::to_string(GetDragPoint().y); }

public:
    BOOL readItems = FALSE;
    CPtrArray items;
};

// The arrays hold bare pointers, so m_first and m_second are what keep the items alive during a
// test. m_target is declared after m_window and is therefore destroyed while the window still
// exists.
class LumivaultDropTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window has to exist before the target can be registered on it. It is created without
        // the visible style, so nothing appears on screen.
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_target.Register(&m_window));
        m_items.Add(m_first.GetPtr());
        m_items.Add(m_second.GetPtr());
    }

    // What a drag or the clipboard carries of a data source: a copy of its blocks.
    static std::unique_ptr<DataSourceMimeData> Carried(const COleDataSource& source)
    {
        return std::make_unique<DataSourceMimeData>(source);
    }

    CWnd m_window;
    ItemDropTarget m_target;
    Kernel::CPtr<AlbumItem> m_first{new AlbumItem};
    Kernel::CPtr<AlbumItem> m_second{new AlbumItem};
    CPtrArray m_items;
};

TEST_F(LumivaultDropTargetTest, DraggedItemsArriveAsTheSameItems)
{
    COleDataSource source;
    source.CacheGlobalData(ItemFormat(), WriteItemDragBlock(m_items));
    // Declared before the data object, which is given only a plain pointer to it, so it is still
    // there when the data object is destroyed.
    const auto carried = Carried(source);
    COleDataObject data;
    data.AttachMimeData(carried.get());

    EXPECT_EQ(m_target.DragEnter(&data, MK_LBUTTON, {5, 5}, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
    EXPECT_EQ(m_target.DragOver(&data, MK_LBUTTON, {6, 6}, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
    m_target.Drop(&data, 0, {6, 6}, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ASSERT_EQ(m_target.drops, 1);
    ASSERT_TRUE(m_target.readItems);
    ASSERT_EQ(m_target.items.GetSize(), 2);
    // Pointers are compared, not contents: a drag inside the program must lead back to the very
    // same objects, in the order they were added.
    EXPECT_EQ(m_target.items[0], m_first.GetPtr());
    EXPECT_EQ(m_target.items[1], m_second.GetPtr());
}

TEST_F(LumivaultDropTargetTest, ItemBlocksFromAnotherProgramAreRefused)
{
    // Another program offering data under the item format's MIME type, with a block that copies
    // this process's own one byte for byte.
    COleDataSource source;
    source.CacheGlobalData(ItemFormat(), WriteItemDragBlock(m_items));
    const auto own = Carried(source);
    const QString mime = QString::fromStdString(ClipboardFormatMimeType(ItemFormat()));
    // Makes sure the name used for the foreign copy is the one the real data travels under; with a
    // wrong name the refusals below would pass without testing anything.
    ASSERT_TRUE(own->hasFormat(mime));
    QMimeData foreign;
    foreign.setData(mime, own->data(mime));

    COleDataObject data;
    data.AttachMimeData(&foreign);
    EXPECT_FALSE(data.IsDataAvailable(ItemFormat()));
    // Null rather than an empty block, so there is nothing to free here.
    EXPECT_EQ(data.GetGlobalData(ItemFormat()), nullptr);
    EXPECT_EQ(m_target.DragEnter(&data, MK_LBUTTON, {5, 5}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(m_target.Drop(&data, 0, {5, 5}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(m_target.drops, 0) << "nothing of another process's block is followed";
}

TEST_F(LumivaultDropTargetTest, ADropWithAnotherEffectThanTheAcceptedOneIsNotTaken)
{
    COleDataSource source;
    source.CacheGlobalData(ItemFormat(), WriteItemDragBlock(m_items));
    COleDataObject data;
    data.Attach(&source);
    EXPECT_FALSE(m_target.OnDrop(&m_window, &data, DROPEFFECT_MOVE, CPoint(1, 1)));
    EXPECT_EQ(m_target.drops, 0);
    // Same data and point as the refused call, so the effect is the one thing that decides between
    // the two.
    m_target.OnDrop(&m_window, &data, DROPEFFECT_COPY, CPoint(1, 1));
    EXPECT_EQ(m_target.drops, 1);
}

// The owner hears every step of the drag with the step's point, and a taken drop tells the source
// its effect; a refused one is left as a drag that left.
TEST_F(LumivaultDropTargetTest, TheOwnerHearsEachStepAndATakenDropReportsItsEffect)
{
    COleDataSource source;
    source.CacheGlobalData(ItemFormat(), WriteItemDragBlock(m_items));
    COleDataObject data;
    data.Attach(&source);
    m_target.DragEnter(&data, MK_LBUTTON, {5, 6}, DROPEFFECT_COPY);
    m_target.DragOver(&data, MK_LBUTTON, {7, 8}, DROPEFFECT_COPY);
    m_target.DragLeave();
    // Compared before the drops below, so the list holds just these three steps.
    EXPECT_EQ(m_target.owner, (std::vector<std::string>{"enter 5,6", "over 7,8", "leave"}));
    EXPECT_EQ(m_target.Drop(&data, 0, {9, 9}, DROPEFFECT_COPY), DROPEFFECT_COPY);
    EXPECT_EQ(m_target.drops, 1);
    EXPECT_EQ(m_target.leaves, 1) << "a taken drop is no drag that left";
    // The target accepts copy, so a move is refused: no effect is reported, drops stays at 1 and
    // leaves goes from 1 to 2.
    EXPECT_EQ(m_target.Drop(&data, 0, {9, 9}, DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(m_target.drops, 1);
    EXPECT_EQ(m_target.leaves, 2);
}

TEST_F(LumivaultDropTargetTest, TheBaseAcceptsNothing)
{
    // Given a window of its own, since m_window already has the fixture's target. The block is one
    // the derived target would take, so the refusal comes from the base's own answer.
    LumivaultDropTarget plain;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(plain.Register(&other));
    COleDataSource source;
    source.CacheGlobalData(ItemFormat(), WriteItemDragBlock(m_items));
    COleDataObject data;
    data.Attach(&source);
    EXPECT_EQ(plain.DragEnter(&data, 0, {1, 1}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(plain.Drop(&data, 0, {1, 1}, DROPEFFECT_COPY), DROPEFFECT_NONE);
}

// The registered formats travel under names of their own, and file lists reach other programs
// as URI lists and come back from them as wide-character file lists.
TEST(ClipboardFormats, RegisteredFormatsAndFileListsRoundTrip)
{
    EXPECT_GE(ItemFormat(), 0xC000);
    EXPECT_NE(ItemFormat(), ClipboardFormat());
    EXPECT_EQ(ItemFormat(), RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"));

    CStringArray paths;
    paths.Add(u"/home/someone/Pictures/a.jpg");
    // Letters outside ASCII have to survive both the escaping of a URI and the wide-character
    // list.
    paths.Add(u"/home/someone/Pictures/Ålesund 東京.png");
    COleDataSource source;
    // The data source takes over the block it is given, so the test frees only the blocks that
    // GetGlobalData hands back.
    source.CacheGlobalData(CF_HDROP, BuildDropFilesBlock(paths));
    const QByteArray clipboardBlock("opaque", 6);
    source.CacheGlobalData(ClipboardFormat(), GlobalAllocCopy(clipboardBlock.constData(), 6));
    DataSourceMimeData carried(source);

    const QList<QUrl> urls = carried.urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[1].toLocalFile(), QString::fromUtf8("/home/someone/Pictures/Ålesund 東京.png"));

    // Our own carried data gives back both blocks as they were.
    COleDataObject own;
    own.AttachMimeData(&carried);
    HGLOBAL back = own.GetGlobalData(ClipboardFormat());
    ASSERT_NE(back, nullptr);
    // The size comes from the block itself, so it must be exactly the 6 bytes put in. QByteArray
    // copies them, which lets the block be unlocked and freed afterwards.
    EXPECT_EQ(QByteArray(static_cast<const char*>(GlobalLock(back)), static_cast<qsizetype>(GlobalSize(back))),
              clipboardBlock);
    GlobalUnlock(back);
    GlobalFree(back);

    // A file manager's drop: only the URI list.
    QMimeData fromFileManager;
    fromFileManager.setUrls(urls);
    COleDataObject foreign;
    foreign.AttachMimeData(&fromFileManager);
    // Only URLs were set, so the file list block has to be built from them on request, while the
    // private format stays absent.
    ASSERT_TRUE(foreign.IsDataAvailable(CF_HDROP));
    EXPECT_FALSE(foreign.IsDataAvailable(ClipboardFormat()));
    HGLOBAL list = foreign.GetGlobalData(CF_HDROP);
    // The names are copied out into strings, so the block can be freed before they are compared.
    const CStringArray names = ReadDropFilesBlock(list);
    GlobalFree(list);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], paths[0]);
    EXPECT_EQ(names[1], paths[1]);
}

} // namespace
