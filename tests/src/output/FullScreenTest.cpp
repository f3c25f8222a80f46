// The full-screen viewer: the zoom steps, the pending edits and the one undo step they become,
// the dialog's windows over a small album, the photo windows, and the frame with its bar.
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemTransforms.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenBitmapWnd.h"
#include "src/output/FullScreenDlg.h"
#include "src/output/FullScreenFrame.h"
#include "src/output/FullScreenPages.h"
#include "src/output/FullScreenZoomTable.h"
#include "src/settings/CurrentUser.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/output/PrintFixture.h"

#include <memory>

namespace {

// Initialising this constant is what makes the call, so the Qt host is chosen during static
// initialisation, ahead of the fixtures' SetUp.
const bool g_qt = TestSupport::UseQtHost();

using ItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;

// RotateTransform writes its result into the default-constructed transform passed to it. Angles
// are in degrees: two turns by 90 and two by 270 add up to 720, which the edit tests count on as
// no rotation.
O2DLtGeneral Rotation(int angle)
{
    O2DLtGeneral transform;
    RotateTransform(angle, transform);
    return transform;
}

} // namespace

// --- Zoom steps ---

TEST(FullScreenZoomTableTest, StepsAndNearestEntries)
{
    // With 54 steps the last valid index is 53, which the bar's test below uses as the top zoom.
    EXPECT_EQ(FullScreenZoomTable::Count, 54);
    EXPECT_EQ(FullScreenZoomTable::GetPercent(0), 1);
    EXPECT_EQ(FullScreenZoomTable::GetPercent(22), 100);
    EXPECT_EQ(FullScreenZoomTable::GetPercent(53), 2000);
    // An index outside the table is held to its ends: -4 reads entry 0 and 99 reads entry 53.
    EXPECT_EQ(FullScreenZoomTable::GetPercent(-4), 1);
    EXPECT_EQ(FullScreenZoomTable::GetPercent(99), 2000);
    // A percentage halfway between two steps goes to the lower one: 37.5 lies midway between 35
    // and 40 and gives 35, while 38 gives 40. Values beyond the table land on its first or last
    // step.
    const struct {
        float percent;
        int shown;
    } cases[] = {{100.0f, 100}, {38.0f, 40}, {37.5f, 35}, {12.5f, 10}, {0.001f, 1}, {5000.0f, 2000}, {225.0f, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(FullScreenZoomTable::GetPercent(FullScreenZoomTable::GetNearestIndex(c.percent)), c.shown)
            << c.percent;
    EXPECT_EQ(FullScreenZoomTable::GetNearestIndex(100.0f), 22);
}

// --- The album the viewer works on ---

class FullScreenFixture : public PrintFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the layout setting is written through the album's user.
        // Setting a single window here gives each test the same start, and a test that wants two
        // windows changes it before it opens the viewer.
        PrintFixture::SetUp();
        SetLayoutSetting(FullScreenDlg::LayoutSingle);
    }
    void TearDown() override
    {
        // The dialog is a child of m_parent, so it goes first; destroying the parent first would
        // take the dialog's window away while its object still stood. The base, which made the
        // photos, is torn down last.
        m_dialog.reset();
        // Tests that open only the frame never create this window, hence the check.
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        PrintFixture::TearDown();
    }

    void SetLayoutSetting(int layout)
    {
        // With no user in the album the setting simply stays as it was.
        if (CurrentUser* user = Album().GetUser())
            user->SetFullScreenLayout(layout);
    }

    // Unrated photos, with the rating record an added photo has.
    ItemArray Photos(int count)
    {
        ItemArray items;
        // Width and colour follow the index, so no two photos look alike: photo 2 is 140 x 80 with
        // red 80 and blue 140. The colour formula fits a byte for up to seven photos; i = 7 would
        // give red 280 and blue -10.
        for (int i = 0; i < count; ++i) {
            items.Add(AddPhoto(CSize(120 + 10 * i, 80), RGB(40 * i, 90, 200 - 30 * i)));
            items[i]->CreateRating();
        }
        return items;
    }

    // The viewer's dialog over a window of 800 x 600, with no frame and so no bar.
    FullScreenDlg& Open(AlbumItem* start, const ItemArray& items)
    {
        // The parent is made once and serves later calls in the same test.
        if (m_parent.GetSafeHwnd() == nullptr)
            m_parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        // A second call in one test destroys the earlier dialog here, so references and window
        // pointers taken from it must not be used afterwards.
        m_dialog = std::make_unique<FullScreenDlg>(nullptr);
        // The check is an EXPECT because ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(m_dialog->Create(FullScreenDlg::IDD, &m_parent));
        // The dialog gets its size before the items arrive, so the photo windows have an area of
        // 800 x 600 to divide.
        m_dialog->MoveWindow(CRect(0, 0, 800, 600), TRUE);
        m_dialog->ShowWindow(SW_SHOWNA);
        m_dialog->SetItems(start, &items);
        return *m_dialog;
    }

    // Gives null when the layout has no window with that index, so a test can expect null for
    // window 1 in the single layout. Call it only after Open, since it uses m_dialog unchecked.
    AlbumItem* Shown(int window) const
    {
        const FullScreenBitmapWnd* shown = m_dialog->GetWindow(window);
        return shown != nullptr ? shown->GetItem() : nullptr;
    }

    static void WriteLock(AlbumItem* item) { item->AddWriteLock(); }

    // Declared before m_dialog, so that member destruction too would remove the dialog before its
    // parent.
    CWnd m_parent;
    std::unique_ptr<FullScreenDlg> m_dialog;
};

