/*
 * Moves single attributes between an XML element and a member, sending numbers and booleans
 * through CXMLManager's text conversions.
 */
#include "src/design/model/DesignAttributes.h"

#include "outside/burn/XMLManager.h"

namespace DesignAttributes {

void ReadString(const XmlLoaderNode& node, LPCTSTR name, CString& member)
{
    node.GetAttValue(name, member);
}

void ReadInteger(const XmlLoaderNode& node, LPCTSTR name, int& member)
{
    // The text lands in a local first, so an absent attribute leaves the member's default or
    // earlier value standing.
    CString value;
    if (node.GetAttValue(name, value))
        member = CXMLManager::CStringLong(value);
}

void ReadBoolean(const XmlLoaderNode& node, LPCTSTR name, int& member)
{
    CString value;
    if (node.GetAttValue(name, value))
        member = CXMLManager::CStringBool(value);
}

bool WriteString(const XmlDomNodePtr& node, LPCTSTR name, const CString& value)
{
    // The setter signals failure with a negative result; zero and above count as written.
    return CXMLManager::SetStringAttribute(node, name, value) >= 0;
}

bool WriteInteger(const XmlDomNodePtr& node, LPCTSTR name, int value)
{
    return CXMLManager::SetIntegerAttribute(node, name, value) >= 0;
}

bool WriteBoolean(const XmlDomNodePtr& node, LPCTSTR name, int value)
{
    return CXMLManager::SetStringAttribute(node, name, CXMLManager::BoolCString(value)) >= 0;
}

} // namespace DesignAttributes
