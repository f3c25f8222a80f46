/*
 * Draws the picture of a timeline at a given second into one output frame. Probe tells stills from
 * media and remembers the still sizes, which MarkStills later copies into clips, so probing comes
 * first. Render picks the clips of the moment, has them placed on output-sized frames and joins
 * two of them inside a transition. Stills come from a small cache of finished pictures; moving
 * clips are read through one reader per clip id, dropped once the moment is well away from the
 * clip.
 */
#include "outside/av/FrameCache.h"

#include <algorithm>
#include <cmath>

namespace OrvelAV {

namespace {

// Placed stills kept: the slides around the current one in either direction.
constexpr std::size_t kPlacedStills = 6;
// How far outside its span a clip's reader stays open, for the seeks of the transport keys.
constexpr double kReaderMargin = 1.0;

} // namespace

// The still source is asked first, and a file it reports with a non-empty size is not opened as
// media. Such a file is described as a single sample.
Kernel::CPtr<CMediaFileInfo> FrameCache::Probe(const CString& path)
{
    Kernel::CPtr<CMediaFileInfo> info(new CMediaFileInfo);
    CSize size;
    if (m_stills && m_stills->Probe(path, size) && size.cx > 0 && size.cy > 0) {
        CVideoStreamInfo still;
        still.format = CDIBFormat(size.cx, size.cy, 1.0, 1);
        still.frameRate = 25.0;
        still.frameSize = size;
        still.still = true;
        still.sampleCount = 1;
        info->SetVideo(0, still);
        m_stillSizes[path] = size;
        return info;
    }
    Media::MediaReader reader;
    if (!reader.Open(path.ToUtf8()))
        return nullptr;
    const Media::StreamInfo streams = reader.GetStreamInfo();
    if (streams.videoStream >= 0) {
        CVideoStreamInfo video;
        video.format = CDIBFormat(streams.width, streams.height, 1.0, 1);
        video.frameRate = streams.frameRate;
        video.frameSize = CSize(streams.width, streams.height);
        video.variableRate = streams.variableRate;
        video.sampleCount = streams.frameCount;
        video.duration = CTPos(streams.videoSeconds);
        info->SetVideo(streams.videoStream, video);
    }
    if (streams.audioStream >= 0) {
        CAudioStreamInfo audio;
        audio.sampleRate = streams.sampleRate;
        audio.sampleCount = streams.sampleCount;
        info->SetAudio(streams.audioStream, audio);
    }
    if (streams.videoStream < 0 && streams.audioStream < 0)
        return nullptr;
    return info;
}

// Relies on the sizes Probe stored: a clip whose file was not probed since the last Clear is left
// as it was.
void FrameCache::MarkStills(std::vector<TimelineClip>& clips)
{
    for (TimelineClip& clip : clips) {
        const auto found = m_stillSizes.find(clip.path);
        if (found != m_stillSizes.end()) {
            clip.still = true;
            clip.frameSize = found->second;
        }
    }
}

void FrameCache::Clear()
{
    m_placedStills.clear();
    m_readers.clear();
    m_stillSizes.clear();
}

// A still is placed once for each clip id and output size, using the placement's value at the
// clip's start, so the result does not depend on the moment. Path and placement are not part of
// the key; if they change under the same id, Clear has to run before the new picture shows.
const Frame& FrameCache::PlacedStill(const TimelineClip& clip, CSize output)
{
    for (auto it = m_placedStills.begin(); it != m_placedStills.end(); ++it)
        if (it->clip == clip.id && it->output == output) {
            // Relinks the list node without copying the frame, so references to it stay valid.
            m_placedStills.splice(m_placedStills.begin(), m_placedStills, it);
            return m_placedStills.front().placed;
        }
    Still still;
    still.clip = clip.id;
    still.output = output;
    const CMotionParams* placement = nullptr;
    Kernel::CPtr<CMotionParams> value;
    if (clip.placement) {
        value = clip.placement->GetValue(CTPos(clip.start));
        placement = value.GetPtr();
    }
    // The picture is loaded at the size it is shown at, never above its own.
    const O2DLtGeneral toOutput = FrameToOutput(clip.frameSize, output, placement);
    // The length of a matrix column is the scale along that picture axis, even when the picture is
    // rotated. A 4000×3000 still shown at a quarter is loaded at 1000×750, an enlarged one at
    // 4000×3000.
    const double scaleX = std::min(1.0, std::hypot(toOutput.GetM11(), toOutput.GetM21()));
    const double scaleY = std::min(1.0, std::hypot(toOutput.GetM12(), toOutput.GetM22()));
    const CSize wanted(std::max(1, static_cast<int>(std::ceil(clip.frameSize.cx * scaleX))),
                       std::max(1, static_cast<int>(std::ceil(clip.frameSize.cy * scaleY))));
    Frame picture;
    // A picture that cannot be loaded is cached as a cleared frame, so the load is not repeated
    // while the entry lasts.
    if (m_stills && m_stills->Load(clip.path, wanted, picture.width, picture.height, picture.pixels) &&
        picture.pixels.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        CCompositor::Place(picture, clip.frameSize, placement, output, still.placed);
    else
        CCompositor::Clear(still.placed, output.cx, output.cy);
    m_placedStills.push_front(std::move(still));
    // Render can still hold a reference to the previous front entry when this one is added.
    // Dropping from the back keeps both, as long as the limit is at least two.
    if (m_placedStills.size() > kPlacedStills)
        m_placedStills.pop_back();
    return m_placedStills.front().placed;
}

// The result is either a cached still or the scratch frame itself, so two pictures needed at the
// same time must be given different scratch frames.
const Frame& FrameCache::Placed(const TimelineClip& clip, CSize output, double seconds, Frame& scratch)
{
    if (clip.still)
        return PlacedStill(clip, output);
    std::unique_ptr<Media::MediaReader>& reader = m_readers[clip.id];
    if (!reader) {
        reader = std::make_unique<Media::MediaReader>();
        Media::ReadOptions options;
        options.audio = false;
        if (!reader->Open(clip.path.ToUtf8(), options)) {
            CCompositor::Clear(scratch, output.cx, output.cy);
            return scratch;
        }
    }
    const Frame* picture = reader->VideoFrameAt(clip.MediaSeconds(seconds));
    Kernel::CPtr<CMotionParams> value;
    if (clip.placement)
        value = clip.placement->GetValue(CTPos(seconds));
    if (!picture) {
        CCompositor::Clear(scratch, output.cx, output.cy);
        return scratch;
    }
    // The placement is applied to the clip's own frame size; the decoded picture's size stands in
    // when the clip has none.
    const CSize frameSize = clip.frameSize.cx > 0 ? clip.frameSize : CSize(picture->width, picture->height);
    CCompositor::Place(*picture, frameSize, value.GetPtr(), output, scratch);
    return scratch;
}

// A clip from 10 to 15 keeps its reader from second 9 up to but not including 16. A reader whose
// clip is gone from the timeline is closed too.
void FrameCache::ForgetReadersOutside(const Timeline& timeline, double seconds)
{
    for (auto it = m_readers.begin(); it != m_readers.end();) {
        const auto clip = std::find_if(timeline.video.begin(), timeline.video.end(),
                                       [&](const TimelineClip& c) { return c.id == it->first; });
        const bool near = clip != timeline.video.end() && seconds >= clip->start - kReaderMargin &&
                          seconds < clip->end + kReaderMargin;
        it = near ? std::next(it) : m_readers.erase(it);
    }
}

void FrameCache::Render(const Timeline& timeline, CSize output, double seconds, Frame& out)
{
    std::vector<const TimelineClip*> active;
    for (const TimelineClip& clip : timeline.video)
        if (clip.Covers(seconds))
            active.push_back(&clip);
    ForgetReadersOutside(timeline, seconds);
    if (active.empty()) {
        CCompositor::Clear(out, output.cx, output.cy);
        return;
    }
    const TimelineTransition* transition = nullptr;
    for (const TimelineTransition& candidate : timeline.transitions)
        if (seconds >= candidate.start && seconds < candidate.end) {
            transition = &candidate;
            break;
        }
    // A frame joins at most two pictures: the earliest and the latest clip of the moment.
    if (transition && active.size() >= 2 && transition->envelope) {
        // The two scratch members keep both pictures alive until the join.
        Kernel::CPtr<CCompositorParams> params = transition->envelope->GetValue(CTPos(seconds));
        const Frame& from = Placed(*active.front(), output, seconds, m_from);
        const Frame& to = Placed(*active.back(), output, seconds, m_to);
        if (params) {
            // The transition was chosen with start <= seconds < end, so the divisor is above zero:
            // from 10 to 12, second 10.5 gives 0.25.
            const double progress = (seconds - transition->start) / (transition->end - transition->start);
            CCompositor::Join(*params, from, to, progress, out);
            return;
        }
    }
    // Reached without a usable transition, with a single clip, or when the envelope yields no
    // parameters; the latest clip is then shown alone. The frame is copied, so a cached still
    // stays intact.
    out = Placed(*active.back(), output, seconds, m_to);
}

} // namespace OrvelAV
