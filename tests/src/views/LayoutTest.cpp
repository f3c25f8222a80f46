#include "src/views/Layout.h"
#include "src/views/Selection.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class CountingLayout : public Layout {
public:
    int recalculated = 0;
    int prepared = 0;
    void Recalculate() override { ++recalculated; }
    void PreRecalculate() override { ++prepared; }
};

TEST(Layout, RecalculatesOnlyWhenTheSizeChanged)
{
    struct Case {
        const char* what;
        std::vector<CSize> sizes; // set one after the other, then one UpdateIfDirty
        int recalculated;
    };
    const Case cases[] = {
        {"a new layout is dirty", {}, 1},
        {"a new layout at (0, 0)", {CSize(0, 0)}, 1},
        {"two size changes", {CSize(10, 20), CSize(30, 20)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingLayout layout;
        EXPECT_TRUE(layout.IsDirty());
        for (CSize size : c.sizes)
            layout.SetSize(size);
        layout.UpdateIfDirty();
        layout.UpdateIfDirty();
        EXPECT_EQ(layout.recalculated, c.recalculated);
        EXPECT_FALSE(layout.IsDirty());
    }

    CountingLayout layout;
    layout.SetSize(CSize(5, 6));
    layout.UpdateIfDirty();
    layout.SetSize(CSize(5, 6));
    layout.UpdateIfDirty();
    EXPECT_EQ(layout.recalculated, 1) << "the same size leaves it clean";
    EXPECT_EQ(layout.GetSize(), CSize(5, 6));

    // Update recomputes without cleaning: a size change before it still counts.
    layout.SetSize(CSize(7, 6));
    layout.Update();
    EXPECT_EQ(layout.prepared, 1);
    EXPECT_TRUE(layout.IsDirty());
    layout.UpdateIfDirty();
    EXPECT_EQ(layout.recalculated, 3);
    layout.SetDirty();
    layout.UpdateIfDirty();
    EXPECT_EQ(layout.recalculated, 4);
}

TEST(Selection, KeepsOrderAndDuplicatesAndNeverOwnsItems)
{
    int items[3] = {};
    Selection<int> selection;
    Selection<int>::ItemArray set;
    for (int* item : {&items[0], &items[1], &items[0]})
        set.Add(item);
    selection.SetItems(set);
    ASSERT_EQ(selection.GetCount(), 3);
    for (int index : {3, -1, 100})
        EXPECT_EQ(selection.GetAt(index), nullptr) << index;
    EXPECT_EQ(selection.GetAt(2), &items[0]);
    EXPECT_EQ(selection.GetData()[1], &items[1]);
    EXPECT_FALSE(selection.Contains(&items[2]));

    selection.Remove(&items[0]);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetAt(0), &items[1]) << "only the first entry went";
    EXPECT_TRUE(selection.Contains(&items[0]));
    selection.Remove(&items[2]);
    EXPECT_EQ(selection.GetCount(), 2);

    Selection<int>::ItemArray copy;
    selection.GetItems(copy);
    EXPECT_EQ(copy.GetSize(), 2);
    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_EQ(copy.GetAt(1), &items[0]);
}

} // namespace
