#pragma once
// Device contexts on printers, over Qt's printing: CreateDC for a printer by name (or, with an
// output file, a PDF of that file), CreateIC for its measures alone. Print with the calls of
// platform/gdi/Printing.h and free the context with DeleteDC.
#include "platform/gdi/Printing.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

// A context on the printer `device` with the settings of `devMode` (may be null); the driver
// is ignored, and "DISPLAY" gives a context of the screen. With `output`, a device the system
// does not have prints as PDF into that file. Null when there is no such printer.
HDC CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode);
// The same context for measuring only: it starts no document.
HDC CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode);
