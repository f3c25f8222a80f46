#pragma once
// Where a frame's control bars are: visible or not, docked in which row of which edge, or
// floating where. Kept as one short text per bar, read back with limits.
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/DocView.h"

struct BarStateEntry {
    UINT id = 0;
    bool visible = true;
    bool floating = false;
    UINT dockBarId = 0;
    int row = 0;
    int x = 0;
    int y = 0;
    DWORD align = 0;
};

// More bars than this in a stored state are not read.
constexpr int kMaxBarStateEntries = 256;

std::vector<BarStateEntry> CaptureBarState(const CFrameWnd& frame);
// Puts back the bars that exist; gives how many it found.
int ApplyBarState(CFrameWnd& frame, const std::vector<BarStateEntry>& entries);

CString BarStateEntryName(int index);
CString FormatBarStateEntry(const BarStateEntry& entry);
// FALSE for anything but eight whole numbers in range, separated by commas.
bool ParseBarStateEntry(const CString& text, BarStateEntry& entry);
