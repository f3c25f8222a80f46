/*
 * Holds a pointer to the installed player without owning it; installing null clears it.
 */
#include "src/controls/SlideShowPlayerSeam.h"

namespace {

SlideShowPlayerSeam* g_seam = nullptr;

} // namespace

SlideShowPlayerSeam* SlideShowPlayerSeam::Get() { return g_seam; }

void SlideShowPlayerSeam::Install(SlideShowPlayerSeam* seam) { g_seam = seam; }