// --- Opening, layouts and steps ---

TEST_F(FullScreenFixture, AnEmptyOrWriteLockedListOpensWithoutAPhotoWindow)
{
    EXPECT_EQ(Open(nullptr, ItemArray()).GetWindowCount(), 0);
    ItemArray locked = Photos(2);
    WriteLock(locked[0]);
    WriteLock(locked[1]);
    // Locked photos are left out even when one of them is the start item, so two locked photos end
    // up like an empty list, with a current index of -1.
    FullScreenDlg& dialog = Open(locked[0], locked);
    EXPECT_EQ(dialog.GetWindowCount(), 0);
    EXPECT_EQ(dialog.GetCurrentWindowIndex(), -1);
    // Nothing to act on: the commands do nothing.
    dialog.Step(0);
    dialog.SetRating(3);
    dialog.DeleteCurrent();
    ItemArray deleted;
    dialog.GetDeletedItems(deleted);
    EXPECT_EQ(deleted.GetSize(), 0);
    // The locks belong to the photos, not to the dialog, so the test gives back each one it took.
    locked[0]->RemoveWriteLock();
    locked[1]->RemoveWriteLock();
}

TEST_F(FullScreenFixture, TheStartItemAndTheLayoutChooseWhatEachWindowShows)
{
    ItemArray items = Photos(4);
    // This photo is not in the list handed to the viewer; as a start item it makes the viewer fall
    // back to the list's first photo.
    const ItemArray others = LooseItems(1);
    const struct {
        int layout;
        AlbumItem* start;
        AlbumItem* first;
        AlbumItem* second;
    } cases[] = {
        {FullScreenDlg::LayoutSingle, others[0], items[0], nullptr},
        {FullScreenDlg::LayoutSideBySide, others[0], items[0], items[1]},
        {FullScreenDlg::LayoutSideBySide, items[1], items[1], items[2]},
        // The right window wraps round to the first photo not shown.
        {FullScreenDlg::LayoutSideBySide, items[3], items[3], items[0]},
        {FullScreenDlg::LayoutAboveBelow, items[2], items[2], items[3]},
    };
    // The viewer picks up the layout setting when it opens, so each case stores the setting first
    // and then opens a new dialog.
    for (const auto& c : cases) {
        SetLayoutSetting(c.layout);
        Open(c.start, items);
        EXPECT_EQ(m_dialog->GetLayout(), c.layout);
        EXPECT_EQ(Shown(0), c.first) << c.layout;
        EXPECT_EQ(Shown(1), c.second) << c.layout;
        EXPECT_EQ(m_dialog->GetCurrentWindowIndex(), 0);
    }
}

