#pragma once
// What the record fuzzers share: a record read from arbitrary bytes, and written back.
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"

namespace FuzzRecords {

// The object of that class (or one derived from it) the bytes hold; null when the read fails.
inline CObject* ReadRecord(std::vector<BYTE>& bytes, const CRuntimeClass* requested)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CObject* object = nullptr;
    try {
        CArchive ar(&file, CArchive::load);
        object = ar.ReadObject(requested);
    } catch (CException* e) {
        e->Delete();
        object = nullptr;
    }
    file.Detach();
    return object;
}

// Writes what was read to memory; a failure is no finding, a crash is.
inline void WriteBack(const CObject* object)
{
    try {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace FuzzRecords
