#pragma once
// XmlValueObject: the base of the library's small named values (pictures, colours, opacities,
// effects): how their attributes read and write, and the colour text "#RRGGBB" they share.
#include "outside/burn/XmlLoader.h"
#include "outside/burn/XmlObject.h"

class XmlValueObject : public XmlObject {
public:
    using XmlObject::operator=;

    // COLORREF-ordered (red lowest); text that is no "#RRGGBB" gives fallback.
    static COLORREF ParseColour(const CString& text, COLORREF fallback);
    static CString FormatColour(COLORREF colour);

protected:
    XmlValueObject() = default;
    XmlValueObject(const XmlValueObject& other) : XmlRefCount(), XmlObject(other) {}

    // Runs the object's own Load, then gives the node's attributes; null when either fails.
    const XmlLoaderNode* LoadAttributes(XmlLoader* loader, const XmlDomNodePtr& node);
    static void ReadString(const XmlLoaderNode& attributes, LPCTSTR name, CString& member);
    static void ReadInteger(const XmlLoaderNode& attributes, LPCTSTR name, int& member);
    static bool WriteString(const XmlDomNodePtr& node, LPCTSTR name, const CString& value);
    static bool WriteInteger(const XmlDomNodePtr& node, LPCTSTR name, int value);
};
