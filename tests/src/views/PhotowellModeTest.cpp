// The Album view's mode over a small album of its own: the hints that change its items, the
// frozen shown set, sorting, the view-state commands, and a paint that leaves the view idle.
#include <cstdio>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <numeric>
#include <utility>

#include "tests/src/views/ViewFixture.h"

#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"
#include "src/commands/ItemCommandHints.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/tags/CmdItemTag.h"
#include "src/views/AlbumModeNotifyWnd.h"
#include "src/views/AnimationEffect.h"
#include "src/views/TransformAnimationEffect.h"
#include "tests/src/views/PhotowellFixture.h"
#include "src/views/ViewHints.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellInfoSwatchMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeItemLayout.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeRenderer.h"

namespace ViewTests {
namespace {

// The initialiser runs with the program's other static objects, so the call has been made before
// any fixture below is set up.
const bool g_qt = TestSupport::UseQtHost();

// The real photowell, without the watcher thread.
class QuietPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// SetModeConstructor stores a plain function pointer, so the subclass needs a free function that
// creates it.
AlbumViewMode* MakeQuietPhotowell()
{
    return new QuietPhotowell;
}

// Puts QuietPhotowell behind mode 2 for the length of one test. Tests fill the document with
// AddAlbum and then call Shown, because a mode that is already up does not show items appended
// later.
class PhotowellModeTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The constructor table outlives the test, so the entry replaced here is kept and put back
        // in TearDown. Otherwise later tests would also get the quiet mode.
        m_previous = SetModeConstructor(2, &MakeQuietPhotowell);
        m_view->desktop = CSize(400, 300);
    }
    void TearDown() override
    {
        // The view is torn down before the old constructor returns, so whatever the base class
        // still does with mode 2 meets the quiet version.
        ViewFixture::TearDown();
        SetModeConstructor(2, m_previous);
    }

    // Items dated a day apart, in album order, each with a rating.
    void AddAlbum(const std::vector<int>& ratings)
    {
        // Id, position and date all follow the index. Ratings {1, 5, 3} give ids 1, 2, 3 at
        // positions 0, 1, 2, dated 1, 2 and 3 January, so sorting by photo time gives the album
        // order.
        CPtrArray items;
        for (std::size_t i = 0; i < ratings.size(); ++i) {
            auto* item = new AlbumItem;
            GUID id{};
            id.Data1 = static_cast<DWORD>(i + 1);
            item->SetID(id);
            item->SetAlbumPosition(static_cast<int>(i));
            AlbumItemStatus* status = item->CreateStatus();
            status->SetKind(AlbumItemKind::Photo);
            status->SetPixelSize(CSize(400, 300));
            status->SetLocalDate(0, COleDateTime(2020, 1, 1 + static_cast<int>(i), 12, 0, 0));
            AlbumItemRating* rating = item->CreateRating();
            rating->SetRating(ratings[i]);
            // The flag is set for a rating of 0 too, so a zero counts as a rating that was given
            // and not as a missing one.
            rating->SetHasRating(TRUE);
            items.Add(item);
        }
        m_document.AppendItems(items);
        // Copy replaces the earlier contents: after a second AddAlbum, m_albumItems holds just the
        // items of that call, although the document has both batches.
        m_albumItems.Copy(items);
    }
    // Switches the view to mode 2 and returns the mode it then holds, or null when that is not a
    // photowell. After a test has left mode 2, it must call this again and drop its old pointer.
    PhotowellMode* Shown()
    {
        m_view->SetMode(2);
        return dynamic_cast<PhotowellMode*>(m_view->GetMode());
    }
    // The index in the result is the place on screen and the value is the album position: {2, 0,
    // 1} means that the third item of the album is shown first.
    std::vector<int> ShownPositions(PhotowellMode* mode) const
    {
        std::vector<int> positions;
        for (int i = 0; i < mode->GetItemCount(); ++i)
            positions.push_back(mode->GetItem(i)->GetAlbumItem()->GetAlbumPosition());
        return positions;
    }
    void Broadcast(Hint& hint) { m_document.BroadcastHint(HintBroadcastCode, &hint); }
    // The shown item's cell in client space.
    static BOOL ClientCell(PhotowellMode* mode, int index, CRect& cell)
    {
        // The layout answers in the mode's own coordinates, which do not move with scrolling, so
        // the rectangle has to be converted before it is compared with window pixels. On FALSE no
        // conversion takes place.
        if (!mode->GetLayout()->GetItemRect(index, cell))
            return FALSE;
        mode->ModeToClientRect(cell);
        return TRUE;
    }

    // Holds the constructor found before the first replacement. A derived fixture that installs
    // another one must leave this value alone, or TearDown would restore the wrong entry.
    ModeConstructor m_previous = nullptr;
    // The items of the latest AddAlbum call in album order, so index i is the item at album
    // position i, however the mode sorts them.
    CPtrArray m_albumItems;
};

TEST_F(PhotowellModeTest, RatingHintsResortOnlyUnderTheRatingKey)
{
    AddAlbum({1, 5, 3});
    PhotowellMode* mode = Shown();
    ASSERT_NE(mode, nullptr);
    mode->SetSortKey(PhotowellModeSortPhotoTime);
    // The ratings become {4, 5, 3}. Changing the value tells the mode nothing by itself; the
    // broadcast hint does that.
    static_cast<AlbumItem*>(m_albumItems[0])->GetRating()->SetRating(4);
    AlbumItemHint rated(HintItemRating, HintStepDo, HintReceiverAll, 0);
    rated.SetItems(m_albumItems);
    Broadcast(rated);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{0, 1, 2})) << "photo time keeps the order";
    // Setting the key sorts at once, without a hint: ratings 3, 4, 5 belong to positions 2, 0, 1.
    mode->SetSortKey(PhotowellModeSortRating);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{2, 0, 1}));
    // The ratings are now {4, 2, 3}, so ascending order is positions 1, 2, 0. The earlier hint can
    // be sent again because it names the items and not their ratings.
    static_cast<AlbumItem*>(m_albumItems[1])->GetRating()->SetRating(2);
    Broadcast(rated);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{1, 2, 0})) << "the rating key re-sorts on hint 301";
}

TEST_F(PhotowellModeTest, DescendingIsTheExactReverseOfAscending)
{
    // Equal ratings keep album order ascending, and come out reversed descending.
    AddAlbum({2, 2, 5, 2, 0});
    PhotowellMode* mode = Shown();
    mode->SetSortKey(PhotowellModeSortRating);
    mode->SetSortAscending(TRUE);
    std::vector<int> ascending = ShownPositions(mode);
    // The 0 at position 4 comes first, then the three 2s at 0, 1, 3 in album order, then the 5 at
    // 2. Descending must therefore be {2, 3, 1, 0, 4}, with the ties turned round as well; a
    // stable sort with the comparison swapped would leave them as 0, 1, 3.
    EXPECT_EQ(ascending, (std::vector<int>{4, 0, 1, 3, 2}));
    mode->SetSortAscending(FALSE);
    std::vector<int> descending = ShownPositions(mode);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending, ascending);
    // Looking an item up must give the index it is shown at, so the lookup has to be right again
    // after each re-sort.
    for (int i = 0; i < mode->GetItemCount(); ++i)
        EXPECT_EQ(mode->GetItemIndex(mode->GetItem(i)), i);
}

