/*
 * Takes items through changes of state and checks the outcome by return values, reference counts
 * and getters. The first tests cover what an item keeps in memory: locks, change counters, tags,
 * rating and authors. The next group turns and flips the display transform, first by the size
 * shown, then by exact coefficients, and ties the result to the EXIF orientations. The drag test
 * writes item references into a global memory block, reads them back, and then feeds the reader
 * blocks it must refuse. The last test links an item with an import session and compares loading a
 * file with an explicit reset.
 */
#include "src/archive/MetaDataSyncItem.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemTransforms.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(AlbumItemTest, LocksFollowTheirRules)
{
    // One item goes through the whole table, so each row starts from the state the row before it
    // left; inserting or moving a row changes what later rows must expect.
    enum Step { AddRead, AddWrite, RemoveRead, RemoveWrite };
    const struct {
        Step step;
        BOOL result;
        // The flags read 1 while read locks are held and 2 under the write lock. Read locks are
        // counted: after two AddRead steps the first RemoveRead still leaves 1, and the second
        // brings 0. Only then does AddWrite succeed. A refused step leaves the flags as they were.
        DWORD flags;
    } steps[] = {
        {RemoveRead, FALSE, 0}, {RemoveWrite, FALSE, 0}, {AddRead, TRUE, 1},    {AddRead, TRUE, 1},
        {AddWrite, FALSE, 1},   {RemoveRead, TRUE, 1},   {RemoveRead, TRUE, 0}, {AddWrite, TRUE, 2},
        {AddRead, FALSE, 2},    {AddWrite, FALSE, 2},    {RemoveRead, FALSE, 2}, {RemoveWrite, TRUE, 0},
    };
    AlbumItem item;
    int index = 0;
    for (const auto& s : steps) {
        BOOL result = FALSE;
        switch (s.step) {
        case AddRead: result = item.AddReadLock(); break;
        case AddWrite: result = item.AddWriteLock(); break;
        case RemoveRead: result = item.RemoveReadLock(); break;
        case RemoveWrite: result = item.RemoveWriteLock(); break;
        }
        EXPECT_EQ(result, s.result) << "step " << index;
        EXPECT_EQ(item.GetLockFlags(), s.flags) << "step " << index;
        ++index;
    }
}

TEST(AlbumItemTest, MetaDataCountersNeverGoBelowZero)
{
    AlbumItem item;
    item.AddMetaDataChange(MetaDataSyncItem::Title);
    item.AddMetaDataChange(MetaDataSyncItem::Title | MetaDataSyncItem::Tags);
    // Title has been counted twice and Tags once. The two removals take Tags from 1 to 0 and hold
    // it there, and Rating stays at 0, so only Title remains.
    item.RemoveMetaDataChange(MetaDataSyncItem::Tags);
    item.RemoveMetaDataChange(MetaDataSyncItem::Tags);
    item.RemoveMetaDataChange(MetaDataSyncItem::Rating);
    EXPECT_EQ(item.GetModifiedMetaDataFields(), static_cast<DWORD>(MetaDataSyncItem::Title));
    // This shows the floor at zero: had the second removal taken Tags to -1, this add would only
    // reach 0 and the field would be missing from the mask.
    item.AddMetaDataChange(MetaDataSyncItem::Tags);
    EXPECT_EQ(item.GetModifiedMetaDataFields(), static_cast<DWORD>(MetaDataSyncItem::Title | MetaDataSyncItem::Tags));
    // Title still stands at 2 and Tags at 1, so one removal of all fields is not enough; the
    // second clears Title and must not push Tags below zero.
    item.RemoveMetaDataChange(MetaDataSyncItem::AllFields);
    item.RemoveMetaDataChange(MetaDataSyncItem::AllFields);
    EXPECT_EQ(item.GetModifiedMetaDataFields(), 0u);
}

