/*
 * Declares a value object whose single number changes only through SetOpacity, assignment, loading
 * and TidyUp, which keep it in range.
 */
#pragma once
// XmlOpacity: a named opacity of the design library, 0 (clear) to 255 (opaque).
#include "outside/burn/XmlValueObject.h"

class XmlOpacity : public XmlValueObject {
    DECLARE_SERIAL(XmlOpacity)

public:
    XmlOpacity() = default;
    // The most derived class constructs the virtual base, so naming XmlRefCount() here gives the
    // copy its own count rather than the source's.
    XmlOpacity(const XmlOpacity& other) : XmlRefCount(), XmlValueObject(other) { XmlOpacity::operator=(other); }
    ~XmlOpacity() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlObject::operator=;
    virtual XmlOpacity& operator=(const XmlOpacity& other);
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    int GetOpacity() const { return m_opacity; }
    // Values outside 0 to 255 are clamped.
    void SetOpacity(int opacity);

private:
    int m_opacity = 255;
};
