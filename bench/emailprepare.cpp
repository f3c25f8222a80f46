// The preparation of 20 photos of 24 megapixels for e-mail at 640 pixels, as the e-mail action
// runs it: each decoded at a reduced size, fitted to 640 pixels, saved as a JPEG and placed under
// its name among the attachments; the mail program itself is not started. It fails when a run
// takes over 2 s.
#include "src/actions/EmailAction.h"

#include "bench/ActionBench.h"

#include "src/document/LumivaultDoc.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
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
    ActionAlbum album(folder);
    const CTypedPtrArray<CPtrArray, AlbumItem*> items = AddLargePhotos(album.doc, folder, PhotoCount);
    TimeActionRuns<QuietEmail>(
        state, [&] { return new QuietEmail(items, FALSE, Limit, FALSE, TRUE, CString()); },
        [](QuietEmail& action) { return action.shrunk == PhotoCount; }, "not every photo was shrunk to the limit",
        MaxSeconds);
}
BENCHMARK(PrepareTwentyLargePhotosForEmail)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
