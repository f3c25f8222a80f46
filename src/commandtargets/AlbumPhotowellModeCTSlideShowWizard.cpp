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

// Runs a project wizard in its create form over the chosen items, or in its edit form on the
// chosen item of its own kind; nothing opens for an item of another kind.
template <typename Wizard, typename Item, typename Runner>
void RunProjectWizard(BOOL create, UINT titleId, const CTypedPtrArray<CPtrArray, AlbumItem*>& kept,
                      const CTypedPtrArray<CPtrArray, AlbumItem*>& displayed,
                      const CTypedPtrArray<CPtrArray, AlbumItem*>& album, Runner runner)
{
    const CString title = LoadResString(titleId);
    std::unique_ptr<Wizard> wizard;
    if (create)
        wizard = std::make_unique<Wizard>(title, kept, displayed, album);
    else if (auto* item = dynamic_cast<Item*>(kept.GetSize() > 0 ? kept[0] : nullptr))
        wizard = std::make_unique<Wizard>(title, item, displayed, album);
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
    RunProjectWizard<SlideShowWizard, SlideShowItem>(actionId == ActionCreateSlideShow, IDS_SLIDESHOW_SHEET, kept,
                                                     displayed, album, g_wizardRunner);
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
    RunProjectWizard<FlashSlideShowWizard, FlashSlideShowItem>(actionId == ActionCreateFlashSlideShow,
                                                               IDS_FLASH_SLIDESHOW_SHEET, kept, displayed, album,
                                                               g_flashWizardRunner);
    // The items linked to temporary paths for the run point at their own paths again.
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::OnFlashSlideShowDoubleClick()
{
    OpenProjectUnderPointer(
        [](const AlbumItem* item) { return dynamic_cast<const FlashSlideShowItem*>(item) != nullptr; },
        ActionEditFlashSlideShow, [this] { OnFlashSlideShowWizard(ID_EDIT_FLASH_SLIDESHOW); });
}