TEST_F(FullScreenFixture, WithOnePhotoLeftTwoWindowLayoutsAreRefused)
{
    ItemArray items = Photos(1);
    // The setting asks for two windows, but a single photo can fill only one, so the dialog opens
    // in the single layout. The refused calls below return FALSE and leave that one window in
    // place.
    SetLayoutSetting(FullScreenDlg::LayoutSideBySide);
    FullScreenDlg& dialog = Open(nullptr, items);
    EXPECT_EQ(dialog.GetLayout(), FullScreenDlg::LayoutSingle);
    EXPECT_FALSE(dialog.SetLayout(FullScreenDlg::LayoutSideBySide));
    EXPECT_FALSE(dialog.SetLayout(FullScreenDlg::LayoutAboveBelow));
    EXPECT_FALSE(dialog.SetLayout(7));
    EXPECT_EQ(dialog.GetWindowCount(), 1);
}

TEST_F(FullScreenFixture, StepsWrapAndSkipWhatTheOtherWindowShows)
{
    ItemArray items = Photos(3);
    FullScreenDlg& dialog = Open(items[2], items);
    // The argument is a direction, not a window: 0 goes forward and 1 goes back. Starting from the
    // last of three photos, the shown index runs 2, 0, 2, 1, wrapping once each way.
    dialog.Step(0);
    EXPECT_EQ(Shown(0), items[0]);
    dialog.Step(1);
    EXPECT_EQ(Shown(0), items[2]);
    dialog.Step(1);
    EXPECT_EQ(Shown(0), items[1]);

    ItemArray two = Photos(2);
    SetLayoutSetting(FullScreenDlg::LayoutSideBySide);
    Open(nullptr, two);
    // Both photos are already on screen, so a step in either direction finds no other candidate
    // and the current window keeps its own.
    m_dialog->Step(0);
    m_dialog->Step(1);
    EXPECT_EQ(Shown(0), two[0]);
    EXPECT_EQ(Shown(1), two[1]);
}

TEST_F(FullScreenFixture, ADeletedPhotoNeverShowsAgainAndItsEditsAreDropped)
{
    ItemArray items = Photos(3);
    FullScreenDlg& dialog = Open(items[0], items);
    // Both edits are queued on the photo that is then deleted. The delete must take them out of
    // the pending lists, or the closing step would also edit a photo it removes.
    dialog.SetRating(4);
    dialog.ApplyTransform(Rotation(90));
    dialog.DeleteCurrent();
    EXPECT_EQ(Shown(0), items[1]);
    // The steps alternate forward and back, so the deleted photo is looked for in both directions.
    for (int i = 0; i < 4; ++i) {
        dialog.Step(i % 2);
        EXPECT_NE(Shown(0), items[0]);
    }
    ItemArray deleted, transformed, rated;
    CArray<O2DLtGeneral, O2DLtGeneral> transforms;
    CArray<int, int> ratings;
    dialog.GetDeletedItems(deleted);
    dialog.GetTransformedItems(transformed, transforms);
    dialog.GetRatedItems(rated, ratings);
    // The size is asserted before the element is read, so a wrong count ends the test instead of
    // indexing an empty array.
    ASSERT_EQ(deleted.GetSize(), 1);
    EXPECT_EQ(deleted[0], items[0]);
    EXPECT_EQ(transformed.GetSize(), 0);
    EXPECT_EQ(rated.GetSize(), 0);
}

TEST_F(FullScreenFixture, DeletingDownToOnePhotoGoesBackToOneWindow)
{
    ItemArray items = Photos(2);
    SetLayoutSetting(FullScreenDlg::LayoutSideBySide);
    FullScreenDlg& dialog = Open(nullptr, items);
    // The second window becomes current so that the delete removes items[1] and leaves items[0] on
    // its own.
    dialog.SetCurrentWindow(1);
    dialog.DeleteCurrent();
    EXPECT_EQ(dialog.GetCurrentWindowIndex(), 0);
    // The current index is already 0 before this call; the layout and the window count are checked
    // only after the queued messages have been handled.
    TestSupport::PumpMessages();
    EXPECT_EQ(dialog.GetLayout(), FullScreenDlg::LayoutSingle);
    EXPECT_EQ(dialog.GetWindowCount(), 1);
    EXPECT_EQ(Shown(0), items[0]);
}

// --- Pending edits ---

