/*
 * Checks transparencies in two ways: by the records they store and read back, and by the grey
 * masks they draw. EveryKind supplies one object of each kind for the round trip, and hand-built
 * byte lists stand in for older record versions. Drawn masks go into a Target bitmap with a known
 * fill and are read back through Grey. The expected greys run against the values: 0 draws white
 * and 255 draws black.
 */
#include "src/drawengine/VevARTrans.h"

#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/DrawEngineClasses.h"
#include "src/drawengine/GradientRasterisers.h"

#include "DrawEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace DrawEngineTest;

namespace {

// The fill has three different bytes, so a pixel left undrawn reads as 0x34 = 52 through Grey,
// which none of the solid cases expects.
CMemoryBitmap Target(int width, int height)
{
    CMemoryBitmap bitmap;
    bitmap.Create(width, height, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0x123456);
    return bitmap;
}

// A record that is cut short or names an unsuitable part gives null. Callers that don't need the
// failure's cause leave the pointer out.
std::unique_ptr<VevARTrans> ReadTrans(std::vector<BYTE> bytes, int* cause = nullptr)
{
    return ReadPart<VevARTrans>(std::move(bytes), cause);
}

std::vector<std::unique_ptr<VevARTrans>> EveryKind()
{
    std::vector<std::unique_ptr<VevARTrans>> all;
    all.push_back(std::make_unique<VevARTransNone>());
    all.push_back(std::make_unique<VevARTransSolid>());
    all.push_back(std::make_unique<VevARTransLinear>());
    all.push_back(std::make_unique<VevARTransRadial>());
    all.push_back(std::make_unique<VevARTransEllipse>());
    all.push_back(std::make_unique<VevARTransConical>());
    // The bitmap and fractal kinds are built through their own types because their setters are not
    // called on the base class; they are moved into the list afterwards.
    auto bitmap = std::make_unique<VevARTransBitmap>();
    bitmap->GetBitmap().SetName(u"mask.png");
    bitmap->SetMirrored(1);
    all.push_back(std::move(bitmap));
    auto fractal = std::make_unique<VevARTransFractal>();
    fractal->SetSeed(99);
    all.push_back(std::move(fractal));
    all.push_back(std::make_unique<VevARTransSquare>());
    all.push_back(std::make_unique<VevARTransFourColour>());
    all.push_back(std::make_unique<VevARTransThreeColour>());
    all.push_back(std::make_unique<VevARTransBlend>(std::make_unique<VevARTransSolid>(), std::make_unique<VevARTransLinear>(), 7));
    for (auto& trans : all) {
        // Three different points and a set transparency let a swapped or dropped field show in the
        // stored bytes.
        trans->SetPoints(CPoint(3, 4), CPoint(250, 6), CPoint(7, 180));
        trans->SetTransparency(200);
    }
    return all;
}

// A mask pixel is grey, with equal colour bytes, so the second of its four bytes is enough.
int Grey(const CMemoryBitmap& bitmap, int x, int y)
{
    return bitmap.Row(y)[4 * x + 1];
}

} // namespace

TEST(TransparencyTest, EveryKindStoredReadAndStoredAgainGivesTheSameBytes)
{
    // Stored objects carry their class by name, so the classes are registered before the first
    // read.
    RegisterDrawEngineClasses();
    for (const auto& trans : EveryKind()) {
        SCOPED_TRACE(trans->GetType());
        const std::vector<BYTE> bytes = StoreObject(trans.get());
        std::unique_ptr<VevARTrans> read = ReadTrans(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), trans->GetRuntimeClass());
        EXPECT_EQ(StoreObject(read.get()), bytes);
        // A bitmap transparency's record holds no stops.
        if (trans->GetType() != VevARTrans::kBitmap) {
            EXPECT_EQ(read->GetTransparency(), trans->GetTransparency());
        }
        // Every shorter prefix is tried, from the empty one to the one lacking a single byte; the
        // full length is left out because it reads well.
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(ReadTrans(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), nullptr) << length;
    }
    // A blend's parts must be transparencies.
    VevARTransBlend blend(std::make_unique<VevARTransNone>(), nullptr, 1);
    std::vector<BYTE> bytes = StoreObject(&blend);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("VevARTransNone");
    ASSERT_NE(at, std::string::npos);
    // The replacement name has 10 letters, so four zeros pad it to the 14 bytes it overwrites. The
    // length before the name is then set to 10 and the padding erased, which leaves a well-formed
    // record naming the wrong class.
    std::memcpy(bytes.data() + at, "CRefBitmap\0\0\0\0", 14);
    bytes[at - 2] = 10;
    bytes.erase(bytes.begin() + std::ptrdiff_t(at) + 10, bytes.begin() + std::ptrdiff_t(at) + 14);
    EXPECT_EQ(ReadTrans(bytes), nullptr);
}

