/*
 * Reads and writes the small files and the catalogue of an archive set, and takes stored paths
 * apart. The info file and catalogue writers report failure as FALSE, while the catalogue readers
 * throw. A catalogue passes through three layers, the archive, the compression and the file, and
 * holds the history followed by the session; writer and reader must keep to the same order and
 * block size.
 */
#include "src/archive/ArchiveSetFiles.h"

#include "outside/common/CompressionFile.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/PathNames.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/PathHelpers.h"

namespace {

constexpr int CatalogueBufferSize = 4096;
constexpr UINT CatalogueBlockSize = 0x80000;
// More digits than an int holds are no bucket of ours.
constexpr int MaxBucketDigits = 9;

BOOL ReadInfoFile(const CString& path, DWORD& value)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
    BYTE bytes[5] = {};
    if (file.Read(bytes, 1) != 1 || file.Read(bytes + 1, 4) != 4)
        return FALSE;
    // The lowest byte comes first: a value of 258 is stored as 1, 2, 1, 0, 0, where the leading 1
    // is not part of the value and 2 + 1 * 256 gives 258. The value is assigned only after all
    // five bytes have been read.
    value = DWORD(bytes[1]) | DWORD(bytes[2]) << 8 | DWORD(bytes[3]) << 16 | DWORD(bytes[4]) << 24;
    return TRUE;
}

BOOL WriteInfoFile(const CString& path, DWORD value)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    const BYTE bytes[5] = {1, BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    file.Write(bytes, sizeof bytes);
    file.Close();
    return TRUE;
}

} // namespace

BOOL ArchiveInfoFile(const CString& path, BOOL read, DWORD& value)
{
    try {
        return read ? ReadInfoFile(path, value) : WriteInfoFile(path, value);
    } catch (CException* e) {
        // MFC-style exceptions are thrown as pointers, and the catcher must free them with Delete.
        e->Delete();
        return FALSE;
    }
}

BOOL ParseStoredFilePath(const CString& path, int& bucket, CString& name)
{
    name = PathFileName(path);
    if (name.IsEmpty())
        return FALSE;
    const CString folder = RemoveTrailingBackslash(path.Left(path.GetLength() - name.GetLength()));
    int value = 0;
    int scale = 1;
    // Reads the folder's number from its last digit backwards. For "/set/12/a.jpg" it adds 2 * 1,
    // then 1 * 10, and meets the separator with 12. A path such as "12/a.jpg" has no separator
    // before the number and fails. On failure bucket is untouched, but name may already be set.
    for (int i = folder.GetLength() - 1, digits = 0; i >= 0; --i) {
        const TCHAR c = folder[i];
        if (c == PathSeparator) {
            bucket = value;
            return TRUE;
        }
        // Nine digits give at most 999,999,999, and scale ends at 1,000,000,000; both fit in an
        // int.
        if (c < u'0' || c > u'9' || ++digits > MaxBucketDigits)
            return FALSE;
        value += (c - u'0') * scale;
        scale *= 10;
    }
    return FALSE;
}

BOOL WriteArchiveCatalogue(const CString& path, ArchiveHistory& history, ArchiveSession& session)
{
    CFile file;
    // modeCreate empties an existing file at once, so a write that fails later has already lost
    // the previous catalogue.
    if (!file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary))
        return FALSE;
    try {
        OCCompressionFile compressed(&file, FALSE, CatalogueBlockSize);
        if (!compressed.Open(CFile::modeWrite))
            return FALSE;
        CArchive ar(&compressed, CArchive::store, CatalogueBufferSize);
        ar.WriteObject(&history);
        ar.WriteObject(&session);
        // Closed from the inside out: the archive flushes into the compressor, which finishes into
        // the file. Closing inside the try turns an error in these last writes into FALSE.
        ar.Close();
        compressed.Close();
        file.Close();
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

void ReadArchiveCatalogue(const CString& path, std::unique_ptr<ArchiveHistory>& history,
                          std::unique_ptr<ArchiveSession>& session)
{
    // Both results are emptied before anything can throw, so a caller that catches the exception
    // finds null pointers and not older objects.
    history.reset();
    session.reset();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        AfxThrowFileException(CFileException::fileNotFound, -1, path);
    ReadArchiveCatalogue(file, history, session);
}

void ReadArchiveCatalogue(CFile& file, std::unique_ptr<ArchiveHistory>& history,
                          std::unique_ptr<ArchiveSession>& session)
{
    history.reset();
    session.reset();
    OCCompressionFile compressed(&file, FALSE, CatalogueBlockSize);
    if (!compressed.Open(CFile::modeRead))
        AfxThrowArchiveException(CArchiveException::badIndex, file.GetFilePath());
    // The inflated length is checked before any object is read, so an oversized catalogue is
    // refused early.
    if (compressed.GetLength() > ArchiveCatalogueMaxBytes)
        AfxThrowArchiveException(CArchiveException::badIndex, file.GetFilePath());
    CArchive ar(&compressed, CArchive::load, CatalogueBufferSize);
    // The Serialize methods put this name into the exceptions they throw.
    ar.m_strFileName = file.GetFilePath();
    std::unique_ptr<ArchiveHistory> readHistory(
        static_cast<ArchiveHistory*>(ar.ReadOwnedObject(RUNTIME_CLASS(ArchiveHistory))));
    std::unique_ptr<ArchiveSession> readSession(
        static_cast<ArchiveSession*>(ar.ReadOwnedObject(RUNTIME_CLASS(ArchiveSession))));
    if (!readHistory || !readSession)
        AfxThrowArchiveException(CArchiveException::badIndex, file.GetFilePath());
    ar.Close();
    // The results are handed over only once both objects have been read; until then the local
    // pointers free whatever was loaded.
    history = std::move(readHistory);
    session = std::move(readSession);
}
