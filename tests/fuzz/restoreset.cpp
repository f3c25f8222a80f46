// Arbitrary bytes as an archive set in a folder, the way a restore finds one on a medium: the
// catalogue file "Archive.dat", and the disc and final info files and an album file when the
// first byte asks for them, and archived photos in the set's item folders. The set is found by
// the folder scan, loaded and listed as the Restore dialog lists it, and the files it would
// restore are gathered from its catalogue and folders.
// Reaches: RestoreSet::LoadCatalog, ReadArchiveCatalogue, ParseStoredFilePath
//   byte 0: bit 0 a disc.dat, bit 1 a final.dat, bit 2 an album file, bit 3 archived photos
//   bytes 1-5: disc.dat, bytes 6-10: final.dat, the rest: Archive.dat
#include "ScratchFile.h"
#include "platform/core/CString.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSession.h"
#include "src/archive/RestoreFileList.h"
#include "src/archive/RestoreSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t HeaderBytes = 11;
// A catalogue is a few kilobytes for a hundred items; far larger inputs only slow the run.
constexpr std::size_t LargestInput = 1u << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HeaderBytes || size > LargestInput)
        return 0;
    const fs::path set = FuzzScratch::ScratchFolder() / "set";
    std::error_code ignored;
    fs::remove_all(set, ignored);
    fs::create_directories(set);
    if (data[0] & 1)
        FuzzScratch::WriteBytes(set / "disc.dat", data + 1, 5);
    if (data[0] & 2)
        FuzzScratch::WriteBytes(set / "FINAL.DAT", data + 6, 5);
    if (data[0] & 4)
        FuzzScratch::WriteBytes(set / "My Album.LMV", data, 0);
    if (data[0] & 8) {
        for (const char* photo : {"items/0/IMG_0.JPG", "Items/1/IMG_1.JPG", "items/2/IMG_0.JPG"}) {
            fs::create_directories((set / photo).parent_path());
            FuzzScratch::WriteBytes(set / photo, data, HeaderBytes);
        }
    }
    FuzzScratch::WriteBytes(set / "Archive.dat", data + HeaderBytes, size - HeaderBytes);

    CStringArray catalogues;
    RestoreSet::FindFiles(CString::FromUtf8(FuzzScratch::ScratchFolder().string()), 1, u"archive.dat", catalogues);
    for (const CString& catalogue : catalogues) {
        std::unique_ptr<RestoreSet> found = RestoreSet::Load(catalogue, u".lmv");
        if (!found)
            continue;
        if (!found->history || !found->session)
            std::abort();
        ArchiveSession& session = *found->session;
        (void)session.GetLabel().GetLength();
        (void)session.GetDate().GetStatus();
        (void)session.GetAlbumItemIds().GetSize();
        for (int i = 0; i < found->history->GetCount(); ++i)
            found->history->IsNewOrChanged(nullptr);
        RestoreFileList files;
        files.Collect(*found);
        for (RestoreFileList::Entry& entry : files.Entries()) {
            RestoreFileList::IsRestorableDestination(entry.destination);
            files.Relocate(entry, u"/restored");
        }
    }
    return 0;
}