TEST(TransparencyTest, OlderRecordsAndTheirOwnRules)
{
    // A bitmap transparency's record is its bitmap's name first, no version.
    VevARTransBitmap bitmap;
    bitmap.GetBitmap().SetName(u"mask.png");
    const std::vector<BYTE> stored = Store(bitmap);
    CMemFile file;
    {
        // The archive buffers its output, so it is closed before the file's length is taken and
        // its bytes are read.
        CArchive ar(&file, CArchive::store);
        ar << CString(u"mask.png");
        ar.Close();
    }
    // std::equal below reads as many bytes from the stored record as the name has, so the record
    // must be at least that long.
    ASSERT_GE(stored.size(), std::size_t(file.GetLength()));
    std::vector<BYTE> name(std::size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(name.data(), UINT(name.size()));
    EXPECT_TRUE(std::equal(name.begin(), name.end(), stored.begin()));

    // A fractal read with seed 0 holds 1.
    VevARTransFractal fractal;
    fractal.SetSeed(0);
    std::vector<BYTE> zero = Store(fractal);
    EXPECT_EQ(fractal.GetSeed(), 1) << "storing a seed of 0 sets it to 1";
    // Storing has already turned the seed into 1, so a record with seed 0 has to be made by hand:
    // the seed is the four bytes that start 12 before the end.
    std::memset(zero.data() + zero.size() - 12, 0, 4);
    VevARTransFractal read;
    ASSERT_EQ(Read(read, zero), -1);
    EXPECT_EQ(read.GetSeed(), 1);

    // Version 12: three value bytes after the corners replace the stops read before.
    std::vector<BYTE> three = Ints({12, 1});
    // Each list is a 16-bit count followed by its entries: values 10, 20, 30 and positions 0, 40,
    // 100. Neither list survives the read, for the three bytes after the corners give the values
    // and the positions become 0, 50, 100.
    Append(three, {3, 0, 10, 0, 20, 0, 30, 0, 3, 0, 0, 0, 40, 0, 100, 0});
    Append(three, Ints({0, 0, 10, 0, 0, 10}));
    Append(three, {7, 8, 9});
    VevARTransThreeColour older;
    ASSERT_EQ(Read(older, three), -1);
    EXPECT_EQ(older.GetValues(), (std::vector<WORD>{7, 8, 9}));
    EXPECT_EQ(older.GetPositions(), (std::vector<WORD>{0, 50, 100}));
    EXPECT_EQ(older.GetVersion(), 12);

    // Below version 12 a gradient holds two values and an unused int; version 15 carries a byte.
    std::vector<BYTE> eleven = Ints({11, 60, 5, 99, 0, 0, 1000, 0});
    VevARTransLinear linear;
    ASSERT_EQ(Read(linear, eleven), -1);
    EXPECT_EQ(linear.GetValues(), (std::vector<WORD>{60, 5}));
    EXPECT_EQ(linear.GetPositions(), (std::vector<WORD>{0, 100}));
    std::vector<BYTE> fifteen = Ints({15});
    // The extra byte sits between the version and the value; if it were not skipped, the int after
    // it would not read as 77.
    fifteen.push_back(0xAB);
    Append(fifteen, Ints({77}));
    VevARTransSolid solid;
    ASSERT_EQ(Read(solid, fifteen), -1);
    EXPECT_EQ(solid.GetTransparency(), 77);

    // Values and positions of different counts are refused.
    std::vector<BYTE> uneven = Ints({16, 1});
    // Two values, 1 and 2, are followed by a single position, 0.
    Append(uneven, {2, 0, 1, 0, 2, 0, 1, 0, 0, 0});
    Append(uneven, Ints({0, 0, 10, 0}));
    EXPECT_NE(Read(linear, uneven), -1);
}

TEST(TransparencyTest, MasksAreTheGreysOfTheValues)
{
    struct Case {
        int value, grey;
    } solids[] = {{0, 255}, {255, 0}, {128, 127}};
    for (const Case& c : solids) {
        VevARTransSolid solid;
        // The 128 case sets nothing, so it also checks that a new solid transparency starts at
        // 128.
        if (c.value != 128)
            solid.SetTransparency(c.value);
        CMemoryBitmap target = Target(12, 6);
        solid.Draw(target, FALSE, FALSE, FALSE);
        EXPECT_EQ(Grey(target, 11, 5), c.grey);
        EXPECT_EQ(target.Row(3)[4 * 2], c.grey);
    }
    VevARTransNone none;
    CMemoryBitmap black = Target(4, 4);
    none.Draw(black, FALSE, FALSE, FALSE);
    EXPECT_EQ(Grey(black, 3, 3), 0);
    VevARTransBlend blend(std::make_unique<VevARTransSolid>(), std::make_unique<VevARTransNone>(), 50);
    CMemoryBitmap untouched = Target(4, 4);
    const std::vector<BYTE> before = PixelBytes(untouched);
    // Drawing a blend leaves the target as it was, although its first part would paint a solid
    // grey by itself.
    blend.Draw(untouched, FALSE, FALSE, FALSE);
    EXPECT_EQ(PixelBytes(untouched), before);

    // Linear and radial masks against the greys of their canonical definitions.
    const int w = 300, h = 200;
    VevARTransLinear linear;
    // The ramp runs over 260 pixels from x = 20, and the circle further down has its centre at
    // (150, 100) and a radius of 100.
    linear.SetPoints(CPoint(20, 0), CPoint(280, 0), CPoint());
    CMemoryBitmap ramp = Target(w, h);
    linear.Draw(ramp, FALSE, TRUE, FALSE);
    VevARTransRadial radial;
    radial.SetPoints(CPoint(150, 100), CPoint(250, 100), CPoint());
    CMemoryBitmap circle = Target(w, h);
    radial.Draw(circle, FALSE, TRUE, FALSE);
    // The greys of values 255 at 0 and 0 at 100, as a ramp; a pixel may take the entry next to
    // the one its exact distance along the ramp gives.
    const COLORREF ends[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    const int at[2] = {0, 100};
    const std::vector<DWORD> greys = BuildColourRamp(2, ends, at, Kernel::kColourOrderRGB, 256);
    auto nearEntry = [&](int grey, double share) {
        // Past the end lies the last stop's own grey.
        if (share >= 1.0 && grey == 255)
            return true;
        // A share of 0.5 gives index 127, so the greys of entries 126 to 128 are accepted.
        const int index = int(share * 255);
        for (int k = std::max(index - 1, 0); k <= std::min(index + 1, 256); ++k)
            if (int(greys[std::size_t(k)] & 0xFF) == grey)
                return true;
        return false;
    };
    // Misses are counted and checked once at the end, so a wrong mask gives one failure instead of
    // up to 60000.
    int offLinear = 0, offRadial = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            offLinear += !nearEntry(Grey(ramp, x, y), std::clamp((x - 20) / 260.0, 0.0, 1.0));
            const double d = std::hypot(x - 150.0, y - 100.0) / 100.0;
            // Pixels between 1.0 and 1.01 radii are not judged, since the rim may round either
            // way; further out the grey must be exactly 255.
            offRadial += d < 1.0 && !nearEntry(Grey(circle, x, y), d);
            offRadial += d > 1.01 && Grey(circle, x, y) != 255;
        }
    EXPECT_EQ(offLinear, 0);
    EXPECT_EQ(offRadial, 0);

    // Plain: black at the first position to white at the second, whatever the values.
    VevARTransFourColour four;
    CMemoryBitmap plain = Target(100, 4);
    four.Draw(plain, TRUE, FALSE, FALSE);
    EXPECT_LT(Grey(plain, 0, 0), 3);
    EXPECT_GT(Grey(plain, 99, 0), 250);
    VevARTransGradient single;
    // A single stop leaves no second position to run to, and drawing it must raise an invalid
    // argument.
    single.SetStops({10}, {0});
    EXPECT_TRUE(RaisesInvalidArgument([&] { single.Draw(plain, TRUE, FALSE, FALSE); }));
}
