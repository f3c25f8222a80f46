#pragma once
// Text and single characters rendered into new 32-bit bitmaps whose alpha is the ink, cropped to
// what was drawn.
#include "platform/core/CString.h"
#include "src/imaging/LtUserMemBitmap.h"

// result receives a new bitmap (left unset when no font can be used); returns 1.
int RenderTextBitmap(COLORREF colour, BYTE opacity, const CString& text, int pointSize, const CString& faceName,
                     BOOL cropHorizontally, BOOL cropVertically, Kernel::CPtr<LtUserMemBitmap>& result);
int RenderGlyphBitmap(COLORREF colour, BYTE opacity, WCHAR character, int pointSize, const CString& faceName,
                      int minimumWidth, Kernel::CPtr<LtUserMemBitmap>& result);
