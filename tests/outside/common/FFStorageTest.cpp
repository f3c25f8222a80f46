/*
 * Writes and reads compressed archives inside compound files through OCFFStorage, and checks what
 * happens when opening, committing or reading fails. WriteAlbum and ExpectAlbum are a matching
 * pair: schema, count, then the numbers, under one stream name, so a change to one needs the same
 * change in the other. Archives come from OpenArchive and go back through CloseArchive, and data
 * reaches the file on disk with Commit. The last test runs SerializeSchema on a memory file alone.
 */
#include "outside/common/CompressionFile.h"
#include "outside/common/FFStorage.h"
#include "tests/support/TestFolder.h"
#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const char16_t* const ContentsName = u"Orvel Lumivault Contents";

std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened gives an
    // empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FFStorageTest : public ::testing::Test {
protected:
    TestSupport::TestFolder folder;
    CString path = CString::FromUtf8((folder / "album.lmv").string());

    // Writes a schema, a count and that many numbers through the compressed contents stream.
    void WriteAlbum(OCFFStorage& storage, UINT schema, int count)
    {
        // Mode 2 opens for storing; the tests load with 1 or 3. A null result means the archive
        // could not be opened, so it is checked before use.
        CArchive* ar = storage.OpenArchive(ContentsName, nullptr, 2, TRUE);
        ASSERT_NE(ar, nullptr);
        ASSERT_TRUE(ar->IsStoring());
        // Proves that the archive really writes through the compressing file; the level is then
        // set before the first value goes in.
        auto* compression = dynamic_cast<OCCompressionFile*>(ar->GetFile());
        ASSERT_NE(compression, nullptr);
        compression->SetCompressLevel(11);
        OCFF::SerializeSchema(*ar, schema);
        *ar << count;
        // The values repeat every 50 numbers, from 0 to 343 in steps of 7 (number 51 is 7 again),
        // so they compress well.
        for (int i = 0; i < count; ++i)
            *ar << DWORD(i % 50 * 7);
        storage.CloseArchive(ar);
    }

    void ExpectAlbum(OCFFStorage& storage, UINT schema, int count)
    {
        CArchive* ar = storage.OpenArchive(ContentsName, nullptr, 3, TRUE);
        ASSERT_NE(ar, nullptr);
        ASSERT_TRUE(ar->IsLoading());
        // When loading, the result is the schema stored in the stream, not the 10 passed in: the
        // sub-storage test passes 10 here and gets 4.
        EXPECT_EQ(OCFF::SerializeSchema(*ar, 10), schema);
        int stored = 0;
        *ar >> stored;
        ASSERT_EQ(stored, count);
        for (int i = 0; i < count; ++i) {
            DWORD value = 0;
            *ar >> value;
            ASSERT_EQ(value, DWORD(i % 50 * 7));
        }
        storage.CloseArchive(ar);
    }
};

TEST_F(FFStorageTest, ContentsStreamRoundTripsCompressed)
{
    {
        // The inner scope ends the writing storage before the path is opened for reading.
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        ASSERT_TRUE(storage.IsOpen());
        WriteAlbum(storage, 10, 100000);
        EXPECT_TRUE(storage.Commit(1));
    }
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    ASSERT_TRUE(storage.IsOpen());
    ExpectAlbum(storage, 10, 100000);
    // The stream holds the compressed form, far smaller than the 400 kB written.
    std::shared_ptr<Ole::Stream> stream;
    // Opens the raw stream below the archive layer, so its size is that of the compressed bytes.
    ASSERT_EQ(storage.GetStorage()->OpenStream(ContentsName, &stream), S_OK);
    Ole::ElementStat stat;
    stream->Stat(&stat);
    EXPECT_LT(stat.size, 200000u);
}

TEST_F(FFStorageTest, CommitWhileAnArchiveIsOpenWaitsForItsClose)
{
    OCFFStorage storage(path, OCFFStorage::modeCreate);
    CArchive* ar = storage.OpenArchive(ContentsName, nullptr, 2, TRUE);
    ASSERT_NE(ar, nullptr);
    OCFF::SerializeSchema(*ar, 10);
    *ar << 0;
    // Commit reports success although nothing is on disk yet; closing the last open archive then
    // writes the file, with no second Commit.
    EXPECT_TRUE(storage.Commit(1));
    EXPECT_FALSE(std::filesystem::exists(folder / "album.lmv")) << "written with the stream unfinished";
    storage.CloseArchive(ar);
    OCFFStorage back(path, OCFFStorage::modeOpenRead);
    ExpectAlbum(back, 10, 0);
}

