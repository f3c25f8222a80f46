#pragma once
// The window procedures of the common control classes, for their one registration.
#include "platform/ui/Window.h"

WNDPROC GetTreeViewProc();
WNDPROC GetListViewProc();
WNDPROC GetTabControlProc();
WNDPROC GetScrollBarProc();
WNDPROC GetSliderProc();
WNDPROC GetDateTimeProc();
WNDPROC GetRichEditProc();
WNDPROC GetToolTipProc();
