/*
 * Carries the placement of an object between its members, an archive record and XML attributes.
 * The base class handles its own part first in each direction, then the four placement values
 * follow. Text conversion is left to CXMLManager; in the archive the alignment goes through the
 * stream operators at the end as a plain integer. This code makes no range check on what it reads.
 */
#include "outside/burn/XmlTransform.h"

#include "outside/2d/O2DLtArchive.h"
#include "outside/burn/XMLManager.h"
#include "outside/burn/XmlLoader.h"
#include "outside/burn/XmlObjectLibrary.h"
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(XmlTransform, XmlObject, VERSIONABLE_SCHEMA | XmlObjectLibrary::kTransformSchema)

XmlTransform::~XmlTransform()
{
    XmlTransform::TidyUp();
}

void XmlTransform::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, XmlObjectLibrary::kTransformSchema);
    // Reading must follow the writing order exactly, as the values carry no names: schema, base
    // record, scale, translation, rotation, alignment.
    XmlObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_scale << m_translate << m_rotate << m_translateAlign;
    else
        ar >> m_scale >> m_translate >> m_rotate >> m_translateAlign;
}

XmlObject* XmlTransform::Clone() const
{
    return new XmlTransform(*this);
}

BOOL XmlTransform::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    // Used without a null test: the base Load has just succeeded, and it fails when the loader has
    // no reader for the node.
    const XmlLoaderNode* attributes = loader->GetNode(node);
    CString value;
    // An absent attribute leaves the member as it was. In a pair a missing number reads as 0, so
    // "2" gives the scale 2, 0 and not 2, 2.
    if (attributes->GetAttValue(XmlObjectLibrary::kScaleAttribute, value))
        m_scale = CXMLManager::CStringScale(value);
    if (attributes->GetAttValue(XmlObjectLibrary::kTranslateAttribute, value))
        m_translate = CXMLManager::CStringTranslate(value);
    if (attributes->GetAttValue(XmlObjectLibrary::kRotateAttribute, value))
        m_rotate = CXMLManager::CStringDouble(value);
    if (attributes->GetAttValue(XmlObjectLibrary::kTranslateAlignAttribute, value))
        m_translateAlign = static_cast<TranslateAlign>(CXMLManager::CStringLong(value));
    return TRUE;
}

BOOL XmlTransform::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // A negative result means failure; the chain stops at the first one, and attributes already
    // set stay on the node.
    if (CXMLManager::SetStringAttribute(node, XmlObjectLibrary::kScaleAttribute, CXMLManager::ScaleCString(m_scale)) < 0
        || CXMLManager::SetStringAttribute(node, XmlObjectLibrary::kTranslateAttribute,
                                           CXMLManager::TranslateCString(m_translate)) < 0
        || CXMLManager::SetStringAttribute(node, XmlObjectLibrary::kRotateAttribute,
                                           CXMLManager::DoubleCString(m_rotate)) < 0
        || CXMLManager::SetIntegerAttribute(node, XmlObjectLibrary::kTranslateAlignAttribute, m_translateAlign) < 0)
        return FALSE;
    return TRUE;
}

void XmlTransform::TidyUp()
{
    XmlObject::TidyUp();
    m_scale = O2DLtScale();
    m_translate = O2DLtTranslate();
    m_rotate = 0.0;
    m_translateAlign = AlignLeftTop;
}

XmlTransform& XmlTransform::operator=(const XmlTransform& other)
{
    XmlObject::operator=(other);
    m_scale = other.m_scale;
    m_translate = other.m_translate;
    m_rotate = other.m_rotate;
    m_translateAlign = other.m_translateAlign;
    return *this;
}

CArchive& operator<<(CArchive& ar, XmlTransform::TranslateAlign align)
{
    return ar << static_cast<int>(align);
}

CArchive& operator>>(CArchive& ar, XmlTransform::TranslateAlign& align)
{
    // Read into a plain int first, the type the writing operator stores.
    int stored = 0;
    ar >> stored;
    align = static_cast<XmlTransform::TranslateAlign>(stored);
    return ar;
}
