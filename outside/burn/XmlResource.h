#pragma once
// XmlResource: where a resource of the XML object library lies (a folder and a symbol naming
// it), and the literal path of a name below it.
#include "platform/core/CString.h"

class XmlResource {
public:
    void SetResourceLoc(const CString& path, const CString& symbol);
    const CString& GetPath() const { return m_path; }
    const CString& GetSymbol() const { return m_symbol; }
    // The name below the resource's folder; an absolute name, or any name of a resource without
    // a folder, stands as it is.
    CString LiteralPath(const CString& name) const;

private:
    CString m_path;
    CString m_symbol;
};