TEST(AlbumItemTest, TagsStaySortedByPointerWithOneReferenceEach)
{
    auto* a = new AlbumItemTag;
    auto* b = new AlbumItemTag;
    // A new tag starts without a reference, so the test takes its own. It keeps both tags alive
    // after the item lets go and makes the counts below predictable: 1 for the test plus 1 for the
    // item.
    a->AddRef();
    b->AddRef();
    {
        AlbumItem item;
        CPtrArray tags;
        tags.Add(b);
        tags.Add(a);
        // The duplicate inside the array and the second AttachTags call must both be ignored; each
        // would otherwise add an entry or a reference.
        tags.Add(b);
        item.AttachTags(tags);
        item.AttachTags(tags);
        ASSERT_EQ(item.GetTagCount(), 2);
        // The order is by address, so whether a or b comes first depends on the allocator. That is
        // why the index of b is looked up rather than written down.
        EXPECT_LT(static_cast<void*>(item.GetTagAt(0)), static_cast<void*>(item.GetTagAt(1)));
        EXPECT_EQ(a->GetRefCount(), 2);
        EXPECT_EQ(b->GetRefCount(), 2);
        int index = -1;
        EXPECT_TRUE(item.FindTag(b, index));
        EXPECT_EQ(item.GetTagAt(index), b);
        EXPECT_EQ(item.FindTag(b), index);

        EXPECT_TRUE(item.DetachTag(a));
        EXPECT_FALSE(item.DetachTag(a));
        EXPECT_EQ(a->GetRefCount(), 1);
        EXPECT_EQ(item.FindTag(a), -1);
        // One tag is left, so index 5 is past the end, which gives null.
        EXPECT_EQ(item.GetTagAt(5), nullptr);
    }
    // The item went out of scope with b still attached, and its destructor gave that reference
    // back: from 2 to 1.
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
}

TEST(AlbumItemTest, RatingClampsAndStartsUnrated)
{
    AlbumItemRating rating;
    // A new rating has the value 1 although nothing was rated, so HasRating has to be asked before
    // the value is shown as a choice.
    EXPECT_EQ(rating.GetValue(), 1);
    EXPECT_FALSE(rating.HasRating());
    // Values are held to 0 through 5: -3 becomes 0 and 9 becomes 5, while those within the range
    // pass unchanged.
    const int cases[][2] = {{-3, 0}, {0, 0}, {5, 5}, {9, 5}, {3, 3}};
    for (const auto& c : cases) {
        rating.SetRating(c[0]);
        EXPECT_EQ(rating.GetValue(), c[1]);
    }
}

TEST(AlbumItemTest, AuthorsJoinForDisplay)
{
    AlbumItem item;
    EXPECT_EQ(item.GetAuthors(), nullptr);
    CStringArray authors;
    authors.Add(u"Ann");
    authors.Add(u"Bo");
    item.SetAuthors(authors);
    ASSERT_NE(item.GetAuthors(), nullptr);
    EXPECT_EQ(item.GetAuthors()->GetText(), CString(u"Ann; Bo"));
}

// Rotations and flips on a 400 x 300 picture, by the size shown.
TEST(AlbumItemTest, RotationsAndFlipsGiveTheDisplayedSize)
{
    enum Op { R90, R180, R270, R45, FH, FV };
    const struct {
        std::vector<Op> ops;
        LONG cx, cy;
    } cases[] = {{{R90}, 300, 400}, {{R180}, 400, 300}, {{R270}, 300, 400}, {{R45}, 400, 300},
                 {{FH}, 400, 300},  {{FV, R90}, 300, 400}, {{R90, R90, R90}, 300, 400}};
    for (const auto& c : cases) {
        AlbumItem item;
        // The size belongs to the status, so one is created by hand here and no picture file has
        // to be loaded.
        item.CreateStatus()->SetPixelSize(CSize(400, 300));
        item.SetDisplayTransform(O2DLtGeneral());
        for (Op op : c.ops) {
            switch (op) {
            case R90: item.Rotate(90); break;
            case R180: item.Rotate(180); break;
            case R270: item.Rotate(270); break;
            // A turn that is no quarter turn leaves the displayed size at 400 x 300.
            case R45: item.Rotate(45); break;
            case FH: item.FlipHorizontal(); break;
            case FV: item.FlipVertical(); break;
            }
        }
        // Each quarter turn swaps the sides and a flip never does. Three turns by 90 give 300 x
        // 400, 400 x 300 and again 300 x 400.
        EXPECT_EQ(item.GetDisplaySize().cx, c.cx);
        EXPECT_EQ(item.GetDisplaySize().cy, c.cy);
    }
}

