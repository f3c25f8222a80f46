#pragma once
// CXMLManager: writes attributes into XML elements, and converts the library's value kinds to
// and from their attribute texts (outside/burn/XmlObjectLibrary.h gives the forms). Every pair
// of converters round-trips.
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/WinTypes.h"
#include "platform/xml/XmlDom.h"

class CXMLManager {
public:
    // 0 when written, negative when the node takes no such attribute.
    static int SetStringAttribute(const XmlDomNodePtr& node, const CString& name, const CString& value);
    static int SetIntegerAttribute(const XmlDomNodePtr& node, const CString& name, LONG value);
    // A new element of that name in the document, not yet in the tree; null for a bad name.
    static XmlDomNodePtr CreateDOMNode(const XmlDomDocumentPtr& document, const CString& name);

    // The number a C runtime's wide-string-to-long reading gives: leading white space and a
    // sign, then decimal digits up to the first other character; no digits gives 0, and a
    // number beyond the 32-bit range its limit.
    static LONG CStringLong(const CString& text);
    static CString DoubleCString(double value);
    static double CStringDouble(const CString& text);

    static CString BoolCString(BOOL value);
    static BOOL CStringBool(const CString& text);
    static CString SizeCString(const SIZE& size);
    static CSize CStringSize(const CString& text);
    static CString RectCString(const RECT& rect);
    static CRect CStringRect(const CString& text);
    static CString UUIDArrayCString(const CArray<GUID, const GUID&>& ids, const CString& separator);
    static void CStringUUIDArray(const CString& text, CArray<GUID, const GUID&>& ids, const CString& separator);
    static CString CStringArrayCString(const CStringArray& strings, const CString& separator);
    static void CStringCStringArray(const CString& text, CStringArray& strings, const CString& separator);
    static CString ScaleCString(const O2DLtScale& scale);
    static O2DLtScale CStringScale(const CString& text);
    static CString TranslateCString(const O2DLtTranslate& translate);
    static O2DLtTranslate CStringTranslate(const CString& text);
};
