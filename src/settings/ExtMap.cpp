#include "src/settings/ExtMap.h"

#include <algorithm>

void ExtMap::Add(const CString& path, int& group, CString& name)
{
    name = path.Mid(path.ReverseFind(u'/') + 1);
    CString key = name;
    key.MakeLower();
    group = 0;
    for (const auto& [number, names] : m_groups) {
        if (number != group || !std::binary_search(names.begin(), names.end(), key))
            break;
        ++group;
    }
    std::vector<CString>& names = m_groups[group];
    int index = 0;
    CStringVectorInsertionSearch().Search(TRUE, names, key, index);
    names.insert(names.begin() + index, key);
}
