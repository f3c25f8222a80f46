#pragma once
// The state behind the Revert History Manager (RevertHistoryDlg, which shows the kept originals
// in its swatch): the originals, the selection, and what the user chose (revert to one, delete
// some, repair some).
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "src/items/RevertHistory.h"

#include <set>
#include <utility>
#include <vector>

class RevertHistoryDlgModel {
public:
    static constexpr UINT kDialogId = 2041;
    static constexpr UINT kSwatchPlaceholderId = 1141;
    static constexpr UINT kStatusTimerId = 187;
    static constexpr UINT kStatusTimerInterval = 100;
    static constexpr const char16_t* kTitle = u"Revert History Manager";
    static constexpr const char16_t* kRevertText = u"&Revert";
    static constexpr const char16_t* kDeleteText = u"&Delete";
    static constexpr const char16_t* kRepairText = u"R&epair";

    struct ButtonStates {
        BOOL revert = FALSE;
        BOOL remove = FALSE;
        BOOL repair = FALSE;
    };

    explicit RevertHistoryDlgModel(const RevertHistory& history);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    Kernel::CPtr<RevertItem> GetItem(int index) const;
    // The first selected record decides the buttons; -1 selects nothing.
    void Select(int index);
    int GetSelection() const { return m_selection; }
    // Revert needs a kept original that is there; delete any selected record; repair one whose file has gone.
    ButtonStates UpdateButtons() const;

    void Revert() { m_revertTo = m_selection >= 0 ? GetItem(m_selection) : nullptr; }
    void Delete();
    // The selected record takes the path of the file the user found for it. The record is
    // replaced, never changed, so the photo's own history stays as it was until the change is
    // carried out.
    void Repair(const CString& path);

    // The choices when the window closes with OK.
    Kernel::CPtr<RevertItem> GetRevertTarget() const { return m_revertTo; }
    // The deleted records under the paths the photo's history knows them by.
    const std::vector<Kernel::CPtr<RevertItem>>& GetDeleted() const { return m_deleted; }
    // Each repair as (the path the photo's history has, the path found), the latest for a record.
    using PathChange = std::pair<CString, CString>;
    const std::vector<PathChange>& GetRepaired() const { return m_repaired; }
    // The history without the deleted records.
    RevertHistory GetEditedHistory() const;

private:
    std::vector<Kernel::CPtr<RevertItem>> m_items;
    int m_selection = -1;
    Kernel::CPtr<RevertItem> m_revertTo;
    std::vector<Kernel::CPtr<RevertItem>> m_deleted;
    std::vector<PathChange> m_repaired;
};
