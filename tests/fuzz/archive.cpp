// Reads arbitrary bytes as an archive of objects of the test classes, then as strings and
// collections, and writes back whatever was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive/Archive.h"
#include "tests/platform/archive/ArchiveTestClasses.h"

namespace {

// Objects read before a failure stay in the list, so WriteBack still gets them. The loop ends when
// the bytes run out or a read throws.
void ReadObjects(std::vector<BYTE>& bytes, std::vector<CObject*>& objects)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        while (ar.GetBytesLeft() > 0) {
            CObject* pObject = nullptr;
            ar >> pObject;
            objects.push_back(pObject);
        }
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
}

// Starts again from the first byte with a fresh archive. The reads form one sequence: the first
// that throws skips the rest, so the collections are reached only by inputs whose text, date and
// GUID were read.
void ReadValues(std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        CString text;
        COleDateTime date;
        GUID guid;
        CStringArray strings;
        CObArray array;
        CMap<int, int, CString, const CString&> map;
        ar >> text >> date >> guid;
        strings.Serialize(ar);
        map.Serialize(ar);
        array.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
}

void WriteBack(const std::vector<CObject*>& objects)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (CObject* pObject : objects)
        ar << pObject;
    // Flushes the archive's buffer while the file still exists.
    ar.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    std::vector<CObject*> objects;
    ReadObjects(bytes, objects);
    WriteBack(objects);
    ReadValues(bytes);
    // Comes last because the list holds plain pointers that WriteBack still uses.
    ArchiveTest::Tracked::DeleteAll();
    return 0;
}