TEST_F(FullScreenFixture, EditsThatComeBackToTheItemsOwnRecordNothing)
{
    ItemArray items = Photos(2);
    // This photo starts with a rating of its own, 2, so 2 is the value that counts as unchanged
    // for it. For the unrated items[0] that value is 0.
    items[1]->GetRating()->SetRating(2);
    items[1]->GetRating()->SetHasRating(TRUE);
    FullScreenSession& session = Open(items[0], items).GetSession();
    // Transforms accumulate per photo, and what counts is the net result against the item's own:
    // 90 + 90 + 270 + 270 is two full turns, so nothing stays pending.
    for (int angle : {90, 90, 270, 270})
        session.ApplyTransform(items[0], Rotation(angle));
    session.SetRating(items[0], 0);
    session.SetRating(items[1], 3);
    session.SetRating(items[1], 2);
    EXPECT_EQ(session.GetRating(items[1]), 2);
    ItemArray transformed, rated;
    CArray<O2DLtGeneral, O2DLtGeneral> transforms;
    CArray<int, int> ratings;
    session.GetTransformedItems(transformed, transforms);
    session.GetRatedItems(rated, ratings);
    EXPECT_EQ(transformed.GetSize(), 0);
    EXPECT_EQ(rated.GetSize(), 0);
    // With no edit pending the result is null, so closing the viewer adds no empty undo step.
    EXPECT_FALSE(session.MakeEditSession());
}

TEST_F(FullScreenFixture, TagsAttachWithTheirParentsAndADetachCancelsAnAttach)
{
    ItemArray items = Photos(1);
    Kernel::CPtr<AlbumItemTag> parent(new AlbumItemTag), child(new AlbumItemTag), other(new AlbumItemTag);
    parent->AddChild(child.GetPtr());
    FullScreenSession& session = Open(items[0], items).GetSession();
    CPtrArray chain;
    // The ancestors come first and the tag itself is added after them, so the chain is parent,
    // child. The caller builds it; that is why two tags are queued for one choice.
    child->GetAncestors(chain);
    chain.Add(child.GetPtr());
    session.QueueTagAttach(items[0], chain);
    ItemArray tagged;
    FullScreenSession::TagLists tags;
    // The two results run in parallel: tags[0] is the list for tagged[0].
    session.GetItemsToTag(tagged, tags);
    ASSERT_EQ(tagged.GetSize(), 1);
    ASSERT_EQ(tags[0].GetSize(), 2);

    // The child was only queued, never attached, so the detach just takes it off the attach queue.
    // Its parent stays queued.
    session.QueueTagDetach(items[0], child.GetPtr());
    session.GetItemsToTag(tagged, tags);
    // The same arrays are passed again, and a size of 1 shows that each call replaces their
    // contents instead of adding to them.
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].GetSize(), 1);
    EXPECT_EQ(tags[0][0], parent.GetPtr());

    // The reverse: an attach cancels the detach of an attached tag.
    CPtrArray own;
    own.Add(other.GetPtr());
    // The tag is attached to the item directly, outside the session, so that the detach has
    // something real to remove.
    items[0]->AttachTags(own);
    session.QueueTagDetach(items[0], other.GetPtr());
    ItemArray untagged;
    session.GetItemsToUntag(untagged, tags);
    ASSERT_EQ(untagged.GetSize(), 1);
    session.QueueTagAttach(items[0], own);
    session.GetItemsToUntag(untagged, tags);
    EXPECT_EQ(untagged.GetSize(), 0);
    CPtrArray effective;
    // The effective tags are the item's own with the pending changes applied: here the attached
    // tag plus the queued parent, so two.
    session.GetEffectiveTags(items[0], effective);
    EXPECT_EQ(effective.GetSize(), 2);
    // Takes the directly attached tag off the photo again before the test's pointer to it goes out
    // of scope.
    items[0]->DetachTags(own);
}

