#pragma once
// The docking farm's arrangement file: which sheds each field holds, top to bottom, with their
// panes, front pane, height and collapse state, and where floating frames stand. A small text
// format of our own, read with limits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

namespace OUI::Dock {

struct ShedRecord {
    bool expanded = true;
    int height = 0;
    UINT front = 0;
    std::vector<UINT> panes;
};

struct FieldRecord {
    bool floating = false;
    int fixedIndex = 0;   // for a fixed field
    RECT rect{0, 0, 0, 0}; // for a floating frame, on the screen
    std::vector<ShedRecord> sheds;
};

struct DockLayout {
    std::vector<FieldRecord> fields;
};

// Limits on what a file may hold; more is refused.
constexpr size_t kMaxLayoutBytes = 64 * 1024;
constexpr size_t kMaxLayoutFields = 32;
constexpr size_t kMaxLayoutSheds = 64;
constexpr size_t kMaxLayoutPanesPerShed = 32;

std::string FormatDockLayout(const DockLayout& layout);
// Nothing for text that is not a well-formed arrangement: an unknown line, a number out of range,
// a shed outside a field, a front pane not among its shed's panes, a pane named twice.
std::optional<DockLayout> ParseDockLayout(std::string_view text);

} // namespace OUI::Dock
