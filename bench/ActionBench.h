#pragma once
// What the benchmarks of item actions share: an action's worker without a progress window, the
// run of an action as the execution queue drives it, the album's large photos, and the timing of
// the runs against a limit.
#include "platform/registry/Registry.h"
#include "platform/ui/WinApp.h"
#include "src/actions/Action.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// An action's worker of that kind without its progress window.
template <class Worker>
class Quiet : public Worker {
public:
    using Worker::Worker;
    ProgressThreadBar* CreateBar() override { return nullptr; }
};
using QuietPrepareThread = Quiet<ActionPrepareThread>;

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

// The album an action's runs work in: the settings kept in the run's folder, the application and
// the document the actions reach, without the notice about corrected photos.
class ActionAlbum {
public:
    explicit ActionAlbum(const TestSupport::TestFolder& folder) : m_settings(folder)
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
    }
    ~ActionAlbum() { g_pAlbumDoc = nullptr; }
    ActionAlbum(const ActionAlbum&) = delete;
    ActionAlbum& operator=(const ActionAlbum&) = delete;

private:
    struct Settings {
        explicit Settings(const TestSupport::TestFolder& folder)
        {
            Registry::Reload({folder / "user.reg", folder / "classes.reg", folder / "machine.reg", {}});
        }
        ~Settings() { Registry::Reload(Registry::DefaultHiveFiles()); }
    } m_settings;

public:
    CWinApp app;
    LumivaultDoc doc;
};

// An album item for each file, added to the album in that order.
inline CTypedPtrArray<CPtrArray, AlbumItem*> AddPhotoFiles(LumivaultDoc& doc, const std::vector<std::string>& files)
{
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CPtrArray added;
    for (const std::string& file : files) {
        auto* item = new AlbumItem;
        item->SetFile(CString::FromUtf8(file));
        items.Add(item);
        added.Add(item);
    }
    doc.AppendItems(added);
    return items;
}

// Count photos of 6000 x 4000 pixels written into the folder and added to the album.
inline CTypedPtrArray<CPtrArray, AlbumItem*> AddLargePhotos(LumivaultDoc& doc, const TestSupport::TestFolder& folder,
                                                            int count)
{
    const std::string photo = ItemFixtures::Jpeg(6000, 4000, 1, "");
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(folder.Write("photo" + std::to_string(i) + ".jpg", photo).string());
    return AddPhotoFiles(doc, files);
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