TEST_F(PhotowellModeTest, AddedItemsSelectedOnlyWhenDoneAndDocumentClearedEmptiesEverything)
{
    AddAlbum({0, 0});
    PhotowellMode* mode = Shown();
    ASSERT_EQ(mode->GetItemCount(), 2);
    auto* added = new AlbumItem;
    GUID id{};
    id.Data1 = 77;
    added->SetID(id);
    added->CreateStatus()->SetKind(AlbumItemKind::Photo);
    CPtrArray one;
    one.Add(added);
    // The document receives the item before the hint goes out, as the hint only reports a change
    // that has already been made.
    m_document.AppendItems(one);
    // The Album view shows only its frozen set: the redone add neither shows nor selects it.
    AlbumItemHint redone(HintItemAdd, HintStepRedo, HintReceiverAll, 0);
    redone.SetItems(one);
    Broadcast(redone);
    EXPECT_EQ(mode->GetItemCount(), 2);
    // The item is kept in the hidden list and not dropped, so a later refresh of the search can
    // still bring it into view.
    EXPECT_EQ(mode->GetHiddenItems().GetSize(), 1);
    EXPECT_EQ(mode->GetSelection().GetCount(), 0);

    BOOL exclude = FALSE;
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    // The last argument marks the tag as excluded, which FindSearchTag hands back through its
    // second parameter.
    mode->SetTagState(tag.GetPtr(), TRUE, TRUE);
    ASSERT_TRUE(mode->FindSearchTag(tag.GetPtr(), exclude));
    EXPECT_TRUE(exclude);
    Hint cleared(HintDocumentCleared, HintStepNone, HintReceiverAll, 0);
    Broadcast(cleared);
    EXPECT_EQ(mode->GetItemCount(), 0);
    EXPECT_EQ(mode->GetHiddenItems().GetSize(), 0);
    EXPECT_EQ(mode->GetSelectionFocus(), nullptr);
    EXPECT_EQ(mode->GetKeyboardFocus(), nullptr);
    EXPECT_EQ(mode->GetSearchTagCount(), 0);
    // The test's own pointer accounts for the one remaining reference; a higher count would mean
    // that the cleared search still holds the tag.
    EXPECT_EQ(tag->GetRefCount(), 1) << "the search released its reference";
}

TEST_F(PhotowellModeTest, AnUndoneDeletionShowsItsItemsAgain)
{
    AddAlbum({0, 0, 0});
    PhotowellMode* mode = Shown();
    ASSERT_EQ(mode->GetItemCount(), 3);
    CPtrArray middle;
    middle.Add(m_albumItems[1]);
    // The hint alone makes the mode drop the item. The document is not touched here, so the item
    // object stays alive and can be announced again below.
    AlbumItemHint removed(HintItemDelete, HintStepDo, HintReceiverAll, 0);
    removed.SetItems(middle);
    Broadcast(removed);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{0, 2}));
    // The frozen set still knows the item, so bringing it back shows it where it was.
    AlbumItemHint restored(HintItemAdd, HintStepUndo, HintReceiverAll, 0);
    restored.SetItems(middle);
    Broadcast(restored);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mode->GetHiddenItems().GetSize(), 0);
}

