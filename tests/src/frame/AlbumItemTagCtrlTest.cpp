// The tag tree's rows, their order, their layout and what lies under a point.
#include "tests/src/frame/TagTreeFixture.h"

#include <cmath>

#include "platform/uihost/host/SystemInfo.h"
#include "src/imaging/BitmapRect.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/src/views/PhotowellFixture.h"

namespace TagTreeTests {
namespace {

TEST_F(TagTreeTest, RowsFollowTheAlbumsTagsWithUnassignedFirstAndNamesInCaseBlindOrder)
{
    // Given out of order on purpose. Names compare character by character, so "10" comes before
    // "9"; the three spellings of beach tie when case is ignored, and the capitals then go first.
    for (const char16_t* name : {u"beach", u"9", u"Beach", u"apple", u"10", u"BEACH", u"Banana"})
        Tag(name);
    AlbumItemTag* parent = Tag(u"Zoo");
    Tag(u"b", parent);
    Tag(u"A", parent);
    MakeTree();
    m_tree->ExpandAll();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "10", "9", "apple", "Banana", "BEACH", "Beach",
                                                      "beach", "Zoo", "  A", "  b"}));

    m_document.SetTagSortOrder(TagSortDescending);
    // Descending is the exact reverse, ties and children included, except that Unassigned stays on
    // top.
    m_tree->SortItems();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "Zoo", "  b", "  A", "beach", "Beach", "BEACH",
                                                      "Banana", "apple", "9", "10"}));
    // Custom order keeps the rows as they are.
    m_document.SetTagSortOrder(TagSortManual);
    m_tree->SortItems();
    EXPECT_EQ(ShownNames().front(), "Unassigned");
    // Zoo is first only because of the descending sort before; in the album it was added after the
    // seven other names. Sorting in custom order thus does not fetch the album's order.
    EXPECT_EQ(ShownNames()[1], "Zoo");
}

TEST_F(TagTreeTest, SmartTagsGetNoRows)
{
    Kernel::CPtr<AlbumItemTag> smart(new SmartRatingTag);
    smart->Init(nullptr, u"Rating", nullptr);
    // The smart tag is a real top-level tag of the album, so it is the tree that leaves it out.
    m_document.AddTopLevelTag(smart.GetPtr());
    Tag(u"plain");
    MakeTree();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "plain"}));
}

TEST_F(TagTreeTest, RowOperationsKeepParentAndChildrenInStep)
{
    MakeTree();
    auto* parent = new AlbumItemTagCtrlItem;
    auto* a = new AlbumItemTagCtrlItem;
    auto* b = new AlbumItemTagCtrlItem;
    // Linking works from either side: AddChild sets the child's parent, and SetParent adds to the
    // parent's list. Adding a a second time makes no second entry, so the count is 2.
    parent->AddChild(a);
    b->SetParent(parent);
    parent->AddChild(a);
    EXPECT_EQ(parent->GetChildCount(), 2);
    EXPECT_EQ(a->GetParent(), parent);
    // The own index changes nothing; a valid other index moves the row.
    parent->InsertChild(a, 0);
    EXPECT_EQ(parent->GetChild(0), a);
    // The index is the place the row has afterwards: with a and b in the list, moving a to 1 gives
    // b, a.
    parent->InsertChild(a, 1);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), a);
    EXPECT_EQ(parent->GetChild(2), nullptr);
    EXPECT_EQ(a->GetDepth(), 1);
    EXPECT_EQ(a->GetRoot(), parent);
    // A top row has no root, not itself; an index past the end likewise gives null instead of
    // failing.
    EXPECT_EQ(parent->GetRoot(), nullptr);
    EXPECT_EQ(parent->GetSubtreeDepth(), 1);
    // The last child leaving collapses its parent.
    parent->MarkExpanded();
    // RemoveChild only detaches: a is still a live row and is added again below. As b is left, the
    // parent stays expanded.
    parent->RemoveChild(a);
    EXPECT_TRUE(parent->IsExpanded());
    // Deleting a row takes it out of its parent's list, and as it was the last child the parent
    // collapses too.
    delete b;
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_FALSE(parent->IsExpanded());
    parent->AddChild(a);
    delete parent;
}

