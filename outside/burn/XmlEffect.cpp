/*
 * Holds one layer effect, stores it in an archive or as XML attributes, and turns a list of such
 * objects into a CLayerEffects. Numbers from both sources go through SetOpacity and SetSize, which
 * keep those two fields in range. Load starts from the present values, while TidyUp puts the
 * defaults back.
 */
#include "outside/burn/XmlEffect.h"

#include "outside/raster/LayerEffects.h"

#include "outside/burn/XMLManager.h"
#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace {

constexpr UINT kSchema = 1;
constexpr int kMaxSize = 64;

// Indexed by Kind, so the words must stand in the order of the enum's values 0 to 3.
constexpr const char16_t* kKindTexts[] = {u"None", u"DropShadow", u"OuterGlow", u"Outline"};

} // namespace

IMPLEMENT_SERIAL(XmlEffect, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlEffect::~XmlEffect()
{
    XmlEffect::TidyUp();
}

XmlEffect::Kind XmlEffect::KindFromText(const CString& text)
{
    // None is not searched for, since it is also the result for an unknown word.
    for (int kind = DropShadow; kind <= Outline; ++kind)
        if (text.CompareNoCase(kKindTexts[kind]) == 0)
            return static_cast<Kind>(kind);
    return None;
}

CString XmlEffect::KindText(Kind kind)
{
    return kind >= None && kind <= Outline ? CString(kKindTexts[kind]) : CString(kKindTexts[None]);
}

void XmlEffect::SetOpacity(int opacity)
{
    m_opacity = std::clamp(opacity, 0, 255);
}

void XmlEffect::SetSize(int size)
{
    m_size = std::clamp(size, 0, kMaxSize);
}

void XmlEffect::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The casts fix the types that go into the archive; the reading below takes the same six
        // values in the same order and types.
        ar << static_cast<int>(m_kind) << static_cast<DWORD>(m_colour) << m_opacity << m_size
           << static_cast<int>(m_offset.x) << static_cast<int>(m_offset.y);
        return;
    }
    int kind = 0, opacity = 0, size = 0, x = 0, y = 0;
    DWORD colour = 0;
    ar >> kind >> colour >> opacity >> size >> x >> y;
    // A stored kind outside 0 to 3, such as 7, becomes None.
    m_kind = kind >= None && kind <= Outline ? static_cast<Kind>(kind) : None;
    SetColour(colour);
    SetOpacity(opacity);
    SetSize(size);
    m_offset = CPoint(x, y);
}

XmlObject* XmlEffect::Clone() const
{
    return new XmlEffect(*this);
}

XmlEffect& XmlEffect::operator=(const XmlEffect& other)
{
    XmlObject::operator=(other);
    m_kind = other.m_kind;
    m_colour = other.m_colour;
    m_opacity = other.m_opacity;
    m_size = other.m_size;
    m_offset = other.m_offset;
    return *this;
}

BOOL XmlEffect::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    const XmlLoaderNode* attributes = LoadAttributes(loader, node);
    if (attributes == nullptr)
        return FALSE;
    CString text;
    if (attributes->GetAttValue(u"Type", text))
        m_kind = KindFromText(text);
    if (attributes->GetAttValue(u"Colour", text))
        m_colour = ParseColour(text, m_colour);
    // The locals let the setters clamp what was read: an opacity of 300 is stored as 255, and a
    // size of -3 as 0.
    int opacity = m_opacity, size = m_size;
    ReadInteger(*attributes, u"Opacity", opacity);
    ReadInteger(*attributes, u"Size", size);
    SetOpacity(opacity);
    SetSize(size);
    // The offset shares the text form of a size, x before y: "3,4" gives the point (3, 4), and "3"
    // alone gives (3, 0).
    if (attributes->GetAttValue(u"Offset", text)) {
        const CSize offset = CXMLManager::CStringSize(text);
        m_offset = CPoint(offset.cx, offset.cy);
    }
    return TRUE;
}

BOOL XmlEffect::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // The first failed write ends the chain, and the attributes set before it stay on the node.
    const bool written = WriteString(node, u"Type", KindText(m_kind)) &&
                         WriteString(node, u"Colour", FormatColour(m_colour)) &&
                         WriteInteger(node, u"Opacity", m_opacity) && WriteInteger(node, u"Size", m_size) &&
                         WriteString(node, u"Offset", CXMLManager::SizeCString(CSize(m_offset.x, m_offset.y)));
    return written ? TRUE : FALSE;
}

void XmlEffect::TidyUp()
{
    XmlObject::TidyUp();
    // These match the member initialisers in the class, so a cleared effect equals a new one.
    m_kind = None;
    m_colour = 0;
    m_opacity = 255;
    m_size = 0;
    m_offset = CPoint(0, 0);
}

void XmlEffect::ApplyEffects(CLayerEffects& effects, const std::vector<XmlEffect*>& objects)
{
    effects.RemoveAll();
    for (const XmlEffect* object : objects) {
        if (object == nullptr || object->GetKind() == None)
            continue;
        CLayerEffect effect;
        // None was skipped above, so what is neither shadow nor glow is taken as an outline.
        effect.kind = object->GetKind() == DropShadow  ? CLayerEffect::DropShadow
                      : object->GetKind() == OuterGlow ? CLayerEffect::OuterGlow
                                                       : CLayerEffect::Outline;
        effect.colour = object->GetColour();
        effect.opacity = object->GetOpacity();
        effect.size = object->GetSize();
        effect.offsetX = object->GetOffset().x;
        effect.offsetY = object->GetOffset().y;
        effects.Add(effect);
    }
}
