// Arbitrary bytes as the stored brush tips, round tips and selection regions an album file may
// hold; the first byte picks the reader. A round tip read is asked for its mask, so that a size
// read from the stream is rendered too.
#include "platform/archive/Archive.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/VevARRoundBrushTip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <class Record>
void ReadRecord(std::vector<BYTE>& bytes, Record& record)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        // As the album reads these records: inside a read that owns what it makes until it ends.
        CArchive::ReadScope read(ar);
        record.Serialize(ar);
        read.Complete();
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    switch (data[0] % 3) {
    case 0: {
        VevARBrushTip tip;
        ReadRecord(bytes, tip);
        break;
    }
    case 1: {
        CRegion region;
        ReadRecord(bytes, region);
        if (!region.IsEmpty()) {
            const CRect bounds = region.GetBounds();
            region.Contains(bounds.right - 1, bounds.bottom - 1);
            region.Trim();
        }
        break;
    }
    default: {
        VevARRoundBrushTip tip;
        ReadRecord(bytes, tip);
        // Bound the mask to what a test run can render quickly.
        if (tip.GetSize() <= 2048)
            tip.GetTipMask();
        break;
    }
    }
    return 0;
}