// A pane target that counts how many exist.
class CountedTarget : public AlbumItemTagCtrlTarget {
public:
    explicit CountedTarget(AlbumItemTagCtrl& tree) : tree(&tree) { ++alive; }
    ~CountedTarget() override { --alive; }
    AlbumItemTagCtrl* tree;
    // Shared by all targets, so it shows whether a tree deleted the one it was given.
    static inline int alive = 0;
};

TEST_F(TagTreeTest, EachTreeMakesItsPaneTargetWhenMadeAndDeletesItWhenItGoes)
{
    // The factory is shared by all trees and is asked when a tree is constructed, so it has to be
    // set before the tree below is made.
    AlbumItemTagCtrl::SetTargetFactory(
        [](AlbumItemTagCtrl& tree) -> std::unique_ptr<AlbumItemTagCtrlTarget> { return std::make_unique<CountedTarget>(tree); });
    {
        // The inner block ends the tree's life before the count is checked again.
        AlbumItemTagCtrl tree;
        auto* target = dynamic_cast<CountedTarget*>(tree.GetTarget());
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->tree, &tree);
        EXPECT_EQ(CountedTarget::alive, 1);
    }
    EXPECT_EQ(CountedTarget::alive, 0);
    // Cleared for the tree below and for later tests, which would otherwise get counted targets as
    // well.
    AlbumItemTagCtrl::SetTargetFactory(nullptr);
    AlbumItemTagCtrl without;
    EXPECT_EQ(without.GetTarget(), nullptr);
}

TEST_F(TagTreeTest, ANarrowPaneKeepsTheSmallestColumnsAndEveryRowEndsAtOneEdge)
{
    AlbumItemTag* trip = Tag(u"A rather long tag name for a trip");
    AlbumItemTag* day = Tag(u"Day", trip);
    AlbumItemTag* hour = Tag(u"Hour", day);
    MakeTree(60, 300);
    m_tree->ExpandAll();
    EXPECT_EQ(m_tree->GetIndent(), 14);
    // The long name would need more, but in a pane this narrow the column stays at its smallest
    // width and the row runs wider than the pane.
    EXPECT_EQ(m_tree->GetNameColumnWidth(), 39);
    EXPECT_EQ(m_tree->GetMeterWidth(), 26);
    // Squares stand 7 pixels apart and are 5 wide, so four of them take 4 * 7 - 2 = 26, the
    // meter's smallest width.
    EXPECT_EQ(m_tree->GetMeterSquareCount(), 4);
    // Each level moves a row's left edge in by 14 while the right edge stays put. Deeper rows are
    // thus narrower, yet their meters keep the same width and line up.
    const int edge = Row(m_unassigned)->GetRect().right;
    for (const AlbumItemTag* tag : {trip, day, hour}) {
        SCOPED_TRACE(tag->GetName().ToUtf8());
        EXPECT_EQ(Row(tag)->GetRect().right, edge);
        EXPECT_EQ(Row(tag)->GetRect().left, Row(tag)->GetDepth() * 14);
        EXPECT_EQ(m_tree->GetMeterRect(Row(tag)).Width(), 26);
    }
    EXPECT_EQ(Row(day)->GetRect().top, 2 * 23);
    EXPECT_EQ(Row(hour)->GetRect().top, 3 * 23);
}

TEST_F(TagTreeTest, RowsStayInsideTheClientAreaWhenTheVerticalBarComesAndGoes)
{
    for (int i = 0; i < 20; ++i)
        Tag(CString::FromUtf8("tag " + std::to_string(i)));
    MakeTree(200, 100);
    ASSERT_TRUE(m_tree->HasVertScrollBar());
    EXPECT_FALSE(m_tree->HasHorzScrollBar());
    CRect client;
    m_tree->GetClientRect(&client);
    // The client width already leaves out the vertical bar. Rows laid out for the full 200 pixels
    // would reach under it and call up a horizontal bar too.
    EXPECT_EQ(Row(m_unassigned)->GetRect().right, client.Width());
    // Taller, the tree needs no bar and the rows take the whole width again.
    m_tree->MoveWindow(0, 0, 200, 600);
    EXPECT_FALSE(m_tree->HasVertScrollBar());
    EXPECT_EQ(Row(m_unassigned)->GetRect().right, 200);
}

