#pragma once
// What the slideshow benchmarks share: a full-HD slideshow of two stills, opened in the render
// engine, whose frames between 5.0 and 6.0 s are the cross fade from the first to the second.
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowRenderEngine.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

#include <cstdint>
#include <vector>

namespace SlideShowBench {

constexpr int kWidth = 1920, kHeight = 1080;

class CrossFadeShow {
public:
    // False when the engine cannot open the show; the benchmark then skips with an error.
    bool Open()
    {
        CStringArray files;
        files.Add(CString::FromUtf8(folder.Write("a.bmp", TestSupport::BitmapFile(kWidth, kHeight, [](int x, int y) {
            return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF));
        })).string()));
        files.Add(CString::FromUtf8(folder.Write("b.bmp", TestSupport::BitmapFile(kWidth, kHeight, [](int x, int y) {
            return static_cast<std::uint32_t>((y & 0xFF) << 8 | (x & 0xFF));
        })).string()));
        show = new SlideShow;
        show->Set(u"Bench", files, FALSE, 5, 1, 1, FALSE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
        if (!engine.Open({show.GetPtr()}, {std::vector<O2DLtGeneral>(2)}, CRect(0, 0, kWidth, kHeight)))
            return false;
        // The first frame places both stills; every later one only joins them.
        OrvelAV::Frame first;
        engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(5500), first);
        return true;
    }

    void Render(OrvelAV::Frame& frame)
    {
        engine.GetRenderEngine()->RenderVideoFrame(OrvelAV::CTBase::FromMilliseconds(at), frame);
        at = at >= 5960 ? 5001 : at + 40;
    }

private:
    TestSupport::TestFolder folder;
    Kernel::CPtr<SlideShow> show;
    SlideShowRenderEngine engine;
    LONGLONG at = 5001;
};

} // namespace SlideShowBench
