#pragma once
// The paint objects of the render contexts: transparencies, fills, the brush that joins one of
// each and the pen that strokes lines.
#include "platform/core/CString.h"

namespace OrvelGDI {

class CTransparency {
public:
    virtual ~CTransparency() = default;
    // 255 is opaque, 0 invisible.
    virtual BYTE GetOpacity() const = 0;
};

// The same opacity everywhere.
class CTransparencyFlat : public CTransparency {
public:
    explicit CTransparencyFlat(BYTE opacity = 255) : m_opacity(opacity) {}
    BYTE GetOpacity() const override { return m_opacity; }

private:
    BYTE m_opacity;
};

class CFill {
public:
    virtual ~CFill() = default;
    virtual COLORREF GetColour() const = 0;
};

// One colour everywhere; the name is the fill's label, which may be empty.
class CFillSolid : public CFill {
public:
    explicit CFillSolid(COLORREF colour = RGB(0, 0, 0), const CString& name = CString()) : m_colour(colour), m_name(name) {}
    COLORREF GetColour() const override { return m_colour; }
    const CString& GetName() const { return m_name; }

private:
    COLORREF m_colour;
    CString m_name;
};

// What text and fills are painted with; it keeps copies of what it was set to, so the fill and
// transparency may go first.
class CGDIBrush {
public:
    void Set(const CFill* fill, const CTransparency* transparency)
    {
        m_colour = fill ? fill->GetColour() & 0xFFFFFFu : RGB(0, 0, 0);
        m_opacity = transparency ? transparency->GetOpacity() : 255;
    }
    COLORREF GetColour() const { return m_colour; }
    BYTE GetOpacity() const { return m_opacity; }

private:
    COLORREF m_colour = RGB(0, 0, 0);
    BYTE m_opacity = 255;
};

// How a pen's line runs; the none style draws no line at all.
class CLineStyle {
public:
    virtual ~CLineStyle() = default;
    virtual bool IsNone() const { return false; }
};

class CLineStyleSolid : public CLineStyle {};

class CLineStyleNone : public CLineStyle {
public:
    bool IsNone() const override { return true; }
};

// What lines are stroked with: a colour, an opacity and a width in the logical units of the
// world transform in force when the line is drawn, so a scaled context scales the line too.
class CGDIPen {
public:
    void Set(const CFill* fill, const CTransparency* transparency, double width)
    {
        m_colour = fill ? fill->GetColour() & 0xFFFFFFu : RGB(0, 0, 0);
        m_opacity = transparency ? transparency->GetOpacity() : 255;
        m_width = width > 0 ? width : 0;
        m_none = false;
    }
    // A pen of a line style; the none style strokes nothing whatever its width.
    void Set(const CFill* fill, const CTransparency* transparency, const CLineStyle& style, double width = 0)
    {
        Set(fill, transparency, width);
        m_none = style.IsNone();
    }
    bool DrawsNothing() const { return m_none || m_width <= 0 || m_opacity == 0; }
    COLORREF GetColour() const { return m_colour; }
    BYTE GetOpacity() const { return m_opacity; }
    double GetWidth() const { return m_width; }

private:
    COLORREF m_colour = RGB(0, 0, 0);
    BYTE m_opacity = 255;
    double m_width = 0;
    bool m_none = false;
};

} // namespace OrvelGDI
