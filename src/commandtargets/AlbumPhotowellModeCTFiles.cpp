// The photowell's commands that look after the album's files rather than the view: the revert
// manager of one edited photo, Restore from a backup, and the refresh of the items' file status,
// by hand or on every change the watcher sees.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/commands/CmdItemPath.h"
#include "src/commands/CmdRevertRecord.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/dialogs/RevertHistoryDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"

#include <set>

namespace {

CPtrArray ListOf(AlbumItem* item)
{
    CPtrArray items;
    items.Add(item);
    return items;
}

void AddDeletion(CmdSession& session, AlbumItem* item, const CString& path)
{
    CStringArray paths;
    paths.Add(path);
    session.Add(new CmdItemDeleteRevertRecord(IDS_DELETE_REVERT_ITEM, TRUE, ListOf(item), paths), TRUE);
}

} // namespace

Kernel::CPtr<Cmd> AlbumPhotowellModeCT::MakeRevertSession(AlbumItem* item, const RevertHistoryDlgModel& choices)
{
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_SET_REVERT_HISTORY);
    // Repaired records first, so that what follows finds them under their new paths.
    CmdItemSetRevertRecordPath::PathChanges changes;
    for (const RevertHistoryDlgModel::PathChange& change : choices.GetRepaired())
        if (change.first != change.second)
            changes.push_back(change);
    if (!changes.empty())
        session->Add(new CmdItemSetRevertRecordPath(IDS_SET_REVERT_RECORD_PATH, TRUE, ListOf(item), {changes}), TRUE);

    const Kernel::CPtr<RevertItem> target = choices.GetRevertTarget();
    if (target) {
        CArray<Kernel::CPtr<RevertItem>> records;
        records.Add(target);
        session->Add(new CmdItemRevert(IDS_REVERT, TRUE, ListOf(item), records), TRUE);
    }

    // The records the user deleted go, and after a revert the chosen one and every later one:
    // each once, whatever its position.
    std::set<CString> deleted;
    for (const Kernel::CPtr<RevertItem>& record : choices.GetDeleted())
        if (deleted.insert(record->GetPath()).second)
            AddDeletion(*session, item, record->GetPath());
    if (target) {
        const RevertHistory edited = choices.GetEditedHistory();
        BOOL reached = FALSE;
        for (int i = 0; i < edited.GetCount(); ++i) {
            const CString path = edited.GetRevertItem(i)->GetPath();
            reached = reached || path == target->GetPath();
            if (reached && deleted.insert(path).second)
                AddDeletion(*session, item, path);
        }
    }
    if (session->CountCommands() == 0)
        return nullptr;
    return Kernel::CPtr<Cmd>(session.GetPtr());
}

void AlbumPhotowellModeCT::OnRevertManager()
{
    // The manager works on one photo: with several chosen it does not guess which.
    if (m_photowellMode->GetSelection().GetCount() > 1)
        return;
    CPtrArray items;
    if (!GatherItems(ActionVorariZiverur, AskWholeAlbum, items) || items.GetSize() != 1)
        return;
    auto* item = static_cast<AlbumItem*>(items[0]);
    const RevertHistory* history = item->GetRevertHistory();
    if (history == nullptr || history->GetCount() == 0)
        return;
    // The dialog edits a copy; the photo's records change only through the undoable step.
    const RevertHistory records(*history);
    RevertHistoryDlgModel choices(records);
    if (!RunRevertDialog(records, choices))
        return;
    const Kernel::CPtr<Cmd> session = MakeRevertSession(item, choices);
    if (session)
        ExecuteUndoable(session.GetPtr());
}

BOOL AlbumPhotowellModeCT::RunRevertDialog(const RevertHistory& records, RevertHistoryDlgModel& choices)
{
    RevertHistoryDlg dialog(records, MainFrame::GetMainFrame());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choices = dialog.GetModel();
    return TRUE;
}

void AlbumPhotowellModeCT::OnRestore()
{
    RunRestoreDialog();
}

void AlbumPhotowellModeCT::RunRestoreDialog()
{
    RestoreDlg dialog(MainFrame::GetAppSeam().GetDocManager(), MainFrame::GetMainFrame());
    dialog.DoModal();
}

void AlbumPhotowellModeCT::RefreshStatus()
{
    if (g_pAlbumDoc == nullptr)
        return;
    CPtrArray items;
    AlbumItem** all = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        items.Add(all[i]);
    // The files are read again; nothing of the album changes that an undo could take back.
    RunDirectly(new CmdItemRefreshStatus(IDS_REFRESH_STATUS, FALSE, items, FALSE, FALSE));
}

void AlbumPhotowellModeCT::OnRefreshStatus()
{
    RefreshStatus();
}

void AlbumPhotowellModeCT::OnAutoRefresh()
{
    CurrentUser* user = AlbumScopeContext().user;
    if (user == nullptr)
        return;
    user->SetAutoStatusUpdate(!user->GetAutoStatusUpdate());
    if (user->GetAutoStatusUpdate())
        RefreshStatus();
}

void AlbumPhotowellModeCT::OnUpdateAutoRefresh(CCmdUI* pCmdUI)
{
    CurrentUser* user = AlbumScopeContext().user;
    pCmdUI->Enable(user != nullptr);
    pCmdUI->SetCheck(user != nullptr && user->GetAutoStatusUpdate() ? 1 : 0);
}
