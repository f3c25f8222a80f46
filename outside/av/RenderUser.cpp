/*
 * Records clips and transitions together with the context they are laid in, until they are taken
 * from it. The caller pushes ranges, time transforms and placements, adds clips under them and
 * pops them again. AddClip reads the stacks at that moment, so a later push or pop does not alter
 * a clip already laid. TakeClips and TakeTransitions hand the lists over and leave them empty.
 */
#include "outside/av/RenderUser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvelAV {

namespace {

double Seconds(const CTPos& position)
{
    // Infinity lets an open end go through min, max and comparisons like any other time.
    return position.IsLargest() ? std::numeric_limits<double>::infinity() : position.GetSeconds();
}

} // namespace

void CRenderUser::PushRange(const CTPos& from, const CTPos& to)
{
    double start = Seconds(from);
    double end = Seconds(to);
    // A range inside another can only narrow it.
    if (!m_ranges.empty()) {
        start = std::max(start, m_ranges.back().first);
        end = std::min(end, m_ranges.back().second);
    }
    // Stored already narrowed, so the top alone is the range in force. Inside 2 to 10, pushing 8
    // to 12 gives 8 to 10, and pushing 12 to 15 gives the empty 12 to 12.
    m_ranges.emplace_back(start, std::max(start, end));
}

void CRenderUser::PopRange()
{
    if (!m_ranges.empty())
        m_ranges.pop_back();
}

void CRenderUser::PushTimeXForm(const CTimeXForm& transform) { m_transforms.push_back(transform); }

void CRenderUser::PopTimeXForm()
{
    if (!m_transforms.empty())
        m_transforms.pop_back();
}

void CRenderUser::AddClip(const CString& path, int stream, const CTPos& in, const CTPos& out, int option1,
                          int option2, int option3, int option4)
{
    EndClip();
    TimelineClip clip;
    clip.id = m_nextId++;
    clip.path = path;
    clip.stream = stream;
    clip.video = m_video;
    // The innermost transform takes the clip's units to media seconds; all of them together
    // take the units to the timeline.
    for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it)
        clip.toTimeline = clip.toTimeline.Then(*it);
    clip.unitSeconds = m_transforms.empty() ? 1.0 : m_transforms.back().GetScale();
    clip.inUnits = static_cast<double>(in.GetValue());
    clip.outUnits = out.IsLargest() ? std::numeric_limits<double>::infinity() : static_cast<double>(out.GetValue());
    clip.options[0] = option1;
    clip.options[1] = option2;
    clip.options[2] = option3;
    clip.options[3] = option4;
    clip.start = m_ranges.empty() ? -std::numeric_limits<double>::infinity() : m_ranges.back().first;
    clip.end = m_ranges.empty() ? std::numeric_limits<double>::infinity() : m_ranges.back().second;
    // With a range of 0 to 10 and in and out mapping to 2 and 7, a sound clip becomes 2 to 7; an
    // infinite out leaves the range's end.
    if (!m_video) {
        // Sound ends with its media; pictures hold their last frame to the end of their range.
        clip.start = std::max(clip.start, clip.toTimeline.UnitsToSeconds(clip.inUnits));
        if (std::isfinite(clip.outUnits))
            clip.end = std::min(clip.end, clip.toTimeline.UnitsToSeconds(clip.outUnits));
    }
    // Has to run before push_back, which stores a copy.
    CompleteClip(clip);
    m_clips.push_back(clip);
    m_clipOpen = true;
}

void CRenderUser::EndClip() { m_clipOpen = false; }

std::vector<TimelineClip> CRenderUser::TakeClips() { return std::exchange(m_clips, {}); }

void CVideoRenderUser::PushPlacement(const CMotionEnvelope& envelope)
{
    // The clips laid under it share this copy, which lives on in them after PopPlacement.
    m_placements.push_back(std::make_shared<CMotionEnvelope>(envelope));
}

void CVideoRenderUser::PopPlacement()
{
    if (!m_placements.empty())
        m_placements.pop_back();
}

void CVideoRenderUser::AddTransition(const CCompositorEnvelope& envelope, const CTPos& from, const CTPos& to, int,
                                     int, int)
{
    TimelineTransition transition;
    transition.envelope = std::make_shared<CCompositorEnvelope>(envelope);
    transition.start = Seconds(from);
    transition.end = Seconds(to);
    // An empty or reversed span is dropped; pushed ranges do not narrow a transition.
    if (transition.end > transition.start)
        m_transitions.push_back(transition);
}

std::vector<TimelineTransition> CVideoRenderUser::TakeTransitions() { return std::exchange(m_transitions, {}); }

void CVideoRenderUser::CompleteClip(TimelineClip& clip)
{
    // The innermost placement stands alone and is not combined with the outer ones.
    clip.placement = m_placements.empty() ? nullptr : m_placements.back();
}

} // namespace OrvelAV