TEST_F(FullScreenFixture, ClosingAfterEditsRecordsOneUndoStepThatRevertsThemAll)
{
    ItemArray items = Photos(3);
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    Album().AddTopLevelTag(tag.GetPtr());
    const int before = Album().GetItemCount();
    FullScreenDlg& dialog = Open(items[0], items);
    dialog.ApplyTransform(Rotation(90));
    dialog.SetRating(5);
    CPtrArray tags;
    tags.Add(tag.GetPtr());
    dialog.GetSession().QueueTagAttach(items[0], tags);
    // Moves on to items[1], so the delete hits another photo and the three edits on items[0] stay
    // pending.
    dialog.Step(0);
    dialog.DeleteCurrent();
    // The session's lock is given back before the commands are made and later run on the same
    // photos.
    dialog.GetSession().ReleaseLock();
    Kernel::CPtr<CmdSession> edits = dialog.GetSession().MakeEditSession();
    ASSERT_TRUE(edits);
    // One command each for the rotation, the rating, the tag and the delete.
    EXPECT_EQ(edits->CountCommands(), 4);
    // The edits are held by their own pointer, so they outlive the dialog and run after the viewer
    // is gone.
    m_dialog.reset();

    // FALSE asks for the undo stack and TRUE for the redo stack; ExecuteCommand and UndoCommand
    // take them in that order.
    CmdStack& undo = *Album().GetUndoStack(FALSE);
    ExecuteCommand(edits.GetPtr(), undo, *Album().GetUndoStack(TRUE));
    EXPECT_EQ(Album().GetItemCount(), before - 1);
    EXPECT_FALSE(items[0]->GetDisplayTransform().IsAlmostEqual(O2DLtGeneral(), 1e-6));
    ASSERT_NE(items[0]->GetRating(), nullptr);
    EXPECT_EQ(items[0]->GetRating()->GetValue(), 5);
    EXPECT_GE(items[0]->FindTag(tag.GetPtr()), 0);
    // The four commands sit on the stack as a single entry, so the one UndoCommand below must
    // bring everything back.
    ASSERT_EQ(undo.Top(), edits.GetPtr());
    EXPECT_EQ(edits->GetUndoText(), LoadResString(IDS_FULL_SCREEN_EDIT));

    EXPECT_EQ(UndoCommand(undo, *Album().GetUndoStack(TRUE)), 0u);
    EXPECT_EQ(Album().GetItemCount(), before);
    EXPECT_TRUE(items[0]->GetDisplayTransform().IsAlmostEqual(O2DLtGeneral(), 1e-6));
    // Undo may leave either no rating record or a record marked as unrated; both mean that the
    // photo has no rating.
    EXPECT_TRUE(items[0]->GetRating() == nullptr || !items[0]->GetRating()->HasRating());
    EXPECT_LT(items[0]->FindTag(tag.GetPtr()), 0);
}

// --- Zoom and the photo windows ---

TEST_F(FullScreenFixture, ZoomStopsAtTheEndsOfTheTable)
{
    ItemArray items = Photos(1);
    FullScreenDlg& dialog = Open(items[0], items);
    dialog.SetZoomIndex(FullScreenZoomTable::GetNearestIndex(100.0f), TRUE, TRUE);
    EXPECT_EQ(dialog.GetCurrentZoomIndex(), 22);
    dialog.SetZoomIndex(FullScreenZoomTable::GetLastIndex(), TRUE, TRUE);
    // Index 54 is past the end, so the zoom stays at the last step. GetZoom returns a factor
    // rather than a percentage: 2000 percent is 20.0, and the lowest step, 1 percent, is 0.01.
    dialog.SetZoomIndex(dialog.GetCurrentZoomIndex() + 1, TRUE, TRUE);
    EXPECT_FLOAT_EQ(dialog.GetWindow(0)->GetZoom(), 20.0f);
    dialog.SetZoomIndex(0, TRUE, TRUE);
    dialog.SetZoomIndex(dialog.GetCurrentZoomIndex() - 1, TRUE, TRUE);
    EXPECT_FLOAT_EQ(dialog.GetWindow(0)->GetZoom(), 0.01f);
    dialog.ZoomToFit();
    EXPECT_TRUE(dialog.GetWindow(0)->IsFitMode());
}

