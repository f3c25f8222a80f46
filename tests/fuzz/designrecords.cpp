// Reads arbitrary bytes as one design record (the first byte picks its class) through CArchive,
// writes back what was read, and frees it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/fuzz/DesignRecordClasses.h"
#include "tests/fuzz/RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const CRuntimeClass* requested = DesignRecordClasses::kClasses[data[0] % DesignRecordClasses::kClassCount];
    std::vector<BYTE> bytes(data + 1, data + size);
    if (CObject* object = FuzzRecords::ReadRecord(bytes, requested)) {
        FuzzRecords::WriteBack(object);
        // The archive gave back its hold: a counted object waits for a first reference.
        if (auto* counted = dynamic_cast<XmlRefCount*>(object)) {
            counted->AddRef();
            counted->Release();
        } else {
            delete object;
        }
    }
    return 0;
}
