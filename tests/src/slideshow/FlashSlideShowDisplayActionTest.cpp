// The Flash display action as the execution queue runs it: each member prepared, then made a
// slide picture of at most 800 x 800 with its 100 x 100 thumbnail, handed to the frame in the
// members' order with a copy of the show, and gone with the action.
#include "src/slideshow/FlashSlideShowDisplayAction.h"

#include "platform/ui/Wnd.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/ScreenSaverHold.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/slideshow/FlashSlideShow.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <filesystem>

namespace {

// Evaluated at program start, so the host is chosen before the fixture below creates its main
// window.
const bool qtHost = TestSupport::UseQtHost();

CSize SizeOf(const CString& path)
{
    ImageFileInfo info;
    // An unreadable file gives 0 x 0, which fails a size comparison without needing a check of its
    // own.
    return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize();
}

// Records the holds taken on the screen saver and given back.
class RecordingInhibitor : public ScreenSaverInhibitor {
public:
    unsigned Inhibit(const CString&, const CString&) override
    {
        ++held;
        // A fixed cookie lets UnInhibit tell whether the caller returns the one it was given.
        return 7;
    }
    void UnInhibit(unsigned cookie) override
    {
        // Another cookie leaves the count alone, so a hold given back wrongly shows up as held
        // still being 1.
        if (cookie == 7)
            --held;
    }
    int held = 0;
};

// Global because both the fixture, which installs it, and the recorded action, which reads the
// count during the show, need the same object.
RecordingInhibitor g_inhibitor;

// Records what the frame would be given instead of showing it.
class RecordedFlashAction : public FlashSlideShowDisplayAction {
public:
    using FlashSlideShowDisplayAction::FlashSlideShowDisplayAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return QuietWorker<CreateFlashSlideShowFilesActionPrepareThread>(this);
    }

    int shown = 0;
    int heldDuringShow = 0;
    // What Show reports back to the action. Setting it to FALSE before the run plays a show that
    // could not start.
    BOOL result = TRUE;
    std::vector<const AlbumItem*> items;
    std::vector<CSize> pictures;
    std::vector<CSize> thumbnails;
    std::vector<CString> files;
    CString name;

protected:
    BOOL Show(const std::vector<const AlbumItem*>& given, const FlashPreparedFiles& prepared,
              const Kernel::CPtr<FlashSlideShow>& show) override
    {
        ++shown;
        // Sampled inside the call, since by the time the action has finished the hold is expected
        // to be given back.
        heldDuringShow = g_inhibitor.held;
        items = given;
        for (const auto& entry : prepared) {
            // The files are measured now because they are deleted with the action. Their paths are
            // kept so that the test can check that later.
            pictures.push_back(SizeOf(entry.second.first));
            thumbnails.push_back(SizeOf(entry.second.second));
            files.push_back(entry.second.first);
        }
        name = show->Name;
        return result;
    }
};

class FlashDisplayActionTest : public MovieAlbum {
protected:
    FlashDisplayActionTest()
    {
        // A real main window is created and made the program's own for the length of the test.
        EXPECT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                  nullptr));
        app.m_pMainWnd = &main;
        SetScreenSaverInhibitor(&g_inhibitor);
    }
    ~FlashDisplayActionTest() override
    {
        // The inhibitor and the main window pointer are cleared before the window is destroyed, so
        // nothing refers to it afterwards.
        SetScreenSaverInhibitor(nullptr);
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }
    CWnd main;
};

TEST_F(FlashDisplayActionTest, TheFrameGetsSlidesOfAtMost800PixelsWithSquareThumbnailsInOrder)
{
    AlbumItem* small = AddStill("small.bmp", 400, 300, 0xFF0000);
    AlbumItem* wide = AddStill("wide.bmp", 1600, 400, 0x0000FF);
    CTypedPtrArray<CPtrArray, AlbumItem*> members;
    members.Add(small);
    members.Add(wide);
    FlashSlideShow show;
    show.SetTemplate(u"Style", u"<t/>");
    show.Name = u"Trip";
    Kernel::CPtr<RecordedFlashAction> action(new RecordedFlashAction(members, CRect(0, 0, 800, 600), show, TRUE));
    // The action gets its own copy of the show, and the name "Trip" seen in Show proves that the
    // copy carries it.
    RunAction(action.GetPtr());
    // Clears the undo stack, so that no reference held there can keep the action alive when the
    // test lets go of it.
    doc.GetUndoStack(FALSE)->RemoveAll();
    ASSERT_EQ(action->shown, 1);
    EXPECT_EQ(action->items, (std::vector<const AlbumItem*>{small, wide}));
    ASSERT_EQ(action->pictures.size(), 2u);
    // 400 x 300 is doubled to 800 x 600, while 1600 x 400 is halved to 800 x 200, so the
    // proportions stay and the longer side becomes 800.
    EXPECT_EQ(action->pictures[0], CSize(800, 600)) << "a smaller photo is enlarged";
    EXPECT_EQ(action->pictures[1], CSize(800, 200)) << "the longer side is 800";
    EXPECT_EQ(action->thumbnails[0], CSize(100, 100));
    EXPECT_EQ(action->thumbnails[1], CSize(100, 100));
    EXPECT_EQ(action->name, CString(u"Trip"));
    EXPECT_EQ(action->heldDuringShow, 1) << "the screen saver is held off during the show";
    EXPECT_EQ(g_inhibitor.held, 0) << "and given back after it";
    const std::vector<CString> files = action->files;
    // Drops the test's reference, which ends the action and with it the slide files. The paths
    // were copied before, as the action can no longer be asked.
    action = nullptr;
    for (const CString& file : files)
        EXPECT_FALSE(std::filesystem::exists(file.ToUtf8())) << "the slides go with the action";
}

} // namespace

namespace {

TEST_F(FlashDisplayActionTest, AShowThatCannotStartGivesTheScreenSaverBack)
{
    AlbumItem* photo = AddStill("photo.bmp", 64, 48, 0x00FF00);
    CTypedPtrArray<CPtrArray, AlbumItem*> members;
    members.Add(photo);
    FlashSlideShow show;
    Kernel::CPtr<RecordedFlashAction> action(new RecordedFlashAction(members, CRect(0, 0, 800, 600), show, TRUE));
    // The hold is taken before Show is called, so a failure there still has a hold to return.
    action->result = FALSE;
    int told = 0;
    SetMessageBoxAnswer([&](const CString&, const CString&, UINT) {
        ++told;
        return IDOK;
    });
    RunAction(action.GetPtr());
    // The handler refers to a local counter, so it must be removed before the test returns.
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(told, 1) << "the user is told the show cannot play";
    EXPECT_EQ(action->heldDuringShow, 1);
    EXPECT_EQ(g_inhibitor.held, 0);
}

} // namespace
