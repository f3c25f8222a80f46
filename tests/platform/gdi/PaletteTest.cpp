// Palettes: made from a description, their entries read back through the handle and the wrapper.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// A description of count entries, entry i being (i, 2i, 3i).
std::vector<BYTE> Description(WORD count)
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = count;
    for (WORD i = 0; i < count; ++i)
        palette->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(2 * i), BYTE(3 * i), 0};
    return block;
}

} // namespace

TEST(Palette, KeepsItsEntriesAndCountsThem)
{
    const std::vector<BYTE> block = Description(5);
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data())));
    EXPECT_EQ(palette.GetEntryCount(), 5);
    PALETTEENTRY entries[8] = {};
    // Asking past the end gives the entries there are, from the start asked for.
    ASSERT_EQ(palette.GetPaletteEntries(2, 8, entries), 3u);
    EXPECT_EQ(entries[0].peRed, 2);
    EXPECT_EQ(entries[2].peBlue, 12);
    EXPECT_EQ(palette.GetPaletteEntries(5, 1, entries), 0u);
    EXPECT_EQ(CPalette::FromHandle(palette), &palette);
}

TEST(Palette, RefusesAnEmptyDescription)
{
    const std::vector<BYTE> block = Description(0);
    CPalette palette;
    EXPECT_FALSE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(block.data())));
    EXPECT_FALSE(palette.CreatePalette(nullptr));
    EXPECT_EQ(palette.GetEntryCount(), 0);
}
