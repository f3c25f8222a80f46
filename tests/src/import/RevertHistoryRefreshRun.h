#pragma once
// Runs a revert-history refresh to its end without a message loop: the worker is waited for,
// then the refresh's timer is ticked until it has taken every batch.
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"

inline void RunRefreshToEnd(CmdRevertHistoryThumbnailStatusRefresh& refresh)
{
    if (CmdRevertHistoryThumbnailStatusInfo* worker = refresh.GetWorker())
        if (worker->m_hThread)
            WaitForSingleObject(worker->m_hThread, INFINITE);
    while (refresh.GetNotifyWnd())
        refresh.OnTimer(RevertHistoryRefreshTimerKey);
}
