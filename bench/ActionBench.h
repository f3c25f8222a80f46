#pragma once
// What the benchmarks of item actions share: an action's worker without a progress window, and
// the run of an action as the execution queue drives it.
#include "src/actions/Action.h"

class QuietPrepareThread : public ActionPrepareThread {
public:
    using ActionPrepareThread::ActionPrepareThread;
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

// Do, then the poll ticks until the action stops.
inline void RunToTheEnd(Action* action)
{
    action->Do();
    while (action->IsRunning()) {
        if (CmdAlbumItemCreateTempItemThread* worker = action->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        action->OnTimer(TempItemTimerKey);
    }
}
