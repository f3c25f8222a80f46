#include "src/views/AnimationEffect.h"

#include <algorithm>

#include "platform/core/Sync.h"
#include "src/views/AnimationEffectPulse.h"

namespace {
AnimationTickClock g_clock = nullptr;
}

AnimationEffect::~AnimationEffect()
{
    if (m_pulse != nullptr) {
        m_pulse->RemoveEffect(this);
        m_pulse->Release();
    }
}

int AnimationEffect::NotifyOwners(BOOL redraw)
{
    // An owner may let the effect go while it is told.
    const std::vector<AnimationEffectOwner*> owners = m_owners;
    for (AnimationEffectOwner* owner : owners)
        owner->OnEffectChanged(this);
    if (redraw)
        for (AnimationEffectOwner* owner : owners)
            owner->OnEffectRedraw(this);
    return static_cast<int>(owners.size());
}

void AnimationEffect::OnPulse(UINT)
{
    if (!IsFinished()) {
        Step();
        NotifyOwners(TRUE);
        return;
    }
    const Kernel::CPtr<AnimationEffect> hold(this);
    NotifyOwners(FALSE);
    LeaveOwners();
}

void AnimationEffect::LeaveOwners()
{
    const Kernel::CPtr<AnimationEffect> hold(this);
    const std::vector<AnimationEffectOwner*> owners = m_owners;
    for (AnimationEffectOwner* owner : owners)
        owner->RemoveEffect(this);
}

void AnimationEffect::Play()
{
    if (IsRunning())
        return;
    Reset();
    m_state = StateRunning;
    NotifyOwners(FALSE);
}

void AnimationEffect::SetPulse(AnimationEffectPulse* pulse)
{
    if (pulse == m_pulse)
        return;
    if (pulse != nullptr) {
        pulse->AddRef();
        pulse->AddEffect(this);
    }
    AnimationEffectPulse* previous = m_pulse;
    m_pulse = pulse;
    if (previous != nullptr) {
        previous->RemoveEffect(this);
        previous->Release();
    }
}

void AnimationEffect::SetTickClock(AnimationTickClock clock)
{
    g_clock = clock;
}

DWORD AnimationEffect::GetTime()
{
    return g_clock != nullptr ? g_clock() : ::GetTickCount();
}

DWORD AnimationEffect::NextFrame(DWORD& lastTick, DWORD& startTime)
{
    const DWORD now = GetTime();
    DWORD elapsed = 0;
    if (lastTick != 0)
        elapsed = now - startTime;
    else
        startTime = now;
    lastTick = now;
    return elapsed;
}

void AnimationEffect::AddOwner(AnimationEffectOwner* owner)
{
    m_owners.push_back(owner);
}

void AnimationEffect::RemoveOwner(AnimationEffectOwner* owner)
{
    auto found = std::find(m_owners.begin(), m_owners.end(), owner);
    if (found != m_owners.end())
        m_owners.erase(found);
}

AnimationEffectOwner::~AnimationEffectOwner()
{
    while (!m_effects.empty())
        AnimationEffectOwner::RemoveEffect(m_effects.front());
}

void AnimationEffectOwner::AddEffect(AnimationEffect* effect)
{
    if (effect == nullptr || FindEffect(effect, nullptr))
        return;
    effect->AddRef();
    effect->AddOwner(this);
    m_effects.push_back(effect);
}

void AnimationEffectOwner::RemoveEffect(AnimationEffect* effect)
{
    auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    if (found == m_effects.end())
        return;
    m_effects.erase(found);
    effect->RemoveOwner(this);
    effect->Release();
}

void AnimationEffectOwner::RemoveEffectsOfKind(int kind)
{
    for (int i = GetEffectCount() - 1; i >= 0; --i)
        if (i < GetEffectCount() && m_effects[i]->GetKind() == kind)
            RemoveEffect(m_effects[i]);
}

BOOL AnimationEffectOwner::FindEffect(AnimationEffect* effect, int* index) const
{
    auto found = std::find(m_effects.begin(), m_effects.end(), effect);
    if (found == m_effects.end())
        return FALSE;
    if (index != nullptr)
        *index = static_cast<int>(found - m_effects.begin());
    return TRUE;
}

AnimationEffect* AnimationEffectOwner::GetEffectAt(int index) const
{
    return index >= 0 && index < GetEffectCount() ? m_effects[index] : nullptr;
}

int AnimationEffectOwner::GetEffectsOfKind(int kind, std::vector<AnimationEffect*>& out) const
{
    out.clear();
    for (AnimationEffect* effect : m_effects)
        if (effect->GetKind() == kind)
            out.push_back(effect);
    return GetEffectCount();
}
