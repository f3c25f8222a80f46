/*
 * Overwrites two inherited grid fields once the base layout is constructed.
 */
#include "src/views/swatch/PhotowellSwatchModeLayout.h"

PhotowellSwatchModeLayout::PhotowellSwatchModeLayout(CSize cellSize, int levelOfDetail)
{
    m_cellSize = cellSize;
    m_levelOfDetail = levelOfDetail;
}
