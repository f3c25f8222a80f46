#include "src/views/AnimationEffectPulse.h"

#include <algorithm>

#include "src/views/AnimationEffect.h"

void AnimationEffectPulseNotify::OnNotify(UINT key)
{
    // The tick may end the pulse, and with it this window: nothing here may follow the call.
    if (m_pulse != nullptr)
        m_pulse->OnTick(key);
}

AnimationEffectPulse::~AnimationEffectPulse()
{
    delete m_timerWindow;
}

void AnimationEffectPulse::Start(UINT interval)
{
    m_interval = interval;
    delete m_timerWindow;
    m_timerWindow = new AnimationEffectPulseNotify(this);
    m_timerWindow->StartTimer(interval, ANIMATION_PULSE_TIMER);
}

void AnimationEffectPulse::AddEffect(AnimationEffect* effect)
{
    m_effects.push_back(effect);
}

void AnimationEffectPulse::RemoveEffect(AnimationEffect* effect)
{
    auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    if (found != m_effects.end())
        m_effects.erase(found);
}

void AnimationEffectPulse::OnTick(UINT key)
{
    // Effects that finish leave their owners during the tick and may be destroyed, and the last
    // of them may release this pulse: hold the pulse and every effect of the tick until it ends.
    const Kernel::CPtr<AnimationEffectPulse> hold(this);
    const std::vector<Kernel::CPtr<AnimationEffect>> effects(m_effects.begin(), m_effects.end());
    for (const Kernel::CPtr<AnimationEffect>& effect : effects)
        effect->OnPulse(key);
}
