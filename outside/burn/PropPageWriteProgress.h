#pragma once
// CPropPageWriteProgress: the wizard's writing page: it runs the write a step at a time on a
// timer, shows which disc is being written and how far the write has come, asks for each next
// blank disc, and offers Finish once the write has ended.
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/PropPageWriteDiscBase.h"

#include <memory>

namespace OrvelBurnAS {

class CPropPageWriteProgress : public CPropPageWriteDiscBase {
public:
    enum { IDC_BURN_STATUS = 3010, IDC_BURN_PROGRESS = 3011, IDC_BURN_DETAIL = 3012 };

    CPropPageWriteProgress();
    ~CPropPageWriteProgress() override;

    BOOL OnSetActive() override;
    BOOL OnQueryCancel() override;
    LRESULT OnWizardBack() override { return -1; }

    // The prompt between two discs; TRUE when the user put the next one in.
    BOOL AskForNextDisc(int number, int count);
    const DiscWriteRun* GetRun() const { return m_run.get(); }

protected:
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void Show();
    void Ended();

    std::unique_ptr<DiscWriteRun> m_run;
    bool m_ended = false;
    bool m_stepping = false;
};

} // namespace OrvelBurnAS
