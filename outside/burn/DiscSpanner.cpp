/*
 * Packs files greedily in store order by the sizes the file system reports while planning, and
 * does not go back to fill an earlier disc.
 */
#include "outside/burn/DiscSpanner.h"

#include "platform/core/FileSystem.h"

#include <sys/stat.h>

namespace OrvelBurnAS {

namespace {

// Each name is recorded three times (ISO 9660, Joliet, Rock Ridge), and a folder's records
// start a block of their own in both trees.
constexpr ULONGLONG RecordBytes = 2 * DiscSpanner::BlockBytes;

bool SizeOf(const CString& path, ULONGLONG& bytes)
{
    // stat follows symbolic links, so a link to a regular file counts with its target's size,
    // while a folder or device is refused.
    struct stat info {};
    if (::stat(FileSystem::NativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    bytes = static_cast<ULONGLONG>(info.st_size);
    return true;
}

} // namespace

ULONGLONG DiscSpanner::FileCost(ULONGLONG bytes)
{
    // 5000 bytes round up to 6144 and cost 10240 with the records; an empty file still costs 4096.
    return (bytes + BlockBytes - 1) / BlockBytes * BlockBytes + RecordBytes;
}

BOOL DiscSpanner::Span(const CDataStore& store, ULONGLONG room, Plan& plan, int& tooLarge, int& unreadable)
{
    plan.assign(1, {});
    tooLarge = unreadable = -1;
    const ULONGLONG reserve = store.GetReserve() + ImageBase;
    // The subtraction is unsigned, so a room below the reserve becomes 0 instead of wrapping to a
    // huge value, and a readable file is then too large.
    const ULONGLONG usable = room > reserve ? room - reserve : 0;
    ULONGLONG used = 0;
    const std::vector<CDataStoreMapping>& mappings = store.GetMappings();
    for (size_t i = 0; i < mappings.size(); ++i) {
        ULONGLONG bytes = 0;
        if (!SizeOf(mappings[i].sourcePath, bytes)) {
            unreadable = static_cast<int>(i);
            return FALSE;
        }
        const ULONGLONG cost = FileCost(bytes);
        if (cost > usable) {
            tooLarge = static_cast<int>(i);
            return FALSE;
        }
        if (used + cost > usable && !plan.back().empty()) {
            plan.emplace_back();
            used = 0;
        }
        plan.back().push_back(i);
        used += cost;
    }
    return TRUE;
}

} // namespace OrvelBurnAS
