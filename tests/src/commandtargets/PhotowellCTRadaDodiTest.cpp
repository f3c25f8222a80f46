// "&Radadodi" from the photowell: the Radadodi studio opens on the chosen photo with its first
// brush, and OK stores the retouched picture in the photo's file as one album undo step; Cancel
// stores nothing.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdFixPhoto.h"
#include "src/fixphoto/commands/CmdRadaDodiSurface.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/PictureMeans.h"

namespace PhotowellCT {
namespace {

// Runs the retouching studio with a scripted user and checks what reaches the photo's file and the
// album's undo stack. The test class installs RunRetouchingStudio as the studio runner, which is
// handed the dialog when the test sends the command. Two globals link them: the test sets
// g_pressOk before each command, and the runner leaves in g_seen what it found. Settle has to run
// between a command and its checks, because the stored step may still be running.
struct Seen {
    bool radaDodi = false;
    int type = 0;
    bool rendererRunning = false;
} g_seen;
BOOL g_pressOk = TRUE;

// What the user does in the studio: one stroke that whitens the top half, then OK or Cancel.
INT_PTR RunRetouchingStudio(FixPhotoDlg& studio)
{
    // Cleared first, so that values left by an earlier run cannot satisfy the checks of this one.
    g_seen = Seen{};
    if (!studio.Create(FixPhotoDlg::IDD, nullptr))
        return IDCANCEL;
    // A failed load ends the wait too; the run then goes on to the view and bitmap check below.
    TestSupport::PumpMessagesUntil([&] { return studio.IsLoaded() || studio.HasLoadFailed(); });
    g_seen.radaDodi = dynamic_cast<RadaDodiDlg*>(&studio) != nullptr;
    g_seen.type = studio.GetCurrentType();
    auto* view = dynamic_cast<RadaDodiBitmapWnd*>(studio.GetMainWnd()->GetAfterWnd());
    g_seen.rendererRunning = view != nullptr && view->GetRenderer() != nullptr;
    if (view == nullptr || !view->GetBitmap())
        return IDCANCEL;
    const Kernel::CPtr<LtUserMemBitmap> surface = view->GetBitmap();
    // Cloned before the pixels are overwritten, since the command is given the picture as it was.
    const Kernel::CPtr<LtUserMemBitmap> before = surface->Clone();
    const CRect stroke(0, 0, surface->GetWidth(), surface->GetHeight() / 2);
    for (int y = stroke.top; y < stroke.bottom; ++y)
        std::memset(surface->GetScanLine(y), 255, static_cast<std::size_t>(surface->GetBytesPerLine()));
    IssueFixPhotoCmd(&studio, new CmdRadaDodiSurface(&studio, IDS_FIX_PHOTO, TRUE, stroke, before));
    // SendMessage returns only after the button is handled, so the window is destroyed once OK or
    // Cancel has run.
    studio.SendMessage(WM_COMMAND, g_pressOk ? IDOK : IDCANCEL, 0);
    const INT_PTR result = g_pressOk ? IDOK : IDCANCEL;
    studio.DestroyWindow();
    return result;
}

class RadaDodiCommandTest : public Fixture {
protected:
    RadaDodiCommandTest() { AlbumPhotowellModeCT::SetStudioRunner(RunRetouchingStudio); }
    ~RadaDodiCommandTest() override { AlbumPhotowellModeCT::SetStudioRunner(nullptr); }

    AlbumItem* ShowPhoto()
    {
        m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
        m_document->GetUser()->SetModifiedStudioWarning(FALSE);
        const CString path = ItemFixtures::PathOf(m_photos.Write("face.jpg", ItemFixtures::Jpeg(64, 48, 1, "2020:01:02 03:04:05")));
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(path), AlbumItem::SetFileDone);
        m_items.push_back(item);
        CPtrArray items;
        items.Add(item.GetPtr());
        m_document->AppendItems(items);
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Select({0});
        return item.GetPtr();
    }
    void Settle()
    {
        // An empty stack, as after Cancel, ends the wait at once; a running step gets at most 1000
        // rounds of 10 ms sleep, about ten seconds.
        for (int tick = 0; tick < 1000 && Undo().GetCount() > 0 && Undo().Top()->IsRunning(); ++tick) {
            TestSupport::PumpMessages();
            Sleep(10);
        }
        TestSupport::PumpMessages();
    }
};

TEST_F(RadaDodiCommandTest, OkStoresTheRetouchedPhotoAsOneFixPhotoStepAndCancelStoresNothing)
{
    AlbumItem* photo = ShowPhoto();
    const CString path = photo->GetStatus()->GetFileName(FALSE);
    const int before = TestSupport::MeanByte(*TestSupport::Decoded(path));
    EXPECT_TRUE(StateOf(ID_PHOTO_RADADODI).enabled);

    // Cancel goes first, while the stack is empty, so the single step counted later can only come
    // from OK.
    g_pressOk = FALSE;
    Command(ID_PHOTO_RADADODI);
    Settle();
    EXPECT_TRUE(g_seen.radaDodi);
    EXPECT_EQ(Undo().GetCount(), 0);

    g_pressOk = TRUE;
    Command(ID_PHOTO_RADADODI);
    Settle();
    EXPECT_TRUE(g_seen.radaDodi);
    // A new user's first brush, its renderer already running.
    EXPECT_EQ(g_seen.type, FixPhotoFilterType::TypeWhitenTeeth);
    EXPECT_TRUE(g_seen.rendererRunning);
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Fix Photo"));
    // Whitening half of an evenly grey picture of mean 100 gives about (100 + 255) / 2 = 177, so a
    // margin of 30 leaves room for JPEG losses.
    EXPECT_GT(TestSupport::MeanByte(*TestSupport::Decoded(path)), before + 30) << "the stroke did not reach the file";
}

} // namespace
} // namespace PhotowellCT
