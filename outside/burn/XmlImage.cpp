/*
 * Holds the names of a picture file and its mask file and moves them, with the object's own name,
 * between memory, archive and XML attributes. The files are handled by name and are not opened
 * here.
 */
#include "outside/burn/XmlImage.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlImage, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlImage::~XmlImage()
{
    XmlImage::TidyUp();
}

void XmlImage::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    // Image comes before mask in both directions; changing the order on one side alone would
    // exchange the two names.
    if (ar.IsStoring())
        ar << m_image << m_mask;
    else
        ar >> m_image >> m_mask;
}

XmlObject* XmlImage::Clone() const
{
    return new XmlImage(*this);
}

XmlImage& XmlImage::operator=(const XmlImage& other)
{
    XmlObject::operator=(other);
    m_image = other.m_image;
    m_mask = other.m_mask;
    return *this;
}

BOOL XmlImage::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    const XmlLoaderNode* attributes = LoadAttributes(loader, node);
    if (attributes == nullptr)
        return FALSE;
    ReadString(*attributes, u"Image", m_image);
    ReadString(*attributes, u"Mask", m_mask);
    return TRUE;
}

BOOL XmlImage::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // Image is written even when empty. An empty mask leaves no Mask attribute, and a failed Image
    // write skips the mask.
    return WriteString(node, u"Image", m_image) && (m_mask.IsEmpty() || WriteString(node, u"Mask", m_mask)) ? TRUE
                                                                                                         : FALSE;
}

void XmlImage::TidyUp()
{
    XmlObject::TidyUp();
    m_image.Empty();
    m_mask.Empty();
}