TEST_F(FullScreenFixture, SyncedWindowsScrollTogether)
{
    ItemArray items;
    // At 200 percent each photo measures 1800 x 1400, far more than half of an 800 x 600 dialog,
    // so both scroll bars appear.
    items.Add(AddPhoto(CSize(900, 700)));
    items.Add(AddPhoto(CSize(900, 700)));
    SetLayoutSetting(FullScreenDlg::LayoutSideBySide);
    FullScreenDlg& dialog = Open(nullptr, items);
    dialog.SetPanZoomSync(TRUE);
    dialog.ZoomToFit();
    EXPECT_TRUE(dialog.GetWindow(1)->IsFitMode());
    dialog.SetZoomIndex(FullScreenZoomTable::GetNearestIndex(200.0f), TRUE, TRUE);
    FullScreenBitmapWnd* left = dialog.GetWindow(0);
    FullScreenBitmapWnd* right = dialog.GetWindow(1);
    EXPECT_FLOAT_EQ(right->GetZoom(), 2.0f);
    ASSERT_TRUE(left->HasHScrollBar() && left->HasVScrollBar());
    // The position is far beyond the range on purpose; the scroll bar holds it to its end, so the
    // test needs no exact figure.
    left->SetHScrollPos(100000, TRUE);
    left->SetVScrollPos(100000, TRUE);
    // Carries the current window's scroll position over to the other window. The scroll calls
    // above touch only the left one.
    dialog.SyncWindows();
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(right->m_hWnd, bar, &info);
        // With a page size set, the furthest position a scroll bar reaches is nMax - nPage + 1,
        // not nMax: a range of 0 to 1799 with a page of 400 ends at 1400.
        EXPECT_EQ(info.nPos, info.nMax - static_cast<int>(info.nPage) + 1) << bar;
    }
}

TEST_F(FullScreenFixture, OnlyTheCurrentOfTwoWindowsWearsTheFrame)
{
    ItemArray items = Photos(2);
    // Lets the window paint its frame on a black bitmap of 40 x 40, then reports whether one pixel
    // is no longer black. This needs no screen contents.
    const auto framed = [](FullScreenBitmapWnd* window) {
        Kernel::CPtr<LtUserMemBitmap> target(new LtUserMemBitmap);
        target->Create(CSize(40, 40), 24, 1, 1);
        FillRect24(target, nullptr, RGB(0, 0, 0));
        window->PaintCurrentFrame(target, CRect(0, 0, 40, 40));
        // At 24 bits a pixel takes three bytes, so the offset of 3 reads the second pixel from the
        // left. Row 20 is in the middle, so only the frame's left edge can colour it.
        const BYTE* pixel = target->GetScanLine(20) + 3;
        return pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
    };
    // A lone window is current too, but there is nothing to tell it apart from, so it gets no
    // frame.
    Open(nullptr, items);
    EXPECT_FALSE(framed(m_dialog->GetWindow(0)));
    SetLayoutSetting(FullScreenDlg::LayoutSideBySide);
    FullScreenDlg& dialog = Open(nullptr, items);
    EXPECT_TRUE(framed(dialog.GetWindow(0)));
    EXPECT_FALSE(framed(dialog.GetWindow(1)));
    dialog.SetCurrentWindow(1);
    EXPECT_FALSE(framed(dialog.GetWindow(0)));
    EXPECT_TRUE(framed(dialog.GetWindow(1)));
}

TEST_F(FullScreenFixture, APhotoWithoutThumbnailOffTheFixedDisksShowsThePlaceholderUntilLoaded)
{
    // A camera RAW file takes the worker's road wherever it lies, as a disc's photo does.
    AlbumItem* photo = AddPhoto(CSize(300, 200));
    // Must be set before Open, since the window has already begun its way of loading when Open
    // returns.
    photo->GetStatus()->SetFileInfoCode(-8);
    ItemArray items;
    items.Add(photo);
    FullScreenDlg& dialog = Open(photo, items);
    FullScreenBitmapWnd* window = dialog.GetWindow(0);
    ASSERT_TRUE(window->IsLoading());
    EXPECT_TRUE(window->IsPlaceholder());
    // Until the photo arrives the window takes no input and shows the placeholder at its own size,
    // a zoom of 1.0, instead of fitting it.
    EXPECT_FALSE(window->IsWindowEnabled());
    EXPECT_FLOAT_EQ(window->GetZoom(), 1.0f);
    // The end of loading reaches the window through the message queue, so the test has to pump;
    // waiting without pumping would never finish.
    TestSupport::PumpMessagesUntil([window] { return !window->IsLoading(); });
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(window->IsPlaceholder());
    // The photo's full width of 300 shows that its bitmap has replaced the placeholder.
    EXPECT_EQ(window->GetBitmap()->GetWidth(), 300);
    EXPECT_TRUE(window->IsFitMode());
}

// --- The frame and its bar ---

