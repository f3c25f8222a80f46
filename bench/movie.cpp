// A 59-second 640 x 480 MPEG-1 movie of ten stills with 1-second cross fades, exported the way the
// movie action exports it: the slideshow item's members through the slide converter, the render
// engine, the encoders and the progress dialog. It should take at most 6 s (ten times real time).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/QtHostMain.h"
#include "outside/common/AppRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowExport.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

#include <filesystem>

namespace {

void MpegExport(benchmark::State& state)
{
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    // The global points at a document local to this function, so it must be cleared before the
    // function returns.
    g_pAlbumDoc = &doc;
    TestSupport::TestFolder folder;
    CPtrArray members;
    CStringArray files;
    for (int i = 0; i < 10; ++i) {
        const auto path = folder.Write("still" + std::to_string(i) + ".bmp",
                                       TestSupport::BitmapFile(800, 600, [i](int x, int y) {
                                           // Each still gets its own colours, so that a cross fade
                                           // has something to change. For still 3 at x 200, y 10
                                           // the bytes are (200 + 120) & 0xFF = 64, then 20, then
                                           // 75; the last one fits a byte, as i * 25 ends at 225.
                                           return static_cast<std::uint32_t>(((x + i * 40) & 0xFF) << 16 |
                                                                             ((y * 2) & 0xFF) << 8 | (i * 25));
                                       }));
        auto* item = new AlbumItem;
        item->SetFile(CString::FromUtf8(path.string()));
        members.Add(item);
        files.Add(CString::FromUtf8(path.string()));
    }
    doc.AppendItems(members);
    Kernel::CPtr<SlideShow> show(new SlideShow);
    show->Set(u"Bench", files, FALSE, 5, 1, 1, FALSE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
    auto* item = new SlideShowItem;
    item->SetContents(show, members);
    CPtrArray shows;
    shows.Add(item);
    doc.AppendItems(shows);
    Kernel::CPtr<BurnSlideShowUISlideConverter> converter(new BurnSlideShowUISlideConverter);
    // Converted once, outside the timing; the exports below share the result.
    converter->ConvertSlides(shows, nullptr, nullptr);
    int run = 0;
    for (auto _ : state) {
        SlideShowExport movie(item, BurnSlideShowUI::ExportMpg, converter);
        // A new name for each run, movie0.mpg then movie1.mpg, so that none writes over an earlier
        // movie.
        const CString path = CString::FromUtf8((folder / ("movie" + std::to_string(run++) + ".mpg")).string());
        // SkipWithError does not leave the loop by itself; the break does, and still reaches the
        // clearing of the global.
        if (!movie.Export(nullptr, path, 4, CSize(640, 480))) {
            state.SkipWithError("the movie was not written");
            break;
        }
    }
    // A constant, not read from the movie: ten stills of 5 seconds and nine fades of 1 second. It
    // must follow any change to those numbers.
    state.counters["movie_seconds"] = 59;
    g_pAlbumDoc = nullptr;
}
// Wall-clock time, since the calling thread's CPU time would leave out work done on other threads.
BENCHMARK(MpegExport)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, true); }
