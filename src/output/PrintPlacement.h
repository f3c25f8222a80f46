#pragma once
// Where a page's content lands on a printer's sheet: whole inside the printable area, scaled
// down only when it does not fit, and centred on the paper as far as the printable area allows.
// All measures are in one unit (printer pixels, or a template's units), the printable area in
// the paper's coordinates.
#include <vector>

#include "outside/2d/O2DDblRect.h"
#include "outside/2d/O2DDblSize.h"
#include "platform/core/Geometry.h"

class TemplatePrint;

namespace PrintPlacement {

// The rectangle on the paper that content of that size takes.
O2DDblRect FitOnSheet(const O2DDblSize& content, const O2DDblSize& paper, const O2DDblRect& printable);

// A template's picture places (measured from the paper's corner) as they go on this paper: as
// they are when they lie inside the printable area; else turned a quarter (the top becoming the
// left) when the places run the other way than the printable area, and fitted on the sheet.
// Returned in the same order, still measured from the paper's corner.
std::vector<O2DDblRect> PlaceTemplate(const std::vector<O2DDblRect>& places, const O2DDblSize& paper,
                                      const O2DDblRect& printable);

// The same for a template on a printer's page as the print job measures it (printer pixels; the
// printable area at the origin, `offset` its place on the paper), in the template's units.
std::vector<O2DDblRect> PlaceTemplateOnPaper(const TemplatePrint& chosen, const CRect& paper, const CRect& printable,
                                             const CPoint& offset, int dpiX, int dpiY);

} // namespace PrintPlacement
