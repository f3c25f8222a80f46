#pragma once
// A compound file with the album content stream cut short after a huge item count.
#include "outside/common/FFStorage.h"
#include "src/document/LumivaultDoc.h"

#include <gtest/gtest.h>

inline void WriteDamagedAlbum(const CString& path)
{
    OCFFStorage storage(path, OCFFStorage::modeCreate);
    CArchive* ar = storage.OpenArchive(LumivaultDoc::ContentStreamName, nullptr, 0, TRUE);
    ASSERT_NE(ar, nullptr);
    *ar << DWORD(10);
    *ar << 0.0; // the date, cut short, then a huge count
    *ar << int(0x7FFFFFFF);
    storage.CloseArchive(ar);
    storage.Commit(1);
}
