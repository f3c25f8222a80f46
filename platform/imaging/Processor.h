#pragma once
// What the machine offers the codecs: the processor's maker and the fast JPEG code path.
namespace Imaging {

// True when the processor names itself "GenuineIntel".
bool IsIntelProcessor();
// Readies the fast JPEG decoder: 0 on success, another value when it cannot run here.
int InitialiseFastJpeg();

} // namespace Imaging
