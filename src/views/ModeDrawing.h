#pragma once
// The drawing routines the renderers share: a prepared text blended into a bitmap, and the
// two-coloured bevel frame, opaque or blended. All of them draw into 24-bit bitmaps.
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LtUserMemBitmap.h"

class CachedText;

// Blends the text's glyphs into the destination inside the clip rectangle and returns the union
// of the rectangles its glyphs take, drawn or not; (0, 0, 0, 0) when nothing was placed. A
// wrapped text breaks between its words and blanks, never inside a word, and draws only the
// glyphs that lie wholly inside the target.
CRect DrawBitmapText(CRect& covered, const CachedText* text, const CRect& target, BOOL centreHorizontally,
                     BOOL centreVertically, BOOL wrap, const CRect& clip, LtUserMemBitmap* destination);

// The left and top bands in the first colour, the right and bottom ones (which take the corners
// with the top) in the second; a light first colour gives a raised frame.
void DrawBevelBorder(const CRect& outer, CSize edge, COLORREF first, COLORREF second, const CRect& clip,
                     LtUserMemBitmap* destination);
void DrawBevelBorderBlend(const CRect& outer, CSize edge, AlphaColorRef first, AlphaColorRef second,
                          const CRect& clip, LtUserMemBitmap* destination);