TEST(AlbumItemTest, RotationsAndFlipsComposeExactly)
{
    AlbumItem item;
    for (int turn = 0; turn < 4; ++turn)
        item.Rotate(90);
    // The comparison is exact, without the tolerance of TransformsDiffer. Coefficients taken from
    // a floating point sine and cosine would leave a residue near 6e-17 and fail here.
    EXPECT_TRUE(item.GetDisplayTransform() == O2DLtGeneral());
    item.Rotate(90);
    item.Rotate(270);
    EXPECT_TRUE(item.GetDisplayTransform() == O2DLtGeneral());
    item.FlipHorizontal();
    item.FlipHorizontal();
    EXPECT_TRUE(item.GetDisplayTransform() == O2DLtGeneral());
    // Flipping both ways is the half turn.
    item.FlipHorizontal();
    item.FlipVertical();
    O2DLtGeneral halfTurn;
    RotateTransform(180, halfTurn);
    EXPECT_TRUE(item.GetDisplayTransform() == halfTurn);

    O2DLtGeneral quarter;
    RotateTransform(90, quarter);
    const double coefficients[] = {quarter.GetM11(), quarter.GetM12(), quarter.GetM21(), quarter.GetM22()};
    for (double value : coefficients)
        EXPECT_TRUE(value == 0.0 || value == 1.0 || value == -1.0);
}

// On screen, where rows run down, 90 turns the picture left and 270 right: the turns the EXIF
// orientations 8 and 6 stand for.
TEST(AlbumItemTest, AQuarterTurnOfNinetyTurnsThePictureLeft)
{
    const struct {
        int angle;
        int orientation;
    } cases[] = {{90, 8}, {180, 3}, {270, 6}};
    for (const auto& c : cases) {
        AlbumItem item;
        item.Rotate(c.angle);
        O2DLtGeneral expected;
        OrientationToTransform(expected, c.orientation);
        EXPECT_FALSE(TransformsDiffer(item.GetDisplayTransform(), expected)) << c.angle;
    }
}

TEST(AlbumItemTest, TransformsDifferAboveOneMillionth)
{
    // The deviation of 5e-7 lies below the limit of 1e-6 and counts as equal; 2e-6 in the next
    // check lies above it.
    EXPECT_FALSE(TransformsDiffer(O2DLtGeneral(), O2DLtGeneral(1 + 5e-7, 0, 0, 0, 1, 0)));
    EXPECT_TRUE(TransformsDiffer(O2DLtGeneral(), O2DLtGeneral(1, 0, 2e-6, 0, 1, 0)));
    AlbumItem item;
    EXPECT_FALSE(item.TransformsDiffer());
    item.Rotate(90);
    EXPECT_TRUE(item.TransformsDiffer());
}

// Where each orientation takes the corner (1, 0) and the corner (0, 1) of the unit square.
TEST(AlbumItemTest, OrientationsMapTheUnitSquareAsExifDefines)
{
    const struct {
        int orientation;
        double x1, y1, x2, y2;
    } cases[] = {{1, 1, 0, 0, 1},  {2, -1, 0, 0, 1}, {3, -1, 0, 0, -1}, {4, 1, 0, 0, -1}, {5, 0, 1, 1, 0},
                 {6, 0, 1, -1, 0}, {7, 0, -1, -1, 0}, {8, 0, -1, 1, 0}, {0, 1, 0, 0, 1},  {9, 1, 0, 0, 1}};
    for (const auto& c : cases) {
        O2DLtGeneral transform;
        OrientationToTransform(transform, c.orientation);
        double x = 1, y = 0;
        transform.ApplyTo(x, y);
        EXPECT_EQ(x, c.x1) << c.orientation;
        EXPECT_EQ(y, c.y1) << c.orientation;
        x = 0;
        y = 1;
        transform.ApplyTo(x, y);
        EXPECT_EQ(x, c.x2) << c.orientation;
        EXPECT_EQ(y, c.y2) << c.orientation;
    }
}

} // namespace

#include "platform/ole/GlobalMemory.h"
#include "src/items/ItemDragBlock.h"

#include <cstring>