TEST_F(FFStorageTest, ArchivesThatCannotOpenAreNull)
{
    // A failed open does not throw from the constructor. It shows in IsOpen and GetOpenResult, and
    // OpenArchive on such a storage returns null.
    OCFFStorage missing(CString::FromUtf8((folder / "missing.lmv").string()), OCFFStorage::modeOpenRead);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetOpenResult(), Ole::ErrorFileNotFound);
    EXPECT_EQ(missing.OpenArchive(ContentsName, nullptr, 1, TRUE), nullptr);

    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        storage.Commit(1);
    }
    OCFFStorage readOnly(path, OCFFStorage::modeOpenRead);
    ASSERT_TRUE(readOnly.IsOpen());
    EXPECT_EQ(readOnly.OpenArchive(ContentsName, nullptr, 1, TRUE), nullptr) << "no contents stream";
    EXPECT_EQ(readOnly.OpenArchive(ContentsName, nullptr, 2, TRUE), nullptr) << "read-only storage";

    folder.Write("text.lmv", "not a compound file at all");
    OCFFStorage text(CString::FromUtf8((folder / "text.lmv").string()), OCFFStorage::modeOpenRead);
    EXPECT_FALSE(text.IsOpen());
}

int FailingRename(const char*, const char*) { return -1; }

TEST_F(FFStorageTest, FailedCommitThrowsAndKeepsTheOldFile)
{
    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        WriteAlbum(storage, 10, 3);
        storage.Commit(1);
    }
    // Taken from the finished file with 3 numbers, to compare after the attempt to save 500.
    const auto before = FileBytes(folder / "album.lmv");
    OCFFStorage storage(path, OCFFStorage::modeOpenReadWrite);
    WriteAlbum(storage, 10, 500);
    // The replacement function stays in force until it is reset. EXPECT_THROW lets the test go on
    // even if it fails, so the reset below is reached.
    AtomicFile::SetRenameFunctionForTesting(&FailingRename);
    EXPECT_THROW(storage.Commit(1), CFileException*);
    AtomicFile::SetRenameFunctionForTesting(nullptr);
    EXPECT_EQ(FileBytes(folder / "album.lmv"), before);
}

TEST_F(FFStorageTest, SubStoragesHoldArchivesToo)
{
    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        auto sub = storage.OpenStorage(u"Embedded", TRUE);
        ASSERT_NE(sub, nullptr);
        // Only the parent storage is committed; that alone must save what was written in the
        // sub-storage.
        WriteAlbum(*sub, 4, 10);
        storage.Commit(1);
    }
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    // With FALSE a missing sub-storage gives null; TRUE above created it.
    EXPECT_EQ(storage.OpenStorage(u"Other", FALSE), nullptr);
    auto sub = storage.OpenStorage(u"Embedded", FALSE);
    ASSERT_NE(sub, nullptr);
    ExpectAlbum(*sub, 4, 10);
}

TEST_F(FFStorageTest, DamagedContentsThrowWhileReading)
{
    {
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        WriteAlbum(storage, 10, 1000);
        // Cut the compressed stream in half.
        std::shared_ptr<Ole::Stream> stream;
        // The cut comes after WriteAlbum has closed its archive and before Commit, so the file
        // itself is a valid compound file and only the content of this stream is damaged.
        ASSERT_EQ(storage.GetStorage()->OpenStream(ContentsName, &stream), S_OK);
        Ole::ElementStat stat;
        stream->Stat(&stat);
        stream->SetSize(stat.size / 2);
        storage.Commit(1);
    }
    OCFFStorage storage(path, OCFFStorage::modeOpenRead);
    CArchive* ar = storage.OpenArchive(ContentsName, nullptr, 1, TRUE);
    ASSERT_NE(ar, nullptr) << "the stream exists, so it opens";
    try {
        // The loop has no end of its own; the exception raised when the data runs out is what
        // leaves it.
        for (;;) {
            DWORD value;
            *ar >> value;
        }
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        e->Delete();
    }
    // The archive still has to be closed after the exception, and closing must work in that state.
    storage.CloseArchive(ar);
}

TEST(SerializeSchemaTest, StoresAndReadsBackTheVersion)
{
    for (UINT version : {0u, 1u, 10u, 11u, 0xFFFFFFFFu}) {
        CMemFile file;
        {
            // The storing archive is closed before the rewind, since CArchive buffers its output
            // and Close writes the rest to the file.
            CArchive ar(&file, CArchive::store);
            EXPECT_EQ(OCFF::SerializeSchema(ar, version), version);
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        // The same 10 is passed for each stored version, including 0 and 0xFFFFFFFF, and the
        // stored one comes back.
        EXPECT_EQ(OCFF::SerializeSchema(ar, 10), version);
    }
}

} // namespace
