#pragma once
// FrameCache: renders the timeline's pictures. It probes files (stills through the still
// source, the rest as media), keeps placed stills (each loaded once at the size its placement
// needs) and the open video readers of the clips playing now.
#include "outside/av/Compositor.h"
#include "outside/av/StreamInfo.h"
#include "outside/av/Timeline.h"

#include <list>
#include <map>
#include <memory>

namespace OrvelAV {

class FrameCache {
public:
    void SetStillSource(std::shared_ptr<CStillSource> source) { m_stills = std::move(source); }
    // The file's streams, or null when it is neither.
    Kernel::CPtr<CMediaFileInfo> Probe(const CString& path);
    // Marks the clips of files that probed as stills.
    void MarkStills(std::vector<TimelineClip>& clips);
    void Render(const Timeline& timeline, CSize output, double seconds, Frame& out);
    void Clear();

private:
    const Frame& Placed(const TimelineClip& clip, CSize output, double seconds, Frame& scratch);
    const Frame& PlacedStill(const TimelineClip& clip, CSize output);
    void ForgetReadersOutside(const Timeline& timeline, double seconds);

    struct Still {
        int clip = 0;
        CSize output;
        Frame placed;
    };
    std::shared_ptr<CStillSource> m_stills;
    std::map<CString, CSize> m_stillSizes;
    std::list<Still> m_placedStills; // newest first
    std::map<int, std::unique_ptr<Media::MediaReader>> m_readers;
    Frame m_from, m_to;
};

} // namespace OrvelAV
