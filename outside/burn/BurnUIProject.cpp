// BurnUI: the disc project's description, templates, estimates and export files.
#include "outside/burn/BurnUI.h"

#include <chrono>
#include <thread>

using namespace OrvelAV;
using namespace OrvelAV::UI;

BurnUI::BurnUI() = default;

BurnUI::~BurnUI() { TidyResource(); }

void BurnUI::ShowHelp(int) {}

int BurnUI::QuerySaveProject() { return 6; }

CString BurnUI::GetResourceErrorMessage() { return CString(); }

// Polls every 10 ms until the engine leaves Playing, blocking the calling thread meanwhile. A
// paused engine therefore counts as stopped, and so does a null one. False means the time ran out
// with the engine still playing.
bool BurnUI::WaitForStop(CRenderEngine* engine, DWORD milliseconds)
{
    if (!engine)
        return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The state is looked at before the deadline, so an engine that is already idle gives true
    // even with a wait of 0 ms.
    while (engine->GetState() == CPlayable::Playing) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void BurnUI::SetupPreviewEngine(CRenderEngine* engine, int)
{
    if (engine) {
        // The wait follows the stop because the engine may still report Playing for a while; it
        // lasts at most about five seconds.
        engine->Stop();
        WaitForStop(engine, 5000);
    }
}

BurnUI::ExportTemplatePtr BurnUI::GetMpegExportTemplate(int, const double*) { return nullptr; }

BurnUI::ExportTemplatePtr BurnUI::GetAudioExportTemplate(int) { return nullptr; }

// The caller owns the returned file. Without an engine or a template the result is null, so it has
// to be tested before use.
BurnUI::ExportFilePtr BurnUI::CreateMpegExportFile(CRenderEngine* engine, CExportTemplate* exportTemplate,
                                                   const CString& path, const CTPos& start, const CTPos& end,
                                                   int quality)
{
    if (!engine || !exportTemplate)
        return nullptr;
    auto file = std::make_unique<CGraphExportFileMainConceptMpg>(exportTemplate, path);
    file->Init(engine, start, end, quality, false);
    return file;
}

// The same for the project's own main engine; a project without one gets null from the overload
// above.
BurnUI::ExportFilePtr BurnUI::CreateMpegExportFile(CExportTemplate* exportTemplate, const CString& path,
                                                   const CTPos& start, const CTPos& end, int quality)
{
    return CreateMpegExportFile(m_mainEngine.GetPtr(), exportTemplate, path, start, end, quality);
}

double BurnUI::EstimateVideoBitRate(int, LONGLONG, double) { return 0; }

// The three flags are independent but always act in the order stop, exit, destroy. Without destroy
// the file stays with the caller, who can release it further in a later call; after destroy the
// caller's pointer is null and another call does nothing.
void BurnUI::ReleaseExportFile(CRenderEngine* engine, ExportFilePtr& file, bool stop, bool exit, bool destroy)
{
    if (!file)
        return;
    if (stop) {
        file->Stop();
        // Gives the engine up to five seconds to leave Playing before Exit or the destruction
        // below. A null engine ends the wait at once.
        WaitForStop(engine, 5000);
    }
    if (exit)
        file->Exit();
    if (destroy)
        file.reset();
}

void BurnUI::ReleaseExportFile(ExportFilePtr& file, bool stop, bool exit, bool destroy)
{
    ReleaseExportFile(m_mainEngine.GetPtr(), file, stop, exit, destroy);
}

void BurnUI::AddCreatedFile(const CString&) {}

// A template without options, or no template, answers 4. Otherwise 1 is the starting value handed
// to GetInt, which puts the stored format in its place.
int BurnUI::GetAudioFormat(CExportTemplate* exportTemplate)
{
    CTemplateOptions* options = exportTemplate ? exportTemplate->GetOptions() : nullptr;
    if (!options)
        return 4;
    int format = 1;
    options->GetInt(TemplateOption::AudioFormat, format);
    return format;
}

// For format 2 the rate is worked out from the samples: 48000 Hz, 16 bits and 2 channels give
// 1,536,000. Any other format returns the template's stored bit rate and leaves the three outputs
// untouched, so callers should set them beforehand. Each output pointer may be null.
double BurnUI::GetAudioBitRate(CExportTemplate* exportTemplate, int* sampleRate, int* sampleBits, int* channels)
{
    CTemplateOptions* options = exportTemplate ? exportTemplate->GetOptions() : nullptr;
    if (!options)
        return 0;
    int format = 0;
    if (options->GetInt(TemplateOption::AudioFormat, format) && format == 2) {
        int rate = 0, bits = 0, count = 0;
        options->GetInt(TemplateOption::AudioSampleRate, rate);
        options->GetInt(TemplateOption::AudioSampleBits, bits);
        options->GetInt(TemplateOption::AudioChannels, count);
        if (sampleRate)
            *sampleRate = rate;
        if (sampleBits)
            *sampleBits = bits;
        if (channels)
            *channels = count;
        // The cast comes first so that the whole product is computed in double and cannot overflow
        // an int.
        return static_cast<double>(rate) * bits * count;
    }
    double rate = 0;
    options->GetReal(TemplateOption::AudioBitRate, rate);
    return rate;
}

BOOL BurnUI::IsDeveloperMode() { return FALSE; }

void BurnUI::ConnectAudioRenderer(CAudioRenderUser*) {}

void BurnUI::ConnectVideoRenderer(CVideoRenderUser*) {}

LONGLONG BurnUI::EstimateMpegSize(const CMediaTemplate* mediaTemplate, double seconds)
{
    return EstimateMpegVideoSize(mediaTemplate, seconds) + EstimateMpegAudioSize(mediaTemplate, seconds);
}

LONGLONG BurnUI::EstimateMpegVideoSize(const CMediaTemplate* mediaTemplate, double seconds)
{
    // The video and audio estimates make the same call with the two middle flags swapped; a null
    // template counts as 0 bytes in both, and so in their sum.
    return mediaTemplate ? EstimateMpegExportSize(mediaTemplate, seconds, true, false, -1, false) : 0;
}

LONGLONG BurnUI::EstimateMpegAudioSize(const CMediaTemplate* mediaTemplate, double seconds)
{
    return mediaTemplate ? EstimateMpegExportSize(mediaTemplate, seconds, false, true, -1, false) : 0;
}

// False, with no output written, when the template has no options or no video bit rate. Each
// output pointer may be null.
bool BurnUI::GetExportTemplateVideoBitRate(CExportTemplate* exportTemplate, double* minimum, double* maximum,
                                           double* step, double* value)
{
    CTemplateOptions* options = exportTemplate ? exportTemplate->GetOptions() : nullptr;
    double rate = 0;
    if (!options || !options->GetReal(TemplateOption::VideoBitRate, rate))
        return false;
    // Both limits start at the current rate, so a range that GetRealRange leaves unset collapses
    // to that single value.
    double low = rate, high = rate;
    options->GetRealRange(TemplateOption::VideoBitRate, low, high);
    if (minimum)
        *minimum = low;
    if (maximum)
        *maximum = high;
    if (step)
        *step = 1000;
    if (value)
        *value = rate;
    return true;
}
