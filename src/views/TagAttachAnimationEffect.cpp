/*
 * Builds a tag badge once, at construction, and afterwards changes only the strength with which it
 * is blended. The tag constructor looks up a background and a picture and hands them to the bitmap
 * constructor, which keeps its own composited copy in m_badge. Step turns elapsed time into
 * m_currentAlpha, and Render blends m_badge with that alpha over the centre of the given area.
 * Without a background there is no badge and Render draws nothing.
 */
#include "src/views/TagAttachAnimationEffect.h"

#include <algorithm>
#include <cmath>

#include "src/imaging/TransformBlit.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIcon.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"

namespace {

// Maps a rectangle's pixels onto the same-sized picture at the origin.
O2DLtTranslate OntoPicture(const CRect& rect)
{
    return O2DLtTranslate(-rect.left, -rect.top);
}

PhotowellModeContentHelper* BadgeHelper(PhotowellModeContentHelper* helper)
{
    if (helper != nullptr)
        return helper;
    PhotowellMode* mode = GetActivePhotowellMode();
    return mode != nullptr ? dynamic_cast<PhotowellModeContentHelper*>(mode->GetContentHelper()) : nullptr;
}

LtUserMemBitmapPtr BadgeBackground(PhotowellModeContentHelper* helper)
{
    return helper != nullptr ? helper->GetPicture(PhotowellModeContentHelper::TagAttachFrame) : LtUserMemBitmapPtr();
}

LtUserMemBitmapPtr IconOf(AlbumItemTag* tag)
{
    const auto icon = tag != nullptr ? tag->GetIcon() : nullptr;
    return icon ? icon->GetBitmap() : LtUserMemBitmapPtr();
}

LtUserMemBitmapPtr BadgePicture(const CPtrArray& tags, AlbumItemTag* tag, PhotowellModeContentHelper* helper)
{
    LtUserMemBitmapPtr picture;
    if (tag != nullptr) {
        // A given tag without an icon goes straight to the helper's marker below; the list is
        // searched only when no tag is given.
        picture = IconOf(tag);
    } else {
        for (INT_PTR i = 0; i < tags.GetSize() && !picture; ++i)
            picture = IconOf(static_cast<AlbumItemTag*>(tags[i]));
    }
    if (!picture && helper != nullptr)
        picture = helper->GetMoreTagsMarker();
    // The badge composites a picture with alpha; an opaque icon gets its alpha first.
    if (picture && picture->GetBitsPerPixel() == 24) {
        // The depth change runs on a copy, so the bitmap the icon or helper handed out stays as it
        // was. If either call fails, the badge is left with its background alone.
        LtUserMemBitmapPtr alpha = new LtUserMemBitmap;
        if (alpha->CopyFrom(picture.GetPtr()) && alpha->ChangeBitsPerPixel(32, 0))
            return alpha;
        return LtUserMemBitmapPtr();
    }
    return picture;
}

} // namespace

// The temporary smart pointers live until the delegated constructor returns, so the raw pointers
// stay valid while it copies and composites.
TagAttachAnimationEffect::TagAttachAnimationEffect(const CPtrArray& tags, AlbumItemTag* tag,
                                                   PhotowellModeContentHelper* helper)
    : TagAttachAnimationEffect(BadgeBackground(BadgeHelper(helper)).GetPtr(),
                               BadgePicture(tags, tag, BadgeHelper(helper)).GetPtr())
{
}

TagAttachAnimationEffect::TagAttachAnimationEffect(const LtUserMemBitmap* background, LtUserMemBitmap* picture)
    : AnimationEffect(25, KindTagAttach)
{
    if (background == nullptr || background->GetWidth() <= 0)
        return;
    m_badge = new LtUserMemBitmap;
    if (!m_badge->CopyFrom(background, FALSE)) {
        m_badge = nullptr;
        return;
    }
    if (picture == nullptr || picture->GetWidth() <= 0)
        return;
    CRect centre(0, 0, picture->GetWidth(), picture->GetHeight());
    // A picture 32 wide on a badge 64 wide starts at 16; one wider than the badge gets a negative
    // offset and is still centred.
    centre.OffsetRect((m_badge->GetWidth() - centre.Width()) / 2, (m_badge->GetHeight() - centre.Height()) / 2);
    TransformComposite32(m_badge, centre, picture, OntoPicture(centre), TransformBlitParams());
}

void TagAttachAnimationEffect::Reset()
{
    m_holdTime = 400;
    m_startTime = 0;
    m_lastTick = 0;
    m_startAlpha = 255;
    m_endAlpha = 0;
    m_currentAlpha = 255;
}

void TagAttachAnimationEffect::Step()
{
    if (!IsRunning())
        return;
    const DWORD elapsed = NextFrame(m_lastTick, m_startTime);
    const double t = static_cast<double>(elapsed) / m_duration;
    if (t > 1.0) {
        m_state = StateFinished;
        return;
    }
    // After the hold the badge drops to the alpha it would have had fading from the start.
    const double h = elapsed > m_holdTime ? t : 0.0;
    // During the hold h is 0 and alpha stays 255. At elapsed 600 t is 600 / 1500 = 0.4, so 102 is
    // taken off and 153 remains; at 1500 alpha reaches 0, and only a later step finishes.
    const int alpha = m_startAlpha - static_cast<int>(std::lround((m_startAlpha - m_endAlpha) * h));
    // The clamp needs m_endAlpha to be no greater than m_startAlpha; a result within 0 to 255 also
    // fits the BYTE cast in Render.
    m_currentAlpha = std::clamp(alpha, m_endAlpha, m_startAlpha);
}

void TagAttachAnimationEffect::Render(AnimationEffectOwner*, Kernel::CPtr<LtUserMemBitmap> target, const CRect& area)
{
    if (m_badge == nullptr || target == nullptr)
        return;
    CRect badge(0, 0, m_badge->GetWidth(), m_badge->GetHeight());
    const CPoint centre = area.CenterPoint();
    badge.OffsetRect(centre.x - badge.Width() / 2, centre.y - badge.Height() / 2);
    const CRect source(0, 0, m_badge->GetWidth(), m_badge->GetHeight());
    BlendConstantAlpha32(target, badge, m_badge, static_cast<BYTE>(m_currentAlpha), OntoPicture(badge),
                         ShrinkFilterOptions(source, badge));
}
