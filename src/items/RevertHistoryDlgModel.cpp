/*
 * Holds the working list, the selection and the pending choices of a revert dialog; nothing here
 * touches a file or the history it was built from. The list shares that history's counted records,
 * so an edit swaps pointers in the list and must not write to a record. Revert, Delete and Repair
 * act on the selected record, and the caller reads the collected results afterwards.
 */
#include "src/items/RevertHistoryDlgModel.h"

RevertHistoryDlgModel::RevertHistoryDlgModel(const RevertHistory& history)
{
    for (int i = 0; i < history.GetCount(); ++i)
        m_items.push_back(history.GetRevertItem(i));
}

Kernel::CPtr<RevertItem> RevertHistoryDlgModel::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

void RevertHistoryDlgModel::Select(int index) { m_selection = index >= 0 && index < GetCount() ? index : -1; }

RevertHistoryDlgModel::ButtonStates RevertHistoryDlgModel::UpdateButtons() const
{
    ButtonStates states;
    const Kernel::CPtr<RevertItem> selected = GetItem(m_selection);
    if (!selected)
        return states;
    const BOOL present = selected->IsValid(TRUE);
    states.revert = present;
    states.remove = TRUE;
    states.repair = !present;
    return states;
}

void RevertHistoryDlgModel::Delete()
{
    const Kernel::CPtr<RevertItem> selected = GetItem(m_selection);
    if (!selected)
        return;
    // A repaired record is known to the photo's history by its old path.
    Kernel::CPtr<RevertItem> deleted = selected;
    // If A was repaired to B and is now deleted, the pair (A, B) is dropped and a new record for A
    // is reported, so one original is not listed as both repaired and deleted.
    for (auto change = m_repaired.begin(); change != m_repaired.end(); ++change) {
        if (change->second != selected->GetPath())
            continue;
        deleted = new RevertItem;
        deleted->SetPath(change->first, FALSE);
        m_repaired.erase(change);
        break;
    }
    m_deleted.push_back(deleted);
    m_items.erase(m_items.begin() + m_selection);
    if (m_revertTo.GetPtr() == selected.GetPtr())
        m_revertTo = nullptr;
    // The same index now holds the next record. Deleting the last of three selects index 1, and
    // deleting the only one gives -1.
    Select(m_selection < GetCount() ? m_selection : GetCount() - 1);
}

void RevertHistoryDlgModel::Repair(const CString& path)
{
    const Kernel::CPtr<RevertItem> selected = GetItem(m_selection);
    if (!selected || path.IsEmpty() || path == selected->GetPath())
        return;
    Kernel::CPtr<RevertItem> repaired = new RevertItem;
    repaired->SetPath(path, FALSE);
    m_items[static_cast<std::size_t>(m_selection)] = repaired;
    // A revert choice made before the repair follows the record to its replacement.
    if (m_revertTo.GetPtr() == selected.GetPtr())
        m_revertTo = repaired;
    // A second repair of the same record replaces the first.
    for (PathChange& change : m_repaired)
        if (change.second == selected->GetPath()) {
            // A repaired to B and then to C is kept as the single pair (A, C).
            change.second = path;
            return;
        }
    m_repaired.emplace_back(selected->GetPath(), path);
}

RevertHistory RevertHistoryDlgModel::GetEditedHistory() const
{
    RevertHistory history;
    for (const auto& item : m_items)
        history.AddPath(item->GetPath(), FALSE);
    return history;
}
