// The design wizard opening (the aim): a stored calendar of twelve months holding twelve photos
// edited again, from the wizard's construction through its preparation and window to the canvas
// showing page 1 and the page list holding the twelve months, the photos and the page list's
// previews loading in the background (at most 1 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/QtHostMain.h"
#include "platform/registry/Registry.h"
#include "resources/ResourceIds.h"
#include "src/base/NewGuid.h"
#include "src/commandtargets/XmlDesignWizardCT.h"
#include "src/design/editing/XmlDesignSwatch.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/HintReceiver.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

// The design hints reach the wizard's command target, as the main frame hands them on in the
// program: the target fills the page list and has the canvas render.
class CanvasHints : public HintReceiver, public HintFrame {
public:
    void OnBroadcast(UINT code, Hint* hint) override
    {
        XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
        if (auto* target = wizard != nullptr ? dynamic_cast<HintReceiver*>(wizard->GetCommandTarget()) : nullptr)
            target->OnBroadcast(code, hint);
    }
    void GetHintPanes(std::vector<HintReceiver*>&) override {}
    void GetHintObservers(std::vector<HintReceiver*>& observers) override { observers.push_back(this); }
    HintReceiver* GetHintContextBar() override { return nullptr; }
};

CanvasHints g_hints;
std::unique_ptr<LumivaultDoc> g_document;
std::vector<Kernel::CPtr<AlbumItem>> g_photos;
Kernel::CPtr<CalendarItem> g_calendar;

INT_PTR Months2010(COleDateTime& start, COleDateTime& end)
{
    start = COleDateTime(2010, 1, 1, 0, 0, 0);
    end = COleDateTime(2010, 12, 1, 0, 0, 0);
    return IDOK;
}

CPtrArray Photos()
{
    CPtrArray photos;
    for (const auto& photo : g_photos)
        photos.Add(photo.GetPtr());
    return photos;
}

// A calendar of 2010 with one of the twelve photos on each month's first placeholder.
bool MakeStoredCalendar()
{
    const char* names[] = {"Bloated-Hero.jpg", "Bush-dog.jpg", "DSCN0614_small.jpg"};
    for (int i = 0; i < 12; ++i) {
        Kernel::CPtr<AlbumItem> photo(new AlbumItem);
        photo->CreateStatus()->SetPath(CString::FromUtf8((TestSupport::FixturePhotos() / names[i % 3]).string()));
        photo->SetID(NewGuid());
        g_photos.push_back(photo);
    }
    XmlDesignWizard::SetCalendarMonthsAsker(&Months2010);
    XmlDesignWizard wizard(u"Calendar", DesignKindCalendar, Photos(), CPtrArray(), CPtrArray());
    const bool prepared = wizard.Prepare() != FALSE;
    XmlDesignWizard::SetCalendarMonthsAsker(nullptr);
    if (!prepared)
        return false;
    wizard.FlowTemplate(wizard.GetDefaultTemplate(), *std::make_unique<XmlDesignPagePreserve>());
    if (wizard.GetPageCount() != 12)
        return false;
    for (int i = 0; i < 12; ++i)
        wizard.GetPageAt(i)->SetPhotoItemID(0, g_photos[static_cast<std::size_t>(i)]->GetID());
    wizard.SaveDesignXml();
    g_calendar = new CalendarItem;
    g_calendar->SetMonths(wizard.GetStartMonth(), wizard.GetEndMonth());
    g_calendar->SetDesignText(wizard.GetDesignXml());
    g_calendar->SetMemberItems(Photos());
    return true;
}

void BM_OpenStoredCalendarUntilPageOneShows(benchmark::State& state)
{
    for (auto _ : state) {
        XmlDesignWizard wizard(u"Calendar", g_calendar.GetPtr(), CPtrArray(), Photos());
        if (!wizard.Prepare() || !wizard.Create(XmlDesignWizard::IDD, nullptr)) {
            state.SkipWithError("the wizard did not open");
            break;
        }
        XmlDesignWizardWnd* canvas = wizard.GetWizardCanvas();
        TestSupport::PumpMessagesUntil([&] { return canvas->GetRenderedPage() != nullptr; }, 10);
        if (canvas->GetRenderedPage() == nullptr || wizard.GetActivePageIndex() != 0) {
            state.SkipWithError("page 1 did not show");
            break;
        }
        if (wizard.GetPageGallery() == nullptr || wizard.GetPageGallery()->GetCellCount() != 12) {
            state.SkipWithError("the page list does not hold the twelve months");
            break;
        }
        state.PauseTiming();
        wizard.DestroyWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStoredCalendarUntilPageOneShows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            g_document = std::make_unique<LumivaultDoc>();
            g_document->SetHintFrame(&g_hints);
            XmlDesignWizard::SetTargetMaker(&XmlDesignWizardCT::Make);
            return MakeStoredCalendar();
        },
        [] {
            g_calendar = nullptr;
            g_photos.clear();
            XmlDesignWizard::SetTargetMaker(nullptr);
            g_document->SetHintFrame(nullptr);
            g_document.reset();
        });
}
