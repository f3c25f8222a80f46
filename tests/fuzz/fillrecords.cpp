// Arbitrary bytes as the fills' stored colours: a colour table (installed as the current one, so
// that its reference chains are resolved) or a single colour; the first byte picks the reader.
#include "platform/archive/Archive.h"
#include "src/drawengine/CRefColour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool ReadRecord(std::vector<BYTE>& bytes, CObject& record)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    bool read = true;
    try {
        CArchive ar(&file, CArchive::load);
        record.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        read = false;
    }
    file.Detach();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    if (data[0] % 2 == 0) {
        CColourTable table;
        if (!ReadRecord(bytes, table))
            return 0;
        CColourTable::SetCurrent(&table);
        for (int i = 0; i < table.GetCount(); ++i) {
            table.GetAt(i).GetColour();
            table.GetAt(i).RefersTo(table.GetAt((i + 1) % table.GetCount()).GetName());
        }
        CColourTable::SetCurrent(nullptr);
        return 0;
    }
    CRefColour colour;
    if (ReadRecord(bytes, colour))
        colour.GetColour();
    return 0;
}
