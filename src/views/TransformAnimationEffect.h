#pragma once
// TransformAnimationEffect: the turn of a thumbnail from its old orientation to its new one,
// the shorter way round. Only turns are animated: a change of scale (a flip) is refused.
#include "src/views/AnimationEffect.h"

// A transform as its polar parts (O2DLtGeneral::PolarDecompose).
struct PolarTransform {
    O2DLtTranslate translate;
    O2DLtScale scale;
    O2DLtRotate rotate;
    O2DLtRotate secondRotate;
    O2DLtScale secondScale;
};

class TransformAnimationEffect : public AnimationEffect {
public:
    TransformAnimationEffect() : AnimationEffect(25, KindTransform) {}

    void GetTransforms(O2DLtTranslate& startTranslate, O2DLtScale& startScale, O2DLtRotate& startRotate,
                       O2DLtRotate& startSecondRotate, O2DLtScale& startSecondScale, O2DLtTranslate& endTranslate,
                       O2DLtScale& endScale, O2DLtRotate& endRotate, O2DLtRotate& endSecondRotate,
                       O2DLtScale& endSecondScale) const;
    // Resets, then FALSE and nothing stored when the two scales differ.
    BOOL SetTransforms(const O2DLtTranslate& startTranslate, const O2DLtScale& startScale,
                       const O2DLtRotate& startRotate, const O2DLtRotate& startSecondRotate,
                       const O2DLtScale& startSecondScale, const O2DLtTranslate& endTranslate,
                       const O2DLtScale& endScale, const O2DLtRotate& endRotate,
                       const O2DLtRotate& endSecondRotate, const O2DLtScale& endSecondScale);

    void Render(AnimationEffectOwner*, Kernel::CPtr<LtUserMemBitmap>, const CRect&) override {}
    void GetBounds(CRect& bounds, const CRect& itemRect) override { bounds = itemRect; }
    // The start transform with the current turn.
    void ComposeTransform(AnimationEffectOwner* owner, O2DLtGeneral& transform) override;
    void Step() override;
    void Reset() override;

    int GetCurrentAngle() const { return m_currentRotate.GetAngle(); }

private:
    PolarTransform m_start;
    PolarTransform m_end;
    O2DLtRotate m_currentRotate;
    DWORD m_lastTick = 0;
    DWORD m_duration = 500;
    DWORD m_startTime = 0;
};
