#pragma once
// DesignBitmapDecode: how the design bitmap caches decode one file, on whichever thread asks:
// the first page (a video's first frame), at most MaxDecodeDim pixels on its longer side, at
// the cache's depth or as a two-colour mask.
#include "outside/av/RenderEngine.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace DesignBitmapDecode {

// Placement uses each bitmap's own size, so a smaller decode of a large photo looks the same.
inline constexpr int MaxDecodeDim = 4096;

struct Request {
    CString path;
    // -1 keeps the file's own depth.
    int bitsPerPixel = 24;
    bool maskMode = false;
    bool video = false;
};

// Empty when the file does not decode, the conversion fails or the cancel event is set.
Kernel::CPtr<LtUserMemBitmap> Decode(const Request& request, OrvelAV::CRenderEngine* engine, HANDLE cancelEvent);

// An 8-bit picture with the colour table black, white: black where the picture is darker than
// mid-grey. Empty for an empty source.
Kernel::CPtr<LtUserMemBitmap> MakeTwoColourMask(LtUserMemBitmap& source);

} // namespace DesignBitmapDecode
