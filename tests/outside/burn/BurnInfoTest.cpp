// The disc formats' frames and the shape they show at: a frame fills its display aspect, so a
// pixel's shape follows from the two.
#include "outside/burn/BurnInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(DocSize, EachFormatFillsItsDisplayAspectWithPixelsOfTheMatchingShape)
{
    const struct {
        int type;
        CSize frame;
        CSize aspect;
        double pixelAspect;
    } formats[] = {
        {DocSize::NtscVcd, {352, 240}, {4, 3}, 10.0 / 11},   {DocSize::NtscDvd, {720, 480}, {4, 3}, 8.0 / 9},
        {DocSize::NtscVcdWide, {352, 240}, {4, 3}, 10.0 / 11}, {DocSize::NtscDvdWide, {720, 480}, {16, 9}, 32.0 / 27},
        {DocSize::PalVcd, {352, 288}, {4, 3}, 12.0 / 11},    {DocSize::PalDvd, {720, 576}, {4, 3}, 16.0 / 15},
        {DocSize::PalVcdWide, {352, 288}, {4, 3}, 12.0 / 11},  {DocSize::PalDvdWide, {720, 576}, {16, 9}, 64.0 / 45},
        {0, {0, 0}, {0, 0}, 1.0},                            {9, {0, 0}, {0, 0}, 1.0},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.type);
        EXPECT_EQ(DocSize::GetDim(f.type), f.frame);
        EXPECT_EQ(DocSize::GetDisplayAspect(f.type), f.aspect);
        EXPECT_DOUBLE_EQ(DocSize::GetPixelAspect(f.type), f.pixelAspect);
    }
}

} // namespace
