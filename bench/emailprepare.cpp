// The preparation of 20 photos of 24 megapixels for e-mail at 640 pixels, as the e-mail action
// runs it: each decoded at a reduced size, fitted to 640 pixels, saved as a JPEG and placed under
// its name among the attachments; the mail program itself is not started. It fails when a run
// takes over 2 s.
#include "src/actions/EmailAction.h"

#include "bench/ActionBench.h"

#include "platform/registry/Registry.h"
#include "platform/ui/WinApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int PhotoCount = 20;
constexpr int Limit = 640;
constexpr double MaxSeconds = 2;

// The program's action without a progress window; the mail program's part counts the pictures
// it would have been handed at the limit.
class QuietEmail : public EmailAction {
public:
    using EmailAction::EmailAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietPrepareThread(this); }
    BOOL SendMail(const CStringArray& attachments) override
    {
        for (INT_PTR i = 0; i < attachments.GetSize(); ++i) {
            ImageFileInfo info;
            if (GetImageFileInfo(attachments[i], info) && std::max(info.width, info.height) == Limit)
                ++shrunk;
        }
        return TRUE;
    }
    int shrunk = 0;
};

void PrepareTwentyLargePhotosForEmail(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    // The run's settings stay in its own folder.
    Registry::Reload({folder / "user.reg", folder / "classes.reg", folder / "machine.reg", {}});
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    g_pAlbumDoc = &doc;
    doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
    const std::string photo = ItemFixtures::Jpeg(6000, 4000, 1, "");
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CPtrArray added;
    for (int i = 0; i < PhotoCount; ++i) {
        auto* item = new AlbumItem;
        item->SetFile(CString::FromUtf8(folder.Write("photo" + std::to_string(i) + ".jpg", photo).string()));
        items.Add(item);
        added.Add(item);
    }
    doc.AppendItems(added);
    double worstSeconds = 0;
    for (auto _ : state) {
        auto* action = new QuietEmail(items, FALSE, Limit, FALSE, TRUE, CString());
        action->AddRef();
        const auto start = std::chrono::steady_clock::now();
        RunToTheEnd(action);
        worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const int shrunk = action->shrunk;
        action->Release();
        if (shrunk != PhotoCount) {
            state.SkipWithError("not every photo was shrunk to the limit");
            break;
        }
    }
    state.counters["seconds"] = worstSeconds;
    if (worstSeconds > MaxSeconds)
        state.SkipWithError("over 2 s");
    g_pAlbumDoc = nullptr;
    Registry::Reload(Registry::DefaultHiveFiles());
}
BENCHMARK(PrepareTwentyLargePhotosForEmail)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
