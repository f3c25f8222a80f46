// Auto Fix over 20 photos of 4000 x 3000 (JPEG, quality 90), as the photowell's command runs it:
// the auto-contrast command through the undo stack, its worker preparing each photo, the poll
// ticks until it ends. It fails when a photo takes over 0.5 s on average. A second run times the
// parts of one photo's preparation with the very calls the worker makes: the copy into the
// temporary folder, the decode, the correction, the encode and the replacement of the photo's file.
// The floor of decode and encode is `djpeg` piped into `cjpeg -quality 90` (libjpeg-turbo-progs)
// on the same files; measure it beside this run (`time djpeg photo0.jpg | cjpeg -quality 90 >
// /dev/null`), since those tools are not part of the build.
#include "src/fixphoto/items/CmdItemAutoCorrection.h"

#include "bench/LargePhotos.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/FileType.h"
#include "src/items/ItemSaves.h"
#include "src/settings/CurrentUser.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int PhotoCount = 20;
constexpr double MaxSecondsPerPhoto = 0.5;

using LargePhotos::Clock;
using LargePhotos::Since;

class QuietPrepareThread : public ActionPrepareThread {
public:
    using ActionPrepareThread::ActionPrepareThread;
    ProgressThreadBar* CreateBar() override { return nullptr; }
};

class QuietAutoContrast : public CmdItemAutoContrast {
public:
    using CmdItemAutoContrast::CmdItemAutoContrast;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietPrepareThread(this); }
};

struct Album {
    TestSupport::TestFolder folder;
    CWinApp app;
    LumivaultDoc doc;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    std::vector<CString> paths;

    Album()
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        const std::string photo = LargePhotos::DetailedJpeg(4000, 3000);
        CPtrArray added;
        for (int i = 0; i < PhotoCount; ++i) {
            auto* item = new AlbumItem;
            paths.push_back(CString::FromUtf8(folder.Write("photo" + std::to_string(i) + ".jpg", photo).string()));
            item->SetFile(paths.back());
            items.Add(item);
            added.Add(item);
        }
        doc.AppendItems(added);
    }
    ~Album()
    {
        doc.GetUndoStack(FALSE)->RemoveAll();
        g_pAlbumDoc = nullptr;
    }
};

void AutoFixTwentyLargePhotos(benchmark::State& state)
{
    Album album;
    double worst = 0;
    for (auto _ : state) {
        const Kernel::CPtr<Cmd> command =
            new QuietAutoContrast(IDS_AUTO_CONTRAST, TRUE, album.items, AutoContrastFilter());
        auto* correction = static_cast<QuietAutoContrast*>(command.GetPtr());
        const Clock::time_point start = Clock::now();
        ExecuteCommand(correction, *album.doc.GetUndoStack(FALSE), *album.doc.GetUndoStack(TRUE));
        while (correction->IsRunning()) {
            if (CmdAlbumItemCreateTempItemThread* worker = correction->GetWorker())
                if (worker->m_hThread)
                    WaitForSingleObject(worker->m_hThread, INFINITE);
            correction->OnTimer(TempItemTimerKey);
        }
        worst = std::max(worst, Since(start));
        if (!correction->GetUnchangedFiles().IsEmpty()) {
            state.SkipWithError("a photo was left unchanged");
            break;
        }
    }
    state.counters["seconds_per_photo"] = worst / PhotoCount;
    if (worst / PhotoCount > MaxSecondsPerPhoto) {
        // A failed run shows no counters.
        std::fprintf(stderr, "Auto Fix took %.3f s a photo\n", worst / PhotoCount);
        state.SkipWithError("over 0.5 s a photo");
    }
}
BENCHMARK(AutoFixTwentyLargePhotos)->Unit(benchmark::kMillisecond)->Iterations(2);

void AutoFixPartsOfOnePhoto(benchmark::State& state)
{
    Album album;
    TestSupport::TestFolder scratch;
    const CString copy = CString::FromUtf8((scratch / "copy.jpg").string());
    const CString saved = CString::FromUtf8((scratch / "saved.jpg").string());
    double copying = 0, decoding = 0, correcting = 0, encoding = 0, replacing = 0;
    int runs = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        CopyAlbumFile(album.paths[0], copy, FALSE, TRUE);
        copying += Since(start);
        start = Clock::now();
        ImageLoader loader;
        loader.SetFileName(copy).SetUseFile(TRUE);
        LtUserMemBitmapArray bitmaps;
        loader.Load(bitmaps);
        decoding += Since(start);
        start = Clock::now();
        AutoContrastFilter().ApplyToBitmaps(bitmaps, nullptr);
        correcting += Since(start);
        start = Clock::now();
        if (bitmaps.IsEmpty() || !bitmaps[0]
            || !SaveBitmapWithMetaData(saved, bitmaps[0], nullptr, 24, FileInfoCode::JpegSave, 27, 150, 150, 0)) {
            state.SkipWithError("the photo was not saved");
            break;
        }
        encoding += Since(start);
        start = Clock::now();
        CopyAlbumFile(saved, album.paths[1], FALSE, FALSE);
        replacing += Since(start);
        ++runs;
    }
    if (runs == 0)
        return;
    state.counters["copy_s"] = copying / runs;
    state.counters["decode_s"] = decoding / runs;
    state.counters["correction_s"] = correcting / runs;
    state.counters["encode_s"] = encoding / runs;
    state.counters["replace_s"] = replacing / runs;
}
BENCHMARK(AutoFixPartsOfOnePhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
