// The photowell's slideshow wizard commands: Create Slideshow and Create Flash Slideshow over the
// chosen photos, Edit Slideshow and Edit Flash Slideshow on the chosen item, and the double
// clicks on those items, which edit that item alone whatever else is selected.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/FlashSlideShowWizard.h"
#include "src/slideshow/SlideShowWizard.h"

#include <memory>

namespace {

AlbumPhotowellModeCT::SlideShowWizardRunner g_wizardRunner = nullptr;
AlbumPhotowellModeCT::FlashSlideShowWizardRunner g_flashWizardRunner = nullptr;

template <typename Wizard, typename Runner>
void RunWizard(Wizard* wizard, Runner runner)
{
    if (wizard == nullptr)
        return;
    if (runner != nullptr)
        runner(*wizard);
    else
        wizard->DoModal();
}

} // namespace

void AlbumPhotowellModeCT::SetSlideShowWizardRunner(SlideShowWizardRunner runner) { g_wizardRunner = runner; }

void AlbumPhotowellModeCT::SetFlashSlideShowWizardRunner(FlashSlideShowWizardRunner runner)
{
    g_flashWizardRunner = runner;
}

BOOL AlbumPhotowellModeCT::GatherWizardItems(int actionId, CTypedPtrArray<CPtrArray, AlbumItem*>& kept,
                                             CTypedPtrArray<CPtrArray, AlbumItem*>& displayed,
                                             CTypedPtrArray<CPtrArray, AlbumItem*>& album, Kernel::CPtr<Cmd>& linkPaths)
{
    const ActionState state(actionId);
    CPtrArray items;
    if (!GatherItems(actionId, state.SkipsFullAlbumWarning() ? AskNothing : AskWholeAlbum, items, &linkPaths))
        return FALSE;
    CollectProjectCandidates(m_photowellMode, state, displayed, album);
    kept = AlbumItemsOf(items);
    return TRUE;
}

void AlbumPhotowellModeCT::OnSlideShowWizard(UINT nID)
{
    const int actionId = nID == ID_CREATE_SLIDESHOW ? ActionCreateSlideShow : ActionEditSlideShow;
    CTypedPtrArray<CPtrArray, AlbumItem*> kept, displayed, album;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherWizardItems(actionId, kept, displayed, album, linkPaths))
        return;
    const CString title = LoadResString(IDS_SLIDESHOW_SHEET);
    std::unique_ptr<SlideShowWizard> wizard;
    if (actionId == ActionCreateSlideShow)
        wizard = std::make_unique<SlideShowWizard>(title, kept, displayed, album);
    else if (auto* show = dynamic_cast<SlideShowItem*>(kept.GetSize() > 0 ? kept[0] : nullptr))
        wizard = std::make_unique<SlideShowWizard>(title, show, displayed, album);
    RunWizard(wizard.get(), g_wizardRunner);
    // The items linked to temporary paths for the run point at their own paths again.
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::OnSlideShowDoubleClick()
{
    OpenProjectUnderPointer([](const AlbumItem* item) { return dynamic_cast<const SlideShowItem*>(item) != nullptr; },
                            ActionEditSlideShow, [this] { OnSlideShowWizard(ID_EDIT_SLIDESHOW); });
}

void AlbumPhotowellModeCT::OnFlashSlideShowWizard(UINT nID)
{
    const int actionId = nID == ID_CREATE_FLASH_SLIDESHOW ? ActionCreateFlashSlideShow : ActionEditFlashSlideShow;
    CTypedPtrArray<CPtrArray, AlbumItem*> kept, displayed, album;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherWizardItems(actionId, kept, displayed, album, linkPaths))
        return;
    const CString title = LoadResString(IDS_FLASH_SLIDESHOW_SHEET);
    std::unique_ptr<FlashSlideShowWizard> wizard;
    if (actionId == ActionCreateFlashSlideShow)
        wizard = std::make_unique<FlashSlideShowWizard>(title, kept, displayed, album);
    else if (auto* show = dynamic_cast<FlashSlideShowItem*>(kept.GetSize() > 0 ? kept[0] : nullptr))
        wizard = std::make_unique<FlashSlideShowWizard>(title, show, displayed, album);
    RunWizard(wizard.get(), g_flashWizardRunner);
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::OnFlashSlideShowDoubleClick()
{
    OpenProjectUnderPointer(
        [](const AlbumItem* item) { return dynamic_cast<const FlashSlideShowItem*>(item) != nullptr; },
        ActionEditFlashSlideShow, [this] { OnFlashSlideShowWizard(ID_EDIT_FLASH_SLIDESHOW); });
}
