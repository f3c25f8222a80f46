// The photowell's commands that show or publish a project item: View Fullscreen and View Flash
// Slideshow ask nothing and queue their display action with the chosen item's members over the
// main window's monitor; Publish Flash Slideshow asks for the folder, asks before overwriting a
// published one, remembers the folder and queues the publish action.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "outside/ui/Monitors.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/base/NewGuid.h"
#include "src/commandtargets/SharedChecks.h"
#include "src/items/ASyncExecute.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowDisplayAction.h"
#include "src/slideshow/FlashSlideShowPublishAction.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplayAction.h"

#include <filesystem>

namespace PhotowellCT {
namespace {

// Gives the frame an application seam with a queue of its own, so that tests can look up the
// queued requests by index and check them. Dialogs, message boxes and the overwrite question are
// replaced by hooks that record what was asked and answer from the fixture's fields, which a test
// sets before it sends a command. ShowProjects has to come first, since it fills the album and the
// view that the selection, the commands and the lookups work on. Expected members are compared by
// item pointer and in order.
class QueueSeam : public Seam {
public:
    ASyncExecute* GetAsyncQueue() override { return &queue; }
    ASyncExecute queue;
};

class ProjectViewTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Set after the base class's SetUp, so that the frame gets its queue from this seam from
        // here on.
        MainFrame::SetAppSeam(&m_queueSeam);
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            // Answering No means that an unexpected question cannot let a command go on; the
            // recorded text then fails the test.
            return IDNO;
        });
        SetCommonDialogAnswer([this](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            browsed.push_back({request.title, request.folder});
            CommonDialogAnswer answer;
            // An empty chosen path plays the user's Cancel, which is how each test starts.
            answer.ok = !chosen.IsEmpty();
            answer.paths.push_back(chosen);
            return answer;
        });
        SetPublishOverwriteQuestion([this](UINT, const CString&, BOOL&) {
            // The BOOL reference is left untouched, so a question changes nothing beyond the count
            // and the answer given.
            ++overwriteAsked;
            return overwrite;
        });
        // The question depends on this check of the folder, so the test steers it with real files
        // on disk.
        SetPublishedFolderTest(&IsPublishFolderUsed);
    }
    void TearDown() override
    {
        // The hooks capture this fixture, so they are removed before it goes away. The fixture's
        // own seam is put back before the base class tears down, because the queue seam is
        // destroyed ahead of the base class's members.
        SetPublishedFolderTest(nullptr);
        SetPublishOverwriteQuestion(nullptr);
        SetCommonDialogAnswer(nullptr);
        SetMessageBoxAnswer(nullptr);
        MainFrame::SetAppSeam(&m_seam);
        Fixture::TearDown();
    }
    // Two photos, a slideshow of both and a Flash slideshow of both, in the other order.
    void ShowProjects()
    {
        CPtrArray items = AddIdentifiedPhotos({"a.jpg", "b.jpg"});
        // The two projects hold the same photos in opposite order, so a queued action shows by its
        // member order which project it came from.
        CPtrArray ab;
        ab.Add(Item(0));
        ab.Add(Item(1));
        CPtrArray ba;
        ba.Add(Item(1));
        ba.Add(Item(0));
        Kernel::CPtr<SlideShow> show(new SlideShow);
        show->Set(u"Show", CStringArray(), FALSE, 1, 0, 0, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
        m_show = new SlideShowItem;
        m_show->SetID(NewGuid());
        // The photos come first in the album, so the slideshow takes position 2 and the Flash
        // slideshow position 3.
        m_show->SetAlbumPosition(2);
        m_show->SetContents(show.GetPtr(), ab);
        Kernel::CPtr<FlashSlideShow> flash(new FlashSlideShow);
        flash->SetTemplate(u"Style", u"<t/>");
        flash->Name = u"Web";
        m_flash = new FlashSlideShowItem;
        m_flash->SetID(NewGuid());
        m_flash->SetAlbumPosition(3);
        m_flash->SetContents(flash.GetPtr(), ba);
        items.Add(m_show.GetPtr());
        items.Add(m_flash.GetPtr());
        m_document->AppendItems(items);
        // The mode is set once the album is filled, and posted messages are handled before the
        // hint goes out, so the hint meets a view that has settled.
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Broadcast(HintPhotowellSelectionSet);
    }
    // Searches the view's own order, which is what a selection is given in, and yields -1 for an
    // item the view does not show.
    int IndexOf(const AlbumItem* item) const
    {
        for (int i = 0; i < Mode()->GetItemCount(); ++i)
            if (Mode()->GetItem(i)->GetAlbumItem() == item)
                return i;
        return -1;
    }
    // The queued action of that kind, or null.
    template <class ActionKind> ActionKind* Queued(int index, int actionId)
    {
        // A missing request, another action id and an action of another class all give null, so
        // one ASSERT_NE covers the three. The pointer is borrowed from the request; no reference
        // is taken.
        const ExecuteRequest* request = m_queueSeam.queue.GetRequest(index);
        if (request == nullptr || request->GetActionId() != actionId)
            return nullptr;
        return dynamic_cast<ActionKind*>(request->GetAction());
    }
    static std::vector<void*> ItemsOf(const Action* action)
    {
        CPtrArray items;
        action->GetItems(items);
        // Copied into a vector so that a single comparison checks number, identity and order of
        // the members.
        return std::vector<void*>(items.GetData(), items.GetData() + items.GetSize());
    }
    CRect MainMonitor() const
    {
        // Worked out from the frame's window at the time of the check, so the test does not depend
        // on a screen size. The nearest-monitor flag gives a monitor even when the window lies
        // outside all of them.
        return OUIGetMonitorRect(OUIMonitorFromWindow(m_frame->m_hWnd, MONITOR_DEFAULTTONEAREST), FALSE);
    }

    QueueSeam m_queueSeam;
    Kernel::CPtr<SlideShowItem> m_show;
    Kernel::CPtr<FlashSlideShowItem> m_flash;
    std::vector<CString> messages;
    std::vector<std::pair<CString, CString>> browsed;
    CString chosen;
    int overwriteAsked = 0;
    BOOL overwrite = FALSE;
};

