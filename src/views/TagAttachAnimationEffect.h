#pragma once
// TagAttachAnimationEffect: the tag badge that fades out over the items to which tags were just
// attached: fully opaque for the hold time, then fading to nothing at the end of the duration.
#include "platform/core/Collections.h"
#include "src/views/AnimationEffect.h"

class AlbumItemTag;
class PhotowellModeContentHelper;

class TagAttachAnimationEffect : public AnimationEffect {
public:
    // The badge is a copy of the background with the picture composited at its own size in
    // the middle; either may be null.
    TagAttachAnimationEffect(const LtUserMemBitmap* background, LtUserMemBitmap* picture);
    // The badge of attached tags: the photowell's badge background with the icon of the single
    // tag when one is given, else of the first listed tag that has one, else the default
    // two-tags picture. The pictures come from the helper, or the active photowell's without one.
    TagAttachAnimationEffect(const CPtrArray& tags, AlbumItemTag* tag, PhotowellModeContentHelper* helper = nullptr);

    void Render(AnimationEffectOwner* owner, Kernel::CPtr<LtUserMemBitmap> target, const CRect& area) override;
    void GetBounds(CRect& bounds, const CRect& itemRect) override { bounds = itemRect; }
    void ComposeTransform(AnimationEffectOwner*, O2DLtGeneral&) override {}
    void Step() override;
    void Reset() override;

    int GetAlpha() const { return m_currentAlpha; }
    LtUserMemBitmap* GetBadge() const { return m_badge; }

private:
    int m_startAlpha = 255;
    int m_endAlpha = 0;
    int m_currentAlpha = 255;
    DWORD m_lastTick = 0;
    DWORD m_duration = 1500;
    DWORD m_startTime = 0;
    DWORD m_holdTime = 400;
    Kernel::CPtr<LtUserMemBitmap> m_badge;
};
