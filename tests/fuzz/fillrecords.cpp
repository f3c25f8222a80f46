// Arbitrary bytes as the fills' stored records, the first byte picking the reader: even, a colour
// table (installed as the current one, so that its reference chains are resolved); odd, by its
// upper bits, a single colour, a fill of whatever class the archive names (then drawn, cloned,
// compared and stored again), a bitmap table, or a transparency like the fill.
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CRefColour.h"
#include "src/drawengine/DrawEngineClasses.h"
#include "src/drawengine/FillTransform.h"
#include "src/drawengine/VevARFill.h"
#include "src/drawengine/VevARTrans.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

template <class Part>
std::unique_ptr<Part> ReadPart(std::vector<BYTE>& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    std::unique_ptr<Part> part;
    try {
        CArchive ar(&file, CArchive::load);
        part = ReadOwnedPart<Part>(ar);
    } catch (CException* e) {
        e->Delete();
    }
    file.Detach();
    return part;
}

void Store(const CObject* object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(object);
    ar.Close();
}

// A plain draw of a transparency with fewer than two stops raises the invalid-argument
// exception, as its callers expect.
template <class Part>
void Draw(Part& part, CMemoryBitmap& target, BOOL plain, BOOL own)
{
    try {
        part.Draw(target, plain, own, own);
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

template <class Part>
void Exercise(Part& part, std::size_t size)
{
    CMemoryBitmap target;
    target.Create(48, 32, 32, int(size % 2), Kernel::kOriginTopLeft, TRUE, 0);
    for (const BOOL plain : {FALSE, TRUE})
        for (const BOOL own : {FALSE, TRUE})
            Draw(part, target, plain, own);
    part.MakeGeometryRelative(CRect(-3, 2, 90, 70));
    part.MakeGeometryAbsolute(CRect(0, 0, 48, 32));
    part.Transform(FillTransform(0.5f, 1.5f, -1.0f, 0.25f, 3.0f, -2.0f));
    Draw(part, target, FALSE, TRUE);
    std::unique_ptr<Part> clone(static_cast<Part*>(part.Clone()));
    Store(clone.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    RegisterDrawEngineClasses();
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
    switch ((data[0] >> 1) % 4) {
    case 0: {
        CRefColour colour;
        if (ReadRecord(bytes, colour))
            colour.GetColour();
        break;
    }
    case 1:
        if (std::unique_ptr<VevARFill> fill = ReadPart<VevARFill>(bytes)) {
            Exercise(*fill, size);
            fill->IsEqual(*std::unique_ptr<VevARFill>(fill->Clone()));
            fill->UsesColour(u"a");
            fill->DetachColours();
        }
        break;
    case 2: {
        CBitmapTable table;
        if (ReadRecord(bytes, table) && table.GetSlotCount() > 0)
            table.GetBitmap(u"");
        break;
    }
    default:
        if (std::unique_ptr<VevARTrans> trans = ReadPart<VevARTrans>(bytes)) {
            Exercise(*trans, size);
            trans->SetTransparency(trans->GetTransparency() + 1);
        }
        break;
    }
    return 0;
}
