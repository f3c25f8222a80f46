// Comic book: the tone table, the levels that leave a photo alone, and the whole pipeline
// against one evaluated here with the blur kernel the filter documents and Qt's HSV.
#include "DrawEngineTestSupport.h"
#include "FilterFixtures.h"
#include "outside/kernel/PixelMath.h"
#include "outside/raster/GaussianBlurParams.h"
#include "src/drawengine/CComicBookFilter.h"
#include "src/drawengine/CComicBookParams.h"

#include <QColor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace DrawEngineTest;
using namespace FilterTest;

namespace {

// Runs the filter on the bitmap in place and passes on what Apply returns, 0 for success.
int Comic(Kernel::CBaseBitmap* bitmap, int levels)
{
    CComicBookParams params;
    params.m_toneLevels = levels;
    const std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    FilterParamBlock block;
    block.destination = bitmap;
    return filter->Apply(block);
}

// The separable Gaussian of radius 0.5 with the blur's kernel of 16384ths, the edge repeated:
// the pass across kept in 256ths, the pass down rounded to them, then to whole values.
std::vector<double> Blur(const std::vector<double>& map, int width, int height)
{
    // The kernel holds one half only: entry 0 is the centre weight and entry k serves both
    // neighbours at distance k, hence the abs in the sums and a reach of one less than its size.
    const std::vector<int> kernel = CGaussianBlurFilter::MakeKernel(CComicBookFilter::kBlurRadius);
    const int reach = int(kernel.size()) - 1;
    const auto at = [&](const std::vector<long long>& values, int x, int y) {
        return values[std::size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    };
    std::vector<long long> in(map.begin(), map.end()), across(in.size());
    std::vector<double> out(in.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long long sum = 0;
            for (int k = -reach; k <= reach; ++k)
                sum += at(in, x + k, y) * kernel[std::abs(k)];
            // Dividing 16384ths by 64 leaves 256ths, cut off rather than rounded. A flat area of
            // 100 gives 100 * 16384 >> 6 = 25600, which is 100 * 256.
            across[std::size_t(y) * width + x] = sum >> 6;
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long long sum = 0;
            for (int k = -reach; k <= reach; ++k)
                sum += at(across, x, y + k) * kernel[std::abs(k)];
            // Adding 8192, half of 16384, rounds the pass down to 256ths; adding 128 then rounds
            // to a whole value. For the flat 100 this gives 25600 and then 25728 >> 8 = 100.
            const long long sixteenths = (sum + 8192) >> 14;
            out[std::size_t(y) * width + x] = double(std::min<long long>((sixteenths + 128) >> 8, 255));
        }
    return out;
}

} // namespace

TEST(CComicBookFilterTest, ToneTablesAndLevelsThatChangeNothing)
{
    const auto three = CComicBookFilter::ToneTable(3);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(three[i], i <= 85 ? 0 : (i <= 170 ? 127 : 255)) << i;
    for (BYTE v : CComicBookFilter::ToneTable(2))
        EXPECT_TRUE(v == 0 || v == 255);
    // Level counts outside the useful range are accepted, not refused: the result is 0 and no
    // pixel changes.
    for (int levels : {1, 256, 0, -3}) {
        const auto photo = PhotoCrop(30, 20);
        const std::vector<BYTE> before = PixelBytes(*photo);
        EXPECT_EQ(Comic(photo.GetPtr(), levels), 0);
        EXPECT_EQ(PixelBytes(*photo), before) << levels;
    }
    // Three levels would alter a photo, so the -2 comes from the depth and not from the level
    // count.
    auto deep = Blank(4, 4, 64);
    EXPECT_EQ(Comic(deep.GetPtr(), 3), -2);
}

TEST(CComicBookFilterTest, A24BitPhotoGetsTheColoursOfIts32BitForm)
{
    const auto wide = PhotoCrop(40, 30);
    const Kernel::CPtr<CMemoryBitmap> narrow = Blank(40, 30, 24);
    // Copies the three colour bytes of each pixel and drops the fourth, so both bitmaps start from
    // the same colours.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            std::copy(wide->Row(y) + 4 * x, wide->Row(y) + 4 * x + 3, narrow->Row(y) + 3 * x);
    ASSERT_EQ(Comic(wide.GetPtr(), 3), 0);
    ASSERT_EQ(Comic(narrow.GetPtr(), 3), 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(narrow->Row(y)[3 * x + c], wide->Row(y)[4 * x + c]) << x << ", " << y;
}

TEST(CComicBookFilterTest, PhotoMatchesThePipelineWithinOneOnAlmostEveryPixel)
{
    for (int levels : {2, 3, 5})
        for (const char* name : {"Bush-dog.jpg", "dsc_09827.jpg"}) {
            const int width = 64, height = 48;
            const auto photo = PhotoCrop(width, height, name, true);
            // Comic overwrites the photo, while the expected values need the untouched pixels
            // twice: for the brightness map and for hue and saturation.
            const Kernel::CPtr<CMemoryBitmap> before = photo->Clone();
            ASSERT_EQ(Comic(photo.GetPtr(), levels), 0);

            std::vector<double> map(std::size_t(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const QColor colour = QColor::fromRgb(before->Row(y)[4 * x + 2], before->Row(y)[4 * x + 1], before->Row(y)[4 * x]);
                    // HSV value is the largest channel, here brought back to a whole number from 0
                    // to 255: the colour 200, 120, 40 gives 200.
                    map[std::size_t(y) * width + x] = std::floor(255 * colour.valueF() + 0.5);
                }
            const std::vector<double> blurred = Blur(map, width, height);
            const auto value = [&](int x, int y) {
                return blurred[std::size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
            };
            const auto table = CComicBookFilter::ToneTable(levels);
            int close = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Sobel gradients on the blurred brightness, with the border repeated by the
                    // clamping in value. Their signs do not matter, since hypot squares them.
                    const double gx = (value(x - 1, y - 1) + 2 * value(x - 1, y) + value(x - 1, y + 1)) -
                                      (value(x + 1, y - 1) + 2 * value(x + 1, y) + value(x + 1, y + 1));
                    const double gy = (value(x - 1, y + 1) + 2 * value(x, y + 1) + value(x + 1, y + 1)) -
                                      (value(x - 1, y - 1) + 2 * value(x, y - 1) + value(x + 1, y - 1));
                    // Flat areas give 255 and keep their tone, strong edges give 0 and turn black.
                    // A vertical step of 64 already has a gradient of 4 * 64 = 256, which is
                    // capped at 255.
                    const int edge = 255 - std::min(255, int(std::floor(std::hypot(gx, gy) + 0.5)));
                    // Scales the tone by the edge: tone 127 with edge 155 gives 19685 / 255, so
                    // 77.
                    const int k = Div255(table[int(value(x, y))] * edge);
                    const BYTE* was = before->Row(y) + 4 * x;
                    float hue = 0, saturation = 0, brightness = 0;
                    QColor::fromRgb(was[2], was[1], was[0]).getHsvF(&hue, &saturation, &brightness);
                    // Qt reports hue -1 for greys. Raising it to 0 cannot tint them, because their
                    // saturation is 0.
                    const QColor want = QColor::fromHsvF(std::max(hue, 0.0f), saturation, k / 255.0f);
                    const BYTE* got = photo->Row(y) + 4 * x;
                    const bool near = std::abs(got[2] - want.red()) <= 1 && std::abs(got[1] - want.green()) <= 1 &&
                                      std::abs(got[0] - want.blue()) <= 1;
                    // Colour misses are only counted, to be judged over the whole picture, but
                    // alpha must match exactly at each pixel.
                    close += near ? 1 : 0;
                    EXPECT_EQ(got[3], was[3]) << "alpha at " << x << ", " << y;
                }
            // 0.999 * 3072 pixels is 3068.9, rounded up to 3069, so at most three pixels may be
            // off by more than one.
            EXPECT_GE(close, int(std::ceil(0.999 * width * height))) << name << " at " << levels << " levels";
        }
}
