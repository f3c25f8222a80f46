#pragma once
// TextComposition: the advance widths of characters in one font face and point size, measured
// with a font 1200 pixels high and scaled down, so that the widths keep their fractions.
#include "platform/core/CString.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

class TextComposition {
public:
    TextComposition() = default;
    virtual ~TextComposition() = default;
    TextComposition(const TextComposition&) = delete;
    TextComposition& operator=(const TextComposition&) = delete;

    // pointSize x scale is the size in the units of a point font scaled by 1/scale.
    void SetFont(const CString& face, int pointSize, float scale);
    // The advance of one character in pixels at the prepared point size; 0 before SetFont.
    int MeasureChar(WCHAR ch);

private:
    CDC m_measuringDC;
    CFont m_measuringFont;
    float m_scale = 1.0f;
    float m_heightRatio = 1.0f;
};
