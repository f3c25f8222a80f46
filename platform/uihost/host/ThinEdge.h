#pragma once
// Flat drawing in the system colours that the bars and the controls share.
#include "platform/core/Geometry.h"
#include "platform/gdi/GdiTypes.h"

void FillSysColour(HDC dc, const RECT& rect, int colourIndex);
// A raised or sunken edge one pixel wide.
void DrawThinEdge(HDC dc, const RECT& rect, bool sunken);
