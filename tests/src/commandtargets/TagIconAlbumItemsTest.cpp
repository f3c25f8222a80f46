// The Album source of "Choose Icon" in the real main frame: the items of the active view that
// can give an icon, the selection when there is one, else every item the view shows.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/commandtargets/TagIconAlbumItems.h"
#include "src/document/Cmd.h"

namespace PhotowellCT {
namespace {

using TagIconAlbumItemsTest = Fixture;

TEST_F(TagIconAlbumItemsTest, TheSelectionOrElseEveryShownPhotoWithoutAQuestion)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    TagIconAlbumItems collector;
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::vector<int> collected;
    };
    const Case cases[] = {{"nothing selected", {}, {0, 1, 2}}, {"two selected", {0, 2}, {0, 2}}};
    for (const Case& c : cases) {
        Select(c.selected);
        CPtrArray items;
        Cmd* linkPaths = reinterpret_cast<Cmd*>(1);
        ASSERT_TRUE(collector.Collect(items, linkPaths)) << c.what;
        EXPECT_EQ(linkPaths, nullptr) << c.what << ": every file is where the album says";
        ASSERT_EQ(items.GetSize(), static_cast<INT_PTR>(c.collected.size())) << c.what;
        for (std::size_t i = 0; i < c.collected.size(); ++i)
            EXPECT_EQ(items[static_cast<INT_PTR>(i)], Item(c.collected[i])) << c.what << " " << i;
    }
    EXPECT_TRUE(target->asked.empty());
}

} // namespace
} // namespace PhotowellCT
