#pragma once
// BrushBlendMode: how a retouch stroke's paint layer is laid over the photo: the layer blend of
// one of the raster library's blend types (BlendMode::Type), with a colour carried along.
#include "platform/core/WinTypes.h"

class BrushBlendMode {
public:
    // The layer blend, the only kind the tools make.
    static constexpr int kLayerBlend = 0;

    BrushBlendMode() = default;
    BrushBlendMode(const BrushBlendMode& other) { Assign(other); }
    BrushBlendMode& operator=(const BrushBlendMode& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~BrushBlendMode() = default;

    virtual void Assign(const BrushBlendMode& other)
    {
        m_kind = other.m_kind;
        m_blendType = other.m_blendType;
        m_colour = other.m_colour;
    }
    void SetBlendType(int blendType)
    {
        m_kind = kLayerBlend;
        m_blendType = blendType;
    }

    int GetKind() const { return m_kind; }
    int GetBlendType() const { return m_blendType; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }

private:
    int m_kind = kLayerBlend;
    int m_blendType = 0;
    COLORREF m_colour = 0;
};
