/*
 * Stores one integer beside the base object's name and carries it through archive, XML and copies.
 * Values read from either form go through SetOpacity, so m_opacity stays within 0 to 255 whatever
 * the input holds.
 */
#include "outside/burn/XmlOpacity.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlOpacity, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlOpacity::~XmlOpacity()
{
    XmlOpacity::TidyUp();
}

void XmlOpacity::SetOpacity(int opacity)
{
    m_opacity = std::clamp(opacity, 0, 255);
}

void XmlOpacity::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_opacity;
    else {
        int opacity = 255;
        ar >> opacity;
        SetOpacity(opacity);
    }
}

XmlObject* XmlOpacity::Clone() const
{
    return new XmlOpacity(*this);
}

XmlOpacity& XmlOpacity::operator=(const XmlOpacity& other)
{
    XmlObject::operator=(other);
    m_opacity = other.m_opacity;
    return *this;
}

BOOL XmlOpacity::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    const XmlLoaderNode* attributes = LoadAttributes(loader, node);
    if (attributes == nullptr)
        return FALSE;
    // Starts from the current value, so an element without the attribute leaves it as it was;
    // "300" ends as 255.
    int opacity = m_opacity;
    ReadInteger(*attributes, u"Opacity", opacity);
    SetOpacity(opacity);
    return TRUE;
}

BOOL XmlOpacity::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    return WriteInteger(node, u"Opacity", m_opacity) ? TRUE : FALSE;
}

void XmlOpacity::TidyUp()
{
    XmlObject::TidyUp();
    // The same value as the member's initialiser; the two must stay equal for a tidied object to
    // match a new one.
    m_opacity = 255;
}
