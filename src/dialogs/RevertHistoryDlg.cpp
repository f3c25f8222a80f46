/*
 * Drives the window from a model of records and a swatch of loaded cells, matched to one another
 * by exact path. Opening the window starts an add command for the record paths; ReceiveItems takes
 * what it loads, ShowRecords lays the cells out and a refresh command follows. The model decides
 * which records exist and in what order, while the swatch decides which one is selected, so
 * UpdateButtons copies that selection into the model before a button acts. Commands stay in
 * m_commands until OnDestroy, which ends their workers before letting them go.
 */
#include "src/dialogs/RevertHistoryDlg.h"

#include "outside/common/FileDialog.h"
#include "platform/ui/Resources.h"
#include "src/base/AppHelpers.h"
#include "src/base/PathParts.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/import/CmdRevertHistoryItemAdd.h"
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/commands/CmdPhotowellModeState.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeItem.h"

BEGIN_MESSAGE_MAP(RevertHistoryDlg, OUIDialog)
ON_BN_CLICKED(IDC_REVERT, OnRevert)
ON_BN_CLICKED(IDC_DELETE_REVERT, OnDeleteRecord)
ON_BN_CLICKED(IDC_REPAIR, OnRepair)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

RevertHistoryDlg::RevertHistoryDlg(const RevertHistory& history, CWnd* parent)
    : OUIDialog(IDD, parent), m_model(history)
{
}

// After OnDestroy has run m_swatch is null and nothing is left to do here; the delete is for a
// swatch still held without a window.
RevertHistoryDlg::~RevertHistoryDlg()
{
    // A swatch that never got a window is not freed by one.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() == nullptr)
        delete m_swatch;
}

BOOL RevertHistoryDlg::OnInitDialog()
{
    {
        ResourceHandleScope scope;
        OUIDialog::OnInitDialog();
    }
    SetProgramIcon(*this);
    // Opened before LoadRecords starts the command that reports its progress to this queue.
    m_statusQueue.Open(this);
    CRect area(0, 0, 0, 0);
    if (CWnd* placeholder = GetDlgItem(IDC_SWATCH_PLACEHOLDER)) {
        placeholder->GetWindowRect(&area);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's. Without the placeholder the area stays empty.
        ScreenToClient(&area);
    }
    m_swatch = new RevertHistorySwatch;
    // A failed creation that still left a window keeps its pointer, because that window frees the
    // object when it is destroyed; deleting it here as well would free it twice.
    if (!m_swatch->CreateSwatch(this, area) && m_swatch->GetSafeHwnd() == nullptr) {
        delete m_swatch;
        m_swatch = nullptr;
    }
    UpdateButtons();

    CStringArray paths;
    for (int i = 0; i < m_model.GetCount(); ++i)
        paths.Add(m_model.GetItem(i)->GetPath());
    LoadRecords(paths);
    return TRUE;
}

void RevertHistoryDlg::LoadRecords(const CStringArray& paths)
{
    Kernel::CPtr<Cmd> add =
        new CmdRevertHistoryItemAdd(this, IDS_ALBUM_ITEMS, FALSE, paths, FALSE, CString(), TRUE, ImportSessionInfo());
    // Stored before Do, so that the add command stays ahead of its refresh in the list even if Do
    // delivers items at once.
    m_commands.push_back(add);
    add->Do();
}

// Builds the new contents record by record, which gives the model's order whatever the order of
// the cells, and takes the first cell that matches a record. With records A, B, C and cells C, A,
// A the swatch gets A, C. The list is complete before the swatch changes, so a caller may pass the
// swatch's own items.
void RevertHistoryDlg::ShowRecords(const AlbumItemArray& cells)
{
    if (m_swatch == nullptr)
        return;
    // A cell stands for the record of its path, compared exactly; cells of records the user has
    // deleted or repaired away are left out.
    AlbumItemArray shown;
    // An index into the shown cells, not into the model: if B has no cell yet and C is selected, C
    // is record 2 but cell 1.
    int selected = -1;
    for (int record = 0; record < m_model.GetCount(); ++record)
        for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
            AlbumItem* cell = cells[i];
            if (cell->GetStatus() == nullptr || cell->GetStatus()->GetFileName() != m_model.GetItem(record)->GetPath())
                continue;
            if (record == m_model.GetSelection())
                selected = static_cast<int>(shown.GetSize());
            shown.Add(cell);
            break;
        }
    m_swatch->SetSwatchItems(shown);
    PhotowellMode* mode = m_swatch->GetPhotowellMode();
    if (mode == nullptr || mode->GetItemCount() == 0)
        return;
    // When the selected record has no cell, the first cell is selected instead; the count checked
    // above guarantees that there is one.
    PhotowellModeItem* cell = mode->GetItem(selected >= 0 ? selected : 0);
    PhotowellModeItemList chosen;
    chosen.Add(cell);
    RunSelectionSession(mode, chosen, cell, cell, FALSE);
}

