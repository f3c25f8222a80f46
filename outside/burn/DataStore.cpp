/*
 * Collects pairs of source and disc paths and cuts disc paths into folder and file names.
 */
#include "outside/burn/DataStore.h"

namespace OrvelBurnAS {

void CDataStore::AddMapping(const CString& sourcePath, const CString& discPath)
{
    m_mappings.push_back({sourcePath, discPath});
}

BOOL CDataStore::SplitDiscPath(const CString& discPath, std::vector<CString>& parts)
{
    parts.clear();
    CString part;
    // Runs at each separator and once more after the loop for the last name: "a//./b.txt" gives
    // "a" and "b.txt", while "a/../b" fails although it would stay inside the root.
    const auto take = [&]() {
        if (part == u"..")
            return false;
        if (!part.IsEmpty() && part != u".")
            parts.push_back(part);
        part.Empty();
        return true;
    };
    for (int i = 0; i < discPath.GetLength(); ++i) {
        const char16_t c = discPath[i];
        if (c == u'\0')
            return FALSE;
        if (c == u'/' || c == u'\\') {
            if (!take())
                return FALSE;
        } else {
            part += c;
        }
    }
    return take() && !parts.empty() ? TRUE : FALSE;
}

} // namespace OrvelBurnAS
