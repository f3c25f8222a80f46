#pragma once
// The program's pointing-hand cursor (IDCUR_HAND), shown over things that react to a click.
#include "platform/core/WinTypes.h"

// From the resource module; the system hand when the module has none.
HCURSOR LoadHandCursor();
