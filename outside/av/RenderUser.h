#pragma once
// The render users: how a caller lays clips on a render engine's timeline. Ranges (timeline
// spans a clip is limited to) and time transforms (clip units to the timeline) are pushed and
// popped around the clips they apply to; the video user also keeps placements and transitions.
#include "outside/av/Timeline.h"

#include <memory>
#include <vector>

namespace OrvelAV {

class CRenderUser {
public:
    virtual ~CRenderUser() = default;

    void PushRange(const CTPos& from, const CTPos& to);
    void PopRange();
    void PushTimeXForm(const CTimeXForm& transform);
    void PopTimeXForm();
    // A clip of the file's stream from in to out (clip units); four options: the first 1 marks
    // the background track, the last 1 a stream of fixed rate.
    void AddClip(const CString& path, int stream, const CTPos& in, const CTPos& out, int option1, int option2,
                 int option3, int option4);
    void EndClip();

    // The clips laid so far, handed to the engine when the user closes.
    std::vector<TimelineClip> TakeClips();

protected:
    explicit CRenderUser(bool video) : m_video(video) {}
    virtual void CompleteClip(TimelineClip&) {}

private:
    bool m_video;
    int m_nextId = 1;
    std::vector<std::pair<double, double>> m_ranges;
    std::vector<CTimeXForm> m_transforms;
    std::vector<TimelineClip> m_clips;
    bool m_clipOpen = false;
};

class CVideoRenderUser : public CRenderUser {
public:
    CVideoRenderUser() : CRenderUser(true) {}

    // The rate of the next clip's units (frames a second); variable-rate clips say 1. Media time
    // comes from the time transforms, so the rate is only reported back.
    void SetClipRate(double rate) { m_clipRate = rate; }
    double GetClipRate() const { return m_clipRate; }
    // The render user keeps a copy of the envelope.
    void PushPlacement(const CMotionEnvelope& envelope);
    void PopPlacement();
    // A transition over the range joining the two clips that play then.
    void AddTransition(const CCompositorEnvelope& envelope, const CTPos& from, const CTPos& to, int option1,
                       int option2, int option3);
    std::vector<TimelineTransition> TakeTransitions();

private:
    void CompleteClip(TimelineClip& clip) override;

    double m_clipRate = 1.0;
    std::vector<std::shared_ptr<const CMotionEnvelope>> m_placements;
    std::vector<TimelineTransition> m_transitions;
};

class CAudioRenderUser : public CRenderUser {
public:
    CAudioRenderUser() : CRenderUser(false) {}
};

} // namespace OrvelAV
