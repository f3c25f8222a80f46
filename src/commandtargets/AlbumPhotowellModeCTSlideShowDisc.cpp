// The photowell's slideshow disc commands: Create Slideshow VCD over the chosen slideshows, Edit
// Slideshow VCD on the chosen disc, and the double click on a disc, which edits that disc alone
// whatever else is selected. Each prepares every photo of the disc's slideshows once.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/document/Cmd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/SlideShowMovieBurnAction.h"

#include <unordered_set>

CPtrArray AlbumPhotowellModeCT::ExpandDiscSources(const CPtrArray& sources)
{
    CPtrArray expanded;
    std::unordered_set<const void*> seen;
    const auto keep = [&](AlbumItem* item) {
        if (seen.insert(item).second)
            expanded.Add(item);
    };
    for (void* source : sources) {
        auto* item = static_cast<AlbumItem*>(source);
        const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
        auto* collection = DYNAMIC_DOWNCAST(Collection, item);
        if (collection == nullptr || status == nullptr || (status->GetKind() & AlbumItemKind::Collection) == 0) {
            if (item != nullptr)
                keep(item);
            continue;
        }
        // The recursive walk meets each nested collection once, so a collection that holds
        // itself ends; the nested collections stand for their members and are left out.
        CPtrArray members;
        collection->GetMemberItems(members, TRUE);
        for (void* member : members)
            if (DYNAMIC_DOWNCAST(Collection, static_cast<AlbumItem*>(member)) == nullptr)
                keep(static_cast<AlbumItem*>(member));
    }
    return expanded;
}

void AlbumPhotowellModeCT::OnSlideShowDisc(UINT nID)
{
    const BOOL create = nID == ID_CREATE_SLIDESHOW_VCD ? TRUE : FALSE;
    const int actionId = create ? ActionCreateSlideShowDisc : ActionEditSlideShowDisc;
    const ActionState state(actionId);
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(actionId, state.SkipsFullAlbumWarning() ? AskNothing : AskWholeAlbum, items, &linkPaths))
        return;
    BurnSlideShowItem* edited = nullptr;
    CPtrArray sources;
    if (create) {
        sources.Copy(items);
    } else if ((edited = DYNAMIC_DOWNCAST(BurnSlideShowItem, static_cast<AlbumItem*>(items[0]))) != nullptr) {
        edited->GetMemberItems(sources, FALSE);
    }
    if (sources.IsEmpty()) {
        UndoLinkPaths(linkPaths);
        return;
    }
    CTypedPtrArray<CPtrArray, AlbumItem*> displayed;
    CTypedPtrArray<CPtrArray, AlbumItem*> album;
    CollectProjectCandidates(m_photowellMode, state, displayed, album);
    CPtrArray displayedEligible;
    CPtrArray allEligible;
    displayedEligible.Append(displayed);
    allEligible.Append(album);
    QueueAction(new SlideShowMovieBurnAction(edited, AlbumItemsOf(ExpandDiscSources(sources)), sources,
                                             displayedEligible, allEligible, create, BurnSlideShowUI::ExportMpg),
                actionId, linkPaths.GetPtr());
}

void AlbumPhotowellModeCT::OnUpdateSlideShowDisc(CCmdUI* pCmdUI)
{
    // Discs are written with the MPEG templates; without them neither command runs.
    const int actionId = pCmdUI->m_nID == ID_CREATE_SLIDESHOW_VCD ? ActionCreateSlideShowDisc : ActionEditSlideShowDisc;
    pCmdUI->Enable(MainFrame::GetAppSeam().HasMpgExportPlugin() && m_flags.GetFlag(actionId));
}

void AlbumPhotowellModeCT::OnSlideShowDiscDoubleClick()
{
    OpenProjectUnderPointer(
        [](const AlbumItem* item) { return dynamic_cast<const BurnSlideShowItem*>(item) != nullptr; },
        ActionEditSlideShowDisc, [this] { OnSlideShowDisc(ID_EDIT_SLIDESHOW_VCD); });
}
