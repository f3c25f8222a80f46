// The slideshow disc action as the execution queue runs it: the members prepared, the designer
// run over the slideshows (answered here as a user would leave it), and what was saved recorded
// as one undo step: a new disc item with its members' tags, or an edited disc's update with the
// slideshows whose chapters changed.
#include "src/slideshow/SlideShowMovieBurnAction.h"

#include "resources/ResourceIds.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/SlideShow.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"

namespace {

// Runs the disc action with a callback in place of the designer and checks what reaches the album
// and the undo stack. Run installs the callback, builds the action and lets the fixture execute
// it; the callback edits the BurnInfo it is given and returns BurnUI result flags, which decide
// what is recorded. The constructor sets up the two stills and two slideshows the tests share, and
// the runner is static, so the destructor clears it.
const bool qtHost = TestSupport::UseQtHost();

class QuietBurnAction : public SlideShowMovieBurnAction {
public:
    using SlideShowMovieBurnAction::SlideShowMovieBurnAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return QuietWorker(this); }
};

class SlideShowMovieBurnActionTest : public MovieAlbum {
protected:
    SlideShowMovieBurnActionTest()
    {
        // The base class is complete by the time this body runs, so the album can be filled here.
        // The green still belongs to both slideshows, which lets a test see whether its tag is
        // counted twice.
        red = AddStill("red.bmp", 64, 48, 0xFF0000);
        green = AddStill("green.bmp", 64, 48, 0x00FF00);
        summer = AddShow({red, green}, {.slideDuration = 1, .title = u"Summer"});
        autumn = AddShow({green}, {.slideDuration = 1, .title = u"Autumn"});
    }
    // The runner is static, while the callbacks capture locals of a test by reference; left in
    // place it would refer to variables that are gone.
    ~SlideShowMovieBurnActionTest() override { SlideShowMovieBurnAction::SetDesignerRunner(nullptr); }

    // Runs the action over the slideshows with the designer answered by `designer`.
    void Run(BurnSlideShowItem* edited, const CPtrArray& shows, SlideShowMovieBurnAction::DesignerRunner designer)
    {
        // Replaces the answer of any earlier Run, so a test can run the action repeatedly with
        // different answers.
        SlideShowMovieBurnAction::SetDesignerRunner(std::move(designer));
        // The photos of both slideshows, each listed once although green is in two of them.
        CTypedPtrArray<CPtrArray, AlbumItem*> members;
        members.Add(red);
        members.Add(green);
        Kernel::CPtr<QuietBurnAction> action =
            new QuietBurnAction(edited, members, shows, CPtrArray(), CPtrArray(), edited == nullptr, 243);
        RunAction(action.GetPtr());
    }

    // Keeps the order given, which becomes the order of the disc's members. The list holds plain
    // pointers, so the items must outlive it.
    CPtrArray Shows(std::initializer_list<AlbumItem*> items) const
    {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    }

    BurnSlideShowItem* LastDisc()
    {
        // The newest item is the last one in the album. The result is null when the album is empty
        // or its last item is not a disc, so callers check it first.
        return doc.GetItemCount() > 0 ? dynamic_cast<BurnSlideShowItem*>(doc.GetItemData()[doc.GetItemCount() - 1])
                                      : nullptr;
    }

    AlbumItem* red = nullptr;
    AlbumItem* green = nullptr;
    SlideShowItem* summer = nullptr;
    SlideShowItem* autumn = nullptr;
};

TEST_F(SlideShowMovieBurnActionTest, ASavedNewDiscIsOneItemWithItsSlideshowsTagsAndProject)
{
    Kernel::CPtr<AlbumItemTag> family(new AlbumItemTag);
    CPtrArray tags;
    tags.Add(family.GetPtr());
    // Green is in summer and in autumn, yet the disc is expected to carry this tag once.
    green->AttachTags(tags);
    const int items = doc.GetItemCount();
    BurnInfo seen;
    Run(nullptr, Shows({summer, autumn}), [&](BurnSlideShowUI& disc, CWnd*, const BurnInfo& info) {
        // Copied out of the callback, because the checks on it run after Run has returned.
        seen = info;
        OpenAndCloseDesigner(disc, info);
        disc.GetBurnInfo().SetContentXml(u"<content/>");
        disc.GetBurnInfo().SetBurnInfoXml(u"<burn/>");
        // Saved together with both change flags, so both texts have to arrive on the disc. The
        // edit test leaves out the flag for the burn settings and expects the old text to stay.
        return BurnUI::ResultSaved | BurnUI::ResultContentChanged | BurnUI::ResultBurnInfoChanged;
    });
    EXPECT_EQ(seen.GetAvailableFunctionality(), BurnInfo::AllFunctionality);
    EXPECT_EQ(seen.GetDocSize(), static_cast<int>(DocSize::PalVcd));
    EXPECT_TRUE(seen.GetContentXml().IsEmpty()) << "a new disc has no project yet";
    // The item may join the album only as messages are handled, so the test pumps first; the
    // ASSERT then keeps LastDisc from picking up an older item.
    TestSupport::PumpMessagesUntil([&] { return doc.GetItemCount() == items + 1; });
    ASSERT_EQ(doc.GetItemCount(), items + 1);
    BurnSlideShowItem* disc = LastDisc();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->GetContentXml(), CString(u"<content/>"));
    EXPECT_EQ(disc->GetBurnInfoXml(), CString(u"<burn/>"));
    ASSERT_EQ(disc->GetMemberCount(FALSE), 2);
    EXPECT_EQ(disc->GetMemberItem(0), summer);
    EXPECT_EQ(disc->GetMemberItem(1), autumn);
    EXPECT_EQ(disc->GetTagCount(), 1) << "the disc carries its photos' tags";
    EXPECT_EQ(UndoCommand(*doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)), 0u);
    TestSupport::PumpMessagesUntil([&] { return doc.GetItemCount() == items; });
    EXPECT_EQ(doc.GetItemCount(), items) << "one undo step takes the disc back";
}

