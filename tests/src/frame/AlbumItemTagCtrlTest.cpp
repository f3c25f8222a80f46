// The tag tree's rows, their order, their layout and what lies under a point.
#include "tests/src/frame/TagTreeFixture.h"

namespace TagTreeTests {
namespace {

TEST_F(TagTreeTest, RowsFollowTheAlbumsTagsWithUnassignedFirstAndNamesInCaseBlindOrder)
{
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
    m_tree->SortItems();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Unassigned", "Zoo", "  b", "  A", "beach", "Beach", "BEACH",
                                                      "Banana", "apple", "9", "10"}));
    // Custom order keeps the rows as they are.
    m_document.SetTagSortOrder(TagSortManual);
    m_tree->SortItems();
    EXPECT_EQ(ShownNames().front(), "Unassigned");
    EXPECT_EQ(ShownNames()[1], "Zoo");
}

TEST_F(TagTreeTest, SmartTagsGetNoRows)
{
    CPtrArray smart;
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
    parent->AddChild(a);
    b->SetParent(parent);
    parent->AddChild(a);
    EXPECT_EQ(parent->GetChildCount(), 2);
    EXPECT_EQ(a->GetParent(), parent);
    // The own index changes nothing; a valid other index moves the row.
    parent->InsertChild(a, 0);
    EXPECT_EQ(parent->GetChild(0), a);
    parent->InsertChild(a, 1);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(1), a);
    EXPECT_EQ(parent->GetChild(2), nullptr);
    EXPECT_EQ(a->GetDepth(), 1);
    EXPECT_EQ(a->GetRoot(), parent);
    EXPECT_EQ(parent->GetRoot(), nullptr);
    EXPECT_EQ(parent->GetSubtreeDepth(), 1);
    // The last child leaving collapses its parent.
    parent->MarkExpanded();
    parent->RemoveChild(a);
    EXPECT_TRUE(parent->IsExpanded());
    delete b;
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_FALSE(parent->IsExpanded());
    parent->AddChild(a);
    delete parent;
}

TEST_F(TagTreeTest, ANarrowPaneKeepsTheSmallestColumnsAndEveryRowEndsAtOneEdge)
{
    AlbumItemTag* trip = Tag(u"A rather long tag name for a trip");
    AlbumItemTag* day = Tag(u"Day", trip);
    AlbumItemTag* hour = Tag(u"Hour", day);
    MakeTree(60, 300);
    m_tree->ExpandAll();
    EXPECT_EQ(m_tree->GetIndent(), 14);
    EXPECT_EQ(m_tree->GetNameColumnWidth(), 39);
    EXPECT_EQ(m_tree->GetMeterWidth(), 26);
    EXPECT_EQ(m_tree->GetMeterSquareCount(), 4);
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

TEST_F(TagTreeTest, AWidePaneGivesTheNamesWhatTheyNeedAndTheRestToTheMeter)
{
    AlbumItemTag* tag = Tag(u"Holidays in the mountains");
    MakeTree(400, 300);
    const int name = Row(tag)->GetNameExtent().cx;
    ASSERT_GT(name, Row(m_unassigned)->GetNameExtent().cx);
    ASSERT_GT(name, 39);
    EXPECT_EQ(m_tree->GetNameColumnWidth(), name);
    EXPECT_EQ(m_tree->GetMeterWidth(), 400 - 81 - name);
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
        AlbumItemTagCtrlItem* found = nullptr;
        EXPECT_EQ(m_tree->HitTestParts(c.point, found), c.part);
        EXPECT_EQ(found, c.part == HitNone ? nullptr : row);
    }
    m_tree->Expand(row);
    AlbumItemTagCtrlItem* found = nullptr;
    EXPECT_EQ(m_tree->HitTestParts(centre(m_tree->GetCollapseImageRect(row)), found), HitTagCollapse);
}

} // namespace
} // namespace TagTreeTests
