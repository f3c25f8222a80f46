// Reads arbitrary bytes as a compound file, walks whatever tree comes out and reads the
// document summary and preview it may hold.
#include "outside/common/FFDocBase.h"
#include "platform/ole/CompoundFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void Walk(Ole::Storage& storage, int depth)
{
    std::vector<Ole::ElementStat> elements;
    if (depth > 80 || storage.EnumElements(&elements) != S_OK)
        return;
    for (const auto& element : elements) {
        if (element.type == Ole::ElementType::Storage) {
            std::shared_ptr<Ole::Storage> child;
            if (storage.OpenStorage(element.name, &child) == S_OK)
                Walk(*child, depth + 1);
        } else {
            std::shared_ptr<Ole::Stream> stream;
            BYTE buffer[256];
            ULONG read = 0;
            if (storage.OpenStream(element.name, &stream) == S_OK)
                stream->Read(buffer, sizeof buffer, &read);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::shared_ptr<Ole::Storage> root;
    if (Ole::Storage::OpenMemory(data, size, &root) == S_OK) {
        Walk(*root, 0);
        OCFFSummaryInfo().Read(*root);
        OCFFBitmapPreview().Read(*root);
        root->SaveToMemory();
    }
    return 0;
}
