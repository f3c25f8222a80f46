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
    m_deleted.push_back(selected);
    m_items.erase(m_items.begin() + m_selection);
    if (m_revertTo.GetPtr() == selected.GetPtr())
        m_revertTo = nullptr;
    Select(m_selection < GetCount() ? m_selection : GetCount() - 1);
}

void RevertHistoryDlgModel::Repair()
{
    if (const Kernel::CPtr<RevertItem> selected = GetItem(m_selection))
        m_repaired.push_back(selected);
}

RevertHistory RevertHistoryDlgModel::GetEditedHistory() const
{
    RevertHistory history;
    for (const auto& item : m_items)
        history.AddPath(item->GetPath(), FALSE);
    return history;
}
