/*
 * Probes a media file through the render engine and fills in one slide's streams, formats and
 * place on the timeline. Open first clears what an earlier file left, then reads the video and, if
 * wanted, the audio, and last works out how long the slide stays. Stream lengths are counted in
 * whole seconds, while the timeline is in milliseconds.
 */
#include "src/slideshow/SlideShowPlayerFrame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kProbeTimeLimitMs = 10000;

// Fractions are cut off, so 12.9 seconds count as 12. Negative, infinite and undefined lengths
// become 0.
LONGLONG WholeSeconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? static_cast<LONGLONG>(seconds) : 0; }

} // namespace

void SlideShowPlayerFrame::Reset()
{
    Path.Empty();
    VideoStream = AudioStream = -1;
    FrameSize = CSize();
    Transform = O2DLtGeneral();
    Format = OrvelAV::CDIBFormat();
    FrameRate = SampleRate = 0;
    VariableRate = HasVideo = HasAudio = FALSE;
    NominalStart = NominalDuration = Start = Duration = SampleCount = 0;
    StreamInfo.reset();
}

BOOL SlideShowPlayerFrame::Open(OrvelAV::CRenderEngine& engine, const CString& path, const O2DLtGeneral& transform,
                                LONGLONG start, LONGLONG slideLength, BOOL wantAudio)
{
    // After a FALSE answer the path and the transform given are still set, so callers must go by
    // the answer.
    Reset();
    Path = path;
    Transform = transform;
    Kernel::CPtr<OrvelAV::CMediaFileInfo> info;
    if (!engine.GetFileFormats(path, info, kProbeTimeLimitMs) || !info)
        return FALSE;
    LONGLONG videoSeconds = 0, audioSeconds = 0;
    if (const OrvelAV::CVideoStreamInfo* video = info->GetVideoInfo()) {
        HasVideo = TRUE;
        VideoStream = info->GetPrimaryVideoStream();
        // The probe result is local to this call, so the slide keeps its own copy of the stream's
        // description.
        StreamInfo = video->Clone();
        Format = video->format;
        FrameRate = video->frameRate;
        FrameSize = video->frameSize;
        VariableRate = video->variableRate;
        SampleCount = video->sampleCount;
        // With a variable rate, frames divided by rate gives no reliable length, so the stream's
        // own duration is used. Otherwise 375 frames at 25 a second give 15 seconds, and a rate of
        // 0 gives 0.
        videoSeconds = VariableRate ? WholeSeconds(video->duration.GetSeconds())
                                    : (FrameRate > 0 ? WholeSeconds(static_cast<double>(SampleCount) / FrameRate) : 0);
    }
    if (wantAudio)
        if (const OrvelAV::CAudioStreamInfo* audio = info->GetAudioInfo()) {
            HasAudio = TRUE;
            AudioStream = info->GetPrimaryAudioStream();
            SampleRate = audio->sampleRate;
            audioSeconds = SampleRate > 0 ? WholeSeconds(static_cast<double>(audio->sampleCount) / SampleRate) : 0;
        }
    if (!HasVideo && !HasAudio)
        return FALSE;
    // The longer stream decides. Video of 15 seconds with 12 seconds of sound gives 15000, so a
    // slide asked to last 5000 lasts 15000.
    const LONGLONG mediaLength = std::max(HasVideo ? videoSeconds : 0, HasAudio ? audioSeconds : 0) * 1000;
    NominalStart = Start = start;
    NominalDuration = Duration = slideLength > mediaLength ? slideLength : mediaLength;
    return TRUE;
}
