/*
 * Adds a size to the placement held by XmlTransform and stores it after the base part, in the
 * archive as a SIZE and in XML as the Dim attribute. Derived items call these methods before their
 * own work, so a failure in the transform ends the load or save of the whole item.
 */
#include "src/design/model/XmlDesignItemRoot.h"

#include "outside/burn/XMLManager.h"
#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 0;

} // namespace

IMPLEMENT_SERIAL(XmlDesignItemRoot, XmlTransform, VERSIONABLE_SCHEMA | kSchema)

XmlDesignItemRoot::~XmlDesignItemRoot()
{
    XmlDesignItemRoot::TidyUp();
}

void XmlDesignItemRoot::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlTransform::Serialize(ar);
    // The cast picks the archive operator for SIZE, the base of CSize.
    if (ar.IsStoring())
        ar << static_cast<const SIZE&>(m_dim);
    else
        ar >> static_cast<SIZE&>(m_dim);
}

XmlObject* XmlDesignItemRoot::Clone() const
{
    return new XmlDesignItemRoot(*this);
}

BOOL XmlDesignItemRoot::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlTransform::Load(loader, node))
        return FALSE;
    CString value;
    // An element without Dim is still loaded, and the size stays as it was.
    if (loader->GetNode(node)->GetAttValue(u"Dim", value))
        m_dim = CXMLManager::CStringSize(value);
    return TRUE;
}

BOOL XmlDesignItemRoot::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlTransform::Save(document, node, saveType))
        return FALSE;
    return DesignAttributes::WriteString(node, u"Dim", CXMLManager::SizeCString(m_dim)) ? TRUE : FALSE;
}

void XmlDesignItemRoot::TidyUp()
{
    XmlTransform::TidyUp();
    m_dim = CSize(0, 0);
}

XmlDesignItemRoot& XmlDesignItemRoot::operator=(const XmlDesignItemRoot& other)
{
    XmlTransform::operator=(other);
    m_dim = other.m_dim;
    return *this;
}