TEST_F(PhotowellModeTest, AnOpenedAlbumsFrozenSetHoldsEveryItemWhateverTheOrderOfTheirGuids)
{
    AddAlbum({0, 0, 0, 0, 0});
    // GUIDs falling as the album order rises: the set is out of order until something sorts it.
    for (INT_PTR i = 0; i < m_albumItems.GetSize(); ++i) {
        GUID id{};
        // Positions 0 to 4 get ids 100 down to 96. The ids have to change before the mode is
        // shown, because the set is taken from the items when the album opens.
        id.Data1 = static_cast<DWORD>(100 - i);
        static_cast<AlbumItem*>(m_albumItems[i])->SetID(id);
    }
    PhotowellMode* mode = Shown();
    EXPECT_EQ(mode->GetAllTagsMatches().GetSize(), 5) << "a search with no tag matches every item";
    EXPECT_EQ(mode->GetAnyTagMatches().GetSize(), 5);
    CArray<GUID> set;
    mode->GetShownSet(set);
    ASSERT_EQ(set.GetSize(), 5);
    // Collecting the ids in album order would give 100, 99, 98, 97, 96 and fail here, so the check
    // proves that the set was really sorted.
    EXPECT_TRUE(std::is_sorted(set.GetData(), set.GetData() + set.GetSize()));
    CPtrArray outer;
    // One item from the start of the album and one from its middle. With a set searched as if
    // sorted while it is not, some lookups would miss, and those items would stay hidden after the
    // undo.
    outer.Add(m_albumItems[0]);
    outer.Add(m_albumItems[3]);
    AlbumItemHint removed(HintItemDelete, HintStepDo, HintReceiverAll, 0);
    removed.SetItems(outer);
    Broadcast(removed);
    AlbumItemHint restored(HintItemAdd, HintStepUndo, HintReceiverAll, 0);
    restored.SetItems(outer);
    Broadcast(restored);
    EXPECT_EQ(ShownPositions(mode), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(mode->GetHiddenItems().GetSize(), 0);
}

TEST_F(PhotowellModeTest, ARefreshOfTheSearchShowsWhatItMatchesAndTheSetStaysFrozenUntilThen)
{
    AddAlbum({0, 0, 0});
    PhotowellMode* mode = Shown();
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    CPtrArray tags;
    tags.Add(tag.GetPtr());
    // The two arrays run parallel to the tags: the first says whether a tag is enabled, the second
    // whether it is excluded. Enabled and not excluded means that an item must carry the tag to be
    // shown.
    CArray<int> enables, flags;
    enables.Add(1);
    flags.Add(0);
    // An enabled tag that no item carries: the refresh empties the Album view...
    Kernel::CPtr<CmdPhotowellModeEnableTag> enable =
        new CmdPhotowellModeEnableTag(mode, 304, FALSE, tags, enables, flags, TRUE);
    enable->Do();
    EXPECT_EQ(mode->GetItemCount(), 0);
    EXPECT_FALSE(mode->GetLiveTagSearch()) << "the refresh ends with the search off";
    // ...and its Undo, refreshing again, brings all of them back.
    enable->Undo();
    EXPECT_EQ(mode->GetItemCount(), 3);
    EXPECT_EQ(mode->GetSearchTagCount(), 0) << "a tag not held before leaves the search on Undo";
}

TEST_F(PhotowellModeTest, LevelOfDetailCommandUndoesToTheLevelItFound)
{
    AddAlbum({0});
    PhotowellMode* mode = Shown();
    // A starting level other than the command's is set first, so that Undo has something to go
    // back to: 2, then 1 after Do, then 2 again.
    mode->SetLevelOfDetail(2);
    Kernel::CPtr<CmdPhotowellModeLoD> lod = new CmdPhotowellModeLoD(mode, 419, FALSE, 1);
    lod->Do();
    EXPECT_EQ(mode->GetLevelOfDetail(), 1);
    lod->Undo();
    EXPECT_EQ(mode->GetLevelOfDetail(), 2);
    const CSize minimum = CurrentUser::GetMinItemDim(2);
    // Back at level 2, the cells must be at least as wide as the smallest width the user settings
    // allow for that level.
    EXPECT_GE(mode->GetLayout()->GetCellSize().cx, minimum.cx);
}

TEST_F(PhotowellModeTest, LeavingAndSelectingAgainRestoresTheViewState)
{
    // Sorted by rating this album shows positions {5, 0, 7, 2, 6, 4, 1, 8, 3}. Index 4 is then the
    // item at position 6 and index 6 the one at position 1, so a mode that came back in plain
    // album order would select the wrong items.
    AddAlbum({1, 4, 2, 5, 3, 0, 2, 1, 4});
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    // The document has to know the tag as well, because the search is looked at again in the mode
    // that is shown after the switch.
    m_document.AddTopLevelTag(tag.GetPtr());
    PhotowellMode* mode = Shown();
    mode->SetItemDim(CSize(135, 135));
    RunDirectly(new CmdPhotowellModeLoD(mode, 419, FALSE, 1));
    // The sort command, with the key stored the way the sort menu stores it.
    RunDirectly(new CmdPhotowellModeSetSort(mode, 368, FALSE, PhotowellModeSortRating));
    m_document.GetUser()->SetPhotowellSort(PhotowellModeSortRating);
    CPtrArray tags;
    tags.Add(tag.GetPtr());
    CArray<int> enables, excludes;
    enables.Add(1);
    // The same command with the exclude flag set: the tag now hides the items that carry it. None
    // does, so all nine stay, and the search still has a state worth restoring.
    excludes.Add(1);
    RunDirectly(new CmdPhotowellModeEnableTag(mode, 304, FALSE, tags, enables, excludes, TRUE));
    ASSERT_EQ(mode->GetItemCount(), 9) << "no item carries the excluded tag";
    // Scrolling one row first makes the later position check meaningful; at scroll position 0, a
    // mode that forgot its place would pass too.
    mode->OnVScroll(SB_LINEDOWN);
    PhotowellModeItemList selected;
    selected.Add(mode->GetItem(4));
    selected.Add(mode->GetItem(6));
    RunDirectly(new CmdPhotowellModeSelectionSet(mode, 105, selected, TRUE, FALSE));
    mode->StoreItemOrder(); // as the select tool does after it changes the selection
    // The current item is remembered by its id and not by its PhotowellModeItem, which belongs to
    // the mode that is about to be left.
    const GUID current = mode->GetItem(4)->GetAlbumItem()->GetID();
    CRect before;
    ASSERT_TRUE(ClientCell(mode, 4, before));
    const std::vector<int> order = ShownPositions(mode);

    // Any mode other than 2 will do here; going through it makes the view leave the photowell and
    // enter it afresh.
    m_view->SetMode(16);
    mode = Shown();
    ASSERT_NE(mode, nullptr);
    mode->OnModeSelected(); // as the application does after it sets the mode
    EXPECT_EQ(mode->GetLevelOfDetail(), 1);
    EXPECT_EQ(mode->GetSortKey(), PhotowellModeSortRating);
    EXPECT_EQ(ShownPositions(mode), order);
    PhotowellModeItemArray now;
    mode->GetSelection().GetItems(now);
    ASSERT_EQ(now.GetSize(), 2);
    EXPECT_TRUE(mode->GetSelection().Contains(mode->GetItem(4)));
    EXPECT_TRUE(mode->GetSelection().Contains(mode->GetItem(6)));
    EXPECT_EQ(mode->GetItem(4)->GetAlbumItem()->GetID(), current);
    CRect after;
    ASSERT_TRUE(ClientCell(mode, 4, after));
    // The top left corner alone is compared: the scroll position has to bring the item back to the
    // same window place.
    EXPECT_EQ(after.TopLeft(), before.TopLeft()) << "the current item at its window position";
    BOOL exclude = FALSE;
    EXPECT_TRUE(mode->FindSearchTag(tag.GetPtr(), exclude));
    EXPECT_TRUE(exclude);
}

// A cell that failed once is not tried again from its own paint, only after a hint or relayout.
TEST_F(PhotowellModeTest, AFailedDrawWaitsForTheNextHintOrRelayout)
{
    AddAlbum({0});
    PhotowellMode* mode = Shown();
    PhotowellModeItem* item = mode->GetItem(0);
    mode->MarkDrawFailed(item);
    // The first of the two ways to clear the mark. Both must work, or a cell that failed once
    // would stay unpainted for good.
    mode->RecalcLayout();
    EXPECT_FALSE(mode->IsDrawFailed(item));
    mode->MarkDrawFailed(item);
    // This hint names no items, which shows that the mark goes on a hint as such and not just on
    // one about the failed item.
    Hint any(HintPhotowellSort, HintStepDo, HintReceiverAlbumView, 0);
    Broadcast(any);
    EXPECT_FALSE(mode->IsDrawFailed(item));
}

TEST_F(PhotowellModeTest, CellsPaintOnceAndTheViewGoesIdleWithTheAlbumUnchanged)
{
    // Files that give no thumbnail (no poster frame) stand as placeholders; a cell too small to
    // hold its picture cannot place it, which once made the cell repaint itself without end.
    struct Case {
        CSize cell;
        BOOL failed;
    };
    const Case cases[] = {{CSize(135, 135), FALSE}, {CSize(6, 6), TRUE}};
    AddAlbum({0, 3});
    // Painting and thumbnail work must not mark the album as changed, so the flag is compared with
    // its state before the mode was shown.
    const BOOL modifiedBefore = m_document.IsModified();
    PhotowellMode* mode = Shown();
    ASSERT_EQ(mode->GetItemCount(), 2);
    for (const Case& c : cases) {
        // Each size forces a new layout, so neither case inherits a failure mark from the one
        // before.
        mode->SetItemDim(c.cell);
        m_view->Invalidate(TRUE);
        EXPECT_GE(PaintsNow(), 1);
        // Work that the paint posted to itself gets its turn here. Without the pump, a repaint
        // still waiting in the queue would escape the zero check that follows.
        Pump();
        EXPECT_EQ(PaintsNow(), 0) << "nothing invalidated itself from the paint, cell " << c.cell.cx;
        // In the 6 pixel cell the picture finds no room and the cell is marked as failed; that
        // mark is what keeps it from asking for another paint.
        EXPECT_EQ(mode->IsDrawFailed(mode->GetItem(0)), c.failed) << c.cell.cx;
    }
    EXPECT_EQ(m_document.GetItemCount(), 2);
    EXPECT_EQ(m_document.IsModified(), modifiedBefore);
}

TEST_F(PhotowellModeTest, ASelectedCellGetsBlendedBandsAndNothingBeyondThem)
{
    AddAlbum({0});
    PhotowellMode* mode = Shown();
    PhotowellModeItemList selected;
    selected.Add(mode->GetItem(0));
    // The selection goes through the command, as in the program, so the painted state is the one a
    // selecting command leaves behind.
    RunDirectly(new CmdPhotowellModeSelectionSet(mode, 105, selected, TRUE, FALSE));
    m_view->Invalidate(TRUE);
    PaintsNow();
    LtUserMemBitmapPtr buffer = m_view->GetBackBuffer();
    ASSERT_TRUE(buffer);
    CRect cell;
    ASSERT_TRUE(mode->GetLayout()->GetItemRect(0, cell));
    mode->ModeToClientRect(cell);
    const auto* helper = static_cast<PhotowellModeContentHelper*>(mode->GetContentHelper());
    const COLORREF face = helper->m_face;
    // Mixes 75 parts in 255 of the selection colour into the face. A face channel of 240 against
    // 49 gives 240 + (49 - 240) * 75 / 255 = 240 - 56 = 184. The division drops the fraction,
    // hence the tolerance of 1 below.
    auto blended = [face](int channelFace, int channelSelection) {
        return channelFace + (channelSelection - channelFace) * 75 / 255;
    };
    struct Case {
        CPoint point;
        bool band;
    };
    // The band is three pixels wide on each side. The right and bottom of a rectangle lie just
    // outside it, so the third pixel is at right + 2 but at left - 3 or top - 3; right + 3, left -
    // 4 and top - 4 must be bare face again.
    const Case cases[] = {
        {CPoint(cell.left + 10, cell.top - 1), true},     {CPoint(cell.left + 10, cell.top - 3), true},
        {CPoint(cell.left - 2, cell.top + 10), true},     {CPoint(cell.right + 2, cell.top + 10), true},
        {CPoint(cell.left + 10, cell.bottom + 2), true},  {CPoint(cell.left + 10, cell.top - 4), false},
        {CPoint(cell.left - 4, cell.top + 10), false},    {CPoint(cell.right + 3, cell.top + 10), false},
    };
    for (const Case& c : cases) {
        COLORREF pixel = 0;
        ASSERT_TRUE(GetPixel24(buffer.GetPtr(), c.point, pixel)) << c.point.x << "," << c.point.y;
        const int red = GetRValue(pixel), green = GetGValue(pixel), blue = GetBValue(pixel);
        if (c.band) {
            EXPECT_NEAR(red, blended(GetRValue(face), 49), 1) << c.point.x << "," << c.point.y;
            EXPECT_NEAR(green, blended(GetGValue(face), 106), 1);
            EXPECT_NEAR(blue, blended(GetBValue(face), 197), 1);
        } else {
            // No tolerance outside the band: an unblended pixel has to be the face colour exactly.
            EXPECT_EQ(RGB(red, green, blue), face) << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(PhotowellModeTest, ScrollingStepsByRowsStopsAtTheLastPageAndBringsItemsIntoView)
{
    AddAlbum({0, 0, 0, 0, 0, 0, 0});
    PhotowellMode* mode = Shown();
    mode->SetItemDim(CSize(135, 135));
    ASSERT_TRUE(mode->CanScrollVertically(SB_LINEDOWN));
    const HWND window = m_view->GetSafeHwnd();
    // Sends one scroll code and reads the position back from the window's bar, so the checks cover
    // what the user sees and not just the mode's own state.
    auto scroll = [&](UINT code) {
        mode->OnVScroll(code);
        return GetScrollPos(window, SB_VERT);
    };
    // 143 is the cell of 135 plus a gap of 8.
    EXPECT_EQ(scroll(SB_LINEDOWN), 143) << "one row: the cell and the gap";
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &info);
    // The end is taken from the bar's own range and page, so the test does not depend on how many
    // columns fit the window.
    const int last = info.nMax - static_cast<int>(info.nPage);
    // Ten pages are far more than seven items need; the surplus steps show that scrolling past the
    // end stays where it is.
    for (int i = 0; i < 10; ++i)
        scroll(SB_PAGEDOWN);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), last);
    EXPECT_FALSE(mode->CanScrollVertically(SB_PAGEDOWN));
    EXPECT_EQ(scroll(SB_TOP), 0);
    PhotowellModeItem* item = mode->GetItem(mode->GetItemCount() - 1);
    // The view has just gone back to the top, so the last item has to be scrolled into view by
    // this call.
    mode->EnsureItemVisible(item);
    CRect cell, client;
    ASSERT_TRUE(mode->GetLayout()->GetItemRect(mode->GetItemCount() - 1, cell));
    mode->ModeToClientRect(cell);
    m_view->GetClientRect(&client);
    EXPECT_TRUE(client.PtInRect(cell.TopLeft()) && cell.bottom <= client.bottom) << cell.top << ".." << cell.bottom;
    mode->EnsureItemAtTop(mode->GetItem(2));
    // The rectangle is read again because the earlier one was turned into client coordinates under
    // a different scroll position.
    ASSERT_TRUE(mode->GetLayout()->GetItemRect(2, cell));
    mode->ModeToClientRect(cell);
    EXPECT_EQ(cell.top, 0) << "the item's top edge at the top of the client area";
}

// Each marked cell against a plain one in the same row: which of its places the mark changes.
TEST_F(PhotowellModeTest, RatingsLocksMissingFilesAndVideosShowTheirMarks)
{
    m_frame.MoveWindow(0, 0, 1000, 700);
    m_view->desktop = CSize(1000, 700);
    // Six cells at a step of 143 take 858 pixels and fit the width of 900, so each marked cell
    // stands beside the plain one and all of them are on screen.
    m_view->MoveWindow(0, 0, 900, 400);
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "pwmode-broken.jpg";
    std::FILE* file = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture at all", file);
    std::fclose(file);
    AddAlbum({0, 3, 0, 0, 0, 0});
    // Each item carries one trait: 0 is plain, 1 is rated 3, 2 is locked, 3 is missing, 4 is a
    // video and 5 has a file that is no picture. Item 0 is the reference for the others, so it
    // must stay unmarked.
    auto albumItem = [this](int i) { return static_cast<AlbumItem*>(m_albumItems[i]); };
    ASSERT_TRUE(albumItem(2)->AddWriteLock());
    albumItem(3)->CreatePosterFrame();
    albumItem(3)->GetStatus()->SetMissing(TRUE);
    albumItem(4)->GetStatus()->SetKind(AlbumItemKind::Video);
    albumItem(5)->GetStatus()->SetPath(CString(broken.c_str()));
    EXPECT_FALSE(albumItem(5)->CreatePosterFrame()->Rebuild(*albumItem(5))) << "the file cannot be decoded";
    // Read after the items were prepared, so that the check below covers just what showing and
    // painting do.
    const BOOL modifiedBefore = m_document.IsModified();
    PhotowellMode* mode = Shown();
    mode->SetLevelOfDetail(2);
    mode->SetItemDim(CSize(135, 135));
    m_view->Invalidate(TRUE);
    EXPECT_GE(PaintsNow(), 1);
    Pump();
    EXPECT_EQ(PaintsNow(), 0) << "the view went idle";
    EXPECT_EQ(m_document.GetItemCount(), 6);
    EXPECT_EQ(m_document.IsModified(), modifiedBefore);
    LtUserMemBitmapPtr buffer = m_view->GetBackBuffer();
    ASSERT_TRUE(buffer);
    PhotowellModeItemLayout* layout = mode->GetItem(0)->GetLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->m_starRects.GetSize(), 5);
    // Whether any pixel of the place, in cell coordinates, differs between the two cells.
    auto differs = [&](int index, const CRect& place) {
        CRect plain, marked;
        EXPECT_TRUE(ClientCell(mode, 0, plain));
        EXPECT_TRUE(ClientCell(mode, index, marked));
        for (int y = place.top; y < place.bottom; ++y)
            for (int x = place.left; x < place.right; ++x) {
                COLORREF a = 0, b = 0;
                EXPECT_TRUE(GetPixel24(buffer.GetPtr(), CPoint(plain.left + x, plain.top + y), a) &&
                            GetPixel24(buffer.GetPtr(), CPoint(marked.left + x, marked.top + y), b));
                if (a != b)
                    return true;
            }
        return false;
    };
    CRect picture, marker;
    layout->GetPictureRect(picture, PlaceholderUnknownFile);
    layout->GetVideoMarkerRect(marker, picture);
    // One pixel near the cell's corner, away from stars and icons. It changes when the whole cell
    // is dimmed, so it tells a dimmed cell from one that merely has a mark.
    const CRect corner(1, 1, 2, 2);
    struct Case {
        const char* what;
        int index;
        CRect place;
        bool changed;
    };
    // A rating of 3 fills the stars with indexes 0 to 2, so the star at 2 differs from the unrated
    // cell and the one at 3 does not.
    const Case cases[] = {
        {"third star", 1, layout->m_starRects[2], true},   {"fourth star", 1, layout->m_starRects[3], false},
        {"rated corner", 1, corner, false},                {"padlock", 2, layout->m_kindIconRect, true},
        {"missing file's placeholder", 3, picture, true},  {"play marker", 4, marker, true},
        {"rated, no marker", 1, marker, false},             {"undecodable, not dimmed", 5, corner, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(differs(c.index, c.place), c.changed) << c.what;
    // The missing file's cell is dimmed towards the face: its white frame turns grey.
    const auto* helper = static_cast<PhotowellModeContentHelper*>(mode->GetContentHelper());
    CRect missingPicture, plainCell, missingCell;
    // The missing-file placeholder has a picture rectangle of its own, so its frame has to be
    // looked up apart from the plain cell's.
    layout->GetPictureRect(missingPicture, PlaceholderMissingFile);
    ASSERT_TRUE(ClientCell(mode, 0, plainCell) && ClientCell(mode, 3, missingCell));
    COLORREF white = 0, dimmed = 0;
    // Two pixels left of the picture lies its frame, and five pixels down keeps the sample clear
    // of the frame's corner.
    ASSERT_TRUE(GetPixel24(buffer.GetPtr(), plainCell.TopLeft() + CPoint(picture.left - 2, picture.top + 5), white));
    ASSERT_TRUE(GetPixel24(buffer.GetPtr(),
                           missingCell.TopLeft() + CPoint(missingPicture.left - 2, missingPicture.top + 5), dimmed));
    const COLORREF face = helper->m_face;
    // The mask drops the top byte, which the colour read from a 24-bit pixel does not have.
    EXPECT_EQ(white, helper->GetFrameColour() & 0x00FFFFFF);
    // Dimming moves a colour 0xC0 / 255, about three quarters, of the way to the face. From 255
    // towards a face of 240 that is 255 - 15 * 192 / 255 = 255 - 11 = 244.
    EXPECT_NEAR(GetRValue(dimmed), GetRValue(white) + (GetRValue(face) - GetRValue(white)) * 0xC0 / 255, 2);
    EXPECT_NEAR(GetGValue(dimmed), GetGValue(white) + (GetGValue(face) - GetGValue(white)) * 0xC0 / 255, 2);
    EXPECT_NEAR(GetBValue(dimmed), GetBValue(white) + (GetBValue(face) - GetBValue(white)) * 0xC0 / 255, 2);
    struct Placeholder {
        int index;
        int kind;
        AlbumModeContentHelper::Picture picture;
    };
    const Placeholder placeholders[] = {{3, PlaceholderMissingFile, AlbumModeContentHelper::PlaceholderMissing},
                                        {5, PlaceholderNone, AlbumModeContentHelper::PlaceholderUnknown}};
    for (const Placeholder& p : placeholders) {
        // Both outputs start with values the call must not leave behind, so the checks prove that
        // it wrote them.
        BOOL pending = TRUE;
        int kind = -1;
        LtUserMemBitmapPtr shown = mode->GetItem(p.index)->GetThumbnail(pending, kind);
        EXPECT_FALSE(pending);
        EXPECT_EQ(kind, p.kind) << p.index;
        // Compares the pointers and not the pixels: the cell has to use the helper's shared
        // placeholder itself. The undecodable file reports no placeholder kind and still gets the
        // unknown picture.
        EXPECT_TRUE(shown && shown == helper->GetPicture(p.picture)) << p.index;
        EXPECT_FALSE(mode->IsDrawFailed(mode->GetItem(p.index))) << p.index;
    }
    std::filesystem::remove(broken);
}

// A solid 24-bit picture of the colour.
LtUserMemBitmapPtr Solid(CSize size, COLORREF colour)
{
    LtUserMemBitmapPtr bitmap = new LtUserMemBitmap;
    bitmap->Create(size, 24, 1, 1);
    // A null rectangle stands for the whole bitmap.
    FillRect24(bitmap.GetPtr(), nullptr, colour);
    return bitmap;
}

TEST_F(PhotowellModeTest, ALevelOfDetailChangeDropsThePicturesOfTheCellsOnScreenOnly)
{
    // Enough items that some cells must lie below the view; the test needs both kinds.
    AddAlbum(std::vector<int>(300, 0));
    PhotowellMode* mode = Shown();
    mode->SetItemDim(CSize(135, 135));
    int first = 0, last = -1;
    mode->GetLayout()->GetVisibleRange(first, last);
    ASSERT_GE(first, 0);
    ASSERT_LT(last + 1, mode->GetItemCount()) << "some cells lie below the view";
    auto keyOf = [](int i) {
        GUID key{};
        key.Data1 = 0xB000 + static_cast<DWORD>(i);
        return key;
    };
    // Each cell gets a picture of its own under its own key, so the cache can be asked afterwards
    // which cells lost theirs.
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        // The temporary pointer keeps the bitmap alive until the end of this statement, and so for
        // the whole AddBitmap call.
        mode->GetBitmapCache()->AddBitmap(keyOf(i), Solid(CSize(40, 30), RGB(0, 0, 200)).GetPtr());
        mode->GetItem(i)->m_bitmapKey = keyOf(i);
    }
    Kernel::CPtr<CmdPhotowellModeLoD> lod = new CmdPhotowellModeLoD(mode, 419, FALSE, 1);
    lod->Do();
    // Both ends of the visible range, the first cell past it and the last of all: an error of one
    // at the lower edge would show up here.
    for (int i : {first, last, last + 1, mode->GetItemCount() - 1}) {
        const bool onScreen = i >= first && i <= last;
        // A missing cache entry is expected exactly for the cells on screen, so one comparison
        // covers the dropped and the kept pictures.
        EXPECT_EQ(mode->GetBitmapCache()->FindItem(keyOf(i)) == nullptr, onScreen) << i;
    }
}

TEST_F(PhotowellModeTest, AProjectCellShowsItsMembersPicturesWithItsPosterLast)
{
    m_frame.MoveWindow(0, 0, 1000, 700);
    m_view->desktop = CSize(1000, 700);
    m_view->MoveWindow(0, 0, 900, 400);
    AddAlbum({0, 0, 0});
    auto* show = new SlideShowItem;
    GUID id{};
    // Clear of the ids 1 to 3 that AddAlbum gave the members; the position 3 puts the slideshow
    // after them.
    id.Data1 = 100;
    show->SetID(id);
    show->SetAlbumPosition(3);
    CPtrArray members;
    members.Copy(m_albumItems);
    show->SetMemberItems(members);
    // The middle member is the missing one, so the test can tell a dimmed picture from its two
    // undimmed neighbours.
    static_cast<AlbumItem*>(m_albumItems[1])->GetStatus()->SetMissing(TRUE);
    CPtrArray project;
    project.Add(show);
    m_document.AppendItems(project);
    PhotowellMode* mode = Shown();
    mode->SetLevelOfDetail(2);
    mode->SetItemDim(CSize(200, 200));
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    // The members' pictures are put straight into the cache, so the paint finds them without
    // waiting for a decode. Each member has its own colour, which also proves the order of the
    // places.
    for (int i = 0; i < 3; ++i) {
        GUID key{};
        key.Data1 = 0xA000 + static_cast<DWORD>(i);
        mode->GetBitmapCache()->AddBitmap(key, Solid(CSize(400, 300), colours[i]).GetPtr());
        // The cell is looked up by its item, as the shown index need not be the album position.
        mode->GetItem(mode->FindAlbumItemIndex(static_cast<AlbumItem*>(m_albumItems[i])))->m_bitmapKey = key;
    }
    m_view->Invalidate(TRUE);
    PaintsNow();
    LtUserMemBitmapPtr buffer = m_view->GetBackBuffer();
    ASSERT_TRUE(buffer);
    const int index = mode->FindAlbumItemIndex(show);
    CRect cell;
    ASSERT_TRUE(ClientCell(mode, index, cell));
    CArray<CRect, const CRect&> places;
    mode->GetItem(index)->GetLayout()->GetMemberRects(places);
    ASSERT_EQ(places.GetSize(), 4) << "three members and the poster";
    const auto* helper = static_cast<PhotowellModeContentHelper*>(mode->GetContentHelper());
    for (int j = 0; j < 3; ++j) {
        COLORREF pixel = 0;
        // The centre is far from frame and edges, and scaling a solid picture leaves its colour as
        // it was, so the undimmed members can be compared exactly.
        ASSERT_TRUE(GetPixel24(buffer.GetPtr(), cell.TopLeft() + places[j].CenterPoint(), pixel));
        if (j == 1) {
            // The missing member is dimmed towards the face.
            EXPECT_NE(pixel, colours[j]);
            // The green channel starts at 200; with a face of 240 it becomes 200 + 40 * 192 / 255
            // = 230.
            EXPECT_NEAR(GetGValue(pixel), 200 + (GetGValue(helper->m_face) - 200) * 0xC0 / 255, 2);
        } else {
            EXPECT_EQ(pixel, colours[j]) << j;
        }
    }
    COLORREF posterPixel = 0;
    ASSERT_TRUE(GetPixel24(buffer.GetPtr(), cell.TopLeft() + places[3].CenterPoint(), posterPixel));
    EXPECT_NE(posterPixel, helper->m_face) << "the slideshow poster is drawn in the last place";
    EXPECT_FALSE(mode->IsDrawFailed(mode->GetItem(index)));
}

// The effects of one kind an item carries.
std::vector<AnimationEffect*> EffectsOf(PhotowellModeItem* item, int kind)
{
    std::vector<AnimationEffect*> effects;
    // Returns pointers to the item's own effects, which the caller must not delete.
    item->GetEffectsOfKind(kind, effects);
    return effects;
}

TEST_F(PhotowellModeTest, AttachedTagsFadeTheirBadgeOverTheShownCellsOnlyWhenDoneAndAsked)
{
    AddAlbum({0, 0, 0});
    PhotowellMode* mode = Shown();
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    Kernel::CPtr<AlbumItemTagIcon> icon = new AlbumItemTagIcon;
    icon->InitFromPicture(PhotowellTests::TagIconPng(RGB(10, 220, 30)), u"", O2DLtGeneral(), CRect(0, 0, 0, 0));
    tag->SetIcon(icon);
    CPtrArray tags, items;
    tags.Add(tag.GetPtr());
    items.Add(m_albumItems[0]);
    items.Add(m_albumItems[1]);
    // Each call builds a new hint over the same tags and items, so just the step and the wish to
    // animate differ between the cases.
    auto attach = [&](int step, BOOL animate) {
        ItemTagAttachHint hint(HintTagAttach, step, HintReceiverAll, HintModesAny);
        hint.SetTags(tags);
        hint.SetItems(items);
        hint.SetAnimate(animate);
        Broadcast(hint);
    };
    // The badges are asked for afresh after each hint, because an attach may replace the effects
    // an earlier list pointed to.
    auto badges = [&](int index) {
        return EffectsOf(mode->GetItem(mode->FindAlbumItemIndex(static_cast<AlbumItem*>(m_albumItems[index]))),
                         AnimationEffect::KindTagAttach);
    };
    struct Case {
        const char* what;
        int step;
        BOOL animate;
        bool fades;
    };
    // These cases run before the real attach, while no badge exists yet; a leftover one would hide
    // a failure.
    const Case quiet[] = {{"undone", HintStepUndo, TRUE, false},
                          {"redone", HintStepRedo, TRUE, false},
                          {"not asked", HintStepDo, FALSE, false}};
    for (const Case& c : quiet) {
        attach(c.step, c.animate);
        EXPECT_TRUE(badges(0).empty()) << c.what;
    }
    attach(HintStepDo, TRUE);
    ASSERT_EQ(badges(0).size(), 1u);
    ASSERT_EQ(badges(1).size(), 1u);
    // The same effect object hangs on both items, so stopping or replacing it concerns the batch
    // as a whole.
    EXPECT_EQ(badges(0)[0], badges(1)[0]) << "one badge for the batch";
    EXPECT_TRUE(badges(2).empty()) << "an item the tags did not reach";
    EXPECT_TRUE(badges(0)[0]->IsRunning());
    AnimationEffect* first = badges(0)[0];
    // The badge is opaque at first and sits on the middle of the cell, showing the tag's icon.
    m_view->Invalidate(TRUE);
    PaintsNow();
    CRect cell;
    ASSERT_TRUE(ClientCell(mode, mode->FindAlbumItemIndex(static_cast<AlbumItem*>(m_albumItems[0])), cell));
    COLORREF centre = 0;
    ASSERT_TRUE(GetPixel24(m_view->GetBackBuffer().GetPtr(), cell.CenterPoint(), centre));
    EXPECT_EQ(centre, RGB(10, 220, 30));
    attach(HintStepDo, TRUE);
    ASSERT_EQ(badges(0).size(), 1u) << "a second attach replaces the running badge";
    EXPECT_NE(badges(0)[0], first);
    // The tag menu's own call, without the hint.
    mode->StopItemEffects(items, AnimationEffect::KindTagAttach);
    EXPECT_TRUE(badges(1).empty());
    mode->AnimateTagAttach(items, tags, tag.GetPtr());
    EXPECT_EQ(badges(1).size(), 1u);
}

TEST_F(PhotowellModeTest, RotationsTurnFreshlyWhileFlipsAndQuietChangesJump)
{
    AddAlbum({0, 0});
    PhotowellMode* mode = Shown();
    auto* albumItem = static_cast<AlbumItem*>(m_albumItems[0]);
    PhotowellModeItem* item = mode->GetItem(mode->FindAlbumItemIndex(albumItem));
    CPtrArray items;
    items.Add(albumItem);
    // The hint carries the transform each item had before, one per item, while the item already
    // has its new one. The turn leads from the first to the second.
    auto send = [&](int id, BOOL animate, const O2DLtGeneral& previous) {
        TransformAlbumItemHint hint(id, HintStepDo, HintReceiverAll, HintModesAny);
        hint.SetItems(items);
        hint.SetReLayout(animate);
        hint.SetTransforms({previous});
        Broadcast(hint);
        return EffectsOf(item, AnimationEffect::KindTransform);
    };
    // Angles are in hundredths of a degree, so 9000 is a quarter turn. It stays set for the whole
    // test; the steps below vary the previous transform and the hint.
    albumItem->SetDisplayTransform(O2DLtRotate(9000));
    EXPECT_TRUE(send(HintItemRotate, FALSE, O2DLtGeneral()).empty()) << "not asked to animate";
    const std::vector<AnimationEffect*> turn = send(HintItemRotate, TRUE, O2DLtGeneral());
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_TRUE(turn[0]->IsRunning());
    const std::vector<AnimationEffect*> again = send(HintItemTransform, TRUE, O2DLtRotate(4500));
    ASSERT_EQ(again.size(), 1u) << "the running turn stops and a new one starts";
    // From 4500 to the item's 9000 leaves 4500. The earlier turn had the full 9000 to go, so this
    // value can come just from a new effect that used the hint's own previous transform.
    EXPECT_EQ(static_cast<TransformAnimationEffect*>(again[0])->GetCurrentAngle(), 4500);
    EXPECT_TRUE(send(HintItemFlip, TRUE, O2DLtGeneral()).empty()) << "a flip stops turns and starts none";
    // A mirrored previous transform cannot turn into the new one.
    EXPECT_TRUE(send(HintItemRotate, TRUE, O2DLtScale(-1, 1)).empty());
}

TEST_F(PhotowellModeTest, TagBadgesShowTheirPicturesAndTheLastPlaceTellsOfTheRest)
{
    AddAlbum({0});
    // One tag has an icon and the other none. The second gets no badge of its own, so the
    // more-tags place has to stand for it.
    Kernel::CPtr<AlbumItemTag> pictured = new AlbumItemTag, plain = new AlbumItemTag;
    Kernel::CPtr<AlbumItemTagIcon> icon = new AlbumItemTagIcon;
    icon->InitFromPicture(PhotowellTests::TagIconPng(RGB(230, 20, 140)), u"", O2DLtGeneral(), CRect(0, 0, 0, 0));
    pictured->SetIcon(icon);
    CPtrArray tags;
    tags.Add(pictured.GetPtr());
    tags.Add(plain.GetPtr());
    static_cast<AlbumItem*>(m_albumItems[0])->AttachTags(tags);
    PhotowellMode* mode = Shown();
    mode->SetLevelOfDetail(2);
    mode->SetItemDim(CSize(150, 150));
    m_view->Invalidate(TRUE);
    PaintsNow();
    PhotowellModeItemLayout* layout = mode->GetItem(0)->GetLayout();
    ASSERT_EQ(layout->m_tagIconRects.GetSize(), 2) << "the icon and the more-tags place";
    CRect cell;
    ASSERT_TRUE(ClientCell(mode, 0, cell));
    LtUserMemBitmapPtr buffer = m_view->GetBackBuffer();
    const auto* helper = static_cast<PhotowellModeContentHelper*>(mode->GetContentHelper());
    COLORREF icon0 = 0;
    ASSERT_TRUE(GetPixel24(buffer.GetPtr(), cell.TopLeft() + layout->m_tagIconRects[0].CenterPoint(), icon0));
    EXPECT_EQ(icon0, RGB(230, 20, 140));
    // The more-tags picture is drawn in the last place: it is not the bare face any more.
    bool marked = false;
    const CRect last = layout->m_tagIconRects[1];
    // The search ends at the first pixel that is not the face. A pixel that cannot be read does
    // not count as a mark.
    for (int y = last.top; y < last.bottom && !marked; ++y)
        for (int x = last.left; x < last.right && !marked; ++x) {
            COLORREF pixel = 0;
            marked = GetPixel24(buffer.GetPtr(), cell.TopLeft() + CPoint(x, y), pixel) && pixel != helper->m_face;
        }
    EXPECT_TRUE(marked);
}

// A photowell that records the decodes its large-bitmap passes start.
class RecordingPhotowell : public QuietPhotowell {
public:
    // Notes the requests and then passes them on, so the decodes really run and the mode behaves
    // as usual. The notes point to the mode's items and are of use just while that mode lives.
    void StartBitmapRequests(const std::vector<PhotowellBitmapRequest>& requests) override
    {
        started.insert(started.end(), requests.begin(), requests.end());
        PhotowellMode::StartBitmapRequests(requests);
    }
    void ScrollBy(int delta) { ScrollVertBy(delta); }
    // Hands out the notes and leaves the list empty, so each call returns what has started since
    // the one before.
    std::vector<PhotowellBitmapRequest> TakeStarted() { return std::exchange(started, {}); }

    std::vector<PhotowellBitmapRequest> started;
};

AlbumViewMode* MakeRecordingPhotowell()
{
    return new RecordingPhotowell;
}

// Runs the base fixture with the recording mode and a real photo on disk, in a view large enough
// for several rows.
class PhotowellBitmapPassTest : public PhotowellModeTest {
protected:
    void SetUp() override
    {
        PhotowellModeTest::SetUp();
        // The returned constructor is ignored on purpose: it is the quiet one, and m_previous
        // already holds the entry that has to come back at the end.
        SetModeConstructor(2, &MakeRecordingPhotowell);
        m_frame.MoveWindow(0, 0, 1000, 700);
        m_view->desktop = CSize(1000, 700);
        m_view->MoveWindow(0, 0, 900, 400);
        // One real 400 x 300 photo behind every item.
        m_photo = std::filesystem::temp_directory_path() / "pwmode-bitmap-pass.jpg";
        LtUserMemBitmapPtr picture = Solid(CSize(400, 300), RGB(30, 90, 160));
        ASSERT_TRUE(picture->SaveFile(m_photo.c_str(), FILE_JPEG, 24, 90, 0));
    }
    void TearDown() override
    {
        // The view and its mode go first; the photo is removed when the mode that decodes it is
        // gone.
        PhotowellModeTest::TearDown();
        std::filesystem::remove(m_photo);
    }
    RecordingPhotowell* ShowPhotos(int count)
    {
        std::vector<int> ratings(static_cast<std::size_t>(count), 0);
        AddAlbum(ratings);
        for (INT_PTR i = 0; i < m_albumItems.GetSize(); ++i) {
            auto* item = static_cast<AlbumItem*>(m_albumItems[i]);
            // The path, the refreshed status and the poster frame have to be in place before the
            // mode is shown, as its cells are built from these items.
            item->GetStatus()->SetPath(CString(m_photo.c_str()));
            item->GetStatus()->Refresh(TRUE, nullptr);
            item->CreatePosterFrame();
        }
        auto* mode = dynamic_cast<RecordingPhotowell*>(Shown());
        if (mode != nullptr) {
            mode->SetLevelOfDetail(2);
            mode->SetItemDim(CSize(135, 135));
            // Whatever a pass started while the view was set up is forgotten: a clean start.
            mode->GetBitmapCache()->CancelAllLoads();
            mode->GetBitmapCache()->Clear();
            for (int i = 0; i < mode->GetItemCount(); ++i)
                mode->GetItem(i)->m_pendingRequestId = mode->GetItem(i)->m_bitmapKey = GUID_NULL;
            mode->TakeStarted();
        }
        return mode;
    }
    std::filesystem::path m_photo;
};

TEST_F(PhotowellBitmapPassTest, VisibleCellsComeFirstThenTheirNeighboursAndASecondPassAsksForNothing)
{
    RecordingPhotowell* mode = ShowPhotos(80);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->WantsOwnBitmap(mode->GetItem(0)->GetAlbumItem()));
    static_cast<AlbumItem*>(m_albumItems[45])->SetDisplayTransform(O2DLtRotate(9000));
    // The turned item needs a new layout before the pass, because its picture rectangle now has
    // the proportions of a portrait photo.
    mode->UpdateItems(m_albumItems, PhotowellModeUpdateRelayoutItem);
    // Rows of 143: the view starts 60 pixels into the fifth row.
    mode->ScrollBy(143 * 4 + 60);
    // Forgets whatever the scroll itself started, so the list below comes from the timer's pass
    // alone.
    mode->TakeStarted();
    int first = 0, last = -1;
    mode->GetLayout()->GetVisibleRange(first, last);
    ASSERT_GT(first, 10);
    // The scroll restarted the quiet-time timers; the bitmap timer's key runs the pass once.
    AlbumModeNotifyWnd* timers = mode->GetNotifyWindow();
    EXPECT_TRUE(timers->HasTimer(176));
    EXPECT_TRUE(timers->HasTimer(175));
    // Delivers the timer's notification by hand instead of waiting for the quiet time to pass. The
    // timer must be gone afterwards, or the pass would repeat.
    mode->OnNotify(176);
    EXPECT_FALSE(timers->HasTimer(176));
    const std::vector<PhotowellBitmapRequest> requests = mode->TakeStarted();
    CRect client;
    m_view->GetClientRect(&client);
    const int visible = last - first + 1;
    // On each side the pass reaches as many cells as are visible, but at least 10. With 24 to 47
    // visible, that is 23 down to 0 before them and 48 up to 71 after.
    const int around = std::max(visible, 10);
    std::size_t k = 0;
    // Whole cells in index order, then partly visible ones by shrinking visible area.
    std::vector<int> seen;
    bool partlyBegun = false;
    // Starts at the largest value so that the first partly visible cell passes, whatever its area.
    LONGLONG lastArea = LLONG_MAX;
    // Priority 1 marks the visible cells. k is kept after the loop, so the next one takes over at
    // the first neighbour.
    for (; k < requests.size() && requests[k].priority == 1; ++k) {
        const int index = requests[k].item->GetIndex();
        CRect cell, shown;
        ASSERT_TRUE(ClientCell(mode, index, cell));
        shown.IntersectRect(&cell, &client);
        const bool whole = shown == cell;
        EXPECT_FALSE(whole && partlyBegun) << "a whole cell after a partly visible one: " << index;
        if (whole && !seen.empty() && !partlyBegun) {
            EXPECT_GT(index, seen.back());
        }
        if (!whole) {
            partlyBegun = true;
            const LONGLONG area = static_cast<LONGLONG>(shown.Width()) * shown.Height();
            EXPECT_LE(area, lastArea) << index;
            lastArea = area;
        }
        seen.push_back(index);
    }
    EXPECT_TRUE(partlyBegun);
    // Sorting removes the request order, which has been checked above. Comparing with the unbroken
    // range then catches a missing cell and one asked for twice.
    std::sort(seen.begin(), seen.end());
    std::vector<int> range(static_cast<std::size_t>(visible));
    std::iota(range.begin(), range.end(), first);
    EXPECT_EQ(seen, range) << "every visible cell once";
    std::vector<int> before, after;
    for (; k < requests.size(); ++k) {
        EXPECT_EQ(requests[k].priority, 0);
        const int index = requests[k].item->GetIndex();
        (index < first ? before : after).push_back(index);
        EXPECT_TRUE(after.empty() || index > last) << "the cells before come first";
    }
    std::vector<int> expectedBefore, expectedAfter;
    // The cells before the view are asked for from the nearest outwards, so their indexes fall;
    // the cells after it rise. Both lists are cut at the ends of the album.
    for (int i = first - 1; i >= 0 && i >= first - around; --i)
        expectedBefore.push_back(i);
    for (int i = last + 1; i < mode->GetItemCount() && i <= last + around; ++i)
        expectedAfter.push_back(i);
    EXPECT_EQ(before, expectedBefore);
    EXPECT_EQ(after, expectedAfter);
    EXPECT_GE(after.size(), 10u);
    // Each decode fills its picture exactly; the turned photo's size fits the picture once turned.
    for (const PhotowellBitmapRequest& request : requests) {
        CRect picture;
        request.item->GetLayout()->GetPictureRect(picture, 0);
        // A request's size is that of the unturned photo, so for the quarter-turned item width and
        // height are swapped before they are compared with the picture's place.
        const bool turned = request.item->GetAlbumItem() == m_albumItems[45];
        const CSize shown = turned ? CSize(request.size.cy, request.size.cx) : request.size;
        EXPECT_LE(shown.cx, picture.Width() + 1);
        EXPECT_LE(shown.cy, picture.Height() + 1);
        EXPECT_TRUE(std::abs(shown.cx - picture.Width()) <= 1 || std::abs(shown.cy - picture.Height()) <= 1);
        // For 4 to 3, width times 3 equals height times 4: 120 x 90 gives 360 on both sides.
        // Rounding the height to 89 gives 356, still within the tolerance of 8.
        EXPECT_NEAR(request.size.cx * 3.0, request.size.cy * 4.0, 8.0) << "the photo keeps its proportions";
        EXPECT_NE(request.item->m_pendingRequestId, GUID_NULL);
    }
    // The requests are still pending or already answered; either way the cells remember them, so a
    // second pass has nothing to start.
    mode->RunBitmapPass();
    EXPECT_TRUE(mode->TakeStarted().empty()) << "nothing changed, nothing asked again";
    // Larger cells need larger pictures: every visible cell is asked for again.
    mode->SetItemDim(CSize(175, 175));
    mode->RunBitmapPass();
    EXPECT_GE(mode->TakeStarted().size(), 4u);
    // A photo locked for writing gives up its decode and is not asked for.
    PhotowellModeItem* locked = mode->GetItem(first);
    ASSERT_TRUE(locked->GetAlbumItem()->AddWriteLock());
    CPtrArray lockedItems;
    lockedItems.Add(locked->GetAlbumItem());
    AlbumItemHint lock(HintItemLock, HintStepDo, HintReceiverAll, HintModesAny);
    lock.SetItems(lockedItems);
    Broadcast(lock);
    EXPECT_EQ(locked->m_pendingRequestId, GUID_NULL);
    // Changing the size again makes the other cells ask once more, so the locked photo's absence
    // from the list means something.
    mode->SetItemDim(CSize(135, 135));
    mode->RunBitmapPass();
    for (const PhotowellBitmapRequest& request : mode->TakeStarted())
        EXPECT_NE(request.item, locked);
    locked->GetAlbumItem()->RemoveWriteLock();
}

