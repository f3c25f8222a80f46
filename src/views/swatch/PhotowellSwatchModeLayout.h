#pragma once
// PhotowellSwatchModeLayout: the photowell grid of a swatch-family mode, with the cell size and
// level of detail its mode gives instead of the Album view's; they are not raised to the level's
// minimum, so a swatch keeps its own small cells.
#include "src/views/photowell/PhotowellModeLayout.h"

class PhotowellSwatchModeLayout : public PhotowellModeLayout {
public:
    PhotowellSwatchModeLayout(CSize cellSize, int levelOfDetail);
};
