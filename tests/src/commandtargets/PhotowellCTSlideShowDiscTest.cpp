// The photowell's slideshow disc commands: a disc's sources expanded to their photos, each once,
// also through a collection that holds itself; Create Slideshow VCD queues the disc action over
// the chosen slideshows, Edit Slideshow VCD and the double click over the disc's own, and both
// are enabled only while the MPEG templates are installed.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/base/NewGuid.h"
#include "src/items/ASyncExecute.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowMovieBurnAction.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

namespace PhotowellCT {
namespace {

// Two kinds of test work here. One calls ExpandDiscSources directly on collections built by hand;
// the others send commands to a real photowell and look at what reached the disc designer. For
// those the fixture swaps in an application seam with its own action queue, and a designer runner
// that records the slideshows and content XML of a run where a window would open. Since the action
// passes through the queue, a test pumps messages with WaitForDesigner before it reads a
// recording. Listed turns the untyped pointer arrays into vectors, so that a comparison checks
// order as well as membership.
std::vector<AlbumItem*> Listed(const CPtrArray& items)
{
    std::vector<AlbumItem*> out;
    for (void* item : items)
        out.push_back(static_cast<AlbumItem*>(item));
    return out;
}

TEST(DiscSources, CollectionsGiveTheirMembersOnceInTheOrderFirstMet)
{
    Kernel::CPtr<AlbumItem> a(new AlbumItem), b(new AlbumItem), c(new AlbumItem);
    Kernel::CPtr<Collection> three(new Collection), inner(new Collection), loop(new Collection);
    CPtrArray members;
    members.Add(a.GetPtr());
    members.Add(b.GetPtr());
    members.Add(c.GetPtr());
    three->SetMemberItems(members);
    // A collection that holds itself through another.
    CPtrArray innerMembers;
    // inner names loop and loop names inner, so a walk that did not remember the collections it
    // had entered would go round for ever.
    innerMembers.Add(c.GetPtr());
    innerMembers.Add(loop.GetPtr());
    inner->SetMemberItems(innerMembers);
    CPtrArray loopMembers;
    loopMembers.Add(inner.GetPtr());
    loopMembers.Add(a.GetPtr());
    loop->SetMemberItems(loopMembers);

    CPtrArray selection;
    selection.Add(three.GetPtr());
    selection.Add(b.GetPtr());
    // three gives a, b and c; the b selected beside it has been met by then and adds nothing,
    // which leaves a, b, c.
    EXPECT_EQ(Listed(AlbumPhotowellModeCT::ExpandDiscSources(selection)),
              (std::vector<AlbumItem*>{a.GetPtr(), b.GetPtr(), c.GetPtr()}));
    CPtrArray looped;
    looped.Add(loop.GetPtr());
    looped.Add(b.GetPtr());
    // The walk enters loop, then inner, and takes c. It passes over loop, which it is already
    // inside, goes back out to take a, and ends with the selected b.
    EXPECT_EQ(Listed(AlbumPhotowellModeCT::ExpandDiscSources(looped)),
              (std::vector<AlbumItem*>{c.GetPtr(), a.GetPtr(), b.GetPtr()}))
        << "the nested collections stand for their members and the walk ends";
    EXPECT_TRUE(AlbumPhotowellModeCT::ExpandDiscSources(CPtrArray()).IsEmpty());
    // Takes the ring apart before the smart pointers let go: after this inner no longer names
    // loop.
    inner->SetMemberItems(CPtrArray());
}

// The application's side with the action queue and, as the test says, the MPEG templates.
class DiscSeam : public Seam {
public:
    // The queue belongs to the seam, so WaitForDesigner can watch its count fall to zero.
    ASyncExecute* GetAsyncQueue() override { return &queue; }
    BOOL HasMpgExportPlugin() override { return mpeg; }
    ASyncExecute queue;
    // Read on each call, so a test can change it halfway and the next state query sees the new
    // value.
    BOOL mpeg = TRUE;
};

// Records designer runs over an album of two photos, two slideshows and a disc. The recordings
// pile up over a test, so a second command adds a second entry and does not replace the first.
class SlideShowDiscCommandsTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Comes after the base SetUp and takes the place of m_seam, which TearDown puts back.
        MainFrame::SetAppSeam(&m_discSeam);
        SlideShowMovieBurnAction::SetDesignerRunner([this](BurnSlideShowUI& disc, CWnd*, const BurnInfo& info) {
            CPtrArray shows;
            ChapterPointList chapters;
            disc.GetSlideShowItemsAndChapters(shows, chapters);
            // The lists are copied out here because shows and info are good only for the length of
            // this call.
            designed.push_back(Listed(shows));
            contents.push_back(info.GetContentXml());
            return 0;
        });
    }
    void TearDown() override
    {
        // The runner captured this fixture, so it is cleared before the fixture goes away.
        SlideShowMovieBurnAction::SetDesignerRunner(nullptr);
        // m_discSeam is a member of this fixture and must not stay installed after it.
        MainFrame::SetAppSeam(&m_seam);
        Fixture::TearDown();
    }
    // Builds a slideshow item with a fresh ID that holds the members in the order given. The tests
    // compare items by pointer, so the title serves only as a label.
    Kernel::CPtr<SlideShowItem> NewShow(const char16_t* title, std::initializer_list<AlbumItem*> members, int position)
    {
        Kernel::CPtr<SlideShow> show(new SlideShow);
        show->Set(title, CStringArray(), FALSE, 1, 0, 0, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
        Kernel::CPtr<SlideShowItem> item(new SlideShowItem);
        item->SetID(NewGuid());
        item->SetAlbumPosition(position);
        CPtrArray list;
        for (AlbumItem* member : members)
            list.Add(member);
        item->SetContents(show.GetPtr(), list);
        return item;
    }
    // Two photos, a slideshow of each, and a disc of both slideshows.
    ScriptedCT* ShowAlbum()
    {
        CPtrArray items = AddIdentifiedPhotos({"a.jpg", "b.jpg"});
        m_first = NewShow(u"First", {Item(0)}, 2);
        m_second = NewShow(u"Second", {Item(1), Item(0)}, 3);
        m_disc = new BurnSlideShowItem;
        m_disc->SetID(NewGuid());
        m_disc->SetAlbumPosition(4);
        // A marker the Edit test looks for in the designer, to show that the disc's stored project
        // was handed on.
        m_disc->SetContentXml(u"<kept/>");
        CPtrArray shows;
        // Second goes in before First, against their album positions 3 and 2, so the disc's own
        // order can be told from the album's.
        shows.Add(m_second.GetPtr());
        shows.Add(m_first.GetPtr());
        m_disc->SetMemberItems(shows);
        items.Add(m_first.GetPtr());
        items.Add(m_second.GetPtr());
        items.Add(m_disc.GetPtr());
        m_document->AppendItems(items);
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Broadcast(HintPhotowellSelectionSet);
        return Target();
    }
    // Finds where the mode shows an item, as the place in the view need not be the album position.
    // Gives -1 for an item that is not shown.
    int IndexOf(const AlbumItem* item) const
    {
        for (int i = 0; i < Mode()->GetItemCount(); ++i)
            if (Mode()->GetItem(i)->GetAlbumItem() == item)
                return i;
        return -1;
    }
    // runs is the total since SetUp, not the number of new runs: the first command waits for 1,
    // the next for 2. The queue must be empty as well, so no action is still under way when the
    // test goes on.
    void WaitForDesigner(std::size_t runs)
    {
        TestSupport::PumpMessagesUntil([&] { return designed.size() >= runs && m_discSeam.queue.GetCount() == 0; });
    }

    DiscSeam m_discSeam;
    Kernel::CPtr<SlideShowItem> m_first, m_second;
    Kernel::CPtr<BurnSlideShowItem> m_disc;
    // designed and contents grow together, so entry n of both belongs to the same designer run.
    std::vector<std::vector<AlbumItem*>> designed;
    std::vector<CString> contents;
};

TEST_F(SlideShowDiscCommandsTest, CreateDesignsTheChosenSlideshowsAndEditTheDiscsOwnInItsOrder)
{
    ScriptedCT* target = ShowAlbum();
    ASSERT_NE(target, nullptr);
    Select({IndexOf(m_first.GetPtr()), IndexOf(m_second.GetPtr())});
    EXPECT_TRUE(StateOf(ID_CREATE_SLIDESHOW_VCD).enabled);
    Command(ID_CREATE_SLIDESHOW_VCD);
    WaitForDesigner(1);
    ASSERT_EQ(designed.size(), 1u);
    EXPECT_EQ(designed[0], (std::vector<AlbumItem*>{m_first.GetPtr(), m_second.GetPtr()}));
    // A newly created disc has no project yet, so the designer gets empty content.
    EXPECT_TRUE(contents[0].IsEmpty());

    Select({IndexOf(m_disc.GetPtr())});
    EXPECT_TRUE(StateOf(ID_EDIT_SLIDESHOW_VCD).enabled);
    Command(ID_EDIT_SLIDESHOW_VCD);
    WaitForDesigner(2);
    ASSERT_EQ(designed.size(), 2u);
    EXPECT_EQ(designed[1], (std::vector<AlbumItem*>{m_second.GetPtr(), m_first.GetPtr()}));
    EXPECT_EQ(contents[1], CString(u"<kept/>")) << "the designer opens the disc's project";
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);

