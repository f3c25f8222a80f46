/*
 * Mixes the banner colours and keeps one painted bar that is copied to each banner. A bar must
 * have been painted by EnsureBannerBitmap before CopyBanner can copy anything, the order
 * DrawBanners follows for each section.
 */
#include "src/views/photowell/SectionBanner.h"

#include "src/imaging/BitmapFill.h"

SectionBannerStyle::SectionBannerStyle()
{
    m_bannerTextCache.SetFont(u"Arial", 16, 750.0f);
}

void SectionBannerStyle::LoadColours(COLORREF windowText, COLORREF shadow, COLORREF face)
{
    m_shadowColour = shadow | 0xFF000000;
    m_faceColour = face | 0xFF000000;
    // A channel of 0 in the text and 160 in the shadow gives 0 + 64 = 64. The last OR makes the
    // result opaque whatever the mix left in the top byte.
    m_bannerTextColour = AddColoursSaturated(ScaleColour(windowText, 0.6f), ScaleColour(m_shadowColour, 0.4f)) | 0xFF000000;
    if (m_bannerTextCache.GetColour() != m_bannerTextColour)
        m_bannerTextCache.SetColour(m_bannerTextColour);
}

void SectionBannerPainter::EnsureBannerBitmap(CSize size, COLORREF face, COLORREF shadow)
{
    if (m_bannerBitmap && m_bannerBitmap->GetWidth() == size.cx && m_bannerBitmap->GetHeight() == size.cy)
        return;
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const COLORREF light = AdjustColourLuminance(face & 0xFFFFFF, 20) | 0xFF000000;
    const COLORREF dark = AdjustColourLuminance(face & 0xFFFFFF, -10) | 0xFF000000;
    // Cleared first, so that a failed render leaves no bar and CopyBanner returns FALSE.
    m_bannerBitmap = nullptr;
    m_barPainter.Render(CRect(0, 0, size.cx, size.cy), FALSE, FALSE, light, dark, light, m_bannerBitmap);
    if (!m_bannerBitmap)
        return;
    const CRect whole(0, 0, size.cx, size.cy);
    FillRectFrame24(whole, CSize(1, 1), shadow & 0xFFFFFF, shadow & 0xFFFFFF, whole, m_bannerBitmap.GetPtr());
}

BOOL SectionBannerPainter::CopyBanner(LtUserMemBitmap* target, const CRect& banner, const CRect& clip)
{
    CRect overlap;
    if (target == nullptr || !m_bannerBitmap || !overlap.IntersectRect(&banner, &clip))
        return FALSE;
    // From client to bar coordinates: a banner at top 100 clipped from 110 is copied from row 10
    // of the bar.
    CRect source = overlap;
    source.OffsetRect(-banner.left, -banner.top);
    CopyBitmapRect(target, overlap, m_bannerBitmap.GetPtr(), source);
    return TRUE;
}
