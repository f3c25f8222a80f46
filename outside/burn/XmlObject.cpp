/*
 * Gives the design library's objects a name and the basic ways to copy, store, load, save, print
 * and clear it. Subclasses override these methods and call them for the name before handling their
 * own fields.
 */
#include "outside/burn/XmlObject.h"

#include "outside/burn/XMLManager.h"
#include "outside/burn/XmlLoader.h"
#include "outside/burn/XmlObjectLibrary.h"
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(XmlObject, CObject, VERSIONABLE_SCHEMA | XmlObjectLibrary::kObjectSchema)

XmlObject::~XmlObject()
{
    XmlObject::TidyUp();
}

void XmlObject::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, XmlObjectLibrary::kObjectSchema);
    if (ar.IsStoring())
        ar << m_name;
    else
        ar >> m_name;
}

void XmlObject::Dump(CString& text) const
{
    text += GetRootName();
    text += u" \"";
    text += m_name;
    text += u"\"\n";
}

XmlObject* XmlObject::Clone() const
{
    return new XmlObject(*this);
}

XmlObject& XmlObject::operator=(const XmlObject& other)
{
    m_name = other.m_name;
    return *this;
}

CString XmlObject::GetRootName() const
{
    // The text comes from the runtime class, so a subclass that declares its own, such as
    // XmlColour, gives "XmlColour" without overriding this.
    return CString::FromUtf8(GetRuntimeClass()->m_lpszClassName);
}

BOOL XmlObject::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    // GetNode of the base XmlLoader returns null, so loading succeeds only with a loader subclass
    // that keeps its nodes.
    const XmlLoaderNode* attributes = loader ? loader->GetNode(node) : nullptr;
    if (!attributes)
        return FALSE;
    attributes->GetAttValue(XmlObjectLibrary::kNameAttribute, m_name);
    return TRUE;
}

BOOL XmlObject::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    (void)saveType;
    if (!document || !node)
        return FALSE;
    // An unnamed object gets no name attribute, and that still counts as a successful save.
    if (!m_name.IsEmpty() && CXMLManager::SetStringAttribute(node, XmlObjectLibrary::kNameAttribute, m_name) < 0)
        return FALSE;
    return TRUE;
}

BOOL XmlObject::ValidSaveType(int saveType) const
{
    return saveType >= SaveGeometry && saveType <= SaveDesign ? TRUE : FALSE;
}

void XmlObject::TidyUp()
{
    m_name.Empty();
}
