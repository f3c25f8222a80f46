/*
 * Reads single entries of a zip file into memory through libzip. Open must succeed before
 * ExtractEntry can, and one object holds one archive at a time, since Open closes the previous one
 * even when the new path is null.
 */
#include "outside/common/CompressionArchive.h"

#include <memory>
#include <zip.h>

OCCompressionArchive::~OCCompressionArchive()
{
    Close();
}

BOOL OCCompressionArchive::IsCompressionArchive(LPCTSTR lpszPath)
{
    OCCompressionArchive archive;
    return archive.Open(lpszPath);
}

BOOL OCCompressionArchive::Open(LPCTSTR lpszPath)
{
    Close();
    if (!lpszPath)
        return FALSE;
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers, so an inconsistent file fails here
    // already.
    m_archive = zip_open(CString(lpszPath).ToUtf8().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    return m_archive != nullptr;
}

void OCCompressionArchive::Close()
{
    // The archive is only read, so it is discarded rather than closed with a write-back.
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
}

BOOL OCCompressionArchive::ExtractEntry(LPCTSTR lpszName, std::vector<BYTE>& bytes, ULONGLONG nMaxLength) const
{
    bytes.clear();
    if (!m_archive || !lpszName)
        return FALSE;
    const zip_int64_t index = zip_name_locate(m_archive, CString(lpszName).ToUtf8().c_str(), 0);
    if (index < 0)
        return FALSE;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0 ||
        ((stat.valid & ZIP_STAT_SIZE) && stat.size > nMaxLength))
        return FALSE;
    // The deleter closes the entry on each way out of the loop below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_archive, zip_uint64_t(index), 0),
                                                           zip_fclose);
    if (!file)
        return FALSE;
    // The header's size is only a claim: read in pieces and stop at the cap.
    BYTE chunk[65536];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), chunk, sizeof chunk);
        if (read < 0) {
            bytes.clear();
            return FALSE;
        }
        if (read == 0)
            break;
        // With a cap of 100000, a first piece of 65536 fits; a second one of 34464 just fits, and
        // one byte more empties the result and fails.
        if (bytes.size() + ULONGLONG(read) > nMaxLength) {
            bytes.clear();
            return FALSE;
        }
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    return TRUE;
}