TEST_F(SlideShowMovieBurnActionTest, LeavingTheDesignerWithoutSavingRecordsNothing)
{
    const int items = doc.GetItemCount();
    // Neither saving without a change nor a change without saving is enough to record a disc; it
    // takes both flags together.
    for (const int result : {0, int(BurnUI::ResultSaved), int(BurnUI::ResultContentChanged)}) {
        Run(nullptr, Shows({summer}), [&](BurnSlideShowUI&, CWnd*, const BurnInfo&) { return result; });
        EXPECT_EQ(doc.GetItemCount(), items) << result;
        // With an empty stack the pointer may be null; dynamic_cast then gives null as well and
        // the check passes.
        Cmd* top = doc.GetUndoStack(FALSE)->Top();
        EXPECT_EQ(dynamic_cast<CmdSession*>(top), nullptr) << "no undo step of the disc: " << result;
    }
}

TEST_F(SlideShowMovieBurnActionTest, AnEditRecordsTheDiscAndOnlyTheSlideshowsWhoseChaptersChanged)
{
    Kernel::CPtr<BurnSlideShowItem> edited(new BurnSlideShowItem);
    edited->SetContentXml(u"<old content/>");
    edited->SetBurnInfoXml(u"<old burn/>");
    edited->SetMemberItems(Shows({summer, autumn}));
    // Both passes work on the same disc and slideshows, so the undo that ends the first one has to
    // restore the old texts for the second.
    for (const bool retitle : {false, true}) {
        SCOPED_TRACE(retitle ? "a chapter retitled" : "chapters as they were");
        CString given;
        Run(edited.GetPtr(), Shows({summer, autumn}), [&](BurnSlideShowUI& disc, CWnd*, const BurnInfo& info) {
            given = info.GetContentXml();
            OpenAndCloseDesigner(disc, info);
            if (retitle) {
                // The chapters are copied out, changed and set back. Entry 1 belongs to autumn,
                // the second slideshow; its positions and progress are carried over, so the title
                // is the only difference.
                ChapterPointList chapters = disc.GetBurnInfo().GetChapterPoints();
                chapters[1] = new ChapterPoint(chapters[1]->GetPosition(), chapters[1]->GetSecondPosition(), u"Fall",
                                               chapters[1]->GetPosterFramePosition(), chapters[1]->GetProgress());
                disc.GetBurnInfo().SetChapterPoints(chapters);
            }
            disc.GetBurnInfo().SetContentXml(u"<new content/>");
            // ResultChaptersChanged is returned in both passes, even when no chapter was touched,
            // so the flag alone must not lead to a slideshow update: the pass without a new title
            // expects a single command.
            return BurnUI::ResultSaved | BurnUI::ResultContentChanged | BurnUI::ResultChaptersChanged;
        });
        EXPECT_EQ(given, CString(u"<old content/>")) << "the designer opens the kept project";
        EXPECT_EQ(edited->GetContentXml(), CString(u"<new content/>"));
        EXPECT_EQ(edited->GetBurnInfoXml(), CString(u"<old burn/>")) << "an unchanged part stays as it was";
        const auto* show = dynamic_cast<const SlideShow*>(autumn->GetSlideShow());
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->GetTitle(), CString(retitle ? u"Fall" : u"Autumn"));
        EXPECT_EQ(dynamic_cast<const SlideShow*>(summer->GetSlideShow())->GetTitle(), CString(u"Summer"));
        CPtrArray commands;
        Cmd* last = doc.GetUndoStack(FALSE)->Top();
        ASSERT_NE(last, nullptr);
        // The session on top of the undo stack gathers what one run recorded: the disc's update
        // alone, or with autumn's as a second command. Summer kept its title and adds none.
        static_cast<CmdSession*>(last)->GetCommands(commands, FALSE);
        EXPECT_EQ(commands.GetSize(), retitle ? 2 : 1) << "the disc's update, and the retitled slideshow's";
        // One step takes back the disc's text and autumn's title together.
        EXPECT_EQ(UndoCommand(*doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE)), 0u);
        EXPECT_EQ(edited->GetContentXml(), CString(u"<old content/>"));
        EXPECT_EQ(dynamic_cast<const SlideShow*>(autumn->GetSlideShow())->GetTitle(), CString(u"Autumn"));
    }
}

} // namespace
