#pragma once
// What the render users leave on the engine's timeline: clips of video and sound, each with the
// span of the timeline it plays in and how timeline time maps to its media time, and the
// transitions that join two video clips.
#include "outside/av/Envelope.h"
#include "outside/av/TimeXForm.h"
#include "platform/core/CString.h"

#include <memory>
#include <vector>

namespace OrvelAV {

struct TimelineClip {
    int id = 0;
    CString path;
    int stream = -1;
    bool video = false;
    bool still = false;
    CSize frameSize;
    double start = 0; // seconds of the timeline
    double end = 0;
    CTimeXForm toTimeline; // clip units to timeline seconds
    double unitSeconds = 1; // media seconds a clip unit
    double inUnits = 0;
    double outUnits = 0; // infinite for "as long as the file lasts"
    int options[4] = {};
    std::shared_ptr<const CMotionEnvelope> placement;

    bool Covers(double seconds) const { return seconds >= start && seconds < end; }
    // The clip's media time at the timeline time, kept within its in and out points.
    double MediaSeconds(double timelineSeconds) const;
    bool IsBackground() const { return options[0] == 1; }
};

struct TimelineTransition {
    std::shared_ptr<const CCompositorEnvelope> envelope;
    double start = 0;
    double end = 0;
};

struct Timeline {
    std::vector<TimelineClip> video;
    std::vector<TimelineClip> audio;
    std::vector<TimelineTransition> transitions;
};

} // namespace OrvelAV
