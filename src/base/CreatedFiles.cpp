/*
 * Keeps one process-wide set of paths behind one mutex. Adding, testing and listing each take the
 * lock, and listing returns copies, so a caller can walk them while other threads add.
 */
#include "src/base/CreatedFiles.h"

#include <mutex>
#include <set>

namespace CreatedFiles {

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::set<std::u16string>& Paths()
{
    static std::set<std::u16string> paths;
    return paths;
}

} // namespace

void Add(const CString& path)
{
    std::lock_guard lock(Lock());
    Paths().insert(path.Str());
}

bool Contains(const CString& path)
{
    std::lock_guard lock(Lock());
    return Paths().count(path.Str()) != 0;
}

std::vector<CString> All()
{
    std::lock_guard lock(Lock());
    return std::vector<CString>(Paths().begin(), Paths().end());
}

} // namespace CreatedFiles
