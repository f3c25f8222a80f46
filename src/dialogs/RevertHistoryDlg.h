#pragma once
// RevertHistoryDlg: "Revert History Manager", the kept originals of an edited photo shown in a
// revert-history swatch. It loads them with its own add command, which hands the items here and
// never to the album, then refreshes their status and thumbnails with a second command; both
// report their progress to its status queue, which its timer shows in the progress bar. The
// buttons follow the first selected original: Revert chooses it and closes the window as OK,
// Delete takes it out, Repair points it at a file the user finds; OK hands the choices back
// through the model.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/StatusQueue.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/RevertHistoryDlgModel.h"
#include "src/views/swatch/PhotowellSwatch.h"

#include <vector>

class Cmd;

class RevertHistoryDlg : public OUIDialog, public RevertHistoryOwner, public SwatchButtonsOwner {
public:
    static constexpr UINT IDD = IDD_REVERT_HISTORY;

    explicit RevertHistoryDlg(const RevertHistory& history, CWnd* parent = nullptr);
    ~RevertHistoryDlg() override;
    RevertHistoryDlg(const RevertHistoryDlg&) = delete;
    RevertHistoryDlg& operator=(const RevertHistoryDlg&) = delete;

    BOOL OnInitDialog() override;
    void ReceiveItems(const CPtrArray& items) override;
    void PostStatus(const StatusInfo& status) override;
    void RefreshSwatchButtons() override { UpdateButtons(); }
    // Enables Revert, Delete and Repair from the first selected original.
    void UpdateButtons();

    RevertHistoryDlgModel& GetModel() { return m_model; }
    RevertHistorySwatch* GetSwatch() const { return m_swatch; }
    // The add command first, then one refresh for each delivery of items.
    const std::vector<Kernel::CPtr<Cmd>>& GetCommands() const { return m_commands; }
    // The reports waiting for the timer.
    int GetQueuedStatusCount();

protected:
    void OnRevert();
    void OnDeleteRecord();
    void OnRepair();
    // The file a record whose original has gone should point at, chosen by the user; FALSE to
    // leave the record as it is.
    virtual BOOL ChooseRepairFile(const CString& oldPath, CString& path);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The swatch shows the model's records in the model's order, the selected one selected.
    void ShowRecords(const AlbumItemArray& cells);
    void LoadRecords(const CStringArray& paths);

    RevertHistoryDlgModel m_model;
    RevertHistorySwatch* m_swatch = nullptr;
    std::vector<Kernel::CPtr<Cmd>> m_commands;
    StatusQueue m_statusQueue{RevertHistoryDlgModel::kStatusTimerId, RevertHistoryDlgModel::kStatusTimerInterval};
};
