/*
 * Moves a library template between its members, a binary archive and XML attributes. Load and Save
 * work on the named attributes of one node, Serialize on an unnamed sequence of values, and in
 * each of them the XmlObject part goes first. Clone goes through the copy constructor and so
 * through operator=, which makes that operator the one place that decides what a copy contains.
 */
#include "src/design/model/XmlDesignTemplate.h"

#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

// VERSIONABLE_SCHEMA, combined with this number below, lets an archive with a different schema
// number reach Serialize instead of being refused by the archive itself.
constexpr UINT kSchema = 1;

} // namespace

IMPLEMENT_SERIAL(XmlDesignTemplate, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlDesignTemplate::~XmlDesignTemplate()
{
    // The qualified name fixes the call to this class's version, which is also the one that
    // virtual dispatch would choose inside this destructor.
    XmlDesignTemplate::TidyUp();
}

void XmlDesignTemplate::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The archive holds no names, so both branches must list the members in the same order:
        // m_titleEffectTheme is the seventh value written and has to be the seventh read.
        ar << m_background << m_layout << m_titleFont << m_titleText << m_titleColour << m_titleOpacity
           << m_titleEffectTheme << m_titleBold << m_titleItalic << m_titleUnderline << m_backgrounds << m_layouts;
    } else {
        ar >> m_background >> m_layout >> m_titleFont >> m_titleText >> m_titleColour >> m_titleOpacity
            >> m_titleEffectTheme >> m_titleBold >> m_titleItalic >> m_titleUnderline >> m_backgrounds >> m_layouts;
    }
}

XmlObject* XmlDesignTemplate::Clone() const
{
    // The caller receives a newly allocated object, typed as the base class.
    return new XmlDesignTemplate(*this);
}

BOOL XmlDesignTemplate::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    // When the base fails, the members of this class are left as they were.
    if (!XmlObject::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    using namespace DesignAttributes;
    ReadString(attributes, u"Backgrounds", m_backgrounds);
    ReadString(attributes, u"Layouts", m_layouts);
    ReadString(attributes, u"Background", m_background);
    ReadString(attributes, u"Layout", m_layout);
    ReadString(attributes, u"TitleFont", m_titleFont);
    ReadString(attributes, u"TitleText", m_titleText);
    ReadString(attributes, u"TitleColour", m_titleColour);
    ReadString(attributes, u"TitleOpacity", m_titleOpacity);
    ReadString(attributes, u"TitleEffectTheme", m_titleEffectTheme);
    ReadBoolean(attributes, u"TitleBold", m_titleBold);
    ReadBoolean(attributes, u"TitleItalic", m_titleItalic);
    ReadBoolean(attributes, u"TitleUnderline", m_titleUnderline);
    return TRUE;
}

BOOL XmlDesignTemplate::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    // ValidSaveType accepts any type here, so this exit matters only to a derived class that
    // narrows it; a type refused there counts as success, with just the base part written.
    if (!ValidSaveType(saveType))
        return TRUE;
    using namespace DesignAttributes;
    // The chain stops at the first write that fails, so attributes written before it remain on the
    // node.
    return WriteString(node, u"Backgrounds", m_backgrounds) && WriteString(node, u"Layouts", m_layouts)
                   && WriteString(node, u"Background", m_background) && WriteString(node, u"Layout", m_layout)
                   && WriteString(node, u"TitleFont", m_titleFont) && WriteString(node, u"TitleText", m_titleText)
                   && WriteString(node, u"TitleColour", m_titleColour)
                   && WriteString(node, u"TitleOpacity", m_titleOpacity)
                   && WriteBoolean(node, u"TitleBold", m_titleBold) && WriteBoolean(node, u"TitleItalic", m_titleItalic)
                   && WriteBoolean(node, u"TitleUnderline", m_titleUnderline)
                   && WriteString(node, u"TitleEffectTheme", m_titleEffectTheme)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignTemplate::ValidSaveType(int saveType) const
{
    (void)saveType;
    // A template is written whole whatever the save type, with no split between content and
    // geometry.
    return TRUE;
}

void XmlDesignTemplate::TidyUp()
{
    XmlObject::TidyUp();
    // The list holds pointers so that Empty acts on the members themselves and not on copies.
    for (CString* name : {&m_background, &m_layout, &m_titleFont, &m_titleText, &m_titleColour, &m_titleOpacity,
                          &m_titleEffectTheme, &m_backgrounds, &m_layouts})
        name->Empty();
    m_titleBold = 0;
    m_titleItalic = 0;
    m_titleUnderline = 0;
}

// Members are listed by hand, so a new one that is left out here would also be missing from
// clones.
XmlDesignTemplate& XmlDesignTemplate::operator=(const XmlDesignTemplate& other)
{
    XmlObject::operator=(other);
    m_background = other.m_background;
    m_layout = other.m_layout;
    m_titleFont = other.m_titleFont;
    m_titleText = other.m_titleText;
    m_titleColour = other.m_titleColour;
    m_titleOpacity = other.m_titleOpacity;
    m_titleEffectTheme = other.m_titleEffectTheme;
    m_titleBold = other.m_titleBold;
    m_titleItalic = other.m_titleItalic;
    m_titleUnderline = other.m_titleUnderline;
    m_backgrounds = other.m_backgrounds;
    m_layouts = other.m_layouts;
    return *this;
}