TEST_F(PhotowellBitmapPassTest, FinishedDecodesAreShownAtTheirExactSize)
{
    RecordingPhotowell* mode = ShowPhotos(6);
    ASSERT_NE(mode, nullptr);
    mode->SetItemDim(CSize(300, 300));
    mode->RunBitmapPass();
    const std::vector<PhotowellBitmapRequest> requests = mode->TakeStarted();
    ASSERT_FALSE(requests.empty());
    // The decodes run on the cache's thread and arrive with hint 310.
    auto allArrived = [&] {
        for (const PhotowellBitmapRequest& request : requests)
            if (request.item->m_pendingRequestId != GUID_NULL)
                return false;
        return true;
    };
    // Waits for about ten seconds at most, in steps of 10 ms. The pump is needed because the
    // results reach the mode through this thread's messages.
    for (int wait = 0; wait < 1000 && !allArrived(); ++wait) {
        Pump();
        Sleep(10);
    }
    ASSERT_TRUE(allArrived());
    for (const PhotowellBitmapRequest& request : requests) {
        MemBitmapCacheItemPtr bitmap = mode->GetBitmapCache()->FindItem(request.item->m_bitmapKey);
        ASSERT_TRUE(bitmap);
        // The size must match to the pixel: a bitmap of another size would make the next pass ask
        // again.
        EXPECT_EQ(CSize(bitmap->GetWidth(), bitmap->GetHeight()), request.size);
    }
    mode->RunBitmapPass();
    EXPECT_TRUE(mode->TakeStarted().empty()) << "the shown bitmaps answer the next pass";
}

