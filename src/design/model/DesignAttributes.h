#pragma once
// The attribute readers and writers the design model's XML forms share: a missing attribute
// leaves the member as it was, integers read as the C runtime reads them, and a write reports
// whether the element took the attribute.
#include "outside/burn/XmlLoader.h"
#include "platform/core/CString.h"
#include "platform/xml/XmlDom.h"

namespace DesignAttributes {

void ReadString(const XmlLoaderNode& node, LPCTSTR name, CString& member);
void ReadInteger(const XmlLoaderNode& node, LPCTSTR name, int& member);
void ReadBoolean(const XmlLoaderNode& node, LPCTSTR name, int& member);

bool WriteString(const XmlDomNodePtr& node, LPCTSTR name, const CString& value);
bool WriteInteger(const XmlDomNodePtr& node, LPCTSTR name, int value);
bool WriteBoolean(const XmlDomNodePtr& node, LPCTSTR name, int value);

} // namespace DesignAttributes
