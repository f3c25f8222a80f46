#pragma once
// XmlDesignItemRoot: what every item a layout places on a page has: its placement and size.
#include "outside/burn/XmlTransform.h"
#include "platform/core/Geometry.h"

class XmlDesignItemRoot : public XmlTransform {
    DECLARE_SERIAL(XmlDesignItemRoot)

public:
    XmlDesignItemRoot() = default;
    XmlDesignItemRoot(const XmlDesignItemRoot& other) : XmlRefCount(), XmlTransform()
    {
        XmlDesignItemRoot::operator=(other);
    }
    ~XmlDesignItemRoot() override;

    void Serialize(CArchive& ar) override;
    XmlObject* Clone() const override;
    using XmlTransform::operator=;
    BOOL Load(XmlLoader* loader, const XmlDomNodePtr& node) override;
    BOOL Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const override;
    void TidyUp() override;

    // In layout pixels as the library gives it; calendars set it from their own metrics.
    virtual CSize GetDim() const { return m_dim; }
    virtual CSize GetDim() { return m_dim; }
    virtual void SetDim(const CSize& dim) { m_dim = dim; }
    virtual XmlDesignItemRoot& operator=(const XmlDesignItemRoot& other);

private:
    CSize m_dim;
};
