/*
 * Gives a file the lowest group lacking its lower-cased name: a third "a.jpg" after "A.JPG" lands
 * in group 2.
 */
#include "src/settings/ExtMap.h"

void ExtMap::Add(const CString& path, int& group, CString& name)
{
    name = path.Mid(path.ReverseFind(u'/') + 1);
    CString key = name;
    key.MakeLower();
    group = 0;
    for (const auto& [number, names] : m_groups) {
        if (number != group || names.count(key) == 0)
            break;
        ++group;
    }
    m_groups[group].insert(key);
}
