#pragma once
// What the benchmarks of item actions share: an action's worker without a progress window, the
// run of an action as the execution queue drives it, the album's large photos, and the timing of
// the runs against a limit.
#include "src/actions/Action.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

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

// Count photos of 6000 x 4000 pixels written into the folder and added to the album.
inline CTypedPtrArray<CPtrArray, AlbumItem*> AddLargePhotos(LumivaultDoc& doc, const TestSupport::TestFolder& folder,
                                                            int count)
{
    const std::string photo = ItemFixtures::Jpeg(6000, 4000, 1, "");
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CPtrArray added;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        item->SetFile(CString::FromUtf8(folder.Write("photo" + std::to_string(i) + ".jpg", photo).string()));
        items.Add(item);
        added.Add(item);
    }
    doc.AppendItems(added);
    return items;
}

// Runs a new action of make to its end for every iteration; done tells whether the run did its
// work (else the error is reported). The slowest run is the "seconds" counter, and a run over
// maxSeconds fails the benchmark.
template <class Made>
void TimeActionRuns(benchmark::State& state, const std::function<Made*()>& make, const std::function<bool(Made&)>& done,
                    const char* error, double maxSeconds)
{
    double worstSeconds = 0;
    for (auto _ : state) {
        Made* action = make();
        action->AddRef();
        const auto start = std::chrono::steady_clock::now();
        RunToTheEnd(action);
        worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const bool worked = done(*action);
        action->Release();
        if (!worked) {
            state.SkipWithError(error);
            break;
        }
    }
    state.counters["seconds"] = worstSeconds;
    if (worstSeconds > maxSeconds)
        state.SkipWithError("over the time limit");
}
