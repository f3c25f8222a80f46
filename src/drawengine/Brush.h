#pragma once
// Brush: the retouch tools' brush, a VevARBrush its tools and contexts share by reference.
#include "outside/kernel/RefCount.h"
#include "src/drawengine/VevARBrush.h"

class Brush : public VevARBrush, public Kernel::CRefCount {
public:
    using VevARBrush::VevARBrush;
};
