// The cells of a large photowell mode that has gone: they keep their album items until a tick
// deletes them a slice at a time, while a small mode's go with it at once; the mode's running
// effects leave them as it goes, and a cleared album takes every waiting cell with it.
#include <gtest/gtest.h>

#include "src/document/Hint.h"
#include "src/views/TransformAnimationEffect.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/RetiredPhotowellModeItems.h"
#include "tests/src/views/PhotowellFixture.h"

using namespace PhotowellTests;

namespace {

// A photowell that owns hidden cells over one album item, and can put an effect on one of them.
class CellsOwningMode : public TestPhotowellMode {
public:
    void AddHiddenCells(AlbumItem* albumItem, INT_PTR count)
    {
        for (INT_PTR i = 0; i < count; ++i) {
            auto* cell = new PhotowellModeItem;
            cell->Init(this, albumItem);
            m_hiddenItems.Add(cell);
        }
    }
    void Animate(int index, AnimationEffect* effect)
    {
        m_hiddenItems[index]->AddEffect(effect);
        NoteStartedEffect(effect);
    }
};

class RetiredPhotowellModeItemsTest : public ::testing::Test {
protected:
    void SetUp() override { RetiredPhotowellModeItems::DeleteAll(); }
    void TearDown() override { RetiredPhotowellModeItems::DeleteAll(); }
    AlbumItemPtr album = MakeAlbumItem(1);
};

TEST_F(RetiredPhotowellModeItemsTest, ALargeModesCellsKeepTheirItemUntilTheTicksDeleteThemASliceAtATime)
{
    const long before = album->GetRefCount();
    const INT_PTR count = RetiredPhotowellModeItems::SliceSize + 10;
    ASSERT_GE(count, RetiredPhotowellModeItems::LeastRetired);
    const Kernel::CPtr<TransformAnimationEffect> turn(new TransformAnimationEffect);
    {
        CellsOwningMode mode;
        mode.AddHiddenCells(album.get(), count);
        mode.Animate(3, turn.GetPtr());
        ASSERT_EQ(turn->GetOwnerCount(), 1);
    }
    EXPECT_EQ(turn->GetOwnerCount(), 0) << "the effect left its cell with the mode";
    EXPECT_EQ(RetiredPhotowellModeItems::GetCount(), count);
    EXPECT_EQ(album->GetRefCount(), before + count);
    RetiredPhotowellModeItems::DeleteAll();
    EXPECT_EQ(RetiredPhotowellModeItems::GetCount(), 0);
    EXPECT_EQ(album->GetRefCount(), before);
}

TEST_F(RetiredPhotowellModeItemsTest, ASmallModesCellsAndACallersArrayBelowTheLeastGoAtOnce)
{
    const long before = album->GetRefCount();
    {
        CellsOwningMode mode;
        mode.AddHiddenCells(album.get(), 100);
        EXPECT_EQ(album->GetRefCount(), before + 100);
    }
    EXPECT_EQ(RetiredPhotowellModeItems::GetCount(), 0);
    EXPECT_EQ(album->GetRefCount(), before);
}

TEST_F(RetiredPhotowellModeItemsTest, TicksDeleteASliceEachAndAClearedAlbumTakesTheRest)
{
    const long before = album->GetRefCount();
    const INT_PTR count = 2 * RetiredPhotowellModeItems::SliceSize + 5;
    {
        CellsOwningMode mode;
        mode.AddHiddenCells(album.get(), count);
    }
    ASSERT_EQ(RetiredPhotowellModeItems::GetCount(), count);
    RetiredPhotowellModeItems::DeleteNextSlice();
    EXPECT_EQ(RetiredPhotowellModeItems::GetCount(), count - RetiredPhotowellModeItems::SliceSize);
    EXPECT_EQ(album->GetRefCount(), before + count - RetiredPhotowellModeItems::SliceSize);
    // Another mode hears the album cleared.
    CellsOwningMode other;
    Hint cleared(HintDocumentCleared, 0, HintReceiverAll, HintModesAny);
    other.OnHint(&cleared);
    EXPECT_EQ(RetiredPhotowellModeItems::GetCount(), 0);
    EXPECT_EQ(album->GetRefCount(), before);
}

} // namespace
