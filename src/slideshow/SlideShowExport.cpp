/*
 * Renders one slideshow item into a movie file. The constructor loads the stream settings of the
 * wanted kind and falls back to ExportNone when it finds none; Export tests for that first and
 * gives up before any rendering. Export then works in a fixed order: fit the frame, build the
 * render engine at that frame, make the export file over the engine, run the progress dialog,
 * release the file. m_exportKind, m_video and m_audio carry the choice from the constructor to the
 * later steps.
 */
#include "src/slideshow/SlideShowExport.h"

#include "src/base/PathParts.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/ExportProgressDlg.h"
#include "src/slideshow/SlideShowRenderEngine.h"

#include <algorithm>

using namespace OrvelAV;
using namespace OrvelAV::UI;

namespace {

CPtrArray OneItem(SlideShowItem* item)
{
    CPtrArray items;
    items.Add(item);
    return items;
}

// Division drops the remainder, so 641 becomes (40 + 1) * 16 = 656, while 640 is returned
// unchanged.
int RoundUpTo16(int value) { return value % 16 == 0 ? value : (value / 16 + 1) * 16; }

// Null while no document is open, so callers test the result before use.
const LocalMachine* Machine() { return g_pAlbumDoc ? g_pAlbumDoc->GetMachine() : nullptr; }

} // namespace

SlideShowExport::SlideShowExport(SlideShowItem* item, int exportKind, BurnSlideShowUISlideConverter* converter)
    : BurnSlideShowUI(OneItem(item), CPtrArray(), CPtrArray(), FALSE, exportKind, converter)
{
    LoadStreamSettings();
}

// Leaves either a kind with both stream settings filled or ExportNone; Export relies on there
// being nothing in between.
void SlideShowExport::LoadStreamSettings()
{
    const LocalMachine* machine = Machine();
    const bool mpg = m_exportKind == ExportMpg;
    if (!machine || (!mpg && m_exportKind != ExportWmv)) {
        m_exportKind = ExportNone;
        return;
    }
    MediaTemplateList templates;
    const CString file = mpg ? machine->GetMpgExportPlugin() : machine->GetWmvExportPlugin();
    const CString name = mpg ? u"MPEG1" : u"Broadband";
    // A template counts only when its name matches and its settings can be read. A match that
    // cannot be read does not end the search, and running out of candidates falls through to
    // ExportNone.
    if (CPersistentMediaTemplates::LoadTemplates(file, templates))
        for (const auto& candidate : templates)
            if (candidate->name == name && CMTStreamInfo::GetStreamSettings(candidate, m_video, m_audio))
                return;
    m_exportKind = ExportNone;
}

// Kinds other than the two movies keep the requested size. Each side is fitted by itself, so the
// proportions can shift: 1000 x 5000 becomes 1008 x 4080, the height being rounded to 5008 and
// then cut to the maximum.
CSize SlideShowExport::GetFrameSize(int exportKind, CSize requested)
{
    if (exportKind != ExportMpg && exportKind != ExportWmv)
        return requested;
    const auto fit = [](int side) { return std::clamp(RoundUpTo16(side), 16, kMaximumSide); };
    return CSize(fit(requested.cx), fit(requested.cy));
}