TEST_F(TagTreeTest, AWidePaneGivesTheNamesWhatTheyNeedAndTheRestToTheMeter)
{
    AlbumItemTag* tag = Tag(u"Holidays in the mountains");
    MakeTree(400, 300);
    const int name = Row(tag)->GetNameExtent().cx;
    // These two guards make sure that the long name, and neither Unassigned nor the smallest width
    // of 39, decides the column; otherwise the widths below would prove nothing.
    ASSERT_GT(name, Row(m_unassigned)->GetNameExtent().cx);
    ASSERT_GT(name, 39);
    EXPECT_EQ(m_tree->GetNameColumnWidth(), name);
    EXPECT_EQ(m_tree->GetMeterWidth(), 400 - 81 - name);
    // The last square needs no gap after it, hence the + 2. If the name took 120, the meter would
    // be 199 wide and hold 201 / 7 = 28 squares, which fill 194; a 29th would need 201.
    EXPECT_EQ(m_tree->GetMeterSquareCount(), (m_tree->GetMeterWidth() + 2) / 7);
    EXPECT_EQ(m_tree->GetRowWidth(), 400);
}

TEST_F(TagTreeTest, TheDisplayModeDecidesWhereTheIconStands)
{
    AlbumItemTag* tag = Tag(u"Holidays");
    struct Case {
        int mode;
        int iconLeft;
        bool check;
    };
    for (const Case& c : {Case{1, 3, false}, Case{2, 3 + 22 + 4, true}}) {
        SCOPED_TRACE(c.mode);
        // Each mode gets a new tree, so the row is looked up again instead of being kept from one
        // case to the next. The check box moves the icon and the name 26 pixels to the right;
        // without it its rectangle is empty.
        MakeTree(200, 300, c.mode);
        EXPECT_EQ(m_tree->GetIconRect(Row(tag)).left, c.iconLeft);
        EXPECT_EQ(m_tree->GetNameRect(Row(tag)).left, c.iconLeft + 20);
        EXPECT_EQ(!m_tree->GetCheckRect(Row(tag)).IsRectEmpty(), c.check);
    }
}

TEST_F(TagTreeTest, APointFindsTheRowAndItsPart)
{
    AlbumItemTag* parent = Tag(u"Parent");
    Tag(u"Child", parent);
    MakeTree(200, 300);
    AlbumItemTagCtrlItem* row = Row(parent);
    const CRect place = m_tree->GetClientRowRect(row);
    // Turns the middle of a part, given relative to the row, into the client point that the hit
    // test expects.
    auto centre = [&place](const CRect& part) { return CPoint(place.left + part.CenterPoint().x, place.top + part.CenterPoint().y); };
    struct Case {
        const char* name;
        CPoint point;
        int part;
    };
    const Case cases[] = {
        {"check", centre(m_tree->GetCheckRect(row)), HitTagCheck},
        {"icon", centre(m_tree->GetIconRect(row)), HitTagIcon},
        {"name", centre(m_tree->GetNameRect(row)), HitTagName},
        {"meter", centre(m_tree->GetMeterRect(row)), HitTagRight},
        {"triangle of a collapsed row", centre(m_tree->GetExpandImageRect(row)), HitTagExpand},
        {"the row's bottom edge", CPoint(place.left + 1, place.bottom - 1), HitTag},
        {"below the rows", CPoint(10, 250), HitNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as null, so that the case below the rows can show that no row is handed back.
        AlbumItemTagCtrlItem* found = nullptr;
        EXPECT_EQ(m_tree->HitTestParts(c.point, found), c.part);
        EXPECT_EQ(found, c.part == HitNone ? nullptr : row);
    }
    m_tree->Expand(row);
    AlbumItemTagCtrlItem* found = nullptr;
    // The place measured before expanding still holds, because the new row appears below this one.
    // The same triangle now answers as collapse.
    EXPECT_EQ(m_tree->HitTestParts(centre(m_tree->GetCollapseImageRect(row)), found), HitTagCollapse);
}

// The tree painted into a bitmap of its client size.
Kernel::CPtr<LtUserMemBitmap> Paint(AlbumItemTagCtrl& tree)
{
    CRect client;
    tree.GetClientRect(&client);
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    // 24 bits a pixel, because Pixel reads the picture through GetPixel24.
    bitmap->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1);
    tree.PaintTo(bitmap.GetPtr(), client);
    return bitmap;
}

