// The Album view's hit-test tracker: the kind of every part of a cell, the star and tag it
// records, the timer that re-tests a resting pointer while the content moves under it and stops
// once nothing is there, a disabled or foreign window, and cells that go away.
#include "tests/src/views/PhotowellSelectFixture.h"
#include "tests/src/views/PhotowellFixture.h"

#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

using HitTestTrackerTest = PhotowellSelectFixture;

TEST_F(HitTestTrackerTest, EveryPartOfACellHasItsKind)
{
    ShowAlbum(12);
    AlbumItem* albumItem = m_mode->GetItem(0)->GetAlbumItem();
    albumItem->CreateNotes()->SetText(u"A note");
    std::vector<Kernel::CPtr<AlbumItemTag>> tags;
    CPtrArray attached;
    Kernel::CPtr<AlbumItemTagIcon> icon = new AlbumItemTagIcon;
    ASSERT_TRUE(icon->InitFromPicture(PhotowellTests::TagIconPng(), u"", O2DLtGeneral(), CRect(0, 0, 0, 0)));
    for (int i = 0; i < 200; ++i) {
        tags.push_back(new AlbumItemTag);
        tags.back()->SetIcon(icon);
        CString name;
        name.Format(u"Tag %d", i);
        tags.back()->SetName(name);
        attached.Add(tags.back().GetPtr());
    }
    albumItem->AttachTags(attached);
    // Wide enough for the time beside the date.
    m_mode->SetItemDim(CSize(240, 240));
    PhotowellModeItemLayout* layout = ItemLayout(0);
    layout->Update();
    ASSERT_FALSE(layout->m_timeCaptionRect.IsRectEmpty());
    PhotowellModeHitTestTracker* tracker = m_tool->GetTracker();
    ASSERT_NE(tracker, nullptr);
    const CRect corner = Part(0, layout->m_cornerRect);
    const CArray<CRect, const CRect&>& icons = layout->m_tagIconRects;
    ASSERT_GT(icons.GetSize(), 1);
    std::vector<AlbumItemTag*> shown;
    layout->GetShownTags(shown);
    ASSERT_GT(static_cast<INT_PTR>(shown.size()), icons.GetSize()) << "more tags than places";
    struct Case {
        const char* what;
        CPoint at;
        int kind;
        int star;
        AlbumItemTag* tag;
        BOOL overflow;
    };
    const Case cases[] = {
        {"the corner's lower triangle", {corner.right - 2, corner.bottom - 2}, HitItemResizeCorner, -1, nullptr, FALSE},
        {"the second star", Part(0, layout->m_starRects[1]).CenterPoint(), HitItemRating, 1, nullptr, FALSE},
        {"the fifth star", Part(0, layout->m_starRects[4]).CenterPoint(), HitItemRating, 4, nullptr, FALSE},
        {"the date", Part(0, layout->m_dateCaptionRect).CenterPoint(), HitItemDate, -1, nullptr, FALSE},
        {"the time", Part(0, layout->m_timeCaptionRect).CenterPoint(), HitItemTime, -1, nullptr, FALSE},
        {"the notes icon", Part(0, layout->m_notesRect).CenterPoint(), HitItemNotes, -1, nullptr, FALSE},
        {"the first tag icon", Part(0, icons[0]).CenterPoint(), HitItemTag, -1, shown[0], FALSE},
        {"the second tag icon", Part(0, icons[1]).CenterPoint(), HitItemTag, -1, shown[1], FALSE},
        {"the last place stands for the rest", Part(0, icons[icons.GetSize() - 1]).CenterPoint(), HitItemTag, -1,
         nullptr, TRUE},
        {"the gap between cells", {Cell(0).right + 3, Cell(0).CenterPoint().y}, HitNone, -1, nullptr, FALSE},
    };
    for (const Case& c : cases) {
        tracker->Update(c.at);
        EXPECT_EQ(tracker->GetHitKind(), c.kind) << c.what;
        EXPECT_EQ(tracker->GetItem(), c.kind == HitNone ? nullptr : m_mode->GetItem(0)) << c.what;
        EXPECT_EQ(tracker->GetStarIndex(), c.star) << c.what;
        EXPECT_EQ(tracker->GetTag(), c.tag) << c.what;
        EXPECT_EQ(tracker->IsOverflow(), c.overflow) << c.what;
    }
    // The corner rectangle's upper-left half is not the corner.
    tracker->Update(CPoint(corner.left + 2, corner.top + 2));
    EXPECT_NE(tracker->GetHitKind(), HitItemResizeCorner);
    EXPECT_EQ(tracker->GetItem(), m_mode->GetItem(0));

    // A move from one star to the next is a change although the kind stays.
    tracker->Update(Part(0, layout->m_starRects[1]).CenterPoint());
    tracker->Update(Part(0, layout->m_starRects[2]).CenterPoint());
    EXPECT_TRUE(tracker->HasChanged());
    tracker->Update(Part(0, layout->m_starRects[2]).CenterPoint());
    EXPECT_FALSE(tracker->HasChanged());
    albumItem->DetachTags(attached);
}

