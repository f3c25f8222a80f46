/*
 * Keeps the installed printing as a pointer it does not own; null uninstalls it.
 */
#include "src/views/ViewPrinting.h"

namespace {
ViewPrinting* g_printing = nullptr;
}

ViewPrinting* GetViewPrinting() { return g_printing; }

void SetViewPrinting(ViewPrinting* printing) { g_printing = printing; }