    // Without the MPEG templates neither command runs.
    m_discSeam.mpeg = FALSE;
    // The disc is still selected, so the flag alone accounts for the change from enabled to
    // disabled.
    EXPECT_FALSE(StateOf(ID_EDIT_SLIDESHOW_VCD).enabled);
    Select({IndexOf(m_first.GetPtr())});
    EXPECT_FALSE(StateOf(ID_CREATE_SLIDESHOW_VCD).enabled);
}

TEST_F(SlideShowDiscCommandsTest, ADoubleClickOnTheDiscEditsItAndOnASlideshowDoesNot)
{
    ScriptedCT* target = ShowAlbum();
    ASSERT_NE(target, nullptr);
    // Rests the pointer on the middle of an item's cell, which sets the select tool's hit item. A
    // failed ASSERT_TRUE in here leaves the lambda only, not the test.
    const auto pointAt = [&](const AlbumItem* item) {
        CRect cell;
        ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(IndexOf(item), cell));
        // The layout's rectangle is in the mode's coordinates while WM_MOUSEMOVE carries client
        // ones.
        Mode()->ModeToClientRect(cell);
        View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        TestSupport::PumpMessages();
    };
    // A slideshow is selected along with the disc, so the command has to go by the item under the
    // pointer and not by the selection.
    Select({IndexOf(m_first.GetPtr()), IndexOf(m_disc.GetPtr())});
    pointAt(m_disc.GetPtr());
    auto* tool = dynamic_cast<PhotowellModeSelectTool*>(Mode()->GetActiveTool());
    ASSERT_NE(tool, nullptr);
    // The hit item is null while the pointer is over no item; the test for null turns that into a
    // failed comparison instead of a crash.
    ASSERT_EQ(tool->GetHitItem() != nullptr ? tool->GetHitItem()->GetAlbumItem() : nullptr, m_disc.GetPtr());
    Command(AlbumPhotowellModeCT::SlideShowDiscDoubleClickCommand);
    WaitForDesigner(1);
    ASSERT_EQ(designed.size(), 1u);
    EXPECT_EQ(designed[0], (std::vector<AlbumItem*>{m_second.GetPtr(), m_first.GetPtr()}));
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);

    pointAt(m_first.GetPtr());
    Command(AlbumPhotowellModeCT::SlideShowDiscDoubleClickCommand);
    // No run is expected, so there is no count to wait for; the messages are pumped so that a
    // wrongly queued action would have its chance to show.
    TestSupport::PumpMessages();
    EXPECT_EQ(designed.size(), 1u) << "a slideshow is no disc";
    EXPECT_EQ(target->GetScope().GetProjectItem(), nullptr);
}

} // namespace
} // namespace PhotowellCT
