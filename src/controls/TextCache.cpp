/*
 * Renders each character once for the current font and colour and shares the bitmaps among the
 * registered texts. GetGlyphs fills the cache on demand, and a change of face, size or scale
 * empties it. A change of point size also rebuilds the registered texts, which is how
 * ShrinkToWidth can measure its progress.
 */
#include "src/controls/TextCache.h"

#include <algorithm>
#include <vector>

#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/CachedText.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/TextBitmap.h"

// GetSysColor leaves the top byte at zero; here it is set to 255.
TextCache::TextCache() : m_colour(::GetSysColor(COLOR_WINDOWTEXT) | 0xFF000000)
{
    m_composition.SetFont(m_face, m_pointSize, m_scale);
}

TextCache::~TextCache()
{
    ClearGlyphs();
    // Detaching removes nothing from the set, but a text may go away meanwhile: copy first.
    const std::vector<CachedText*> texts(m_registered.begin(), m_registered.end());
    m_registered.clear();
    for (CachedText* text : texts)
        text->DetachCache(this);
}

void TextCache::SetFont(const CString& face, int pointSize, float scale)
{
    ClearGlyphs();
    m_face = face;
    m_pointSize = pointSize;
    m_scale = scale;
    m_composition.SetFont(m_face, m_pointSize, m_scale);
}

void TextCache::SetColour(COLORREF colour)
{
    // Recolours the cached bitmaps instead of rendering them again. The old colour is what gets
    // searched for, so m_colour changes only afterwards.
    for (auto& entry : m_glyphs)
        ReplaceColour32(entry.second, nullptr, m_colour, colour);
    m_colour = colour;
}

void TextCache::SetPointSize(int size)
{
    size = std::min(std::max(size, m_minimumPointSize), m_maximumPointSize);
    if (size == m_pointSize)
        return;
    ClearGlyphs();
    m_pointSize = size;
    // Must follow the new size, because GetGlyphs measures characters with m_composition before
    // rendering them.
    m_composition.SetFont(m_face, m_pointSize, m_scale);
    for (CachedText* text : m_registered)
        text->Rebuild();
}

void TextCache::SetPointSizeLimits(int minimum, int maximum)
{
    m_minimumPointSize = minimum;
    m_maximumPointSize = maximum;
    // Applies the new limits to the current size; a size already within them returns early and
    // keeps the glyphs.
    SetPointSize(m_pointSize);
}

void TextCache::ShrinkToWidth(int width)
{
    const auto widest = [this] {
        LONG most = 0;
        for (const CachedText* text : m_registered)
            most = std::max(most, text->GetExtent().cx);
        return static_cast<int>(most);
    };
    // Glyph widths do not scale exactly with the size: a few steps, each aimed at the room left.
    for (int tries = 0; tries < 8 && width > 0; ++tries) {
        const int most = widest();
        if (most <= width || m_pointSize <= m_minimumPointSize)
            return;
        // At size 12, a widest text of 300 and a width of 200 give 12 * 200 / 300 = 8.
        // SetPointSize raises a result below the minimum, and the next round then stops.
        SetPointSize(std::min(m_pointSize - 1, m_pointSize * width / most));
    }
}

void TextCache::GetGlyphs(const CString& text, GlyphArray& glyphs, GlyphPositionArray& positions, CSize& extent)
{
    int x = 0;
    // New glyphs are appended to what the caller's array already holds, while their positions
    // start again at 0.
    const INT_PTR first = glyphs.GetSize();
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text[i];
        auto found = m_glyphs.find(c);
        if (found == m_glyphs.end()) {
            Kernel::CPtr<LtUserMemBitmap> glyph;
            RenderGlyphBitmap(m_colour, 255, c, m_pointSize, m_face, m_composition.MeasureChar(c), glyph);
            // An empty bitmap takes the place of a failed rendering, so the pointer is usable
            // below and the character is not tried again until the cache is cleared.
            if (glyph == nullptr)
                glyph = new LtUserMemBitmap;
            found = m_glyphs.emplace(c, glyph).first;
        }
        glyphs.Add(found->second);
        positions.Add(CPoint(x, 0));
        x += found->second->GetWidth();
    }
    // The height comes from the first glyph added by this call; empty text gives an extent of 0 by
    // 0.
    extent = CSize(x, glyphs.GetSize() > first ? glyphs[first]->GetHeight() : 0);
}

void TextCache::Register(CachedText* text)
{
    m_registered.insert(text);
}

void TextCache::Unregister(CachedText* text)
{
    m_registered.erase(text);
}

void TextCache::ClearGlyphs()
{
    m_glyphs.clear();
}
