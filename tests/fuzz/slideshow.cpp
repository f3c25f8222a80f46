// Reads arbitrary bytes as a stored slideshow definition or as a placement or transition
// envelope (the first byte picks which), writes back what was read, and evaluates it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "outside/av/Envelope.h"
#include "src/slideshow/SlideShow.h"
#include "tests/fuzz/RecordRoundTrip.h"

namespace {

// An envelope is loaded from the bytes, queried at several times, transformed, simplified and
// stored again, while a slideshow takes its own route through the shared record helpers. Both
// envelope types pass through this one template, and an archive exception while loading ends the
// run for that input before any query.
template <class Envelope>
void ReadEnvelope(std::vector<BYTE>& bytes)
{
    Envelope envelope(nullptr);
    try {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        {
            // The inner block destroys the archive before the file it reads from is detached from
            // the vector's buffer.
            CArchive ar(&file, CArchive::load);
            envelope.Serialize(ar);
        }
        file.Detach();
    } catch (CException* e) {
        e->Delete();
        return;
    }
    // The times cover one before zero, zero itself, and a short and a long way after it.
    for (LONGLONG ms : {-1000LL, 0LL, 500LL, 100000LL}) {
        envelope.GetValue(OrvelAV::CTBase::FromMilliseconds(ms));
        typename Envelope::Value value;
        envelope.IsConstantOver(OrvelAV::CTPos(), OrvelAV::CTBase::FromMilliseconds(ms), value);
    }
    envelope.TransformTime(OrvelAV::CTimeXForm(-1.0, OrvelAV::CTPos()));
    envelope.Simplify();
    try {
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        envelope.Serialize(ar);
        // Closing flushes what the archive still buffers, so a failure there is thrown inside this
        // try.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        if (CObject* object = FuzzRecords::ReadRecord(bytes, RUNTIME_CLASS(SlideShow))) {
            FuzzRecords::WriteBack(object);
            auto* show = static_cast<SlideShow*>(object);
            show->GetTotalDuration(show->GetFileCount());
            // Raising and dropping the count lets Release free a show that nobody else holds, so
            // show must not be used afterwards.
            show->AddRef();
            show->Release();
        }
        break;
    case 1: ReadEnvelope<OrvelAV::CMotionEnvelope>(bytes); break;
    default: ReadEnvelope<OrvelAV::CCompositorEnvelope>(bytes); break;
    }
    return 0;
}
