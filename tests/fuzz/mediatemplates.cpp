// Reads arbitrary bytes as a media template file, then uses every template read the way the
// export does: its stream settings, options and estimates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/av/MediaTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace OrvelAV;
    MediaTemplateList templates;
    CPersistentMediaTemplates::ParseTemplates(std::string(reinterpret_cast<const char*>(data), size), templates);
    for (const auto& found : templates) {
        CVideoStreamInfo video;
        CAudioStreamInfo audio;
        CMTStreamInfo::GetStreamSettings(found, video, audio);
        double rate = 0, low = 0, high = 0;
        found->options.GetReal(TemplateOption::VideoBitRate, rate);
        found->options.GetRealRange(TemplateOption::VideoBitRate, low, high);
        CString profile;
        found->options.GetString(TemplateOption::WindowsMediaProfile, profile);
        EstimateMpegExportSize(found, 10, true, true, -1, false);
        EstimateMpegExportVideoBitRate(1 << 20, found, 10, true);
    }
    CMatchBurningMediaTemplate::MatchTemplate(templates, 4, 0, false, nullptr, 1);
    return 0;
}
