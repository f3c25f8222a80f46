#pragma once
// XmlColour: a named colour of the design library, written "#RRGGBB".
#include "outside/burn/XmlValueObject.h"

class XmlColour : public XmlValueObject {
    DECLARE_SERIAL(XmlColour)

public:
    XmlColour() = default;
    XmlColour(const XmlColour& other) : XmlRefCount(), XmlValueObject(other) { XmlColour::operator=(other); }
    ~XmlColour() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    virtual XmlColour& operator=(const XmlColour& other);
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    // Red in the lowest byte; black until set.
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }

private:
    COLORREF m_colour = 0;
};
