/*
 * Runs the commands that replace a project's member list and description together, and checks that
 * Undo gives both back. One test walks a slideshow through Do, Undo, Redo and Undo while counting
 * references. The other puts the remaining project kinds through the same Do and Undo from a
 * table. Both read the results from the item itself and from the hints the fixture's document
 * recorded.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdProjectItemUpdate.h"

#include "src/items/Collection.h"
#include "tests/src/commands/CommandEventsFixture.h"

#include <functional>

namespace {

// A counted project description standing in for a slideshow or print description.
class TestDescription : public CObject, public RefCount {
};

class CmdProjectItemUpdateTest : public CommandEventsTest {
protected:
    // Copies the untyped pointers into a vector so that one comparison covers content, order and
    // length.
    std::vector<AlbumItem*> Members(Collection* item) const
    {
        CPtrArray members;
        item->GetMemberItems(members, FALSE);
        std::vector<AlbumItem*> out;
        for (INT_PTR i = 0; i < members.GetSize(); ++i)
            out.push_back(static_cast<AlbumItem*>(members[i]));
        return out;
    }
};

TEST_F(CmdProjectItemUpdateTest, SlideShowDoUndoRedoUndoGivesBackMembersAndDescription)
{
    AlbumItem* a = AddItem(0);
    AlbumItem* b = AddItem(1);
    AlbumItem* c = AddItem(2);
    auto* item = new SlideShowItem;
    item->AddRef();
    // The members start in reverse album order, so an Undo that restored the right items in album
    // order would still fail.
    item->SetMemberItems(Array({b, a}));
    auto* before = new TestDescription;
    // A new object starts at count 0. This reference belongs to the test and keeps the description
    // alive after the item and the command let go of it.
    before->AddRef();
    item->SetSlideShow(before);
    auto* after = new TestDescription;
    after->AddRef();

    auto* command = new CmdSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE, item, Array({a, c}), after);
    command->AddRef();
    // Taken after the command was built, so the references it holds are already in the number. Do
    // swaps {b, a} for {a, c}; a is in both lists and must end with the same count.
    const long aReferences = a->GetRefCount();
    command->Do();
    EXPECT_EQ(Members(item), (std::vector<AlbumItem*>{a, c}));
    EXPECT_EQ(item->GetSlideShow(), after);
    EXPECT_EQ(a->GetRefCount(), aReferences) << "a member of both lists stays referenced";
    command->Undo();
    EXPECT_EQ(Members(item), (std::vector<AlbumItem*>{b, a}));
    EXPECT_EQ(item->GetSlideShow(), before);
    command->Redo();
    command->Undo();
    EXPECT_EQ(Members(item), (std::vector<AlbumItem*>{b, a}));
    EXPECT_EQ(item->GetSlideShow(), before);
    // One hint for each of the four calls above. The assertion stops the test here, since the loop
    // below indexes the hints without checking.
    ASSERT_EQ(doc.hints.size(), 4u);
    // In call order: Do reports 1, Undo 3, Redo 2 and the second Undo 3 again.
    const int steps[] = {1, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.hints[i].id, 339);
        EXPECT_EQ(doc.hints[i].step, steps[i]);
        EXPECT_EQ(doc.hints[i].receivers, 126);
    }
    command->Release();
    EXPECT_EQ(after->GetRefCount(), 1) << "the command gives back its references";
    // One reference is the test's and the other the item's, which shows before again after the
    // last Undo.
    EXPECT_EQ(before->GetRefCount(), 2);
    item->Release();
    before->Release();
    after->Release();
}

TEST_F(CmdProjectItemUpdateTest, EveryKindSetsItsDescriptionAndAnEmptyListEmptiesTheProject)
{
    AlbumItem* a = AddItem(0);
    auto* description = new TestDescription;
    description->AddRef();
    // One row per project kind. The item travels as a Collection, so make and isNew cast it back
    // to the kind created in the same row; a row that mixes kinds would cast wrongly.
    struct Case {
        Collection* item;
        std::function<Cmd*(Collection*)> make;
        std::function<bool(Collection*)> isNew;
        int hintId;
    };
    const std::vector<Case> cases = {
        {new PrintJobItem,
         [&](Collection* item) {
             return new CmdPrintJobItemUpdate(IDS_UPDATE_PRINT_JOB, TRUE, static_cast<PrintJobItem*>(item),
                                              CPtrArray(), description);
         },
         [&](Collection* item) { return static_cast<PrintJobItem*>(item)->GetPrintInfo() == description; }, 343},
        {new FlashSlideShowItem,
         [&](Collection* item) {
             return new CmdFlashSlideShowItemUpdate(IDS_SLIDESHOW_ITEM_PROPERTIES, TRUE,
                                                    static_cast<FlashSlideShowItem*>(item), CPtrArray(), description);
         },
         [&](Collection* item) { return static_cast<FlashSlideShowItem*>(item)->GetFlashSlideShow() == description; },
         340},
        {new CalendarItem,
         [](Collection* item) {
             // This kind and the next take their description as text, so isNew compares strings
             // instead of a pointer.
             return new CmdXmlDesignItemUpdate(IDS_UPDATE_XML_DESIGN_ITEM, TRUE, static_cast<XmlDesignItem*>(item),
                                               CPtrArray(), u"<design/>");
         },
         [](Collection* item) { return static_cast<XmlDesignItem*>(item)->GetDesignText() == u"<design/>"; }, 342},
        {new BurnSlideShowItem,
         [](Collection* item) {
             return new CmdBurnSlideShowItemUpdate(IDS_UPDATE_BURN_SLIDESHOW_ITEM, TRUE,
                                                   static_cast<BurnSlideShowItem*>(item), CPtrArray(), u"<content/>",
                                                   u"<burn/>");
         },
         [](Collection* item) {
             auto* burn = static_cast<BurnSlideShowItem*>(item);
             return burn->GetContentXml() == u"<content/>" && burn->GetBurnInfoXml() == u"<burn/>";
         },
         341},
    };
    for (const Case& c : cases) {
        c.item->AddRef();
        // Gives the project a member to lose; without it the check for an empty list after Do
        // would prove nothing.
        c.item->SetMemberItems(Array({a}));
        // Drops the hints of the previous row, so that index 0 below is this row's Do.
        doc.hints.clear();
        Cmd* command = c.make(c.item);
        command->AddRef();
        command->Do();
        EXPECT_TRUE(c.isNew(c.item)) << c.hintId;
        EXPECT_TRUE(Members(c.item).empty()) << c.hintId;
        command->Undo();
        EXPECT_FALSE(c.isNew(c.item)) << c.hintId;
        EXPECT_EQ(Members(c.item), std::vector<AlbumItem*>{a}) << c.hintId;
        ASSERT_EQ(doc.hints.size(), 2u);
        EXPECT_EQ(doc.hints[0].id, c.hintId);
        EXPECT_TRUE(doc.hints[0].items.empty());
        command->Release();
        c.item->Release();
    }
    // Back to the test's own reference, so no command or item of the table still holds the
    // description.
    EXPECT_EQ(description->GetRefCount(), 1);
    description->Release();
}

} // namespace
