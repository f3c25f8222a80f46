// "&Dezavir Arovud" from the photowell: the effects studio opens on the chosen photo with the
// effect last saved, and its result lands in the album as one undo step of the effects action;
// OK remembers the effect and every value, Cancel none of them.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "src/actions/ActionState.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdDezavirArovudFilter.h"
#include "src/fixphoto/commands/FixPhotoCmdStack.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/items/CmdItemFixPhoto.h"
#include "src/fixphoto/studio/DezavirArovudDlg.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"

namespace PhotowellCT {
namespace {

// What the user does in the studio: stained glass with 60-pixel cells, then OK or Cancel.
struct EffectsScript {
    BOOL ok = TRUE;
    // Starts as a type the studio is not expected to open with, so a run that never got that far
    // cannot pass for a right one.
    FixPhotoFilterType::Type opened = FixPhotoFilterType::TypeCrop;
    BOOL isEffectsStudio = FALSE;
} g_effects;

// Takes the place of the modal loop: it creates the studio as a plain window, waits for the photo,
// plays the script and returns the code the command acts on.
INT_PTR RunEffectsStudio(FixPhotoDlg& studio)
{
    g_effects.isEffectsStudio = dynamic_cast<DezavirArovudDlg*>(&studio) != nullptr;
    if (!studio.Create(FixPhotoDlg::IDD, nullptr))
        return IDCANCEL;
    // Loading finishes while messages are pumped. A failed load ends the wait as well, which would
    // otherwise go on for a photo that is not coming.
    TestSupport::PumpMessagesUntil([&] { return studio.IsLoaded() || studio.HasLoadFailed(); });
    // Has to be read before the next line replaces the type the studio opened with.
    g_effects.opened = studio.GetCurrentType();
    studio.SetCurrentType(FixPhotoFilterType::TypeStainedGlass);
    // The new value goes into a copy, so the studio's current filter changes through the command
    // and not behind its back.
    Kernel::CPtr<FixPhotoFilter> copy = studio.GetFilter()->Clone();
    static_cast<DezavirArovudFilter*>(copy.GetPtr())->SetStainGlassCellSize(60);
    IssueFixPhotoCmd(&studio, new CmdDezavirArovudFilter(&studio, IDS_FIX_PHOTO, TRUE, copy,
                                                         FixPhotoFilterType::TypeStainedGlass));
    // Cancel comes after the effect was changed, so there is something for it to discard.
    if (!g_effects.ok)
        return IDCANCEL;
    studio.SendMessage(WM_COMMAND, IDOK, 0);
    // What DoModal does once the studio ends with OK.
    studio.SaveSettings();
    return IDOK;
}

class EffectsStudioTest : public Fixture {
protected:
    // The runner is static: set for the lifetime of each test object and cleared with it, so other
    // tests do not open this studio.
    EffectsStudioTest() { AlbumPhotowellModeCT::SetStudioRunner(RunEffectsStudio); }
    ~EffectsStudioTest() override { AlbumPhotowellModeCT::SetStudioRunner(nullptr); }

    AlbumItem* ShowPhoto()
    {
        // A real JPEG on disk, since the studio loads the photo from its file.
        const CString path = ItemFixtures::PathOf(m_photos.Write("garden.jpg", ItemFixtures::Jpeg(96, 64, 1, "2020:01:02 03:04:05")));
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        EXPECT_EQ(item->SetFile(path), AlbumItem::SetFileDone);
        m_items.push_back(item);
        CPtrArray items;
        items.Add(item.GetPtr());
        m_document->AppendItems(items);
        m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
        // The mode is set after the photo is in the document, and messages are pumped, so that
        // index 0 exists when it is selected.
        View()->SetMode(ViewModeId::PhotowellInfo);
        TestSupport::PumpMessages();
        Select({0});
        return item.GetPtr();
    }
    // A step can still be running when Command returns. This pumps until the top of neither stack
    // is running, for at most 1000 rounds of 10 ms, about ten seconds; the last pump handles
    // messages left by the finish.
    void Settle()
    {
        auto running = [](CmdStack& stack) { return stack.GetCount() > 0 && stack.Top()->IsRunning(); };
        for (int tick = 0; tick < 1000 && (running(Undo()) || running(Redo())); ++tick) {
            TestSupport::PumpMessages();
            Sleep(10);
        }
        TestSupport::PumpMessages();
    }
};

TEST_F(EffectsStudioTest, OkStoresOneFixPhotoStepOfTheEffectsActionAndRemembersTheEffectAndItsValues)
{
    ShowPhoto();
    CurrentUser* user = m_document->GetUser();
    const int stepsBefore = Undo().GetCount();
    // g_effects is shared by the tests, so the results and the choice of OK go back to their
    // defaults.
    g_effects = {};
    Command(ID_PHOTO_DEZAVIR_AROVUD);
    Settle();
    EXPECT_TRUE(g_effects.isEffectsStudio);
    EXPECT_EQ(g_effects.opened, FixPhotoFilterType::TypeWaterColour);
    ASSERT_EQ(Undo().GetCount(), stepsBefore + 1);
    auto* step = dynamic_cast<CmdItemFixPhoto*>(Undo().Top());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetUndoText(), CString(u"Fix Photo"));
    // The step has the general "Fix Photo" text; its action id is what marks it as the effects
    // studio's.
    EXPECT_EQ(step->GetState().GetId(), ActionDezavirArovudStudio);
    EXPECT_EQ(user->GetInitialDezavirArovudFilterType(), FixPhotoFilterType::TypeStainedGlass);
    EXPECT_EQ(user->GetDezavirArovudStainGlassCellSize(), 60);
    // The other values go back as they came.
    EXPECT_EQ(user->GetDezavirArovudOilAccuracy(), 96);
    EXPECT_EQ(user->GetDezavirArovudBlackWhiteSepiaHue(), 40);
}

TEST_F(EffectsStudioTest, CancelStoresNothingAndChangesNoSetting)
{
    ShowPhoto();
    CurrentUser* user = m_document->GetUser();
    const int stepsBefore = Undo().GetCount();
    g_effects = {};
    // Set after the reset above, which would turn it back to OK.
    g_effects.ok = FALSE;
    Command(ID_PHOTO_DEZAVIR_AROVUD);
    Settle();
    EXPECT_TRUE(g_effects.isEffectsStudio);
    EXPECT_EQ(Undo().GetCount(), stepsBefore);
    EXPECT_EQ(user->GetInitialDezavirArovudFilterType(), FixPhotoFilterType::TypeWaterColour);
    // The script had set 60 in the studio; the user still has 40, so the value was dropped with
    // the cancel.
    EXPECT_EQ(user->GetDezavirArovudStainGlassCellSize(), 40);
}

} // namespace
} // namespace PhotowellCT
