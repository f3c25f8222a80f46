#pragma once
// Whether the main window's docking column holds the panes a view should show, in order; a
// shot of that view is wrong without them.
#include <initializer_list>

#include "platform/core/WinTypes.h"

bool HasDockPanes(const char* view, std::initializer_list<UINT> paneIds);
