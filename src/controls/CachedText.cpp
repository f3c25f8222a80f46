/*
 * Builds a line of text from glyph bitmaps supplied by a shared cache, and keeps character, glyph
 * and position arrays parallel: index i means the same character in each. Append asks the cache
 * for glyphs and AppendCached reuses another text's; both end by splitting the whole text into
 * tokens again. The constructor registers with the cache and the destructor unregisters, unless
 * DetachCache has cut the link.
 */
#include "src/controls/CachedText.h"

CachedText::CachedText(TextCache* cache) : m_cache(cache)
{
    if (m_cache != nullptr)
        m_cache->Register(this);
}

CachedText::~CachedText()
{
    m_glyphs.RemoveAll();
    if (m_cache != nullptr)
        m_cache->Unregister(this);
}

void CachedText::Append(const CString& text)
{
    if (text.GetLength() == 0 || m_cache == nullptr)
        return;
    // The cache appends straight to this text's arrays, positions counted from 0.
    const INT_PTR first = m_glyphs.GetSize();
    CSize extent;
    m_cache->GetGlyphs(text, m_glyphs, m_glyphPositions, extent);
    // The old width is the offset, so m_extent grows after this loop: with 30 pixels present, a
    // new glyph at 5 lands at 35.
    for (INT_PTR i = first; i < m_glyphPositions.GetSize(); ++i)
        m_glyphPositions[i].x += m_extent.cx;
    m_extent.cx += extent.cx;
    m_extent.cy = extent.cy;
    m_text += text;
    RebuildTokens();
}

void CachedText::AppendCached(const CachedText& other)
{
    if (other.m_text.GetLength() == 0)
        return;
    int x = m_extent.cx;
    m_extent.cx += other.m_extent.cx;
    m_extent.cy = other.m_extent.cy;
    // other may be this text: walk a fixed count.
    const INT_PTR count = other.m_glyphs.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        m_glyphs.Add(other.m_glyphs[i]);
        m_glyphPositions.Add(CPoint(x, 0));
        x += other.m_glyphs[i]->GetWidth();
    }
    m_text += other.m_text;
    RebuildTokens();
}

void CachedText::Rebuild()
{
    if (m_cache == nullptr)
        return;
    m_glyphs.RemoveAll();
    m_glyphPositions.RemoveAll();
    m_extent = CSize(0, 0);
    // Append adds to m_text itself, so it needs a separate copy once m_text is cleared.
    const CString copy = m_text;
    m_text = CString();
    Append(copy);
}

void CachedText::DetachCache(TextCache* cache)
{
    if (m_cache == cache)
        m_cache = nullptr;
}

void CachedText::RebuildTokens()
{
    m_characterTokens.RemoveAll();
    m_tokenExtents.RemoveAll();
    // For "ab c" the characters get tokens 0, 0, 1, 2 and three extents are stored. A blank closes
    // the word before it, if there is one, and is a token of its own.
    int token = 0;
    CSize word(0, 0);
    for (int i = 0; i < m_text.GetLength(); ++i) {
        const LtUserMemBitmap* glyph = m_glyphs[i];
        if (m_text[i] != u' ') {
            m_characterTokens.Add(token);
            word.cx += glyph->GetWidth();
            word.cy = glyph->GetHeight();
            continue;
        }
        if (word.cx != 0) {
            m_tokenExtents.Add(word);
            ++token;
        }
        m_characterTokens.Add(token);
        m_tokenExtents.Add(CSize(glyph->GetWidth(), glyph->GetHeight()));
        ++token;
        word = CSize(0, 0);
    }
    if (word != CSize(0, 0))
        m_tokenExtents.Add(word);
}
