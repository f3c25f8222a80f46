// The preparation of 20 photos of 24 megapixels for the photo service, as its upload action runs
// it on its worker: each decoded at a reduced size, fitted to 604 pixels and saved as a JPEG, then
// sent to a loopback server. It fails when a run takes over 2 s.
#include "src/actions/upload/FacebookUploadAction.h"

#include "bench/ActionBench.h"

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/WinApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int PhotoCount = 20;
constexpr double MaxSeconds = 2;

// The program's action without a progress window.
class QuietFacebookUpload : public FacebookUploadAction {
public:
    using FacebookUploadAction::FacebookUploadAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietPrepareThread(this); }
};

void PrepareTwentyLargePhotosForFacebook(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    TestSupport::ScriptedHttpServerOptions options;
    options.keepBodies = false;
    TestSupport::ScriptedHttpServer server({{200, "<album><aid>7</aid><name>Trip</name><link>l</link></album>"}}, options);
    folder.Write("machine.reg", "LumivaultRegistry 1\n[Software\\Orvel\\Lumivault\\6.0\\Upload]\n\"Facebook Server\"=sz:\"" +
                                    server.Server() + "\"\n");
    Registry::Reload({folder / "user.reg", folder / "classes.reg", folder / "machine.reg", {}});
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    g_pAlbumDoc = &doc;
    doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
    const LocalMachine machine;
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
        auto* action = new QuietFacebookUpload(items, machine, u"key", u"secret", FacebookAlbumChoice{});
        action->AddRef();
        const auto start = std::chrono::steady_clock::now();
        RunToTheEnd(action);
        worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const int sent = action->GetUploadedCount();
        action->Release();
        if (sent != PhotoCount) {
            state.SkipWithError("not every photo was sent");
            break;
        }
    }
    state.counters["seconds"] = worstSeconds;
    if (worstSeconds > MaxSeconds)
        state.SkipWithError("over 2 s");
    g_pAlbumDoc = nullptr;
    Registry::Reload(Registry::DefaultHiveFiles());
}
BENCHMARK(PrepareTwentyLargePhotosForFacebook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
