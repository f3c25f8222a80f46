// A slideshow disc of ten slideshows (four 800 x 600 stills each) rearranged in the designer: the
// slideshows rebuilt, the render engine laid out again, the preview engine set up, the poster
// requests moved to the new timeline and the chapter points set, as Arrange Slideshows does after
// OK. It should take at most 200 ms.
#include <benchmark/benchmark.h>

#include "bench/QtHostMain.h"
#include "outside/common/AppRegistry.h"
#include "platform/ui/WinApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/slideshow/BurnSlideShowUI.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShow.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

namespace {

// Only the rearranging is timed. The 40 stills, the ten slideshows and the opened disc are made
// once, and each pass works on the state the one before it left.
void ArrangeTenSlideShows(benchmark::State& state)
{
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    CWinApp app;
    app.AttachCurrentThread();
    LumivaultDoc doc;
    // The global points at a local object, so it is set before any items are made and cleared
    // again before the function returns.
    g_pAlbumDoc = &doc;
    TestSupport::TestFolder folder;
    CPtrArray shows;
    for (int s = 0; s < 10; ++s) {
        CPtrArray members;
        CStringArray files;
        for (int i = 0; i < 4; ++i) {
            const auto path = folder.Write("still" + std::to_string(s) + "-" + std::to_string(i) + ".bmp",
                                           TestSupport::BitmapFile(800, 600, [s, i](int x, int y) {
                                               // Each still gets its own picture: the image number
                                               // shifts the horizontal ramp and the show number
                                               // sets the lowest byte. For s = 2, i = 1, x = 10, y
                                               // = 5 the parts are 50, 10 and 50, which gives
                                               // 0x320A32.
                                               return static_cast<std::uint32_t>(((x + i * 40) & 0xFF) << 16 |
                                                                                 ((y * 2) & 0xFF) << 8 | (s * 25));
                                           }));
            auto* item = new AlbumItem;
            item->SetFile(CString::FromUtf8(path.string()));
            members.Add(item);
            files.Add(CString::FromUtf8(path.string()));
        }
        doc.AppendItems(members);
        Kernel::CPtr<SlideShow> show(new SlideShow);
        show->Set(u"Show " + CString::FromUtf8(std::to_string(s)), files, FALSE, 3, 1, 1, FALSE, FALSE, u"", FALSE,
                  FALSE, OrvelAV::CTPos(), 0);
        auto* item = new SlideShowItem;
        item->SetContents(show, members);
        shows.Add(item);
    }
    doc.AppendItems(shows);
    Kernel::CPtr<BurnSlideShowUISlideConverter> converter(new BurnSlideShowUISlideConverter);
    converter->ConvertSlides(shows, nullptr, nullptr);
    {
        // The inner block destroys the disc while the document and the global pointer to it are
        // still there.
        BurnSlideShowUI disc(shows, shows, shows, TRUE, BurnSlideShowUI::ExportMpg, converter);
        // Engine, chapter points and preview are set up once before the loop, so that even the
        // first pass rearranges a disc that is already open.
        disc.BuildRenderEngine(DocSize::GetDim(DocSize::PalVcd));
        disc.SetChapterPoints();
        disc.OpenEngines();
        CPtrArray reversed;
        for (INT_PTR i = shows.GetSize() - 1; i >= 0; --i)
            reversed.Add(shows[i]);
        // The disc starts in the order of shows, so the first pass applies the reversed list and
        // the next one the original. Without the flip, every pass after the first would apply an
        // order already in place.
        bool flip = false;
        for (auto _ : state) {
            disc.ApplyArrangement(flip ? shows : reversed);
            flip = !flip;
        }
        // Ten slideshows should still give ten chapter points after the last rearrangement,
        // whichever order it left.
        if (disc.GetBurnInfo().GetChapterPoints().size() != 10)
            state.SkipWithError("the disc lost chapters");
    }
    g_pAlbumDoc = nullptr;
}
// Wall-clock time is reported, so work on other threads and waiting count as well.
BENCHMARK(ArrangeTenSlideShows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, true); }
