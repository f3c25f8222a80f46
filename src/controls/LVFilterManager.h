#pragma once
// LVFilterManager: the program's own raster filter manager, made once at start-up so that
// every later request for the drawing library's manager finds it.
#include "outside/gdi/FilterManager.h"

class LVFilterManager : public OrvelGDI::FilterManager {
public:
    // The one manager, made on the first call; installed as the library's manager while the
    // library has none.
    static LVFilterManager& Instance();
    ~LVFilterManager() override;

private:
    LVFilterManager() = default;
};
