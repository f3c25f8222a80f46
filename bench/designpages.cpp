// The pages of an open design (the aims): flowing a 12-month calendar template over its pages
// (at most 5 ms); one photo changed on a page of placeholders and the page's render request made
// (at most 1 ms; the shipped library's fullest page has four placeholders); a photo album of 100
// pages saved as design XML and loaded back into an empty design (at most 30 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/QtHostMain.h"
#include "platform/registry/Registry.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/items/AlbumItem.h"

namespace {

// A calendar of twelve months from January 2010, asked of nobody.
class YearWizard : public XmlDesignWizard {
public:
    explicit YearWizard(const CPtrArray& photos)
        : XmlDesignWizard(u"Bench", DesignKindCalendar, photos, CPtrArray(), CPtrArray())
    {
    }

protected:
    // Both dates are the first of a month, and the end names the last month itself: January to
    // December inclusive is the twelve pages that the flow benchmark checks for.
    INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end) override
    {
        start = COleDateTime(2010, 1, 1, 0, 0, 0);
        end = COleDateTime(2010, 12, 1, 0, 0, 0);
        return 1;
    }
};

// Made in main's set-up step and shared by the runs; held by its base type, though the object is a
// YearWizard.
std::unique_ptr<XmlDesignWizard> g_wizard;
std::vector<Kernel::CPtr<AlbumItem>> g_photos;

void BM_FlowTwelveMonthCalendar(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The pages of the round before are taken off outside the timing, so each flow starts from
        // a design without pages.
        while (g_wizard->GetPageCount() > 0)
            g_wizard->RemovePage(0);
        state.ResumeTiming();
        // A new one each round, so nothing preserved from an earlier flow carries over.
        XmlDesignPagePreserve preserve;
        g_wizard->FlowTemplate(u"Classic Calendar", preserve);
        if (g_wizard->GetPageCount() != 12)
            state.SkipWithError("the template gave no twelve pages");
    }
}
BENCHMARK(BM_FlowTwelveMonthCalendar)->Unit(benchmark::kMillisecond);

void BM_PhotoChangeAndRenderRequest(benchmark::State& state)
{
    // This page belongs to no wizard: the benchmark measures the page alone.
    Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
    page->SetLayout(u"Album Four Photos");
    page->SetBackground(u"Linen");
    page->SetTitleText(u"Title");
    // Done before the loop, so this call's cost stays out of the measured time.
    page->EnsureDrawObjects();
    // Design units run at 72000 to the inch, so 576000 is 8 inches; 768 pixels across that is 96
    // dpi.
    const XmlDesignRendererInfo info(CSize(576000, 576000), CRect(0, 0, 768, 768), CRect(0, 0, 576000, 576000), 2, 0,
                                     3, 72000, 1, nullptr);
    std::size_t turn = 0;
    for (auto _ : state) {
        // Placeholders count from 0, so this is the third of four. The two photos take turns (0,
        // 1, 0, ...), which makes every round after the first a real change; with a single photo
        // the same ID would be set again.
        page->SetPhotoItemID(2, g_photos[turn++ % g_photos.size()]->GetID());
        // The request is made but not rendered, and it is freed within the round, so its
        // destruction is timed too.
        std::unique_ptr<XmlDesignASyncRendererRequest> request(page->CreateRenderRequest(info, 0));
        benchmark::DoNotOptimize(request.get());
    }
}
BENCHMARK(BM_PhotoChangeAndRenderRequest)->Unit(benchmark::kMicrosecond);

void BM_SaveThenLoadHundredPageAlbum(benchmark::State& state)
{
    CPtrArray photos;
    for (const auto& photo : g_photos)
        photos.Add(photo.GetPtr());
    XmlDesignWizard saved(u"Bench", DesignKindPhotoAlbum, photos, CPtrArray(), CPtrArray());
    XmlDesignWizard loaded(u"Bench", DesignKindPhotoAlbum, photos, CPtrArray(), CPtrArray());
    const char16_t* layouts[] = {u"Album One Photo", u"Album Two Photos", u"Album Three Photos", u"Album Four Photos"};
    for (int i = 0; i < 100; ++i) {
        Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
        page->SetLayout(layouts[i % 4]);
        page->SetBackground(u"Linen");
        page->SetTitleText(CString::FromUtf8("Page " + std::to_string(i + 1)));
        // The layout at index i % 4 takes i % 4 + 1 photos. Page i = 6 uses the three-photo layout
        // and gets photos 0, 1 and 0. Over 100 pages that is 25 * (1 + 2 + 3 + 4) = 250 filled
        // placeholders.
        for (int p = 0; p <= i % 4; ++p) {
            page->SetPhotoItemID(p, g_photos[(i + p) % g_photos.size()]->GetID());
            page->NudgePhoto(p, XmlDesignPage::NudgeZoomIn, 2, 0.02);
        }
        saved.AppendPage(page.GetPtr());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Only the receiving design is emptied; the saved one keeps its 100 pages through all
        // rounds. The page count checked below is then this round's own.
        while (loaded.GetPageCount() > 0)
            loaded.RemovePage(0);
        state.ResumeTiming();
        // The order matters: saving brings the XML up to date before it is read, and the other
        // design must be given that XML before it loads its pages.
        saved.SaveDesignXml();
        loaded.SetDesignXml(saved.GetDesignXml());
        if (!loaded.LoadDesignPages() || loaded.GetPageCount() != 100)
            state.SkipWithError("the saved design did not load as its 100 pages");
    }
}
BENCHMARK(BM_SaveThenLoadHundredPageAlbum)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            CPtrArray photos;
            // Two photos are the fewest that let the photo change benchmark alternate.
            for (int i = 0; i < 2; ++i) {
                g_photos.emplace_back(new AlbumItem);
                photos.Add(g_photos.back().GetPtr());
            }
            g_wizard = std::make_unique<YearWizard>(photos);
            return g_wizard->Prepare() ? true : false;
        },
        [] {
            // The wizard goes first, since it was handed plain pointers to the items that g_photos
            // keeps alive.
            g_wizard.reset();
            g_photos.clear();
        });
}
