#pragma once
// SlideShowStills: how the render engine reads the still pictures of a slideshow, through the
// program's own image reading (their size from the file's header, the picture decoded once at
// the size it is shown at).
#include "outside/av/StreamInfo.h"

class SlideShowStills : public OrvelAV::CStillSource {
public:
    bool Probe(const CString& path, CSize& size) override;
    bool Load(const CString& path, CSize size, int& width, int& height, std::vector<std::uint32_t>& pixels) override;
};
