#pragma once
// What the banners of the sectioned photowell modes share. SectionBannerStyle: the bold banner
// font and its colours, 60 % of the window text over 40 % of the button shadow.
// SectionBannerPainter: the painted bar behind every banner, rendered once per banner size and
// copied for each visible banner.
#include "src/controls/TextCache.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"

class SectionBannerStyle {
public:
    SectionBannerStyle();
    SectionBannerStyle(const SectionBannerStyle&) = delete;
    SectionBannerStyle& operator=(const SectionBannerStyle&) = delete;

    // The colours from the system's; the cached glyphs take the new text colour when it changed.
    void LoadColours(COLORREF windowText, COLORREF shadow, COLORREF face);

    AlphaColorRef m_shadowColour = 0;
    AlphaColorRef m_faceColour = 0;
    AlphaColorRef m_bannerTextColour = 0;
    TextCache m_bannerTextCache;
};

class SectionBannerPainter {
public:
    // Paints the bar again only when the size differs from the last one: light, dark and light
    // shades of the face, framed by one pixel of the shadow colour.
    void EnsureBannerBitmap(CSize size, COLORREF face, COLORREF shadow);
    // Copies the part of the bar that meets the clip into the target at the banner's place;
    // FALSE when they do not meet or there is no bar.
    BOOL CopyBanner(LtUserMemBitmap* target, const CRect& banner, const CRect& clip);
    const LtUserMemBitmapPtr& GetBannerBitmap() const { return m_bannerBitmap; }

    // The bars of the sections first to last, each lettered by text (section, client banner
    // rectangle) where it meets the clip.
    template <class Grid, class Section, class Text>
    void DrawBanners(LtUserMemBitmap* target, const Grid& grid, Section* const* sections, int first, int last,
                     const CRect& clip, COLORREF face, COLORREF shadow, Text text)
    {
        for (int i = first; i <= last; ++i) {
            const CRect banner = grid.ClientBannerRect(sections[i]);
            EnsureBannerBitmap(banner.Size(), face, shadow);
            if (CopyBanner(target, banner, clip))
                text(sections[i], banner);
        }
    }

private:
    ThemeBtnBarBkGnd m_barPainter;
    LtUserMemBitmapPtr m_bannerBitmap;
};
