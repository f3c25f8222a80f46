// Arbitrary bytes as the painting styles file, read the way the machine settings read it; every
// style read is looked up by its index, and each preset is cloned and asked for every value a
// render reads.
#include "platform/archive/Archive.h"
#include "src/settings/LocalMachine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void ReadEveryValue(const CHertzmannSettings& settings)
{
    const Kernel::CPtr<CHertzmannSettings> copy = settings.Clone();
    for (int pass = 0; pass < copy->GetPassCount(); ++pass) {
        copy->GetBrushSize(pass);
        copy->GetErrorThreshold(pass);
        copy->GetMaxStrokeLength(pass);
        copy->GetCoverage(pass);
        copy->GetDirectionMode(pass);
    }
    for (int index = -copy->GetPreFilterCount(); index <= copy->GetPostFilterCount(); ++index) {
        if (index != 0)
            copy->GetFilter(index).GetAmount();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    LocalMachine machine;
    try {
        CArchive ar(&file, CArchive::load);
        machine.ReadPaintingStyles(ar);
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
    for (int index = -1; index <= 12; ++index) {
        const CHertzmannStyle* style = machine.FindPaintingStyle(index);
        for (int slot = 0; style && slot < style->GetCount(); ++slot) {
            if (const CHertzmannSettings* preset = style->GetPreset(slot))
                ReadEveryValue(*preset);
        }
    }
    return 0;
}
