#pragma once
// SelectItemSwatchModeContentHelper: the pickers' content helper, the photowell's pictures and
// colours with the ticked and empty check boxes.
#include "src/views/swatch/CheckBoxCells.h"

class SelectItemSwatchModeContentHelper : public CheckBoxContentHelper {};