// Only the frame size varies; streams, codecs and bit rates are fixed text. The size appears in
// the source rectangle, the target rectangle and the bitmap header, and the three must stay equal
// or the video would be cropped or scaled.
CString SlideShowExport::WindowsMediaProfile(CSize frame)
{
    const CString w = CString::FromUtf8(std::to_string(frame.cx));
    const CString h = CString::FromUtf8(std::to_string(frame.cy));
    CString profile;
    profile += u"<profile version=\"589824\" storageformat=\"1\" name=\"LV Export\" description=\"\">";
    profile += u"<streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\" streamnumber=\"1\" "
               u"streamname=\"Audio Stream\" inputname=\"Audio809\" bitrate=\"64040\" bufferwindow=\"-1\" "
               u"reliabletransport=\"0\" decodercomplexity=\"\" rfc1766langid=\"en-gb\">";
    profile += u"<wmmediatype subtype=\"{00000161-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"1\" "
               u"btemporalcompression=\"0\" lsamplesize=\"0\">";
    profile += u"<waveformatex wFormatTag=\"353\" nChannels=\"2\" nSamplesPerSec=\"44100\" nAvgBytesPerSec=\"8005\" "
               u"nBlockAlign=\"1487\" wBitsPerSample=\"16\" codecdata=\"008800000F00792E0000\"/>";
    profile += u"</wmmediatype></streamconfig>";
    profile += u"<streamconfig majortype=\"{73646976-0000-0010-8000-00AA00389B71}\" streamnumber=\"2\" "
               u"streamname=\"Video Stream\" inputname=\"Video809\" bitrate=\"420000\" bufferwindow=\"3000\" "
               u"reliabletransport=\"0\" decodercomplexity=\"\" rfc1766langid=\"en-gb\">";
    profile += u"<videomediaprops maxkeyframespacing=\"30000000\" quality=\"90\"/>";
    profile += u"<wmmediatype subtype=\"{33564D57-0000-0010-8000-00AA00389B71}\" bfixedsizesamples=\"0\" "
               u"btemporalcompression=\"1\" lsamplesize=\"0\">";
    // Times are in units of 100 nanoseconds: 333333 per frame is about 30 frames a second. The bit
    // rate repeats that of the stream's own element above, so change both together.
    profile += u"<videoinfoheader dwbitrate=\"420000\" dwbiterrorrate=\"0\" avgtimeperframe=\"333333\">";
    profile += u"<rcsource left=\"0\" top=\"0\" right=\"" + w + u"\" bottom=\"" + h + u"\"/>";
    profile += u"<rctarget left=\"0\" top=\"0\" right=\"" + w + u"\" bottom=\"" + h + u"\"/>";
    profile += u"<bitmapinfoheader biwidth=\"" + w + u"\" biheight=\"" + h +
               u"\" biplanes=\"1\" bibitcount=\"24\" bicompression=\"WMV3\" bisizeimage=\"0\" "
               u"bixpelspermeter=\"0\" biypelspermeter=\"0\" biclrused=\"0\" biclrimportant=\"0\"/>";
    profile += u"</videoinfoheader></wmmediatype></streamconfig></profile>";
    return profile;
}

// Needs the render engine already built, since the movie's end time and its source come from
// there. Returns null when no template fits the stream settings or the template yields no video
// bit rate.
BurnUI::ExportFilePtr SlideShowExport::MakeExportFile(const CString& path, int quality, CSize frame)
{
    const bool mpg = m_exportKind == ExportMpg;
    ExportTemplatePtr found = FindExportTemplate(mpg ? u"MPG" : u"WMV", m_video, m_audio);
    double rate = 0;
    if (!found || !GetExportTemplateVideoBitRate(found, nullptr, nullptr, nullptr, &rate))
        return nullptr;
    CTemplateOptions* options = found->GetOptions();
    options->SetReal(TemplateOption::VideoBitRate, rate);
    const CTPos start = CTBase::FromMilliseconds(0);
    const CTPos end = CTBase::FromMilliseconds(GetSlideShowRenderEngine()->GetShowEnd(0));
    CRenderEngine* engine = GetSlideShowRenderEngine()->GetRenderEngine();
    ExportFilePtr file;
    if (mpg) {
        options->SetSize(TemplateOption::FrameSize, frame);
        file = std::make_unique<CGraphExportFileMainConceptMpg>(found, path);
    } else {
        options->SetString(TemplateOption::WindowsMediaProfile, WindowsMediaProfile(frame));
        const LocalMachine* machine = Machine();
        // Without machine settings the folder argument is an empty string.
        file = std::make_unique<CGraphExportFileWmv>(found, path,
                                                     machine ? PathParts(machine->GetWmvExportPlugin()).folder : CString());
    }
    file->Init(engine, start, end, quality, false);
    return file;
}

BOOL SlideShowExport::Export(ProgressThread* owner, const CString& path, int quality, CSize requested)
{
    if (m_exportKind == ExportNone)
        return FALSE;
    const CSize frame = GetFrameSize(m_exportKind, requested);
    if (!BuildRenderEngine(frame) || !GetSlideShowRenderEngine())
        return FALSE;
    ExportFilePtr file = MakeExportFile(path, quality, frame);
    if (!file)
        return FALSE;
    // The result is held while the file is released, so the release follows a failed or cancelled
    // run as well as a complete one.
    const BOOL complete = RunProgress(owner, *file);
    ReleaseExportFile(file, true, true, true);
    return complete;
}

BOOL SlideShowExport::RunProgress(ProgressThread* owner, CExportFile& file)
{
    SlideShowExportProgressDlg dialog(owner, &file, nullptr);
    dialog.DoModal();
    // The state decides, not DoModal's return value.
    return dialog.GetState() == CSimpleExportProgressDlg::StateComplete ? TRUE : FALSE;
}