// Adds the new items to the cells already there, because ShowRecords replaces the whole contents.
// After a repair one item arrives, and passing it alone would drop the other records from view.
// The refresh covers just the new items.
void RevertHistoryDlg::ReceiveItems(const CPtrArray& items)
{
    if (m_swatch == nullptr || items.GetSize() == 0)
        return;
    AlbumItemArray cells;
    cells.Copy(m_swatch->GetItems());
    for (void* item : items)
        cells.Add(static_cast<AlbumItem*>(item));
    ShowRecords(cells);
    Kernel::CPtr<Cmd> refresh = new CmdRevertHistoryThumbnailStatusRefresh(this, IDS_ALBUM_ITEMS, FALSE, items);
    m_commands.push_back(refresh);
    refresh->Do();
    UpdateButtons();
}

void RevertHistoryDlg::PostStatus(const StatusInfo& status)
{
    m_statusQueue.Post(status);
}

int RevertHistoryDlg::GetQueuedStatusCount()
{
    return m_statusQueue.GetCount();
}

void RevertHistoryDlg::OnTimer(UINT_PTR id)
{
    if (id == m_statusQueue.GetTimerId())
        m_statusQueue.ShowIn(GetDlgItem(IDC_REVERT_PROGRESS));
    else
        OUIDialog::OnTimer(id);
}

// Turns the first selected cell into a model index by its path and selects that record. Without a
// swatch, a selected cell or a matching record the index stays -1, which the model takes as no
// selection. The button states are read after Select, so they belong to the record just chosen.
void RevertHistoryDlg::UpdateButtons()
{
    int index = -1;
    PhotowellMode* mode = m_swatch != nullptr ? m_swatch->GetPhotowellMode() : nullptr;
    const PhotowellModeItem* cell = mode != nullptr ? mode->GetSelection().GetAt(0) : nullptr;
    const AlbumItem* item = cell != nullptr ? cell->GetAlbumItem() : nullptr;
    if (item != nullptr && item->GetStatus() != nullptr) {
        // The cells stand for the records by their paths, compared exactly.
        const CString path = item->GetStatus()->GetFileName();
        for (int i = 0; i < m_model.GetCount() && index < 0; ++i)
            if (m_model.GetItem(i)->GetPath() == path)
                index = i;
    }
    m_model.Select(index);
    const RevertHistoryDlgModel::ButtonStates states = m_model.UpdateButtons();
    const std::pair<int, BOOL> buttons[] = {
        {IDC_REVERT, states.revert}, {IDC_DELETE_REVERT, states.remove}, {IDC_REPAIR, states.repair}};
    for (const auto& [id, enabled] : buttons)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enabled);
}

// Synchronises the selection again and tests the state itself, so the choice matches what the
// swatch shows at the click and a disabled action does nothing.
void RevertHistoryDlg::OnRevert()
{
    UpdateButtons();
    if (!m_model.UpdateButtons().revert)
        return;
    m_model.Revert();
    EndDialog(IDOK);
}

void RevertHistoryDlg::OnDeleteRecord()
{
    UpdateButtons();
    if (!m_model.UpdateButtons().remove)
        return;
    // The model loses the record first; ShowRecords then finds no record for the old cell, leaves
    // it out and selects another. The last UpdateButtons brings the model to that new cell.
    m_model.Delete();
    if (m_swatch != nullptr)
        ShowRecords(m_swatch->GetItems());
    UpdateButtons();
}

void RevertHistoryDlg::OnRepair()
{
    UpdateButtons();
    // The counted pointer keeps the record alive while the file dialog is open. The tests below
    // run left to right, so the file dialog appears only for an existing record that may be
    // repaired.
    const Kernel::CPtr<RevertItem> record = m_model.GetItem(m_model.GetSelection());
    CString path;
    if (!record || !m_model.UpdateButtons().repair || !ChooseRepairFile(record->GetPath(), path) || path.IsEmpty())
        return;
    m_model.Repair(path);
    // The found file takes the record's place in the swatch once it is loaded.
    if (m_swatch != nullptr)
        ShowRecords(m_swatch->GetItems());
    CStringArray paths;
    paths.Add(path);
    LoadRecords(paths);
    UpdateButtons();
}

BOOL RevertHistoryDlg::ChooseRepairFile(const CString& oldPath, CString& path)
{
    CString filter;
    filter.LoadString(AFX_IDS_ALLFILTER);
    // Completes the filter: the loaded text is the label, *.* its pattern, and the double bar ends
    // the list.
    filter += u"|*.*||";
    const PathParts parts(oldPath);
    const CString name = parts.name + parts.extension;
    OCFileDialog dialog(TRUE, nullptr, name, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, filter, this);
    dialog.SetInitialDir(parts.folder);
    CString title(RevertHistoryDlgModel::kRepairText);
    // The title reuses the button's text, where the ampersand marks the access key and would show
    // in a title bar.
    title.Remove(u'&');
    dialog.SetTitle(title);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

void RevertHistoryDlg::OnDestroy()
{
    m_statusQueue.Close();
    // The workers end before the commands go, so none reports to this window afterwards.
    for (const Kernel::CPtr<Cmd>& command : m_commands)
        command->ReleaseWorker();
    m_commands.clear();
    // Clearing the pointer afterwards makes a late ReceiveItems return at once and leaves the
    // destructor nothing to delete.
    PhotowellSwatch::End(m_swatch);
    m_swatch = nullptr;
    OUIDialog::OnDestroy();
}
