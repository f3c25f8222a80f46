#pragma once
// AnimationEffect: one running animation of the items of a view, with its state, frame rate,
// the objects that carry it (its owners) and the pulse that drives it; and
// AnimationEffectOwner, the mix-in of everything that can carry effects. Effects know nothing
// of windows: owners turn a change into invalidation and a redraw request into a repaint.
#include <vector>

#include "outside/2d/O2DLt.h"
#include "src/base/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

class AnimationEffectOwner;
class AnimationEffectPulse;

// The time source of every effect, in milliseconds: GetTickCount unless a test sets another.
using AnimationTickClock = DWORD (*)();

class AnimationEffect : public RefCount {
    friend class AnimationEffectOwner;

public:
    enum { StateRunning = 0, StateStopped = 1, StateFinished = 3 };
    enum { KindNone = 0, KindTagAttach = 1, KindTransform = 2 };

    AnimationEffect() = default;
    // Leaves its pulse's list and lets go of the pulse.
    ~AnimationEffect() override;

    virtual BOOL IsRunning() const { return m_state == StateRunning; }
    virtual BOOL IsFinished() const { return m_state == StateFinished; }
    // Tells every owner of the change, and with redraw also asks each to repaint now; returns
    // the number of owners.
    virtual int NotifyOwners(BOOL redraw);
    virtual void Render(AnimationEffectOwner* owner, Kernel::CPtr<LtUserMemBitmap> target, const CRect& area) = 0;
    virtual void GetBounds(CRect& bounds, const CRect& itemRect) = 0;
    virtual void ComposeTransform(AnimationEffectOwner* owner, O2DLtGeneral& transform) = 0;
    virtual void Step() = 0;
    // A finished effect leaves its owners; any other steps and has its owners repaint.
    virtual void OnPulse(UINT key);
    virtual void Reset() = 0;

    // Starts a stopped or finished effect from its beginning; nothing while it runs.
    void Play();
    // Every owner lets the effect go, as a finished effect's owners do.
    void LeaveOwners();
    // Takes a reference on the pulse and joins its list, leaving the pulse set before.
    void SetPulse(AnimationEffectPulse* pulse);
    AnimationEffectPulse* GetPulse() const { return m_pulse; }
    // Milliseconds between frames; 0 without a positive frame rate.
    int GetInterval() const { return m_frameRate > 0 ? 1000 / m_frameRate : 0; }
    int GetState() const { return m_state; }
    int GetKind() const { return m_kind; }
    int GetOwnerCount() const { return static_cast<int>(m_owners.size()); }

    // nullptr puts GetTickCount back.
    static void SetTickClock(AnimationTickClock clock);

protected:
    AnimationEffect(int frameRate, int kind) : m_frameRate(frameRate), m_kind(kind) {}
    static DWORD GetTime();
    // Milliseconds since the first frame: 0 on the first, which starts the clock (no last tick).
    static DWORD NextFrame(DWORD& lastTick, DWORD& startTime);

    int m_state = StateStopped;

private:
    void AddOwner(AnimationEffectOwner* owner);
    void RemoveOwner(AnimationEffectOwner* owner);

    std::vector<AnimationEffectOwner*> m_owners;
    int m_frameRate = 1;
    AnimationEffectPulse* m_pulse = nullptr;
    int m_kind = KindNone;
};

class AnimationEffectOwner {
public:
    AnimationEffectOwner() = default;
    AnimationEffectOwner(const AnimationEffectOwner&) = delete;
    AnimationEffectOwner& operator=(const AnimationEffectOwner&) = delete;
    virtual ~AnimationEffectOwner();

    // Takes a reference; nothing when the effect is carried already.
    virtual void AddEffect(AnimationEffect* effect);
    // Drops the effect and its reference; nothing when it is not carried.
    virtual void RemoveEffect(AnimationEffect* effect);
    virtual void RemoveEffectsOfKind(int kind);
    virtual void OnEffectChanged(AnimationEffect* effect) = 0;
    virtual void OnEffectRedraw(AnimationEffect* effect) = 0;

    BOOL FindEffect(AnimationEffect* effect, int* index) const;
    // nullptr outside the range.
    AnimationEffect* GetEffectAt(int index) const;
    int GetEffectCount() const { return static_cast<int>(m_effects.size()); }
    // Replaces out by the effects of the kind; returns the number of all effects.
    int GetEffectsOfKind(int kind, std::vector<AnimationEffect*>& out) const;

private:
    std::vector<AnimationEffect*> m_effects;
};
