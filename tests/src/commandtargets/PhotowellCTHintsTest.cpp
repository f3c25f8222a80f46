// The photowell target and the album's hints in the real main frame: the target hears a hint
// after the view, so its flags see the view's items; an opened album clears its tag search while
// an emptied one leaves that to the view; Cut takes the items to the clipboard as one step.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include <algorithm>

#include "src/document/CmdStack.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/ViewHints.h"

namespace PhotowellCT {
namespace {

using HintsTest = Fixture;

int Count(const std::string& entry)
{
    return static_cast<int>(std::count(HintLog().begin(), HintLog().end(), entry));
}

TEST_F(HintsTest, TheTargetHearsAHintAfterTheViewAndComputesItsFlagsFromTheViewsItems)
{
    ASSERT_NE(Show({}), nullptr);
    // Items that reach the album without a hint of their own, as an opened album's do.
    CPtrArray items;
    for (const char* name : {"a.jpg", "b.jpg"}) {
        m_items.push_back(ItemFixtures::PhotoItem(m_photos, name));
        items.Add(m_items.back().GetPtr());
    }
    m_document->AppendItems(items);
    HintLog().clear();
    Broadcast(HintItemRating);
    EXPECT_EQ(HintLog(), (std::vector<std::string>{"mode 301", "target 301"}));

    EXPECT_FALSE(StateOf(ID_EDIT_DELETE_FROM_ALBUM).enabled);
    HintLog().clear();
    Broadcast(HintDocumentOpened);
    ASSERT_GE(HintLog().size(), 2u);
    EXPECT_EQ(HintLog()[0], "mode 262");
    EXPECT_EQ(HintLog()[1], "target 262");
    EXPECT_EQ(Mode()->GetItemCount(), 2);
    EXPECT_TRUE(StateOf(ID_EDIT_DELETE_FROM_ALBUM).enabled);
}

TEST_F(HintsTest, AnOpenedAlbumClearsTheTagSearchAndAnEmptiedOneDoesNot)
{
    ASSERT_NE(Show({"a.jpg"}), nullptr);
    Kernel::CPtr<AlbumItemTag> tag = new AlbumItemTag;
    m_document->AddTopLevelTag(tag.GetPtr());
    const std::string enableTag = "target " + std::to_string(HintPhotowellEnableTag);
    const struct {
        int hint;
        int clears;
    } cases[] = {{HintDocumentCleared, 0}, {HintDocumentCreated, 1}, {HintDocumentOpened, 1}};
    for (const auto& c : cases) {
        Mode()->SetTagState(tag.GetPtr(), TRUE, FALSE);
        HintLog().clear();
        Broadcast(c.hint);
        EXPECT_EQ(Count(enableTag), c.clears) << c.hint;
        BOOL exclude = FALSE;
        if (c.clears != 0) {
            EXPECT_FALSE(Mode()->FindSearchTag(tag.GetPtr(), exclude)) << c.hint;
        }
    }
    EXPECT_EQ(Back().GetCount(), 0) << "the reset is no step of the view history";
}

TEST_F(HintsTest, CutTakesTheItemsFromTheAlbumAsOneStepAndSelectsTheNextOne)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);
    EXPECT_TRUE(StateOf(ID_EDIT_CUT).enabled);
    Select({0, 1});
    Command(ID_EDIT_CUT);
    EXPECT_EQ(AlbumCount(), 1);
    EXPECT_EQ(Undo().GetCount(), 1);
    ASSERT_EQ(Mode()->GetSelection().GetCount(), 1);
    EXPECT_EQ(Mode()->GetSelection().GetAt(0)->GetAlbumItem(), Item(2));
    EXPECT_TRUE(StateOf(ID_EDIT_PASTE).enabled) << "the clipboard holds the files";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_TRUE(target->asked.empty());
}

} // namespace
} // namespace PhotowellCT
