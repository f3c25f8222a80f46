#pragma once
// How the XMP reader and writer recognise nodes: by lower-case prefix and local name.
#include <functional>
#include <vector>

#include "src/metadata/XmlNode.h"

namespace ImageMetaData {

inline bool Named(const XmlNode* node, const char16_t* prefix, const char16_t* name)
{
    return node && node->GetNodePrefixLC() == CString(prefix) && node->GetNodeNameLC() == CString(name);
}

// Calls visit(name, value) for each attribute of an rdf:Description node.
inline void ForEachDescriptionAttribute(XmlNode* node, const std::function<void(const CString&, const CString&)>& visit)
{
    if (!Named(node, u"rdf", u"description"))
        return;
    std::vector<CString> names, values;
    node->GetAtts(names, values);
    if (names.size() != values.size())
        return;
    for (size_t index = 0; index < names.size(); ++index)
        visit(names[index], values[index]);
}

} // namespace ImageMetaData