class FullScreenFrameTest : public FullScreenFixture {
protected:
    void TearDown() override
    {
        // A test may have destroyed the window already or never opened a frame, so both the object
        // and its handle are checked.
        if (m_frame && m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        m_frame.reset();
        // The clock a test sets captures the fixture, so it is cleared here, before the fixture
        // goes away.
        SetMessageClock({});
        FullScreenFixture::TearDown();
    }

    FullScreenFrame& OpenFrame(const ItemArray& items)
    {
        m_frame = std::make_unique<FullScreenFrame>();
        // Create takes a pointer to a list it may change, while the parameter is const, so it gets
        // a local copy.
        ItemArray copy;
        copy.Copy(items);
        EXPECT_TRUE(m_frame->Create(nullptr, items.GetSize() > 0 ? items[0] : nullptr, &copy, CRect(0, 0, 1000, 700)));
        return *m_frame;
    }

    // One message as the frame's hook sees it, at a screen point.
    void Send(UINT message, WPARAM wParam, CPoint screen)
    {
        MSG input{m_frame->m_hWnd, message, wParam, 0, 0, {screen.x, screen.y}};
        // The message is only shown to the hook and never dispatched, so no window procedure
        // handles the key or press itself. Pumping then lets the frame's reaction run.
        FullScreenFrame::NoteInput(input);
        TestSupport::PumpMessages();
    }

    std::unique_ptr<FullScreenFrame> m_frame;
    // Milliseconds of the test's own clock; time moves only when a test adds to it.
    ULONGLONG m_now = 1000;
};

TEST_F(FullScreenFrameTest, TheBarHidesAfterFourSecondsOfRestAndComesBackWithInput)
{
    // The clock is replaced before the frame exists, so the hide timer runs on m_now from its
    // start and the test never waits in real time.
    SetMessageClock([this] { return m_now; });
    FullScreenFrame& frame = OpenFrame(Photos(2));
    EXPECT_TRUE(frame.IsBarVisible());
    // The timer is started by input, not by opening, so an untouched viewer keeps its bar.
    EXPECT_FALSE(frame.IsHideTimerRunning());
    Send(WM_MOUSEMOVE, 0, CPoint(300, 300));
    EXPECT_TRUE(frame.IsHideTimerRunning());
    // Checks the limit exactly: one millisecond short of the interval the bar is still there, and
    // the next one hides it.
    m_now += FullScreenFrame::HideInterval - 1;
    TestSupport::PumpMessages();
    EXPECT_TRUE(frame.IsBarVisible());
    m_now += 1;
    TestSupport::PumpMessages();
    EXPECT_FALSE(frame.IsBarVisible());
    // A move to the same point is no input; a key or a press is.
    Send(WM_MOUSEMOVE, 0, CPoint(300, 300));
    EXPECT_FALSE(frame.IsBarVisible());
    Send(WM_KEYDOWN, VK_SHIFT, CPoint(300, 300));
    EXPECT_TRUE(frame.IsBarVisible());
    m_now += FullScreenFrame::HideInterval;
    TestSupport::PumpMessages();
    EXPECT_FALSE(frame.IsBarVisible());
    Send(WM_RBUTTONDOWN, 0, CPoint(300, 300));
    EXPECT_TRUE(frame.IsBarVisible());
    // While the action menu is open the bar stays as it is.
    frame.EnableAutoHide(FALSE);
    EXPECT_FALSE(frame.IsHideTimerRunning());
    // The key would normally restart the timer, but while hiding is switched off it does not.
    Send(WM_KEYDOWN, VK_SHIFT, CPoint(310, 300));
    EXPECT_FALSE(frame.IsHideTimerRunning());
    frame.EnableAutoHide(TRUE);
    // Switching hiding on again starts the timer by itself, with no need for new input.
    EXPECT_TRUE(frame.IsHideTimerRunning());
}

TEST_F(FullScreenFrameTest, TheBarIsAsWideAsItsPagesWhateverItsStoredPlace)
{
    ItemArray items = Photos(2);
    {
        FullScreenFrame& frame = OpenFrame(items);
        // The rectangle is 300 x 40, a size the bar is not expected to keep. Closing this first
        // frame stores the place that the second one opens with.
        frame.GetBar()->MoveWindow(CRect(50, 300, 350, 340), TRUE);
        frame.DestroyWindow();
        m_frame.reset();
    }
    FullScreenFrame& frame = OpenFrame(items);
    FullScreenBar* bar = frame.GetBar();
    std::vector<ContextDlg*> pages;
    ASSERT_TRUE(bar->GetPages(FullScreenBar::ContextKey, pages));
    ASSERT_EQ(pages.size(), 7u);
    CRect place;
    bar->GetWindowRect(&place);
    EXPECT_EQ(place.left, 50);
    EXPECT_EQ(place.top, 300);
    // Only the left and top of the stored place come back; the width is worked out again from the
    // pages plus a margin at either side, and the height is fixed.
    EXPECT_EQ(place.Width(), bar->GetPagesMinWidth() + 2 * FullScreenBar::Margin);
    EXPECT_EQ(place.Height(), FullScreenBar::BarHeight);
}

TEST_F(FullScreenFrameTest, ThePagesShowTheViewersState)
{
    ItemArray items = Photos(2);
    FullScreenFrame& frame = OpenFrame(items);
    FullScreenBar* bar = frame.GetBar();
    auto* zoom = dynamic_cast<FullScreenZoomDlg*>(bar->FindPage(FullScreenBar::ContextKey, IDD_FULL_SCREEN_ZOOM));
    auto* stars = dynamic_cast<FullScreenRatingsDlg*>(bar->FindPage(FullScreenBar::ContextKey, IDD_FULL_SCREEN_RATINGS));
    auto* layout = dynamic_cast<FullScreenLayoutDlg*>(bar->FindPage(FullScreenBar::ContextKey, IDD_FULL_SCREEN_LAYOUT));
    // A page that is missing or of another type gives null from the cast, so this stops the test
    // before any of them is used.
    ASSERT_TRUE(zoom && stars && layout);
    FullScreenDlg* dialog = frame.GetDialog();
    dialog->SetZoomIndex(22, TRUE, TRUE);
    EXPECT_EQ(zoom->GetPercentText(), CString(u"100%"));
    EXPECT_EQ(zoom->GetSlider().GetPos(), 22);
    // Index 53 is the last step, so zooming in has nowhere to go and its button is disabled, while
    // zooming out stays available.
    dialog->SetZoomIndex(53, TRUE, TRUE);
    EXPECT_NE(zoom->GetButton(ID_FULL_SCREEN_ZOOM_IN)->GetState() & ThemeBtn::StateDisabled, 0u);
    EXPECT_EQ(zoom->GetButton(ID_FULL_SCREEN_ZOOM_OUT)->GetState() & ThemeBtn::StateDisabled, 0u);
    dialog->SetRating(3);
    // The five star buttons have consecutive ids. A rating of 3 checks those with i = 0, 1 and 2
    // and leaves the last two unchecked.
    for (UINT i = 0; i < 5; ++i)
        EXPECT_EQ((stars->GetButton(ID_RATING_1 + i)->GetState() & ThemeBtn::StateChecked) != 0, i < 3) << i;
    dialog->SetLayout(FullScreenDlg::LayoutSideBySide);
    EXPECT_NE(layout->GetButton(ID_FULL_SCREEN_SIDE_BY_SIDE)->GetState() & ThemeBtn::StateChecked, 0u);
    EXPECT_EQ(layout->GetButton(ID_FULL_SCREEN_SINGLE)->GetState() & ThemeBtn::StateChecked, 0u);
}

TEST_F(FullScreenFrameTest, EscInTheZoomSliderHandsTheKeyboardToTheFrame)
{
    FullScreenFrame& frame = OpenFrame(Photos(1));
    auto* zoom = dynamic_cast<FullScreenZoomDlg*>(frame.GetBar()->FindPage(FullScreenBar::ContextKey, IDD_FULL_SCREEN_ZOOM));
    ASSERT_NE(zoom, nullptr);
    zoom->GetSlider().SetFocus();
    // The key is handed straight to PreTranslateMessage, as the message loop would do before
    // dispatching it. TRUE means the slider used it up.
    MSG escape{zoom->GetSlider().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(zoom->GetSlider().PreTranslateMessage(&escape));
    // The focus is checked only after the queue has been emptied, so a handover by a posted
    // message counts as well.
    TestSupport::PumpMessages();
    EXPECT_EQ(::GetFocus(), frame.m_hWnd);
    // The second Esc is the frame's close key.
    MSG again{frame.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(frame.TranslateKeys(&again));
}
