#pragma once
// OCCompressionArchive: an archive of named entries (a zip file), read one entry at a time.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

struct zip;

class OCCompressionArchive {
public:
    OCCompressionArchive() = default;
    ~OCCompressionArchive();
    OCCompressionArchive(const OCCompressionArchive&) = delete;
    OCCompressionArchive& operator=(const OCCompressionArchive&) = delete;

    // TRUE when the file exists and holds an archive that can be opened.
    static BOOL IsCompressionArchive(LPCTSTR lpszPath);

    // Opens the file for reading; FALSE when it is missing or not an archive.
    BOOL Open(LPCTSTR lpszPath);
    BOOL IsOpen() const { return m_archive != nullptr; }
    void Close();

    // The entry's bytes; FALSE when it is missing, damaged or longer than nMaxLength, whatever
    // length its header claims.
    BOOL ExtractEntry(LPCTSTR lpszName, std::vector<BYTE>& bytes, ULONGLONG nMaxLength) const;

private:
    zip* m_archive = nullptr;
};
