#pragma once
// TextCache: one font (face, point size, colour) and one glyph bitmap for every character drawn
// in it, shared by the CachedTexts made through it, which it re-renders when the size changes.
#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/controls/TextComposition.h"
#include "src/imaging/LtUserMemBitmap.h"

class CachedText;

using GlyphArray = CArray<Kernel::CPtr<LtUserMemBitmap>>;
using GlyphPositionArray = CArray<CPoint, CPoint>;

class TextCache {
public:
    TextCache();
    virtual ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Empties the glyph map only: registered texts keep the glyphs they hold until rebuilt.
    void SetFont(const CString& face, int pointSize, float scale);
    // Recolours the cached glyphs in place, so every text that shares them changes at once.
    void SetColour(COLORREF colour);
    // Clamped to the limits; a change re-renders every registered text.
    void SetPointSize(int size);
    void SetPointSizeLimits(int minimum, int maximum);
    // Lowers the size until every registered text is at most width wide, so that texts placed
    // side by side in cells of that width never run into each other.
    void ShrinkToWidth(int width);
    int GetPointSize() const { return m_pointSize; }
    COLORREF GetColour() const { return m_colour; }

    // Appends the glyphs of text with their positions from x = 0; extent is their total width
    // and the height of the first glyph.
    void GetGlyphs(const CString& text, GlyphArray& glyphs, GlyphPositionArray& positions, CSize& extent);

    // Called by CachedText's constructor and destructor only.
    void Register(CachedText* text);
    void Unregister(CachedText* text);

    void ClearGlyphs();

private:
    COLORREF m_colour;
    std::unordered_map<WCHAR, Kernel::CPtr<LtUserMemBitmap>> m_glyphs;
    int m_pointSize = 12;
    int m_minimumPointSize = 1;
    int m_maximumPointSize = INT_MAX;
    CString m_face = u"Arial";
    TextComposition m_composition;
    float m_scale = 750.0f;
    // A set rather than a sorted list: a mode that drops its items unregisters every caption
    // of the album, and removal from a list would make that quadratic.
    std::unordered_set<CachedText*> m_registered;
};