TEST_F(HitTestTrackerTest, TheTimerReTestsARestingPointerAndStopsOnceNothingIsUnderIt)
{
    ShowAlbum(36);
    PhotowellModeHitTestTracker* tracker = m_tool->GetTracker();
    const CPoint rest = Centre(0);
    Hover(rest);
    EXPECT_EQ(tracker->GetItem(), m_mode->GetItem(0));
    EXPECT_TRUE(tracker->IsTimerRunning());
    EXPECT_EQ(tracker->GetInterval(), 500u);

    // The content moves a row without telling the tracker; the next tick finds the new cell.
    const int row = m_mode->GetLayout()->GetCellSize().cy + m_mode->GetLayout()->GetGap().cy;
    ::SetScrollPos(m_view->GetSafeHwnd(), SB_VERT, row, FALSE);
    Advance(499);
    EXPECT_EQ(tracker->GetItem(), m_mode->GetItem(0)) << "not before the interval";
    Advance(1);
    EXPECT_EQ(tracker->GetItem(), m_mode->GetItem(6));
    EXPECT_TRUE(tracker->HasChanged());

    // A disabled window, as under a modal dialog: nothing lies under the pointer, and the timer ends.
    m_view->EnableWindow(FALSE);
    Advance(500);
    EXPECT_EQ(tracker->GetHitKind(), HitNone);
    EXPECT_EQ(tracker->GetPreviousHitKind(), HitItemPicture);
    EXPECT_TRUE(tracker->HasChanged()) << "the owner hears that the item went";
    EXPECT_FALSE(tracker->IsTimerRunning());
    m_view->EnableWindow(TRUE);
    Hover(CPoint(4, 4));
    EXPECT_EQ(tracker->GetHitKind(), HitNone);
    EXPECT_FALSE(tracker->IsTimerRunning()) << "empty space starts no timer";
}

TEST_F(HitTestTrackerTest, ATrackerKeepsNothingOfCellsThatWentOrOfAModeNotShown)
{
    // Two full rows, so that the first keeps its cells where they were.
    ShowAlbum(12);
    PhotowellModeHitTestTracker* tracker = m_tool->GetTracker();
    Hover(Centre(2));
    const PhotowellModeItem* hovered = tracker->GetItem();
    ASSERT_EQ(hovered, m_mode->GetItem(2));
    Click(2);
    // The key comes with the pointer resting where it was.
    Input(WM_KEYDOWN, Centre(2), VK_DELETE);
    Pump();
    EXPECT_NE(tracker->GetItem(), hovered);
    EXPECT_NE(tracker->GetPreviousItem(), hovered);
    EXPECT_EQ(tracker->GetItem(), m_mode->GetItem(2)) << "the cell that took its place";

    // A tool of a mode that the view does not show finds nothing and reports nothing.
    auto* other = new QuietSelectPhotowell;
    std::unique_ptr<AlbumViewMode> otherMode(other);
    auto* foreign = new PhotowellModeSelectTool(m_view.get(), other);
    foreign->Activate();
    foreign->GetTracker()->Update(Centre(1));
    EXPECT_EQ(foreign->GetTracker()->GetHitKind(), HitNone);
    EXPECT_EQ(foreign->GetTracker()->GetItem(), nullptr);
    EXPECT_FALSE(foreign->GetTracker()->HasChanged());
    EXPECT_FALSE(foreign->GetTracker()->IsTimerRunning());
}

} // namespace
} // namespace ViewTests
