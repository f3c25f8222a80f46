// Reads arbitrary bytes (the first byte picks which) as a stored Flash slideshow definition, as
// a gallery style's template with its placeholders, as the description file our Flash player
// reads from a slideshow folder, or as a Flash movie's header.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "outside/common/SWFHeader.h"
#include "platform/core/PathNames.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/ShockSlidePlayer.h"
#include "tests/fuzz/RecordRoundTrip.h"
#include "tests/fuzz/ScratchFile.h"

namespace {

void ReadTemplate(const std::string& text)
{
    ShockPreset preset;
    preset.SetTemplate(u"Fuzz", CString::FromUtf8(text));
    ShockPresetCustomParam param;
    for (int i = 0; i < preset.GetParamCount(); ++i)
        if (preset.GetParam(i, param)) {
            param.SetIntValue(7);
            param.SetBool(true);
            preset.SetParam(i, param);
        }
    preset.GetXmlWithParams();
}

void ReadDescription(const std::string& bytes)
{
    const CString& path = FuzzScratch::ScratchPath();
    std::ofstream(path.ToUtf8(), std::ios::binary | std::ios::trunc) << bytes;
    ShockSlidePlayer player;
    player.SetMovie(path.Left(PathLastSeparator(path) + 1) + u"desc.swf?flashvar1=" + PathFileName(path));
    for (long i = 0; i <= player.GetTotalFrames(); ++i)
        player.Step();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    std::vector<BYTE> bytes(data + 1, data + size);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        if (CObject* object = FuzzRecords::ReadRecord(bytes, RUNTIME_CLASS(FlashSlideShow))) {
            FuzzRecords::WriteBack(object);
            auto* show = static_cast<FlashSlideShow*>(object);
            show->GetXmlWithParams();
            show->AddRef();
            show->Release();
        }
        break;
    case 1: ReadTemplate(text); break;
    case 2: ReadDescription(text); break;
    default: {
        OCSWFHeader header;
        header.Parse(bytes.data(), bytes.size());
        break;
    }
    }
    return 0;
}
