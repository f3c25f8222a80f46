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
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = AddLargePhotos(doc, folder, PhotoCount);
    TimeActionRuns<QuietFacebookUpload>(
        state, [&] { return new QuietFacebookUpload(items, machine, u"key", u"secret", FacebookAlbumChoice{}); },
        [](QuietFacebookUpload& action) { return action.GetUploadedCount() == PhotoCount; }, "not every photo was sent",
        MaxSeconds);
    g_pAlbumDoc = nullptr;
    Registry::Reload(Registry::DefaultHiveFiles());
}
BENCHMARK(PrepareTwentyLargePhotosForFacebook)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
