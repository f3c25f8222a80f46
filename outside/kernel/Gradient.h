#pragma once
// Kernel gradients: a gradient gives a 32-bit colour for every position from 0 to 1, and a
// gradient table samples one into a fixed number of entries for fast look-up.
#include "platform/core/WinTypes.h"

#include <vector>

namespace Kernel {

// A colour for each position; colours are 32-bit values laid out like COLORREF with alpha in
// the top byte.
class CGradient {
public:
    virtual ~CGradient() = default;
    virtual DWORD GetColour(double position) const = 0;
};

// A straight blend from one colour to another, each of the four bytes interpolated on its own.
class CGradientSolid : public CGradient {
public:
    CGradientSolid(DWORD start, DWORD end) : m_start(start), m_end(end) {}
    DWORD GetColour(double position) const override;
    DWORD GetStart() const { return m_start; }
    DWORD GetEnd() const { return m_end; }

private:
    DWORD m_start;
    DWORD m_end;
};

// A gradient sampled at evenly spaced positions: entry 0 is the colour at 0, the last entry
// the colour at 1.
class CGradientTable {
public:
    static constexpr int kMaxEntries = 65536;

    // Fills the table with count entries (2 .. kMaxEntries). The mask is kept with the table;
    // the colours do not depend on it. FALSE for a count outside that range.
    BOOL CreateDwords(const CGradient& gradient, int count, DWORD mask);
    // The entry nearest to the position, which is clamped to 0..1; 0 for an empty table.
    DWORD GetDwordValue(double position) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    DWORD GetMask() const { return m_mask; }

private:
    std::vector<DWORD> m_entries;
    DWORD m_mask = 0;
};

} // namespace Kernel
