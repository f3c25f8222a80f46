/*
 * Finds the user's data folder from the environment and makes the program's folder below it, one
 * level at a time. InitInstance checks the whole relative path before it makes any folder, and
 * sets m_folder only once all levels exist.
 */
#include "outside/common/AppUserFile.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>
#include <algorithm>
#include <sys/stat.h>

namespace {

std::string DataHome()
{
    // A relative XDG_DATA_HOME is ignored, and HOME is used instead.
    if (const char* value = std::getenv("XDG_DATA_HOME"); value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "") + "/.local/share";
}

bool MakeFolder(const std::string& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // EEXIST covers another process making the folder between stat and mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

OCAppUserFile* OCAppUserFile::Instance()
{
    static OCAppUserFile instance;
    return &instance;
}

BOOL OCAppUserFile::InitInstance(LPCTSTR installTarget, LPCTSTR relativePath, BOOL)
{
    m_installTarget = installTarget ? installTarget : u"";
    const std::string relative = CString(relativePath ? relativePath : u"").ToUtf8();
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\')
        return FALSE;
    std::vector<std::string> names;
    // "Orvel\Lumivault\6.0" gives three names. A doubled separator gives an empty name and fails;
    // one trailing separator is accepted, since the loop ends there.
    for (std::size_t start = 0; start < relative.size();) {
        const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
        names.push_back(relative.substr(start, end - start));
        if (names.back().empty() || names.back() == "." || names.back() == "..")
            return FALSE;
        start = end + 1;
    }
    std::string folder = DataHome();
    // DataHome never returns empty text, so front() is valid; a relative HOME is turned down here.
    if (folder.front() != '/' || !MakeFolder(folder))
        return FALSE;
    for (const auto& name : names) {
        folder += "/" + name;
        if (!MakeFolder(folder))
            return FALSE;
    }
    m_folder = CString::FromUtf8(folder);
    return TRUE;
}
