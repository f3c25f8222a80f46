/*
 * Gives value classes their shared helpers: colours to and from text, and typed reading and
 * writing of attributes. A derived Load calls LoadAttributes first and stops on null, then passes
 * the node to the readers; the writers turn CXMLManager's negative results into false.
 */
#include "outside/burn/XmlValueObject.h"

#include "outside/burn/XMLManager.h"

COLORREF XmlValueObject::ParseColour(const CString& text, COLORREF fallback)
{
    // Only "#" and six hex digits are taken; a short form such as "#FFF" gives the fallback.
    if (text.GetLength() != 7 || text[0] != u'#')
        return fallback;
    unsigned value = 0;
    for (int i = 1; i < 7; ++i) {
        const char16_t c = text[i];
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return fallback;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // The text holds red first while a COLORREF keeps red in its low byte: "#FF8000" gives 255,
    // 128, 0, stored as 0x000080FF.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

CString XmlValueObject::FormatColour(COLORREF colour)
{
    CString text;
    // Two digits each, zero padded, so the text has the seven characters ParseColour asks for.
    text.Format(u"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

const XmlLoaderNode* XmlValueObject::LoadAttributes(XmlLoader* loader, const XmlDomNodePtr& node)
{
    if (!XmlObject::Load(loader, node) || loader == nullptr)
        return nullptr;
    return loader->GetNode(node);
}

void XmlValueObject::ReadString(const XmlLoaderNode& attributes, LPCTSTR name, CString& member)
{
    attributes.GetAttValue(name, member);
}

void XmlValueObject::ReadInteger(const XmlLoaderNode& attributes, LPCTSTR name, int& member)
{
    CString value;
    // The member changes only when the attribute is there, so callers preset their default.
    if (attributes.GetAttValue(name, value))
        member = CXMLManager::CStringLong(value);
}

bool XmlValueObject::WriteString(const XmlDomNodePtr& node, LPCTSTR name, const CString& value)
{
    return CXMLManager::SetStringAttribute(node, name, value) >= 0;
}

bool XmlValueObject::WriteInteger(const XmlDomNodePtr& node, LPCTSTR name, int value)
{
    return CXMLManager::SetIntegerAttribute(node, name, value) >= 0;
}
