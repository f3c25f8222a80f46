#pragma once
// CLumaTableFilter: base of the filters whose change to a pixel depends on its Rec. 601 luma
// Y = 0.299 R + 0.587 G + 0.114 B: each channel c becomes c gain(Y) + offset(Y), rounded and
// kept in 0..255, with the gain and offset of its channel read from tables over Y in steps of
// 1/16.
#include "outside/raster/EffectFilter.h"

#include <vector>

class CLumaTableFilter : public CEffectFilter {
public:
    // Table entries: Y from 0 to 255 in steps of 1/16.
    static constexpr int kLumaSteps = 16;
    static constexpr int kEntries = 255 * kLumaSteps + 1;

    // Gains and offsets as doubles, indexed by channel (0 red, 1 green, 2 blue) and entry.
    struct Tables {
        std::vector<double> gain[3];
        std::vector<double> offset[3];
    };

protected:
    // Fills the tables (each made kEntries long, gain 1, offset 0) for the luma Y of each entry.
    virtual void MakeTables(Tables& tables) const = 0;

    int Run(Kernel::CBaseBitmap& bitmap, const CRect& area) override;
};
