// Design XML: a stored design of 100 pages, each with 4 album photo GUIDs and 4 nudges, saved to
// XML text and read back through the object reader, as a design item's text is written and read
// (the aim: each at most 20 ms). The archive record of the same design is timed beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "outside/burn/XmlObjectCollection.h"
#include "outside/burn/XmlObjectSaver.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/Guid.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "src/design/model/XmlDesignPage.h"

namespace {

constexpr int kPages = 100;
constexpr int kPhotosPerPage = 4;

CString PageXml(int index)
{
    CString ids;
    CString nudges;
    for (int photo = 0; photo < kPhotosPerPage; ++photo) {
        ids += (photo ? u"," : u"") + GuidToString(CreateGuid());
        nudges.AppendFormat(u"%s1.25,1.25|%d.5,-%d.25", photo ? u"|" : u"", photo * 100, photo * 50);
    }
    CString page;
    page.Format(u"<XmlDesignPage Layout=\"Layout%d\" Background=\"Back%d\" TitleText=\"Page %d\" TitleFont=\"Sans\""
                u" TitleColour=\"Ink\" TitleEffects=\"Glow,Shadow\" TitlePointSize=\"24000\" OriginalTemplate=\"Summer\""
                u" PhotoItemIDs=\"%s\" PhotoNudges=\"%s\"/>",
                index % 4, index % 3, index, ids, nudges);
    return page;
}

// The design as the wizard holds it: one collection of pages.
Kernel::CPtr<XmlObject> Design()
{
    CString text = u"<XmlObjectCollection>";
    for (int page = 0; page < kPages; ++page)
        text += PageXml(page);
    text += u"</XmlObjectCollection>";
    XmlDesignObjectLoader loader;
    if (!loader.LoadXml(text))
        std::abort();
    return loader.GetObject();
}

void BM_SaveDesignXml(benchmark::State& state)
{
    const Kernel::CPtr<XmlObject> design = Design();
    CString text;
    for (auto _ : state) {
        XmlObjectSaver::Save(*design, XmlObject::SaveDesign, text);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(text.GetLength() * 2);
}
BENCHMARK(BM_SaveDesignXml)->Unit(benchmark::kMillisecond);

void BM_LoadDesignXml(benchmark::State& state)
{
    CString text;
    XmlObjectSaver::Save(*Design(), XmlObject::SaveDesign, text);
    for (auto _ : state) {
        XmlDesignObjectLoader loader;
        if (!loader.LoadXml(text))
            state.SkipWithError("the design did not load");
        benchmark::DoNotOptimize(loader.GetObject());
    }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_LoadDesignXml)->Unit(benchmark::kMillisecond);

void BM_DesignRecordRoundTrip(benchmark::State& state)
{
    const Kernel::CPtr<XmlObject> design = Design();
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(design.GetPtr());
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        Kernel::CPtr<XmlObject> back(static_cast<XmlObject*>(ar.ReadObject(RUNTIME_CLASS(XmlObject))));
        benchmark::DoNotOptimize(back.GetPtr());
    }
}
BENCHMARK(BM_DesignRecordRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
