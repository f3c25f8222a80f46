// The photowell's slideshow wizard commands: Create Slideshow over the chosen photos, Edit
// Slideshow on the chosen slideshow item, and the double click on a slideshow item, which edits
// that item alone whatever else is selected.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/document/Cmd.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/SlideShowWizard.h"

namespace {

AlbumPhotowellModeCT::SlideShowWizardRunner g_wizardRunner = nullptr;

} // namespace

void AlbumPhotowellModeCT::SetSlideShowWizardRunner(SlideShowWizardRunner runner) { g_wizardRunner = runner; }

void AlbumPhotowellModeCT::OnSlideShowWizard(UINT nID)
{
    const int actionId = nID == ID_CREATE_SLIDESHOW ? ActionCreateSlideShow : ActionEditSlideShow;
    const ActionState state(actionId);
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(actionId, state.SkipsFullAlbumWarning() ? AskNothing : AskWholeAlbum, items, &linkPaths))
        return;
    CTypedPtrArray<CPtrArray, AlbumItem*> displayed;
    CTypedPtrArray<CPtrArray, AlbumItem*> album;
    CollectProjectCandidates(m_photowellMode, state, displayed, album);
    const CString title = LoadResString(IDS_SLIDESHOW_SHEET);
    const CTypedPtrArray<CPtrArray, AlbumItem*> kept = AlbumItemsOf(items);
    std::unique_ptr<SlideShowWizard> wizard;
    if (actionId == ActionCreateSlideShow) {
        wizard = std::make_unique<SlideShowWizard>(title, kept, displayed, album);
    } else if (auto* show = dynamic_cast<SlideShowItem*>(kept.GetSize() > 0 ? kept[0] : nullptr)) {
        wizard = std::make_unique<SlideShowWizard>(title, show, displayed, album);
    }
    if (wizard != nullptr) {
        if (g_wizardRunner != nullptr)
            g_wizardRunner(*wizard);
        else
            wizard->DoModal();
    }
    // The items linked to temporary paths for the run point at their own paths again.
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::OnSlideShowDoubleClick()
{
    OpenProjectUnderPointer([](const AlbumItem* item) { return dynamic_cast<const SlideShowItem*>(item) != nullptr; },
                            ActionEditSlideShow, [this] { OnSlideShowWizard(ID_EDIT_SLIDESHOW); });
}
