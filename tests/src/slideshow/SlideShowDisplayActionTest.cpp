// The slideshow display action as the execution queue runs it: the members prepared, then the
// player handed their files with each member's turn and the slideshow's own settings; from the
// album it waits while a dialog keeps the main window disabled, a dialog's preview plays at once.
#include "src/slideshow/SlideShowDisplayAction.h"

#include "outside/2d/O2DLt.h"
#include "platform/ui/Wnd.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/SlideShow.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"

namespace {

const bool qtHost = TestSupport::UseQtHost();

// Records what the player would be given instead of playing.
class RecordedDisplayAction : public SlideShowDisplayAction {
public:
    using SlideShowDisplayAction::SlideShowDisplayAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return QuietWorker(this); }

    int shown = 0;
    CStringArray files;
    std::vector<O2DLtGeneral> transforms;
    int slideDuration = 0;
    int transitionType = -1;

protected:
    BOOL Show(SlideShow* show, const std::vector<O2DLtGeneral>& given) override
    {
        ++shown;
        show->GetFiles(files);
        transforms = given;
        slideDuration = show->GetSlideDuration();
        transitionType = show->GetTransitionType();
        return TRUE;
    }
};

class SlideShowDisplayActionTest : public MovieAlbum {
protected:
    SlideShowDisplayActionTest()
    {
        EXPECT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                  nullptr));
        app.m_pMainWnd = &main;
    }
    ~SlideShowDisplayActionTest() override
    {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
    Kernel::CPtr<RecordedDisplayAction> Action(SlideShowItem* show, BOOL wait)
    {
        return new RecordedDisplayAction(MembersOf(show), CRect(0, 0, 800, 600),
                                         *dynamic_cast<const SlideShow*>(show->GetSlideShow()), wait);
    }
    CWnd main;
};

TEST_F(SlideShowDisplayActionTest, ThePlayerGetsTheMembersFilesTheirTurnsAndTheShowsSettings)
{
    AlbumItem* red = AddStill("red.bmp", 64, 48, 0xFF0000);
    AlbumItem* blue = AddStill("blue.bmp", 64, 48, 0x0000FF);
    red->Rotate(90);
    SlideShowItem* show = AddShow({red, blue}, {.slideDuration = 3, .transitionType = 1});
    Kernel::CPtr<RecordedDisplayAction> action = Action(show, TRUE);
    RunAction(action.GetPtr());
    ASSERT_EQ(action->shown, 1);
    ASSERT_EQ(action->files.GetSize(), 2);
    EXPECT_EQ(action->files[0], red->GetStatus()->GetFileName(TRUE)) << "a file the player reads goes as it is";
    EXPECT_EQ(action->files[1], blue->GetStatus()->GetFileName(TRUE));
    ASSERT_EQ(action->transforms.size(), 2u);
    EXPECT_TRUE(action->transforms[0] == red->GetDisplayTransform());
    EXPECT_FALSE(action->transforms[0] == O2DLtGeneral()) << "the turned member keeps its turn";
    EXPECT_TRUE(action->transforms[1] == O2DLtGeneral());
    EXPECT_EQ(action->slideDuration, 3);
    EXPECT_EQ(action->transitionType, 1);
}

// From the album (wait flag 1) a disabled main window holds the show back until it is enabled
// again; a dialog's preview (wait flag 0) plays while its dialog keeps the main window disabled,
// and leaves it disabled.
TEST_F(SlideShowDisplayActionTest, FromTheAlbumItWaitsForTheInterfaceAndAPreviewPlaysAtOnce)
{
    SlideShowItem* show = AddShow({AddStill("red.bmp", 64, 48, 0xFF0000)});
    main.EnableWindow(FALSE);
    Kernel::CPtr<RecordedDisplayAction> waiting = Action(show, TRUE);
    waiting->AddRef();
    ExecuteCommand(waiting.GetPtr(), *doc.GetUndoStack(FALSE), *doc.GetUndoStack(TRUE));
    for (int tick = 0; tick < 20; ++tick) {
        if (CmdAlbumItemCreateTempItemThread* worker = waiting->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        waiting->OnTimer(TempItemTimerKey);
    }
    EXPECT_EQ(waiting->shown, 0) << "a dialog still owns the interface";
    EXPECT_TRUE(waiting->IsRunning());
    main.EnableWindow(TRUE);
    Settle(waiting.GetPtr());
    EXPECT_EQ(waiting->shown, 1);
    waiting->Release();

    main.EnableWindow(FALSE);
    Kernel::CPtr<RecordedDisplayAction> preview = Action(show, FALSE);
    RunAction(preview.GetPtr());
    EXPECT_EQ(preview->shown, 1);
    EXPECT_FALSE(main.IsWindowEnabled());
    main.EnableWindow(TRUE);
}

} // namespace
