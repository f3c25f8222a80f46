#pragma once
// Where a page's content lands on a printer's sheet: whole inside the printable area, scaled
// down only when it does not fit, and centred on the paper as far as the printable area allows.
// All measures are in one unit, the printable area in the paper's coordinates.
#include "outside/2d/O2DDblRect.h"
#include "outside/2d/O2DDblSize.h"

namespace PrintPlacement {

// The rectangle on the paper that content of that size takes.
O2DDblRect FitOnSheet(const O2DDblSize& content, const O2DDblSize& paper, const O2DDblRect& printable);

} // namespace PrintPlacement
