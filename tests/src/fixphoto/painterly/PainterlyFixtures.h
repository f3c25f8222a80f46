#pragma once
// Settings and bitmaps the painterly tests share: a one-pass settings object, renders of it,
// and the first byte where two bitmaps differ.
#include "src/fixphoto/painterly/CHertzmannEngine.h"
#include "src/settings/CHertzmannSettings.h"
#include "tests/src/drawengine/FilterFixtures.h"

#include <cstring>
#include <sstream>
#include <string>

namespace PainterlyTest {

inline Kernel::CPtr<CHertzmannSettings> OnePass(int brushSize = 8, int threshold = 50)
{
    Kernel::CPtr<CHertzmannSettings> settings = new CHertzmannSettings;
    settings->SetBrushSize(brushSize, 0);
    settings->SetErrorThreshold(threshold, 0);
    return settings;
}

inline Kernel::CPtr<Kernel::CBaseBitmap> Render(const CHertzmannSettings& settings, Kernel::CBaseBitmap* source,
                                                unsigned seed = CHertzmannEngine::kDefaultSeed,
                                                CEffectFilterProgress* progress = nullptr)
{
    CHertzmannEngine engine;
    engine.SetSettings(&settings);
    engine.SetSeed(seed);
    engine.SetProgress(progress);
    return engine.Render(source);
}

// "same" or where the first byte differs.
inline std::string FirstDifference(const Kernel::CBaseBitmap& a, const Kernel::CBaseBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return "different sizes or depths";
    const int bytes = a.GetBitsPerPixel() / 8;
    for (int y = 0; y < a.Height(); ++y) {
        if (std::memcmp(a.Row(y), b.Row(y), std::size_t(a.Width()) * bytes) == 0)
            continue;
        for (int x = 0; x < a.Width() * bytes; ++x) {
            if (a.Row(y)[x] != b.Row(y)[x]) {
                std::ostringstream text;
                text << "pixel (" << x / bytes << ", " << y << ") byte " << x % bytes << ": " << int(a.Row(y)[x])
                     << " against " << int(b.Row(y)[x]);
                return text.str();
            }
        }
    }
    return "same";
}

} // namespace PainterlyTest
