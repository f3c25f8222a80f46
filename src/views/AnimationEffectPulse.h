#pragma once
// AnimationEffectPulse: one window timer shared by a batch of effects; each tick advances every
// effect it drives. It lives while some effect uses it (each holds a reference).
#include <vector>

#include "src/base/NotifyWnd.h"
#include "src/base/RefCount.h"

class AnimationEffect;
class AnimationEffectPulse;

#define ANIMATION_PULSE_TIMER 281

// The pulse's timer window: each tick calls the pulse's OnTick.
class AnimationEffectPulseNotify : public NotifyWnd {
public:
    explicit AnimationEffectPulseNotify(AnimationEffectPulse* pulse) : m_pulse(pulse) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    AnimationEffectPulse* m_pulse;
};

class AnimationEffectPulse : public RefCount {
public:
    AnimationEffectPulse() = default;
    // Destroys the timer window.
    ~AnimationEffectPulse() override;
    AnimationEffectPulse(const AnimationEffectPulse&) = delete;
    AnimationEffectPulse& operator=(const AnimationEffectPulse&) = delete;

    // A new timer window ticking every interval milliseconds with key 281.
    void Start(UINT interval);
    void AddEffect(AnimationEffect* effect);
    void RemoveEffect(AnimationEffect* effect);
    // Pulses every effect in the list when the tick begins, in list order.
    virtual void OnTick(UINT key);

    UINT GetInterval() const { return m_interval; }
    int GetEffectCount() const { return static_cast<int>(m_effects.size()); }
    AnimationEffectPulseNotify* GetTimerWindow() const { return m_timerWindow; }

private:
    std::vector<AnimationEffect*> m_effects;
    UINT m_interval = 0;
    AnimationEffectPulseNotify* m_timerWindow = nullptr;
};