// 20 cells of 135 fill an 800 x 600 view exactly; the 21st needs a fifth row.
TEST_F(PhotowellModeTest, TheTwentyFirstItemBringsTheVerticalBarAndAPageStopsAtTheEnd)
{
    m_frame.MoveWindow(0, 0, 1000, 800);
    m_view->desktop = CSize(1000, 800);
    // At a step of 143, five cells take 715 of the 800 pixels and four rows 572 of the 600. A
    // fifth row ends near 715 and no longer fits.
    m_view->MoveWindow(0, 0, 800, 600);
    AddAlbum(std::vector<int>(20, 0));
    PhotowellMode* mode = Shown();
    mode->SetItemDim(CSize(135, 135));
    EXPECT_FALSE(m_view->IsVertScrollBarVisible()) << "20 items";
    AddAlbum({0});
    // The open mode keeps its frozen set and would not show the added item, so it is left and
    // entered again.
    m_view->SetMode(16);
    mode = Shown();
    mode->SetItemDim(CSize(135, 135));
    ASSERT_EQ(mode->GetItemCount(), 21);
    EXPECT_TRUE(m_view->IsVertScrollBarVisible()) << "21 items";
    const HWND window = m_view->GetSafeHwnd();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(window, SB_VERT, &info);
    EXPECT_EQ(info.nPos, 0);
    const int last = info.nMax - static_cast<int>(info.nPage);
    EXPECT_GT(last, 0);
    mode->OnVScroll(SB_LINEDOWN);
    // The fifth row overhangs the view by less than a full row, so the step of 143 is cut short at
    // the end of the range.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), std::min(143, last)) << "a row's step, held at the last page";
    mode->OnVScroll(SB_TOP);
    mode->OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), last);
}

