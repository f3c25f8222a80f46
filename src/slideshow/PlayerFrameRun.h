#pragma once
// How the full-screen players run: titled, the main frame disabled while it was enabled, the
// frame's modal loop, then the frame's window destroyed and the main frame given back as it was.
#include "platform/core/CString.h"
#include "platform/ui/DocView.h"

void RunPlayerFrame(CFrameWnd& frame, const CString& title);
