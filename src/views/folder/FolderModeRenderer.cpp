/*
 * Paints the Folder view in two layers: the base class draws the cells, then a bar and path go
 * over them for each section in the visible range. The layout supplies the range and the
 * rectangles, the content helper the colours, and the section its cached path text. Everything
 * goes to the back buffer and is limited to the update rectangle.
 */
#include "src/views/folder/FolderModeRenderer.h"

#include "src/views/ModeDrawing.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeContentHelper.h"
#include "src/views/folder/FolderModeLayout.h"

FolderModeRenderer::FolderModeRenderer(CWnd* view, FolderMode* mode) : PhotowellModeRenderer(view, mode), m_folderMode(mode)
{
}

void FolderModeRenderer::DrawItems(const CRect& update)
{
    PhotowellModeRenderer::DrawItems(update);
    DrawBanners(update);
}

void FolderModeRenderer::DrawBanners(const CRect& update)
{
    LtUserMemBitmapPtr target = GetBackBuffer();
    FolderModeLayout* layout = m_folderMode != nullptr ? m_folderMode->GetFolderLayout() : nullptr;
    auto* helper = m_folderMode != nullptr ? dynamic_cast<FolderModeContentHelper*>(m_folderMode->GetContentHelper())
                                           : nullptr;
    if (!target || layout == nullptr || helper == nullptr)
        return;
    // An empty range, so that nothing is drawn if the layout leaves both values alone.
    int first = 0, last = -1;
    layout->GetVisibleSectionRange(first, last);
    const SectionBannerStyle& style = helper->GetBannerStyle();
    m_bannerPainter.DrawBanners(target.GetPtr(), layout->Grid(), m_folderMode->GetAllSections().data(), first, last,
                                update, style.m_faceColour, style.m_shadowColour,
                                [&](FolderModeSection* section, const CRect& banner) {
                                    DrawBannerText(section, banner, update, target.GetPtr());
                                });
}

void FolderModeRenderer::DrawBannerText(FolderModeSection* section, const CRect& banner, const CRect& update,
                                        LtUserMemBitmap* target)
{
    CachedText* text = section != nullptr ? section->GetHeaderText() : nullptr;
    FolderModeLayout* layout = m_folderMode->GetFolderLayout();
    if (text == nullptr || layout == nullptr)
        return;
    const CSize size = text->GetExtent();
    // One padding serves left and top: a 26-high banner with 14-high text gives 6, so the text
    // runs from top + 6 to top + 20.
    const int pad = (layout->GetBannerHeight() - size.cy) / 2;
    CRect place(banner.left + pad, banner.top + pad, banner.right - pad, banner.top + pad + size.cy);
    CRect selectAll, copy;
    layout->GetSelectAllRect(banner, selectAll, copy);
    // Replaces the padded right edge set above, so a long path ends where the button begins.
    place.right = selectAll.left;
    CRect overlap;
    if (!overlap.IntersectRect(&place, &update))
        return;
    CRect covered;
    if (size.cx <= place.Width()) {
        DrawBitmapText(covered, text, place, FALSE, TRUE, FALSE, update, target);
        return;
    }
    // Only the whole characters that fit before the "..." are drawn.
    Kernel::CPtr<CachedText> ellipsis = new CachedText(text->GetCache());
    ellipsis->Append(u"...");
    // With 200 of width and a 12-wide "..." this is 188: a glyph ending at 185 is kept and one
    // ending at 193 stops the loop. If it is negative, no glyph with a bitmap is kept and the
    // "..." stands alone at the left.
    const int available = place.Width() - ellipsis->GetExtent().cx;
    CRect kept(0, 0, 0, 0);
    for (int i = 0; i < text->GetGlyphCount(); ++i) {
        const CPoint at = text->GetGlyphPosition(i);
        const LtUserMemBitmap* glyph = text->GetGlyph(i);
        const CRect box(at.x, at.y, at.x + (glyph != nullptr ? glyph->GetWidth() : 0),
                        at.y + (glyph != nullptr ? glyph->GetHeight() : 0));
        if (box.right > available)
            break;
        if (kept.IsRectEmpty())
            kept = box;
        else
            kept.UnionRect(&kept, &box);
    }
    // Glyph positions count from the start of the text; the update rectangle and place are in
    // drawing coordinates, so the box is shifted before they are intersected.
    kept.OffsetRect(place.left, place.top);
    CRect clip;
    // The whole text is passed, and the clip alone hides the glyphs that did not fit.
    if (!kept.IsRectEmpty() && clip.IntersectRect(&kept, &update))
        DrawBitmapText(covered, text, place, FALSE, TRUE, FALSE, clip, target);
    CRect rest = place;
    rest.left = kept.IsRectEmpty() ? place.left : kept.right;
    DrawBitmapText(covered, ellipsis.GetPtr(), rest, FALSE, TRUE, FALSE, update, target);
}
