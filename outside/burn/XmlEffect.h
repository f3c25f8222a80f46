#pragma once
// XmlEffect: a named layer effect of the design library (a drop shadow, a glow or an outline with
// its colour, opacity, size and offset); an effect theme is a collection of them. ApplyEffects
// hands them to the raster library's layer effects, which draw them.
#include "outside/burn/XmlValueObject.h"
#include "platform/core/Geometry.h"

#include <vector>

class CLayerEffects;

class XmlEffect : public XmlValueObject {
    DECLARE_SERIAL(XmlEffect)

public:
    enum Kind : int { None = 0, DropShadow = 1, OuterGlow = 2, Outline = 3 };

    XmlEffect() = default;
    XmlEffect(const XmlEffect& other) : XmlRefCount(), XmlValueObject(other) { XmlEffect::operator=(other); }
    ~XmlEffect() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    virtual XmlEffect& operator=(const XmlEffect& other);
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    // Replaces the layer effects by the objects' (null entries and None skipped), in order.
    static void ApplyEffects(CLayerEffects& effects, const std::vector<XmlEffect*>& objects);

    // "DropShadow", "OuterGlow", "Outline"; any other word is None, which draws nothing.
    static Kind KindFromText(const CString& text);
    static CString KindText(Kind kind);

    Kind GetKind() const { return m_kind; }
    COLORREF GetColour() const { return m_colour; }
    // 0 to 255.
    int GetOpacity() const { return m_opacity; }
    // Pixels at 96 per inch: the blur or line width, and the shadow's offset.
    int GetSize() const { return m_size; }
    CPoint GetOffset() const { return m_offset; }

    void SetKind(Kind kind) { m_kind = kind; }
    void SetColour(COLORREF colour) { m_colour = colour & 0xFFFFFF; }
    void SetOpacity(int opacity);
    // Negative sizes become 0; sizes above 64 pixels become 64.
    void SetSize(int size);
    void SetOffset(CPoint offset) { m_offset = offset; }

private:
    Kind m_kind = None;
    COLORREF m_colour = 0;
    int m_opacity = 255;
    int m_size = 0;
    CPoint m_offset{0, 0};
};
