#include "src/design/model/XmlDesignPage.h"

#include "outside/burn/XMLManager.h"
#include "outside/common/SerializeSchema.h"
#include "src/design/model/DesignAttributes.h"

namespace {

constexpr UINT kSchema = 1;
constexpr LPCTSTR kListSeparator = u",";
// Each nudge is two elements of this list: its scale, then its translation.
constexpr LPCTSTR kNudgeSeparator = u"|";
constexpr ULONGLONG kGuidBytes = 16;

CString NudgesText(const CArray<PhotoNudgeTransform, const PhotoNudgeTransform&>& nudges)
{
    CStringArray parts;
    for (INT_PTR i = 0; i < nudges.GetSize(); ++i) {
        parts.Add(CXMLManager::ScaleCString(nudges[i].GetScale()));
        parts.Add(CXMLManager::TranslateCString(nudges[i].GetTranslate()));
    }
    return CXMLManager::CStringArrayCString(parts, kNudgeSeparator);
}

void ReadNudges(const CString& text, CArray<PhotoNudgeTransform, const PhotoNudgeTransform&>& nudges)
{
    CStringArray parts;
    CXMLManager::CStringCStringArray(text, parts, kNudgeSeparator);
    // An unpaired last element is no nudge.
    for (INT_PTR i = 0; i + 1 < parts.GetSize(); i += 2)
        nudges.Add(PhotoNudgeTransform(CXMLManager::CStringTranslate(parts[i + 1]), CXMLManager::CStringScale(parts[i])));
}

// An array count of the archive whose elements the bytes left can hold: a larger one is damage,
// refused before anything is allocated.
INT_PTR ReadElementCount(CArchive& ar, ULONGLONG elementBytes)
{
    const DWORD_PTR count = ar.ReadCount();
    ar.RequireBytes(count, elementBytes);
    return static_cast<INT_PTR>(count);
}

template <class Array>
void SerializeArray(CArchive& ar, Array& array, ULONGLONG elementBytes)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
    } else {
        array.RemoveAll();
        array.SetSize(ReadElementCount(ar, elementBytes));
    }
    SerializeElements(ar, array.GetData(), array.GetSize());
}

} // namespace

IMPLEMENT_SERIAL(XmlDesignPage, XmlObject, VERSIONABLE_SCHEMA | kSchema)

XmlDesignPage::~XmlDesignPage()
{
    XmlDesignPage::TidyUp();
}

void XmlDesignPage::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, kSchema);
    XmlObject::Serialize(ar);
    if (ar.IsStoring()) {
        m_titleEffects.Serialize(ar);
        ar << m_titleFont << m_titleText << m_titleColour << m_titleOpacity << m_background << m_layout
           << m_titlePointSize << m_titleBold << m_titleItalic << m_titleUnderline;
    } else {
        m_titleEffects.Serialize(ar);
        ar >> m_titleFont >> m_titleText >> m_titleColour >> m_titleOpacity >> m_background >> m_layout
            >> m_titlePointSize >> m_titleBold >> m_titleItalic >> m_titleUnderline;
    }
    SerializeArray(ar, m_photoItemIds, kGuidBytes);
    SerializeArray(ar, m_photoNudges, PhotoNudgeTransform::BlockSize);
    if (ar.IsStoring())
        ar << m_originalTemplate;
    else
        ar >> m_originalTemplate;
}

XmlObject* XmlDesignPage::Clone() const
{
    return new XmlDesignPage(*this);
}

BOOL XmlDesignPage::Load(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node))
        return FALSE;
    const XmlLoaderNode& attributes = *loader->GetNode(node);
    using namespace DesignAttributes;
    CString value;
    if (attributes.GetAttValue(u"PhotoNudges", value))
        ReadNudges(value, m_photoNudges);
    if (attributes.GetAttValue(u"PhotoItemIDs", value))
        CXMLManager::CStringUUIDArray(value, m_photoItemIds, kListSeparator);
    if (attributes.GetAttValue(u"TitleEffects", value))
        CXMLManager::CStringCStringArray(value, m_titleEffects, kListSeparator);
    ReadString(attributes, u"TitleFont", m_titleFont);
    ReadString(attributes, u"TitleText", m_titleText);
    ReadString(attributes, u"TitleColour", m_titleColour);
    ReadString(attributes, u"TitleOpacity", m_titleOpacity);
    ReadBoolean(attributes, u"TitleUnderline", m_titleUnderline);
    ReadString(attributes, u"Background", m_background);
    ReadString(attributes, u"Layout", m_layout);
    ReadInteger(attributes, u"TitlePointSize", m_titlePointSize);
    ReadBoolean(attributes, u"TitleBold", m_titleBold);
    ReadBoolean(attributes, u"TitleItalic", m_titleItalic);
    ReadString(attributes, u"OriginalTemplate", m_originalTemplate);
    return TRUE;
}