TEST(PhotowellModeRendererTest, AnEmptyTargetDrawsNothingAndSucceeds)
{
    Kernel::CPtr<LtUserMemBitmap> target = new LtUserMemBitmap;
    ASSERT_TRUE(target->Create(CSize(20, 20), 24, 1, 1));
    Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
    ASSERT_TRUE(picture->Create(CSize(8, 8), 24, 1, 1));
    // The width is 0 and the height is not, so one empty side is enough to count as nothing to
    // draw.
    EXPECT_TRUE(DrawScaledThumbnail(target.GetPtr(), picture.GetPtr(), CRect(0, 0, 0, 10), CSize(0, 10),
                                    O2DLtGeneral(), TRUE));
    O2DLtGeneral transform;
    // Starts as TRUE, so the check proves that the call cleared it. A FALSE result together with
    // no failure means there is nothing to draw; a failure would mark the cell and stop its
    // repainting.
    BOOL failed = TRUE;
    EXPECT_FALSE(ComputeThumbnailTransform(CPoint(0, 0), CRect(), O2DLtGeneral(), picture.GetPtr(), transform, failed));
    EXPECT_FALSE(failed) << "an empty rectangle is no failure of the placement";
}

TEST_F(PhotowellModeTest, WithoutTheInformationViewItsPhotowellStandsInTheMainView)
{
    AddAlbum({0});
    // A null constructor takes the information view out of the table. The old entry is kept for
    // the last line, because the table is shared with the tests that follow.
    const ModeConstructor info = SetModeConstructor(ViewModeId::PhotowellInfo, nullptr);
    m_view->SetMode(ViewModeId::PhotowellInfo);
    ASSERT_NE(m_view->GetMode(), nullptr);
    EXPECT_EQ(m_view->GetMode()->GetModeId(), ViewModeId::PhotowellInfoSwatch);
    EXPECT_NE(dynamic_cast<PhotowellInfoSwatchMode*>(m_view->GetMode()), nullptr);
    m_view->SetMode(ViewModeId::PhotowellInfo);
    EXPECT_EQ(m_view->GetMode()->GetModeId(), ViewModeId::PhotowellInfoSwatch) << "asking again keeps the mode";
    SetModeConstructor(ViewModeId::PhotowellInfo, info);
}

} // namespace
} // namespace ViewTests
