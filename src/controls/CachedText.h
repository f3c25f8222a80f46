#pragma once
// CachedText: a string rendered once through a TextCache: the cache's glyphs, shared by
// reference, their positions and the extent, and a split into words and blanks for wrapping.
// Made with new and held through AddRef and Release.
#include "src/base/RefCount.h"
#include "src/controls/TextCache.h"

class CachedText : public RefCount {
public:
    explicit CachedText(TextCache* cache);
    ~CachedText() override;
    CachedText(const CachedText&) = delete;
    CachedText& operator=(const CachedText&) = delete;

    void Append(const CString& text);
    // Appends another text's glyphs without rendering anything.
    virtual void AppendCached(const CachedText& other);
    // Renders the whole text again with the cache's current font.
    void Rebuild();
    // Forgets the cache when it is that one; the glyphs already held stay valid.
    void DetachCache(TextCache* cache);

    const CString& GetText() const { return m_text; }
    CSize GetExtent() const { return m_extent; }
    int GetGlyphCount() const { return static_cast<int>(m_glyphs.GetSize()); }
    LtUserMemBitmap* GetGlyph(int index) const { return m_glyphs[index]; }
    CPoint GetGlyphPosition(int index) const { return m_glyphPositions[index]; }
    TextCache* GetCache() const { return m_cache; }
    // The token (a word, or one blank) that character index belongs to.
    int GetCharacterToken(int index) const { return m_characterTokens[index]; }
    int GetTokenCount() const { return static_cast<int>(m_tokenExtents.GetSize()); }
    CSize GetTokenExtent(int token) const { return m_tokenExtents[token]; }

private:
    void RebuildTokens();

    CString m_text;
    CSize m_extent{0, 0};
    GlyphArray m_glyphs;
    GlyphPositionArray m_glyphPositions;
    TextCache* m_cache;
    CArray<int, int> m_characterTokens;
    CArray<CSize, CSize> m_tokenExtents;
};
