#include "src/tags/AlbumRecordHost.h"

#include <utility>

namespace {

// Records are used on the UI thread only, so one plain pointer serves.
AlbumRecordHost* g_host = nullptr;

} // namespace

AlbumRecordHost* GetAlbumRecordHost()
{
    return g_host;
}

AlbumRecordHost* SetAlbumRecordHost(AlbumRecordHost* host)
{
    return std::exchange(g_host, host);
}
