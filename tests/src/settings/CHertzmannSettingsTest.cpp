// The painterly settings: inheriting pass values, the signed filter index, copies, the archive
// records of both versions, and the filters a pass runs over a bitmap.
#include "src/settings/CHertzmannSettings.h"

#include "outside/raster/HSLParams.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "tests/src/drawengine/DrawEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using DrawEngineTest::Store;

// Read returns -1 when the object took its bytes without an archive exception, otherwise the
// exception's cause. The ASSERT leaves only this helper, so after a failure the calling test still
// runs on with a half-read object.
void Load(CObject& object, const std::vector<BYTE>& bytes)
{
    ASSERT_EQ(DrawEngineTest::Read(object, bytes), -1);
}

// Appends the value's bytes as they lie in memory, so the argument's type sets the field width: a
// plain int literal writes four bytes, low byte first on a little-endian machine. Pass a BYTE
// where a record has a one-byte field.
template <class T>
void Put(std::vector<BYTE>& to, T value)
{
    BYTE b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    to.insert(to.end(), b, b + sizeof(T));
}

// The exception is thrown by pointer, so the handler must release it with Delete. Another
// exception type is not caught here and fails the test.
bool ThrowsInvalidArgument(const std::function<void()>& call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Builds a bitmap one row high, one inner vector per pixel, in the byte order blue, green, red
// and, at 32 bits, alpha. Each vector needs at least bitsPerPixel / 8 bytes, because memcpy takes
// that many without looking at its size.
Kernel::CPtr<CMemoryBitmap> Pixels(int bitsPerPixel, const std::vector<std::vector<BYTE>>& pixels)
{
    Kernel::CPtr<CMemoryBitmap> bitmap = new CMemoryBitmap;
    bitmap->Create(int(pixels.size()), 1, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        std::memcpy(bitmap->Row(0) + i * (bitsPerPixel / 8), pixels[i].data(), bitsPerPixel / 8);
    return bitmap;
}

TEST(CHertzmannSettingsTest, PassValuesInheritPassZerosWhereUnset)
{
    CHertzmannSettings settings;
    EXPECT_EQ(settings.GetPassCount(), 1);
    EXPECT_EQ(settings.GetBrushSize(0), 10);
    EXPECT_EQ(settings.GetErrorThreshold(0), 50);
    EXPECT_EQ(settings.GetDirectionMode(0), 1);
    EXPECT_EQ(settings.GetRegionTolerance(), 70);
    // Passes 1 and 2 come into being with their values unset; the cases below read them through
    // the fallback to pass 0.
    settings.SetPassCount(3);
    settings.SetBrushSize(4, 1);
    // For the direction mode -1 is a real value and 0 means unset, unlike the brush size and the
    // curvature filter, where -1 means unset.
    settings.GetPass(2).m_directionMode = -1;
    settings.GetPass(0).m_curvatureFilter = 0.25;
    struct Case {
        const char* name;
        double got, expected;
    };
    for (const Case& c : {
             Case{"size -1 takes pass 0's", double(settings.GetBrushSize(2)), 10},
             Case{"own size", double(settings.GetBrushSize(1)), 4},
             Case{"direction 0 takes pass 0's", double(settings.GetDirectionMode(1)), 1},
             Case{"direction -1 stays", double(settings.GetDirectionMode(2)), -1},
             Case{"double -1.0 takes pass 0's", settings.GetCurvatureFilter(2), 0.25},
             Case{"max length", double(settings.GetMaxStrokeLength(1)), 10},
         }) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
    // With three passes the last valid index is 2. Setters take the value first and the pass
    // second, as SetBrushSize(4, 1) shows, so the next line asks for pass -1, not for a threshold
    // of -1.
    EXPECT_TRUE(ThrowsInvalidArgument([&] { settings.GetBrushSize(3); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { settings.SetErrorThreshold(1, -1); }));
}

TEST(CHertzmannSettingsTest, TheSignedFilterIndexNamesPreAndPostFilters)
{
    CHertzmannSettings settings;
    settings.AddPreFilter(CHertzmannFilter(HertzmannSaturation, 10));
    settings.AddPreFilter(CHertzmannFilter(HertzmannContrast, 20));
    settings.AddPostFilter(CHertzmannFilter(HertzmannInk, 30));
    // Index -n is the nth pre-filter and n the nth post-filter, both counted from 1 in the order
    // they were added.
    EXPECT_EQ(settings.GetFilter(-1).GetAmount(), 10);
    EXPECT_EQ(settings.GetFilter(-2).GetAmount(), 20);
    EXPECT_EQ(settings.GetFilter(1).GetAmount(), 30);
    // 0 belongs to neither list; -3 and 2 each lie one past the end, with two pre-filters and one
    // post-filter added.
    for (int bad : {0, -3, 2})
        EXPECT_TRUE(ThrowsInvalidArgument([&] { settings.GetFilter(bad); })) << bad;
}

TEST(CHertzmannSettingsTest, AStoredSettingsObjectLoadsIntoAnEqualCloneAndCopiesAreDeep)
{
    CHertzmannSettings settings;
    settings.SetPassCount(2);
    settings.SetBrushSize(3, 1);
    settings.SetBlurFactor(1.5, 1);
    settings.SetRegionMode(TRUE);
    settings.SetStopsOnFlatGradient(TRUE);
    settings.SetReservedFlag(7);
    settings.SetRegionTolerance(33);
    settings.SetReliefStrength(5);
    settings.AddPreFilter(CHertzmannFilter(HertzmannGreyscale, 0, FALSE));
    settings.AddPostFilter(CHertzmannFilter(HertzmannContrast, -40));
    const Kernel::CPtr<CHertzmannSettings> clone = settings.Clone();
    // Comparing the archive bytes covers every stored value at once, without a getter for each.
    EXPECT_EQ(Store(*clone), Store(settings));
    CHertzmannSettings loaded;
    Load(loaded, Store(settings));
    EXPECT_EQ(Store(loaded), Store(settings));
    EXPECT_EQ(loaded.GetBlurFactor(1), 1.5);
    EXPECT_FALSE(loaded.GetFilter(-1).IsEnabled());
    // A clone that shared its passes with the source would change the source's brush size here
    // too.
    clone->SetBrushSize(9, 0);
    EXPECT_EQ(settings.GetBrushSize(0), 10);
    // Copying onto itself must not empty the passes before they are read.
    settings.CopyFrom(settings);
    EXPECT_EQ(settings.GetPassCount(), 2);
}

TEST(CHertzmannSettingsTest, VersionOneRecordsWithIntegerFlagsLoadAsVersionTwo)
{
    CHertzmannSettings settings;
    settings.SetRegionMode(TRUE);
    settings.SetReservedFlag(1);
    settings.AddPostFilter(CHertzmannFilter(HertzmannSaturation, 255, FALSE));
    // The same values as version 1: flags and the filter's enabled as int32.
    std::vector<BYTE> old;
    // In order: version, pass count, three flags of four bytes each, tolerance and relief. That is
    // 28 bytes, against 19 in the version-2 form, where the flags take one byte each.
    Put(old, 1);
    Put(old, 1);
    Put(old, 1);
    Put(old, 0);
    Put(old, 1);
    Put(old, 70);
    Put(old, 0);
    const std::vector<BYTE> current = Store(settings);
    // The pass record follows the 3 flag bytes, tolerance and relief of the version-2 form.
    const std::size_t passStart = 4 + 4 + 3 + 4 + 4;
    // The 76 bytes of the pass are the same in both versions, so they are borrowed from the
    // current record. A change to the pass layout must change this number and passStart with it.
    old.insert(old.end(), current.begin() + passStart, current.begin() + passStart + 76);
    // No pre-filters, one post-filter, then that filter as four int32: its own version 1, type,
    // amount and enabled. The old record comes to 28 + 76 + 8 + 16 = 128 bytes.
    Put(old, 0);
    Put(old, 1);
    Put(old, 1);
    Put(old, int(HertzmannSaturation));
    Put(old, 255);
    Put(old, 0);
    CHertzmannSettings loaded;
    Load(loaded, old);
    const std::vector<BYTE> again = Store(loaded);
    // Stops on a size mismatch first, so the loop below cannot index past the shorter record.
    ASSERT_EQ(again.size(), current.size());
    for (std::size_t i = 0; i < current.size(); ++i)
        ASSERT_EQ(again[i], current[i]) << "byte " << i;

    // A filter has a version of its own and also loads alone: 16 old bytes come back as 4 + 4 + 4
    // + 1 = 13, since the enabled flag shrinks to one byte. Byte 0 is the low byte of the new
    // version number.
    CHertzmannFilter filter;
    std::vector<BYTE> oldFilter;
    for (int value : {1, int(HertzmannInk), 12, 0})
        Put(oldFilter, value);
    Load(filter, oldFilter);
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(filter.GetAmount(), 12);
    const std::vector<BYTE> stored = Store(filter);
    ASSERT_EQ(stored.size(), 13u);
    EXPECT_EQ(stored[0], 2);
}

TEST(CHertzmannSettingsTest, ACountBeyondTheRecordsIsRefusedBeforeAnythingIsSized)
{
    std::vector<BYTE> bytes;
    Put(bytes, 2);
    Put(bytes, 0x7FFFFFFF);
    bytes.insert(bytes.end(), {0, 0, 0});
    Put(bytes, 70);
    Put(bytes, 0);
    CHertzmannSettings settings;
    // The record ends after its header, so the count has to be checked against the bytes left
    // before the pass list grows. At 76 bytes a pass, this count would ask for some 163 GB. The
    // object keeps its single pass.
    EXPECT_EQ(DrawEngineTest::Read(settings, bytes), CArchiveException::endOfFile);
    EXPECT_EQ(settings.GetPassCount(), 1);
}

TEST(CHertzmannFilterTest, SaturationScalesItsAmountAndGreyscaleLeavesOtherDepths)
{
    // 255 passes 100 (doubling the saturation), 254 passes 99.
    const auto saturated = [](int amount) {
        // 254 * 100 / 255 is 99.6, so an expected 99 means the scaling cuts off the fraction.
        const Kernel::CPtr<CMemoryBitmap> bitmap = Pixels(32, {{70, 130, 190, 255}});
        CHertzmannFilter(HertzmannSaturation, amount).Apply(bitmap);
        return std::vector<BYTE>(bitmap->Row(0), bitmap->Row(0) + 4);
    };
    const auto expected = [](int saturation) {
        const Kernel::CPtr<CMemoryBitmap> bitmap = Pixels(32, {{70, 130, 190, 255}});
        CHSLParams params;
        params.SetSaturation(CHSLParams::kMasterChannel, saturation);
        // CreateFilter hands over ownership; the unique_ptr deletes the filter once Do has run.
        std::unique_ptr<CEffectFilter>(params.CreateFilter())->Do(bitmap);
        return std::vector<BYTE>(bitmap->Row(0), bitmap->Row(0) + 4);
    };
    EXPECT_EQ(saturated(255), expected(100));
    EXPECT_EQ(saturated(254), expected(99));
    // Proves that this pixel can tell 99 from 100; without it, the two checks above could pass
    // with a wrong scale.
    EXPECT_NE(saturated(255), saturated(254));

    const Kernel::CPtr<CMemoryBitmap> colour = Pixels(24, {{10, 200, 90}});
    CHertzmannFilter(HertzmannGreyscale, 0).Apply(colour);
    EXPECT_EQ(std::vector<BYTE>(colour->Row(0), colour->Row(0) + 3), (std::vector<BYTE>{10, 200, 90}));
    const Kernel::CPtr<CMemoryBitmap> grey = Pixels(32, {{10, 200, 90, 255}});
    CHertzmannFilter(HertzmannGreyscale, 0).Apply(grey);
    EXPECT_EQ(grey->Row(0)[0], grey->Row(0)[1]);
    // A disabled filter must do nothing, even with an amount that would change the pixel.
    CHertzmannFilter(HertzmannContrast, 50, FALSE).Apply(colour);
    EXPECT_EQ(colour->Row(0)[1], 200);
}

TEST(CHertzmannFilterTest, InkFadesLightPixelsThroughTheirAlpha)
{
    // 52 opaque pixels of varied lightness, then a black one of alpha 40, which shows that a dark
    // pixel is not made more opaque than it was.
    std::vector<std::vector<BYTE>> pixels;
    for (int v = 0; v < 256; v += 5)
        pixels.push_back({BYTE(v), BYTE(255 - v), BYTE(v / 2), 255});
    pixels.push_back({0, 0, 0, 40});
    for (int amount : {0, 128}) {
        const Kernel::CPtr<CMemoryBitmap> bitmap = Pixels(32, pixels);
        InkAlpha(bitmap, amount);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const BYTE* p = bitmap->Row(0) + 4 * i;
            // The weights add up to 256, so the shift brings the result back to 0 to 255. The
            // first pixel, pure green, gives 151 * 255 >> 8 = 150, and with amount 0 its alpha may
            // be at most 105.
            const int lightness = (77 * p[2] + 151 * p[1] + 28 * p[0]) >> 8;
            EXPECT_EQ(std::vector<BYTE>(p, p + 3), std::vector<BYTE>(pixels[i].begin(), pixels[i].begin() + 3));
            if (amount == 0)
                EXPECT_LE(p[3], 255 - lightness) << i;
            else
                EXPECT_TRUE(p[3] == 0 || p[3] == 255 || p[3] == pixels[i][3]) << i;
            EXPECT_LE(p[3], pixels[i][3]);
        }
    }
}

} // namespace
