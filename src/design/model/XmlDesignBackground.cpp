/*
 * Carries the picture and colour strings of a background through the archive, XML, copying and
 * clearing. Each step runs the XmlObject part first and then handles the two strings, so a new
 * field has to be added to every one of them.
 */
#include "src/design/model/XmlDesignBackground.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignBackground, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlDesignBackground::~XmlDesignBackground()
{
    // Virtual calls in a destructor stop at this class anyway; the qualified name makes that
    // plain.
    XmlDesignBackground::TidyUp();
}

void XmlDesignBackground::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    // The archive holds no field names, so reading must follow the writing order exactly.
    if (ar.IsStoring())
        ar << m_image << m_colour;
    else
        ar >> m_image >> m_colour;
}

XmlObject* XmlDesignBackground::Clone() const
{
    return new XmlDesignBackground(*this);
}

BOOL XmlDesignBackground::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    DesignAttributes::ReadString(attributes, u"Image", m_image);
    DesignAttributes::ReadString(attributes, u"Colour", m_colour);
    return TRUE;
}

BOOL XmlDesignBackground::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // A save type that is turned down still counts as success; only the two attributes are left
    // out.
    if (!ValidSaveType(saveType))
        return TRUE;
    // Stops at the first failure, so the element may already carry Image when FALSE is returned.
    return DesignAttributes::WriteString(node, u"Image", m_image) && DesignAttributes::WriteString(node, u"Colour", m_colour)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignBackground::ValidSaveType(int saveType) const
{
    (void)saveType;
    return TRUE;
}

void XmlDesignBackground::TidyUp()
{
    XmlObject::TidyUp();
    m_image.Empty();
    m_colour.Empty();
}

XmlDesignBackground& XmlDesignBackground::operator=(const XmlDesignBackground& other)
{
    XmlObject::operator=(other);
    m_image = other.m_image;
    m_colour = other.m_colour;
    return *this;
}
