// Arbitrary bytes read as an album's content stream.
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"
#include "src/document/LumivaultDoc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One document serves all inputs, so it must be emptied after each one, failed reads included.
    static LumivaultDoc* doc = [] {
        auto* d = new LumivaultDoc;
        d->DeleteContents();
        return d;
    }();
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = doc;
        doc->Serialize(ar);
    } catch (CException* e) {
        e->Delete();
    }
    // The archive is already destroyed here; the file lets go of the buffer, which belongs to the
    // vector.
    file.Detach();
    doc->DeleteContents();
    return 0;
}
