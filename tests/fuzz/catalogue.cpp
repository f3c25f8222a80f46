// Reads arbitrary bytes as an archive set's catalogue ("Archive.dat"): the backup history and
// the set's session, compressed, as a set on removable media brings them.
#include "platform/archive/File.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMemFile file;
    file.Write(data, UINT(size));
    file.SeekToBegin();
    std::unique_ptr<ArchiveHistory> history;
    std::unique_ptr<ArchiveSession> session;
    try {
        ReadArchiveCatalogue(file, history, session);
        for (int i = 0; i < history->GetCount(); ++i)
            history->IsNewOrChanged(nullptr);
    } catch (CException* e) {
        e->Delete();
    }
    return 0;
}
