// The photowell's print commands: File > Print (with the print dialog), printing straight to the
// printer with the user's settings, and Edit Print on a print project (also by a double click on
// it). Each hands the album view the gathered items and the items the print dialog's picker may
// offer.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "outside/common/SystemPrinters.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/views/LumivaultView.h"
#include "src/document/Cmd.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/tools/PhotowellModeSelectTool.h"

namespace {

// Prints the gathered items through the album view, which also gets two lists of items its picker
// may offer: those on display and those of the whole album. One handler serves all three print
// commands and tells them apart by command ID. A double click on a print project takes the same
// path, with the project under the pointer set in the scope for the length of the call. The update
// handler picks its action by the same rule as the print handler.
BOOL Offers(const ActionState& state, const AlbumItem* item)
{
    return item != nullptr && item->GetStatus() != nullptr && state.IsAvailable(item->GetStatus()->GetKind());
}

} // namespace

// Both lists are emptied first and then filled with what the state's second variant accepts, not
// the state passed in. Without a mode the displayed list stays empty, while the album list is
// still complete.
void AlbumPhotowellModeCT::CollectProjectCandidates(PhotowellMode* mode, const ActionState& state,
                                                    CTypedPtrArray<CPtrArray, AlbumItem*>& displayed,
                                                    CTypedPtrArray<CPtrArray, AlbumItem*>& album)
{
    displayed.RemoveAll();
    album.RemoveAll();
    const ActionState companion = state.WithVariant2();
    if (g_pAlbumDoc != nullptr) {
        AlbumItem** entries = g_pAlbumDoc->GetItemData();
        for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
            if (Offers(companion, entries[i]))
                album.Add(entries[i]);
    }
    if (mode == nullptr)
        return;
    for (int i = 0; i < mode->GetItemCount(); ++i) {
        const PhotowellModeItem* shown = mode->GetItem(i);
        AlbumItem* item = shown != nullptr ? shown->GetAlbumItem() : nullptr;
        if (Offers(companion, item))
            displayed.Add(item);
    }
}

void AlbumPhotowellModeCT::OnPrint(UINT nID)
{
    const BOOL direct = nID == ID_FILE_PRINT_DIRECT ? TRUE : FALSE;
    const BOOL edit = nID == ID_EDIT_PRINT ? TRUE : FALSE;
    // Only ID_FILE_PRINT maps to ActionPrint; direct printing and editing share
    // ActionEditPrintJob. OnUpdatePrint has to keep the same mapping, or a command would be
    // enabled by one action and gather its items by another.
    const int actionId = nID == ID_FILE_PRINT ? ActionPrint : ActionEditPrintJob;
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(actionId, direct || edit ? AskNothing : AskWholeAlbum, items, &linkPaths))
        return;
    CTypedPtrArray<CPtrArray, AlbumItem*> displayed;
    CTypedPtrArray<CPtrArray, AlbumItem*> album;
    CollectProjectCandidates(m_photowellMode, ActionState(actionId), displayed, album);
    auto* view = dynamic_cast<LumivaultView*>(m_photowellMode->GetView());
    if (view != nullptr) {
        const CTypedPtrArray<CPtrArray, AlbumItem*> kept = AlbumItemsOf(items);
        // Editing takes the first item only: with three gathered, the other two are ignored. No
        // item, or one that is not a print job, reaches the view as null.
        if (edit)
            view->PrintProjectWithDialog(dynamic_cast<PrintJobItem*>(kept.GetSize() > 0 ? kept[0] : nullptr), displayed, album);
        else if (direct)
            view->PrintItemsDirect(kept, displayed, album);
        else
            view->PrintItemsWithDialog(kept, displayed, album);
    }
    // Reached with or without a view, so the link paths are taken back after every successful
    // gathering.
    UndoLinkPaths(linkPaths);
}

void AlbumPhotowellModeCT::OnOpenPrintProject()
{
    OpenProjectUnderPointer([](const AlbumItem* item) { return dynamic_cast<const PrintJobItem*>(item) != nullptr; },
                            ActionEditPrintJob, [this] { OnPrint(ID_EDIT_PRINT); });
}

void AlbumPhotowellModeCT::OpenProjectUnderPointer(const std::function<bool(const AlbumItem*)>& isKind, int actionId,
                                                   const std::function<void()>& edit)
{
    AlbumItem* item = ItemUnderPointer();
    if (item == nullptr || !isKind(item))
        return;
    // The project has to be in the scope before the availability test and the edit, so that both
    // run with it set. It is cleared afterwards even when the action is not available.
    m_scope->SetProjectItem(item);
    if (IsActionAvailable(actionId))
        edit();
    ClearProjectItem();
}

// Relies on the hit recorded by the select tool. No mode, another active tool or no hit each give
// null, and the double click then does nothing.
AlbumItem* AlbumPhotowellModeCT::ItemUnderPointer() const
{
    auto* tool = m_photowellMode != nullptr ? dynamic_cast<PhotowellModeSelectTool*>(m_photowellMode->GetActiveTool())
                                            : nullptr;
    PhotowellModeItem* hit = tool != nullptr ? tool->GetHitItem() : nullptr;
    return hit != nullptr ? hit->GetAlbumItem() : nullptr;
}

void AlbumPhotowellModeCT::OnUpdatePrint(CCmdUI* pCmdUI)
{
    // Printing a new job needs a printer to print on; the PDF printer is always there.
    BOOL enable = m_flags.GetFlag(pCmdUI->m_nID == ID_FILE_PRINT ? ActionPrint : ActionEditPrintJob);
    // The printer count can only withdraw what the flag allows: with no printer File > Print is
    // disabled, while the other two commands keep the flag's answer.
    if (enable && pCmdUI->m_nID == ID_FILE_PRINT)
        enable = OCSystemPrinters::Instance()->GetNumberOfSystemPrinters() > 0 ? TRUE : FALSE;
    pCmdUI->Enable(enable);
}
