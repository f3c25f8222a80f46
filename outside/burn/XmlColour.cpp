/*
 * Keeps one colour beside the name held by XmlObject, and moves both between memory, archive and
 * XML attributes. Serialize, Save, assignment and TidyUp each call the XmlObject version first, so
 * the name is handled before the colour.
 */
#include "outside/burn/XmlColour.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

namespace {

constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlColour, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlColour::~XmlColour()
{
    XmlColour::TidyUp();
}

void XmlColour::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring())
        ar << static_cast<DWORD>(m_colour);
    else {
        DWORD colour = 0;
        ar >> colour;
        // Keeps the three colour bytes and clears the top one, whatever the archive held.
        m_colour = colour & 0xFFFFFF;
    }
}

XmlObject* XmlColour::Clone() const
{
    // The copy constructor calls operator=, so a field left out there would have its default value
    // in the clone.
    return new XmlColour(*this);
}

XmlColour& XmlColour::operator=(const XmlColour& other)
{
    XmlObject::operator=(other);
    m_colour = other.m_colour;
    return *this;
}

BOOL XmlColour::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    const XmlLoaderNode* attributes = LoadAttributes(loader, node);
    if (attributes == nullptr)
        return FALSE;
    CString text;
    ReadString(*attributes, u"Colour", text);
    m_colour = ParseColour(text, m_colour);
    return TRUE;
}

BOOL XmlColour::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    return WriteString(node, u"Colour", FormatColour(m_colour)) ? TRUE : FALSE;
}

void XmlColour::TidyUp()
{
    XmlObject::TidyUp();
    m_colour = 0;
}
