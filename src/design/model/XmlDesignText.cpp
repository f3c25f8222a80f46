/*
 * Loads, saves, archives and copies a text item of a design. XML saving is split by save type: the
 * wording and its look belong to the content save, while alignment and point size belong to the
 * geometry save. Save hands the type to one small method per attribute, and each decides for
 * itself whether it has anything to write. Alignment is a number in memory and in the archive but
 * a word in XML, converted by ParseAlignWord and FormatAlignWord.
 */
#include "src/design/model/XmlDesignText.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;

// The two predicates exclude each other, so one Save call writes either the content attributes or
// the geometry ones, and for a save type that is neither, none of this class's attributes.
bool WritesContent(int saveType)
{
    return saveType == XmlObject::SaveContent;
}

bool WritesGeometry(int saveType)
{
    return saveType == XmlObject::SaveGeometry;
}

} // namespace

IMPLEMENT_SERIAL(XmlDesignText, XmlDesignItemRoot, VERSIONABLE_SCHEMA | kSchema)

XmlDesignText::~XmlDesignText()
{
    // The qualified call runs this class's clean-up, which in turn runs that of XmlDesignItemRoot.
    XmlDesignText::TidyUp();
}

void XmlDesignText::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlDesignItemRoot::Serialize(ar);
    if (ar.IsStoring()) {
        // Values are stored by position, so this order must match the loading line below: m_align
        // is third in both and m_pointSize fourth.
        ar << m_text << m_font << m_align << m_pointSize << m_colour << m_opacity << m_underline;
        return;
    }
    ar >> m_text >> m_font >> m_align >> m_pointSize >> m_colour >> m_opacity >> m_underline;
    // The record has no place for them.
    m_bold = 0;
    m_italic = 0;
}

XmlObject* XmlDesignText::Clone() const
{
    return new XmlDesignText(*this);
}

BOOL XmlDesignText::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlDesignItemRoot::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    DesignAttributes::ReadString(attributes, u"Text", m_text);
    DesignAttributes::ReadString(attributes, u"Font", m_font);
    // The word goes through a local because m_align is a number; when the attribute cannot be
    // read, m_align keeps the value it had.
    CString align;
    if (attributes.GetAttValue(u"Align", align))
        m_align = ParseAlignWord(align);
    DesignAttributes::ReadInteger(attributes, u"PointSize", m_pointSize);
    DesignAttributes::ReadString(attributes, u"Colour", m_colour);
    DesignAttributes::ReadString(attributes, u"Opacity", m_opacity);
    DesignAttributes::ReadBoolean(attributes, u"Bold", m_bold);
    DesignAttributes::ReadBoolean(attributes, u"Italic", m_italic);
    DesignAttributes::ReadBoolean(attributes, u"Underline", m_underline);
    return TRUE;
}

BOOL XmlDesignText::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlDesignItemRoot::Save(document, node, saveType))
        return FALSE;
    // A method whose attribute does not belong to this save type returns true, so the chain
    // carries on past it. With SaveContent, seven attributes are written and SaveAlign and
    // SavePointSize are passed over; with SaveGeometry it is the reverse. The first real failure
    // ends the chain, leaving the attributes already written on the node.
    return SaveText(document, node, saveType) && SaveFont(document, node, saveType) && SaveBold(document, node, saveType)
                   && SaveItalic(document, node, saveType) && SaveUnderline(document, node, saveType)
                   && SaveAlign(document, node, saveType) && SavePointSize(document, node, saveType)
                   && SaveColour(document, node, saveType) && SaveOpacity(document, node, saveType)
               ? TRUE
               : FALSE;
}

void XmlDesignText::TidyUp()
{
    XmlDesignItemRoot::TidyUp();
    m_text.Empty();
    m_font.Empty();
    m_align = AlignLeft;
    // A cleared text has a size of 12, not zero.
    m_pointSize = 12;
    m_colour.Empty();
    m_opacity.Empty();
    m_bold = 0;
    m_italic = 0;
    m_underline = 0;
}

// Clone depends on this list through the copy constructor, so a new member must be added here too.
XmlDesignText& XmlDesignText::operator=(const XmlDesignText& other)
{
    XmlDesignItemRoot::operator=(other);
    m_text = other.m_text;
    m_font = other.m_font;
    m_align = other.m_align;
    m_pointSize = other.m_pointSize;
    m_colour = other.m_colour;
    m_opacity = other.m_opacity;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    return *this;
}

bool XmlDesignText::SaveText(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    // True means that nothing went wrong, not that something was written: the write is attempted
    // only when the type matches, and its result is then returned. The other Save methods for
    // single attributes follow the same pattern.
    return !WritesContent(saveType) || DesignAttributes::WriteString(node, u"Text", m_text);
}

bool XmlDesignText::SaveFont(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesContent(saveType) || DesignAttributes::WriteString(node, u"Font", m_font);
}

bool XmlDesignText::SaveAlign(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesGeometry(saveType) || DesignAttributes::WriteString(node, u"Align", FormatAlignWord(m_align));
}

bool XmlDesignText::SaveColour(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesContent(saveType) || DesignAttributes::WriteString(node, u"Colour", m_colour);
}

bool XmlDesignText::SaveOpacity(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesContent(saveType) || DesignAttributes::WriteString(node, u"Opacity", m_opacity);
}

bool XmlDesignText::SaveBold(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    // The flag is normalised on the way out, so a nonzero value such as 5 is written as 1.
    return !WritesContent(saveType) || DesignAttributes::WriteInteger(node, u"Bold", m_bold ? 1 : 0);
}

bool XmlDesignText::SaveUnderline(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesContent(saveType) || DesignAttributes::WriteInteger(node, u"Underline", m_underline ? 1 : 0);
}

bool XmlDesignText::SaveItalic(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    return !WritesContent(saveType) || DesignAttributes::WriteInteger(node, u"Italic", m_italic ? 1 : 0);
}

bool XmlDesignText::SavePointSize(const XmlDomDocumentPtr&, const XmlDomNodePtr& node, int saveType) const
{
    // The size is saved with the geometry, so a content save carries the font name without it.
    return !WritesGeometry(saveType) || DesignAttributes::WriteInteger(node, u"PointSize", m_pointSize);
}

// Letter case does not matter: "Centre" and "CENTRE" both give AlignCentre. Any other word,
// including "center" and an empty one, falls through to AlignLeft.
int XmlDesignText::ParseAlignWord(const CString& word)
{
    CString lower = word;
    // MakeLower changes the string in place, hence the copy of the const argument.
    lower.MakeLower();
    if (lower == u"centre")
        return AlignCentre;
    if (lower == u"right")
        return AlignRight;
    return AlignLeft;
}

// The words must stay ones that ParseAlignWord knows once lowered: AlignRight becomes "Right",
// which is read back as "right" and gives AlignRight again.
CString XmlDesignText::FormatAlignWord(int align)
{
    switch (align) {
    case AlignRight:
        return CString(u"Right");
    case AlignCentre:
        return CString(u"Centre");
    // AlignLeft and any number outside the known alignments are written as "Left", matching the
    // fallback used when parsing.
    default:
        return CString(u"Left");
    }
}