TEST_F(ProjectViewTest, ViewFullscreenAndViewFlashSlideshowAskNothingAndQueueTheMembersOverTheMainMonitor)
{
    // Nothing chosen: each takes the first item of its kind the view shows, asking nothing.
    ShowProjects();
    Select({});
    Command(ID_SLIDESHOW_VIEW_FULL_SCREEN);
    Command(ID_VIEW_FLASH_SLIDESHOW);
    EXPECT_TRUE(messages.empty());
    // The commands only queue their actions, which stay there to be inspected in the order sent:
    // the slideshow at 0, the Flash slideshow at 1.
    ASSERT_EQ(m_queueSeam.queue.GetCount(), 2);
    auto* shown = Queued<SlideShowDisplayAction>(0, ActionViewSlideShow);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ItemsOf(shown), (std::vector<void*>{Item(0), Item(1)}));
    EXPECT_EQ(shown->GetRect(), MainMonitor());
    auto* flash = Queued<FlashSlideShowDisplayAction>(1, ActionViewFlashSlideShow);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(ItemsOf(flash), (std::vector<void*>{Item(1), Item(0)}));
    EXPECT_EQ(flash->GetRect(), MainMonitor());

    // A photo chosen alone is no slideshow: nothing more is queued.
    Select({IndexOf(Item(0))});
    Command(ID_SLIDESHOW_VIEW_FULL_SCREEN);
    Command(ID_VIEW_FLASH_SLIDESHOW);
    // Still the two requests from before: with a selection present, the commands do not fall back
    // to the first project in the view.
    EXPECT_EQ(m_queueSeam.queue.GetCount(), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProjectViewTest, PublishAsksForTheFolderAndBeforeOverwritingAnEarlierPublish)
{
    ShowProjects();
    CurrentUser* user = m_document->GetUser();
    // The overwrite warning is switched on here so that the test does not rest on the setting's
    // default.
    user->SetPublishFlashWarning(TRUE);
    const std::filesystem::path site = m_photos / "site";
    const CString start = CString::FromUtf8((m_photos / "start").string());
    std::filesystem::create_directories(site);
    std::filesystem::create_directories(m_photos / "start");
    user->SetFlashSlideShowHTMLDst(start);
    Select({IndexOf(m_flash.GetPtr())});
    EXPECT_TRUE(StateOf(ID_PUBLISH_FLASH_SLIDESHOW).enabled);

    // Cancelled: nothing changes.
    Command(ID_PUBLISH_FLASH_SLIDESHOW);
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_EQ(browsed[0].first, CString(u"Select destination folder:"));
    EXPECT_EQ(browsed[0].second, start) << "the picker starts in the last folder published to";
    EXPECT_EQ(m_queueSeam.queue.GetCount(), 0);

    // An empty folder: no question, the folder kept without its trailing separator.
    chosen = CString::FromUtf8(site.string()) + u"/";
    Command(ID_PUBLISH_FLASH_SLIDESHOW);
    EXPECT_EQ(overwriteAsked, 0);
    ASSERT_EQ(m_queueSeam.queue.GetCount(), 1);
    auto* publish = Queued<FlashSlideShowPublishAction>(0, ActionPublishFlashSlideShow);
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(ItemsOf(publish), (std::vector<void*>{Item(1), Item(0)}));
    // The action gets the folder as picked, with its trailing "/", while the remembered setting
    // below has lost it.
    EXPECT_EQ(publish->GetFolder(), chosen);
    EXPECT_EQ(user->GetFlashSlideShowHTMLDst(), CString::FromUtf8(site.string()));

    // A folder an earlier publish filled: asked first; No leaves everything as it was.
    m_photos.Write("site/index.html", "<html/>");
    // The first publish stored the site folder. Without this reset the check after No could not
    // tell a kept setting from one written again.
    user->SetFlashSlideShowHTMLDst(start);
    Command(ID_PUBLISH_FLASH_SLIDESHOW);
    EXPECT_EQ(overwriteAsked, 1);
    EXPECT_EQ(m_queueSeam.queue.GetCount(), 1);
    EXPECT_EQ(user->GetFlashSlideShowHTMLDst(), start);
    overwrite = TRUE;
    Command(ID_PUBLISH_FLASH_SLIDESHOW);
    // The question comes again for the same folder: the earlier No is not remembered as an answer.
    EXPECT_EQ(overwriteAsked, 2);
    EXPECT_EQ(m_queueSeam.queue.GetCount(), 2);
    EXPECT_NE(Queued<FlashSlideShowPublishAction>(1, ActionPublishFlashSlideShow), nullptr);
    // The overwrite question went through its own hook, so no message box should have been
    // recorded.
    EXPECT_TRUE(messages.empty());

    // Not for a slideshow of another kind.
    Select({IndexOf(m_show.GetPtr())});
    EXPECT_FALSE(StateOf(ID_PUBLISH_FLASH_SLIDESHOW).enabled);
}

} // namespace
} // namespace PhotowellCT