COLORREF Pixel(LtUserMemBitmap* bitmap, CPoint point)
{
    COLORREF colour = 0;
    GetPixel24(bitmap, point, colour);
    return colour;
}

// How many of the row's meter squares are painted in the filled colour, after checking that the
// others are painted in the empty one.
int FilledSquares(AlbumItemTagCtrl& tree, LtUserMemBitmap* bitmap, AlbumItemTagCtrlItem* row)
{
    CRect meter = tree.GetMeterRect(row);
    const CRect place = tree.GetClientRowRect(row);
    meter.OffsetRect(place.left, place.top);
    int filled = 0;
    for (int i = 0; i < tree.GetMeterSquareCount(); ++i) {
        // Two pixels into a square 5 wide is its middle column, well away from the gaps: for the
        // fourth square that is 3 * 7 + 2 = 23 from the meter's left.
        const COLORREF colour = Pixel(bitmap, CPoint(meter.left + i * 7 + 2, meter.top + 2));
        if (colour == tree.GetMeterFillColour())
            ++filled;
        else
            EXPECT_EQ(colour, tree.GetMeterEmptyColour()) << "square " << i;
    }
    return filled;
}

TEST_F(TagTreeTest, TheMeterShowsTheShareOfItemsAndAtLeastOneSquareForAnyUse)
{
    AlbumItemTag* once = Tag(u"once");
    AlbumItemTag* half = Tag(u"half");
    AlbumItemTag* never = Tag(u"never");
    // The three calls make 1000 items: one carries both tags, 499 carry half alone and 500 carry
    // none. So half and Unassigned each count 500.
    Items(1, 1, {once, half});
    Items(499, 499, {half});
    Items(500, 0, {});
    MakeTree(200, 300);
    // The expected numbers are worked out for 8 squares. Half of the items fill 4, while 1 in 1000
    // is far less than one square and still has to show one.
    ASSERT_EQ(m_tree->GetMeterSquareCount(), 8);
    Kernel::CPtr<LtUserMemBitmap> bitmap = Paint(*m_tree);
    struct Case {
        AlbumItemTag* tag;
        int count;
        int filled;
    };
    for (const Case& c : {Case{once, 1, 1}, Case{half, 500, 4}, Case{never, 0, 0}, Case{m_unassigned, 500, 4}}) {
        SCOPED_TRACE(c.tag->GetName().ToUtf8());
        EXPECT_EQ(Row(c.tag)->GetItemCount(), c.count);
        EXPECT_EQ(FilledSquares(*m_tree, bitmap.GetPtr(), Row(c.tag)), c.filled);
    }
    // A tag attached later counts again when asked.
    Items(1, 1, {never});
    m_tree->RefreshUsage(never);
    EXPECT_EQ(Row(never)->GetItemCount(), 1);
}

