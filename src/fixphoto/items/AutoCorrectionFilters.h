#pragma once
// The automatic corrections of "Auto Fix" and its kin: auto contrast and auto levels (the levels
// measured on the whole picture even when only part of it is corrected) and histogram
// equalisation; each is the shared correction run with its own operation.
#include "src/fixphoto/items/CorrectionFilter.h"

class AutoContrastFilter : public CorrectionFilter {
public:
    BOOL ApplyEffect(const CRect* region, Kernel::CBaseBitmap* bitmap, HANDLE stopEvent) override;
};

class AutoLevelsFilter : public CorrectionFilter {
public:
    BOOL ApplyEffect(const CRect* region, Kernel::CBaseBitmap* bitmap, HANDLE stopEvent) override;
};

class EqualizeFilter : public CorrectionFilter {
public:
    BOOL ApplyEffect(const CRect* region, Kernel::CBaseBitmap* bitmap, HANDLE stopEvent) override;
};
