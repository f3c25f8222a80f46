/*
 * Joins a name to a folder, adding a slash only where the folder lacks one: "a/b" and "a/b/" with
 * "c" both give "a/b/c".
 */
#include "outside/burn/XmlResource.h"

void XmlResource::SetResourceLoc(const CString& path, const CString& symbol)
{
    m_path = path;
    m_symbol = symbol;
}

CString XmlResource::LiteralPath(const CString& name) const
{
    if (m_path.IsEmpty() || (!name.IsEmpty() && name[0] == u'/'))
        return name;
    CString path = m_path;
    if (!name.IsEmpty()) {
        if (path[path.GetLength() - 1] != u'/')
            path += u'/';
        path += name;
    }
    return path;
}