BOOL XmlDesignPage::Save(const XmlDomDocumentPtr& document, const XmlDomNodePtr& node, int saveType) const
{
    if (!XmlObject::Save(document, node, saveType))
        return FALSE;
    if (!ValidSaveType(saveType))
        return TRUE;
    using namespace DesignAttributes;
    return WriteString(node, u"PhotoNudges", NudgesText(m_photoNudges))
                   && WriteString(node, u"PhotoItemIDs", CXMLManager::UUIDArrayCString(m_photoItemIds, kListSeparator))
                   && WriteString(node, u"TitleEffects", CXMLManager::CStringArrayCString(m_titleEffects, kListSeparator))
                   && WriteString(node, u"TitleFont", m_titleFont) && WriteString(node, u"TitleText", m_titleText)
                   && WriteString(node, u"TitleColour", m_titleColour)
                   && WriteString(node, u"TitleOpacity", m_titleOpacity)
                   && WriteBoolean(node, u"TitleUnderline", m_titleUnderline)
                   && WriteString(node, u"Background", m_background) && WriteString(node, u"Layout", m_layout)
                   && WriteInteger(node, u"TitlePointSize", m_titlePointSize)
                   && WriteBoolean(node, u"TitleBold", m_titleBold) && WriteBoolean(node, u"TitleItalic", m_titleItalic)
                   && WriteString(node, u"OriginalTemplate", m_originalTemplate)
               ? TRUE
               : FALSE;
}

BOOL XmlDesignPage::ValidSaveType(int saveType) const
{
    (void)saveType;
    return TRUE;
}

void XmlDesignPage::TidyUp()
{
    XmlObject::TidyUp();
    for (CString* name : {&m_originalTemplate, &m_titleFont, &m_titleText, &m_titleColour, &m_titleOpacity,
                          &m_background, &m_layout})
        name->Empty();
    m_titleEffects.RemoveAll();
    m_titlePointSize = 0;
    m_titleBold = 0;
    m_titleItalic = 0;
    m_titleUnderline = 0;
    m_photoItemIds.RemoveAll();
    m_photoNudges.RemoveAll();
}

bool XmlDesignPage::GetPhotoItemID(int placeholder, GUID* id) const
{
    if (placeholder < 0 || placeholder >= GetNumPhotoItemIDs())
        return false;
    *id = m_photoItemIds[placeholder];
    return true;
}

bool XmlDesignPage::GetPhotoNudge(int placeholder, PhotoNudgeTransform* nudge) const
{
    if (placeholder < 0 || placeholder >= GetNumPhotoNudges())
        return false;
    *nudge = m_photoNudges[placeholder];
    return true;
}

XmlDesignPage& XmlDesignPage::operator=(const XmlDesignPage& other)
{
    XmlObject::operator=(other);
    m_originalTemplate = other.m_originalTemplate;
    m_titlePointSize = other.m_titlePointSize;
    m_titleBold = other.m_titleBold;
    m_titleItalic = other.m_titleItalic;
    m_titleUnderline = other.m_titleUnderline;
    m_titleEffects.Copy(other.m_titleEffects);
    m_photoItemIds.Copy(other.m_photoItemIds);
    m_photoNudges.Copy(other.m_photoNudges);
    m_titleFont = other.m_titleFont;
    m_titleText = other.m_titleText;
    m_titleColour = other.m_titleColour;
    m_titleOpacity = other.m_titleOpacity;
    m_background = other.m_background;
    m_layout = other.m_layout;
    return *this;
}
