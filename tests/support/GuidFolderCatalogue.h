#pragma once
// The catalogue of an archive set of the older GUID-folder layout: the album's backup history,
// then a session record of the first schema, which has no file map (its files lie below a folder
// named by the session's GUID), written compressed as the sets carry it.
#include "outside/common/CompressionFile.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Guid.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"

#include <filesystem>
#include <vector>

namespace TestSupport {

struct GuidFolderSession {
    GUID sessionId{};
    int method = ArchiveMethodFull;
    CString label;
    COleDateTime date;
    CString albumPath;
    std::vector<CString> itemPaths;
};

// The catalogue at path; false when it cannot be written.
inline bool WriteGuidFolderCatalogue(const std::filesystem::path& path, ArchiveHistory& history,
                                     const GuidFolderSession& session)
{
    CFile file;
    if (!file.Open(FileSystem::FromNative(path.string()), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
        return false;
    OCCompressionFile compressed(&file, FALSE, 0x80000);
    if (!compressed.Open(CFile::modeWrite))
        return false;
    CArchive ar(&compressed, CArchive::store, 4096);
    ar.WriteObject(&history);
    // The record as the first schema wrote it, under the class tag the archive gives the class.
    ArchiveSession key;
    ar.WriteClass(RUNTIME_CLASS(ArchiveSession));
    ar.MapObject(&key);
    ar << DWORD(1) << session.albumPath;
    ar.Write(&session.sessionId, sizeof session.sessionId);
    ar << session.method << session.label << session.date;
    ar << 0 << 0 << static_cast<int>(session.itemPaths.size());
    for (const CString& itemPath : session.itemPaths)
        ar << itemPath;
    ar << 0;
    ar.Close();
    compressed.Close();
    file.Close();
    return true;
}

} // namespace TestSupport
