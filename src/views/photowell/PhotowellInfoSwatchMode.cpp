/*
 * Turns an addition of album items into a change of the tag search. The base class places the new
 * cells first; then a Do step builds one command session that may show the import area, switches
 * off the tags being searched and switches on the import session tag. The session is pushed on the
 * view history and run from there. Other hint steps just refresh the search.
 */
#include "src/views/photowell/PhotowellInfoSwatchMode.h"

#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/AlbumItemAddHint.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartTagCommands.h"
#include "src/views/ViewModeId.h"
#include "src/views/commands/CmdPhotowellInfoModeAreaType.h"
#include "src/views/commands/CmdPhotowellModeState.h"

PhotowellInfoSwatchMode::PhotowellInfoSwatchMode()
{
    m_modeId = ViewModeId::PhotowellInfoSwatch;
}

void PhotowellInfoSwatchMode::OnAlbumItemsAdded(const CPtrArray& albumItems, Hint* hint)
{
    PhotowellMode::OnAlbumItemsAdded(albumItems, hint);
    if (hint == nullptr || g_pAlbumDoc == nullptr)
        return;
    auto* first = albumItems.IsEmpty() ? nullptr : static_cast<AlbumItem*>(albumItems[0]);
    // The size test comes first, so first is dereferenced only when there is exactly one item.
    const BOOL singleCollection =
        albumItems.GetSize() == 1 && (first->GetStatus()->GetKind() & AlbumItemKind::Collection) != 0;
    if (hint->GetHintStep() != HintStepDo) {
        RunDirectly(new CmdPhotowellModeRefreshTagSearch(this, 616, FALSE));
        return;
    }
    const auto* addHint = dynamic_cast<AlbumItemAddHint*>(hint);
    // A hint of another type counts as an import.
    const BOOL importFlag = addHint != nullptr ? addHint->GetAddOption() : TRUE;
    const BOOL showImport = importFlag && !singleCollection;
    Kernel::CPtr<CmdSession> session = new CmdSession(272);
    if (showImport)
        session->Add(new CmdPhotowellInfoModeAreaType(nullptr, 272, FALSE, 2), TRUE);
    SmartImportSessionTag* sessionTag = FindSmartImportSessionTag();
    CPtrArray tags;
    g_pAlbumDoc->GetAllTags(tags);
    CPtrArray changed;
    CArray<int> enables, flags;
    for (INT_PTR i = 0; i < tags.GetSize(); ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        BOOL exclude = FALSE;
        const BOOL wanted = showImport && tag == sessionTag;
        // Tags neither searched nor wanted are left out. With A searched, B not searched and the
        // session tag S wanted, changed becomes A and S and enables becomes 0 and 1. A single
        // added collection wants no tag, so the searched ones are just switched off.
        if (!wanted && !FindSearchTag(tag, exclude))
            continue;
        changed.Add(tag);
        enables.Add(wanted ? 1 : 0);
        flags.Add(0);
    }
    if (showImport && sessionTag != nullptr) {
        CArray<GUID> sessions;
        ImportSession* import = first != nullptr ? first->GetImportSession() : nullptr;
        sessions.Add(import != nullptr ? import->GetID() : GUID_NULL);
        session->Add(new CmdItemImportSessionTag(443, FALSE, sessionTag, sessions), TRUE);
    }
    session->Add(new CmdPhotowellModeEnableTag(nullptr, 304, FALSE, changed, enables, flags, TRUE), TRUE);
    g_pAlbumDoc->GetViewHistoryStack(TRUE)->RemoveAll();
    // The session runs through the command that Push returns, and not at all when that is null.
    if (Cmd* pushed = g_pAlbumDoc->GetViewHistoryStack(FALSE)->Push(session.GetPtr()))
        pushed->Do();
}
