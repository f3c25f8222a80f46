#pragma once
// CEffectFilterProgress: what a raster filter reports its progress to and asks whether to stop.
// The caller gives each filter run a window of the overall 0..100 (SetProgressDesiredRange); the
// filter divides its work into steps (SetProgressRange) and moves through them, and the position
// moves through the window with them, never back.
#include "platform/core/WinTypes.h"

class CEffectFilterProgress {
public:
    CEffectFilterProgress() = default;
    CEffectFilterProgress(const CEffectFilterProgress&) = delete;
    CEffectFilterProgress& operator=(const CEffectFilterProgress&) = delete;
    virtual ~CEffectFilterProgress() = default;

    // Whether the run should stop; the base never asks.
    virtual BOOL IsCancelled() { return FALSE; }
    // The event that cancels the run, when there is one.
    virtual HANDLE GetCancel() { return nullptr; }
    // The number of steps of the work that follows; the steps done start again at 0.
    virtual void SetProgressRange(int steps);
    // The part of 0..100 that the steps that follow fill.
    virtual void SetProgressDesiredRange(int low, int high);
    int GetDesiredRangeMin() const { return m_low; }
    int GetDesiredRangeMax() const { return m_high; }
    virtual void StepProgress();
    // Steps done of the current range.
    virtual void SetProgress(int step);

    // 0..100; it never falls.
    int GetPosition() const { return m_position; }
    int GetRange() const { return kRange; }
    // Whether the position has reached the end of 0..100.
    BOOL IsComplete() const { return m_position >= kRange; }

    static constexpr int kRange = 100;

private:
    void Update();

    int m_low = 0;
    int m_high = kRange;
    int m_steps = 1;
    int m_done = 0;
    int m_position = 0;
};
