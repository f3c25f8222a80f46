/*
 * Wraps a compound-file storage and hands out archives over its streams, keeping ownership of each
 * archive and the files beneath it. OpenArchive stacks a stream, an optional compression file and
 * an archive; CloseArchive finishes them from the top down. Commit writes at once when no archive
 * is open, and otherwise sets a flag that CloseArchive acts on when closing a storing archive
 * leaves none open. Opening failures show as a null result or in GetOpenResult, while failures in
 * closing and committing are thrown.
 */
#include "outside/common/FFStorage.h"

#include "outside/common/CompressionFile.h"
#include "platform/ole/OleStreamFile.h"

#include <algorithm>

struct OCFFStorage::OpenArchiveFiles {
    // Declared in the order they are built; destroyed in the reverse.
    std::unique_ptr<COleStreamFile> stream;
    // Null for an uncompressed stream; the archive then works directly on stream.
    std::unique_ptr<OCCompressionFile> compression;
    std::unique_ptr<CArchive> archive;
};

// Any success code maps to none, and a failure not listed here becomes genericException.
int OCFFStorage::FileExceptionCause(HRESULT result)
{
    if (SUCCEEDED(result))
        return CFileException::none;
    if (result == Ole::ErrorFileNotFound)
        return CFileException::fileNotFound;
    if (result == Ole::ErrorAccessDenied)
        return CFileException::accessDenied;
    if (result == Ole::ErrorShareViolation)
        return CFileException::sharingViolation;
    if (result == Ole::ErrorLockViolation)
        return CFileException::lockViolation;
    if (result == Ole::ErrorMediumFull)
        return CFileException::diskFull;
    if (result == Ole::ErrorInvalidHeader || result == Ole::ErrorFileCorrupt)
        return CFileException::invalidFile;
    return CFileException::genericException;
}

// Does not throw on failure: callers must check IsOpen and can ask GetOpenResult for the reason. A
// mode other than create or read-write opens for reading.
OCFFStorage::OCFFStorage(const CString& path, UINT mode)
{
    const std::string file = path.ToUtf8();
    if (mode == modeCreate)
        m_openResult = Ole::Storage::Create(file, &m_storage);
    else
        m_openResult = Ole::Storage::Open(file, mode == modeOpenReadWrite ? Ole::OpenMode::ReadWrite : Ole::OpenMode::Read,
                                          &m_storage);
    if (FAILED(m_openResult))
        m_storage.reset();
}

OCFFStorage::OCFFStorage(std::shared_ptr<Ole::Storage> storage, BOOL) : m_storage(std::move(storage)) {}

// A commit still waiting for archives to close is not carried out here.
OCFFStorage::~OCFFStorage()
{
    // Archives left open are dropped without writing: an unfinished stream must not look finished.
    for (auto& files : m_archives) {
        files->archive->Abort();
        files->archive.reset();
    }
}

// The returned archive belongs to this object and is valid until CloseArchive or destruction, so
// the caller must not delete it. If a step fails, the files built so far are released and nothing
// is added to the list.
CArchive* OCFFStorage::OpenArchive(LPCTSTR lpszStreamName, CDocument* pDocument, UINT nMode, BOOL bCompressed)
{
    if (!m_storage)
        return nullptr;
    const bool loading = (nMode & archiveLoad) != 0;
    auto files = std::make_unique<OpenArchiveFiles>();
    files->stream = std::make_unique<COleStreamFile>();
    if (!files->stream->OpenStream(*m_storage, lpszStreamName, loading ? CFile::modeRead : CFile::modeCreate | CFile::modeWrite))
        return nullptr;
    CFile* file = files->stream.get();
    if (bCompressed) {
        files->compression = std::make_unique<OCCompressionFile>(file, FALSE);
        if (!files->compression->Open(loading ? CFile::modeRead : CFile::modeWrite))
            return nullptr;
        file = files->compression.get();
    }
    files->archive = std::make_unique<CArchive>(file, loading ? CArchive::load : CArchive::store);
    files->archive->m_pDocument = pDocument;
    CArchive* archive = files->archive.get();
    m_archives.push_back(std::move(files));
    return archive;
}

// A pointer that is not in the list, such as null, is ignored.
void OCFFStorage::CloseArchive(CArchive* pArchive)
{
    const auto found = std::find_if(m_archives.begin(), m_archives.end(),
                                    [pArchive](const auto& files) { return files->archive.get() == pArchive; });
    if (found == m_archives.end())
        return;
    // Leaves the list before anything can throw, so a failed close leaves no half-closed entry
    // behind and the empty test below sees only the other archives.
    std::unique_ptr<OpenArchiveFiles> files = std::move(*found);
    m_archives.erase(found);
    if (files->archive->IsLoading()) {
        // Nothing is left to write, and a loading archive's flush would seek backwards.
        files->archive->Abort();
        return;
    }
    try {
        // The order matters: the archive empties its buffer into the file below it, and the
        // compression file must finish its output before the stream closes.
        files->archive->Close();
        if (files->compression)
            files->compression->Close();
        files->stream->Close();
    } catch (...) {
        files->archive->Abort();
        // Cancels the waiting commit, so that closing another archive later does not write the
        // file with this stream incomplete.
        m_commitPending = false;
        throw;
    }
    // If Commit was called with two storing archives open, closing the first leaves it waiting and
    // closing the second writes the file.
    if (m_archives.empty() && m_commitPending)
        CommitNow();
}

// TRUE may mean only that the commit is waiting; a failure to write then comes out of CloseArchive
// instead.
BOOL OCFFStorage::Commit(UINT)
{
    if (!m_storage)
        AfxThrowFileException(CFileException::invalidFile);
    if (!m_archives.empty()) {
        m_commitPending = true;
        return TRUE;
    }
    CommitNow();
    return TRUE;
}

void OCFFStorage::CommitNow()
{
    // Cleared before the attempt, so a commit that throws is not tried again by a later close.
    m_commitPending = false;
    const HRESULT result = m_storage->Commit();
    if (FAILED(result))
        AfxThrowFileException(FileExceptionCause(result), LONG(result));
}

// The result has its own archive list and waiting flag; this object's Commit waits only for
// archives opened through this object.
std::unique_ptr<OCFFStorage> OCFFStorage::OpenStorage(LPCTSTR lpszName, BOOL bCreate)
{
    if (!m_storage)
        return nullptr;
    std::shared_ptr<Ole::Storage> storage;
    const std::u16string name = lpszName ? lpszName : u"";
    const HRESULT result = bCreate ? m_storage->CreateStorage(name, &storage) : m_storage->OpenStorage(name, &storage);
    if (FAILED(result))
        return nullptr;
    return std::make_unique<OCFFStorage>(std::move(storage));
}