TEST_F(TagTreeTest, TrianglesChecksAndTheSelectionArePainted)
{
    AlbumItemTag* parent = Tag(u"Parent");
    for (const char16_t* name : {u"one", u"two", u"three"})
        Tag(name, parent);
    MakeTree(200, 300);
    AlbumItemTagCtrlItem* row = Row(parent);
    // Moves a rectangle from row to client coordinates, which are also the bitmap's.
    auto at = [this](AlbumItemTagCtrlItem* r, const CRect& part) {
        const CRect place = m_tree->GetClientRowRect(r);
        return CRect(part.left + place.left, part.top + place.top, part.right + place.left, part.bottom + place.top);
    };
    // The shadow colour's pixels of the triangle: pointing right the ink's column span is taller
    // at its left; pointing down, wider at its top.
    auto inkRows = [this](LtUserMemBitmap* bitmap, const CRect& box) {
        std::vector<int> perColumn;
        for (int x = box.left; x < box.right; ++x) {
            int n = 0;
            for (int y = box.top; y < box.bottom; ++y)
                n += Pixel(bitmap, CPoint(x, y)) == GetSysColor(COLOR_BTNSHADOW) ? 1 : 0;
            perColumn.push_back(n);
        }
        return perColumn;
    };
    // Painted before the row is expanded, since the right-pointing triangle is gone afterwards.
    Kernel::CPtr<LtUserMemBitmap> collapsed = Paint(*m_tree);
    const std::vector<int> right = inkRows(collapsed.GetPtr(), at(row, m_tree->GetExpandImageRect(row)));
    const int tallest = static_cast<int>(std::max_element(right.begin(), right.end()) - right.begin());
    EXPECT_LT(tallest, 11) << "the right-pointing triangle's widest column lies in its left half";
    EXPECT_EQ(ShownNames().size(), 2u);

    m_tree->Expand(row);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "Parent", "  one", "  three", "  two"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(row->GetChild(i)->GetRect().left, 14);
    Kernel::CPtr<LtUserMemBitmap> expanded = Paint(*m_tree);
    const std::vector<int> down = inkRows(expanded.GetPtr(), at(row, m_tree->GetCollapseImageRect(row)));
    const int tallestDown = *std::max_element(down.begin(), down.end());
    EXPECT_EQ(down.front(), 0);
    EXPECT_GT(tallestDown, 0);
    EXPECT_LT(tallestDown, *std::max_element(right.begin(), right.end()))
        << "pointing down the triangle is flatter than it is wide";

    // A name is drawn in the window text colour, selected or not, so that it reads on the highlight.
    auto hasColour = [](LtUserMemBitmap* bitmap, const CRect& box, COLORREF colour) {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (Pixel(bitmap, CPoint(x, y)) == colour)
                    return true;
        return false;
    };
    // Selecting does not move the row, so one rectangle serves both pictures.
    const CRect name = at(row, m_tree->GetNameRect(row));
    EXPECT_TRUE(hasColour(expanded.GetPtr(), name, ::GetSysColor(COLOR_WINDOWTEXT)));
    m_tree->SetSelection(row);
    Kernel::CPtr<LtUserMemBitmap> selected = Paint(*m_tree);
    EXPECT_TRUE(hasColour(selected.GetPtr(), name, ::GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_FALSE(hasColour(selected.GetPtr(), name, RGB(255, 75, 0))) << "no orange-red over the highlight";
    // The highlight covers the band from the left margin, the other rows keep the background.
    const CRect band = m_tree->GetClientRowRect(row);
    // The same point is compared before and after selecting, so a difference comes from the
    // highlight and not from what else the row shows there.
    EXPECT_NE(Pixel(selected.GetPtr(), CPoint(band.right - 30, band.top + 11)),
              Pixel(expanded.GetPtr(), CPoint(band.right - 30, band.top + 11)));
    EXPECT_EQ(Pixel(selected.GetPtr(), CPoint(1, band.top + 11)), Pixel(expanded.GetPtr(), CPoint(1, band.top + 11)));
    // The selection's highlight is orange, as in the other trees: much red and green, little blue.
    const COLORREF lit = Pixel(selected.GetPtr(), CPoint(band.right - 30, band.top + 11));
    EXPECT_GT(GetRValue(lit), GetBValue(lit) + 60) << std::hex << lit;
    EXPECT_GT(GetGValue(lit), GetBValue(lit) + 20) << std::hex << lit;

    // Each check state shows its own picture; mode 1 shows none.
    const CPoint check = at(Row(m_unassigned), m_tree->GetCheckRect(Row(m_unassigned))).CenterPoint();
    m_tree->SetDisplayMode(TagCtrlDisplayNoChecks);
    Kernel::CPtr<LtUserMemBitmap> noChecks = Paint(*m_tree);
    // Taken below the last row, where nothing but the background is painted. The earlier expanded
    // picture then serves as the one with checks.
    const COLORREF background = Pixel(noChecks.GetPtr(), CPoint(1, 280));
    EXPECT_EQ(Pixel(noChecks.GetPtr(), check), background);
    EXPECT_NE(Pixel(expanded.GetPtr(), check), background);
}

TEST_F(TagTreeTest, AnIconIsDrawnInItsPlaceAndAnOrdinaryTagWithoutOneGetsAnOutline)
{
    AlbumItemTag* red = Tag(u"red");
    Kernel::CPtr<AlbumItemTagIcon> icon(new AlbumItemTagIcon);
    ASSERT_TRUE(icon->InitFromPicture(PhotowellTests::TagIconPng(RGB(200, 30, 30)), u"", O2DLtGeneral(),
                                      CRect(0, 0, 16, 16)));
    red->SetIcon(icon);
    AlbumItemTag* plain = Tag(u"plain");
    MakeTree(200, 300);
    Kernel::CPtr<LtUserMemBitmap> bitmap = Paint(*m_tree);
    // Reads a pixel by its offset in the tag's icon square: (8, 8) is the middle of the 16 by 16
    // pixels, (0, 8) the middle of its left edge.
    auto iconPixel = [&](const AlbumItemTag* tag, CPoint offset) {
        const CRect place = m_tree->GetClientRowRect(Row(tag));
        const CRect part = m_tree->GetIconRect(Row(tag));
        return Pixel(bitmap.GetPtr(), CPoint(place.left + part.left + offset.x, place.top + part.top + offset.y));
    };
    const COLORREF background = Pixel(bitmap.GetPtr(), CPoint(1, 290));
    EXPECT_EQ(iconPixel(red, CPoint(8, 8)), RGB(200, 30, 30));
    // The outline darkens the square's edge only; the built-in tag has none.
    EXPECT_NE(iconPixel(plain, CPoint(0, 8)), background);
    EXPECT_EQ(iconPixel(plain, CPoint(8, 8)), background);
    EXPECT_EQ(iconPixel(m_unassigned, CPoint(0, 8)), background);
}

// A tree whose shadow colour the test chooses.
class ShadowTree : public AlbumItemTagCtrl {
public:
    COLORREF shadow = RGB(160, 160, 160);

protected:
    COLORREF GetSystemColour(int index) const override
    {
        return index == COLOR_BTNSHADOW ? shadow : AlbumItemTagCtrl::GetSystemColour(index);
    }
};

TEST_F(TagTreeTest, AChangedShadowColourRecoloursTheTrianglesOnTheNextColourUpdate)
{
    AlbumItemTag* parent = Tag(u"Parent");
    Tag(u"child", parent);
    ShadowTree* tree = MakeTree<ShadowTree>(200, 300);
    const COLORREF shadow = RGB(10, 120, 30);
    // The tree was built with the default grey, so its triangles exist in that colour first. The
    // new one has to arrive through UpdateColours.
    tree->shadow = shadow;
    m_tree->UpdateColours();
    Kernel::CPtr<LtUserMemBitmap> bitmap = Paint(*m_tree);
    // The empty squares mix a fifth of the face with four fifths of the shadow.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Four fifths of the shadow (10, 120, 30) are 8, 96 and 24, the fixed parts of the sums; the
    // rest is a fifth of whatever face colour the system has.
    EXPECT_EQ(m_tree->GetMeterEmptyColour(), RGB(std::lround(0.2 * GetRValue(face) + 8),
                                                 std::lround(0.2 * GetGValue(face) + 96),
                                                 std::lround(0.2 * GetBValue(face) + 24)));
    const CRect place = m_tree->GetClientRowRect(Row(parent));
    CRect box = m_tree->GetExpandImageRect(Row(parent));
    box.OffsetRect(place.left, place.top);
    int inked = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            inked += Pixel(bitmap.GetPtr(), CPoint(x, y)) == shadow ? 1 : 0;
    // Only pixels of exactly the new colour count. More than ten of them means the triangle's body
    // was recoloured, not just a stray pixel.
    EXPECT_GT(inked, 10);
}

} // namespace
} // namespace TagTreeTests