namespace {

TEST(ItemDragBlockTest, CarriesPointerSizedReferencesOfThisProcessOnly)
{
    Kernel::CPtr<AlbumItem> first(new AlbumItem), second(new AlbumItem);
    CPtrArray items;
    items.Add(first.GetPtr());
    items.Add(second.GetPtr());
    HGLOBAL block = WriteAlbumItemDragData(items);
    ASSERT_NE(block, nullptr);
    // A header of 20 bytes comes first, beginning with the count, and the references follow at
    // byte 20. With pointers of 8 bytes, two items make 36.
    EXPECT_EQ(GlobalSize(block), 20u + 2 * sizeof(void*));
    DWORD count = 0;
    GUID firstGuid;
    std::memcpy(&count, GlobalLock(block), sizeof count);
    GlobalUnlock(block);
    EXPECT_EQ(count, 2u);

    CPtrArray read;
    ASSERT_TRUE(ReadAlbumItemDragData(block, read, firstGuid));
    ASSERT_EQ(read.GetSize(), 2);
    EXPECT_EQ(read[0], first.GetPtr());
    EXPECT_EQ(read[1], second.GetPtr());

    HGLOBAL other = WriteItemDragBlock(items);
    GUID otherGuid;
    ASSERT_TRUE(ReadAlbumItemDragData(other, read, otherGuid));
    // Both blocks name the same two items, yet each carries a GUID of its own, so a receiver can
    // tell one drag from another.
    EXPECT_NE(otherGuid, firstGuid);

    // A forged reference, a block not written here, a short block: refused, nothing followed.
    auto* bytes = static_cast<BYTE*>(GlobalLock(other));
    // Only the first reference is overwritten. Count and size still agree, so the refusal has to
    // come from checking the reference itself.
    std::memset(bytes + 20, 0x41, sizeof(void*));
    GlobalUnlock(other);
    EXPECT_FALSE(ReadAlbumItemDragData(other, read, otherGuid));
    // The array still held two items from the read before; a refused read has to empty it so that
    // the caller cannot use old entries.
    EXPECT_EQ(read.GetSize(), 0);
    HGLOBAL foreign = GlobalAlloc(GHND, 20 + sizeof(void*));
    // The count is still 2 from above, while this block has room for one reference only.
    std::memcpy(GlobalLock(foreign), &count, sizeof count);
    GlobalUnlock(foreign);
    EXPECT_FALSE(ReadAlbumItemDragData(foreign, read, otherGuid));
    // Three bytes cannot even hold the count, so the size has to be checked before the count is
    // read.
    HGLOBAL tiny = GlobalAlloc(GHND, 3);
    EXPECT_FALSE(ReadAlbumItemDragData(tiny, read, otherGuid));
    EXPECT_EQ(WriteItemDragBlock(CPtrArray()), nullptr);
    // Reading does not take over a block, so all four handles are still the test's to free.
    for (HGLOBAL handle : {block, other, foreign, tiny})
        GlobalFree(handle);
}

} // namespace

namespace {

TEST(AlbumItemImportSessionTest, AnExplicitResetTakesTheItemOutOfItsSessionWhileMakingItFromAFileDoesNot)
{
    TestSupport::TestFolder folder;
    const CString path = ItemFixtures::PathOf(folder.Write("a.jpg", ItemFixtures::Jpeg(8, 8, 0, "")));
    Kernel::CPtr<ImportSession> session(new ImportSession);
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    session->AddItem(item.GetPtr());
    // The link has two sides, the session's list and the item's pointer, and both are set here
    // because the test expects a reset to undo both.
    item->SetImportSession(session.GetPtr());
    // Taken after linking, so the count includes what the link holds; the reset must then give
    // back exactly one reference.
    const long held = item->GetRefCount();

    ASSERT_EQ(item->SetFile(path), 0);
    EXPECT_EQ(item->GetImportSession(), session.GetPtr());
    EXPECT_EQ(session->GetItemCount(), 1);

    item->SetTitle(u"gone");
    item->Reset();
    EXPECT_EQ(item->GetImportSession(), nullptr);
    EXPECT_EQ(session->GetItemCount(), 0);
    EXPECT_EQ(item->GetRefCount(), held - 1);
    EXPECT_EQ(item->GetStatus(), nullptr);
    EXPECT_TRUE(item->GetTitle().IsEmpty());
    // Without a session there is nothing to leave.
    item->Reset();
    // A second reset must not release again, or the count would fall below the references really
    // held.
    EXPECT_EQ(item->GetRefCount(), held - 1);
}

} // namespace
