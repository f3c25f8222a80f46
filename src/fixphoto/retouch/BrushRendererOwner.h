#pragma once
// BrushRendererOwner: the window a BrushRenderer reports to. It receives WM_BRUSHRENDERED (1297)
// once for every batch the renderer has rendered.
#include "platform/core/WinTypes.h"

class FixPhotoProgressSink;

class BrushRendererOwner {
public:
    virtual ~BrushRendererOwner() = default;
    virtual HWND GetWindowHandle() = 0;
    // Where the long runs (blemish removal) show their progress: the owner's studio dialog.
    // None by default.
    virtual FixPhotoProgressSink* GetProgressSink() { return nullptr; }
};
