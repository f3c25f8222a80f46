/*
 * Covers the numeric range type and the file tag that holds five of them: width, height, bit
 * depth, resolution and file size. Pixel bounds are answered from the item's status, whereas the
 * size bound needs a readable file at the item's path. The last tests store and reload ranges,
 * including a record that carries no inclusive flag.
 */
#include "src/tags/SmartFileTag.h"

#include "src/items/AlbumItemKinds.h"
#include "tests/src/tags/SmartTagFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
    Range range;
    std::vector<int> inside;
    std::vector<int> outside;
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, BoundsAreInclusiveOrExclusiveAsSet)
{
    for (int value : GetParam().inside)
        EXPECT_TRUE(GetParam().range.Contains(value)) << value;
    for (int value : GetParam().outside)
        EXPECT_FALSE(GetParam().range.Contains(value)) << value;
}

// The arguments are a flag and value for the lower bound, the same for the upper one, then the
// inclusive flag. With 10 and 20 set, 10 is outside when that last flag is 0 and inside when it is
// 1. A bound whose flag is 0 leaves its side open, so a default range accepts every value tried.
INSTANTIATE_TEST_SUITE_P(Bounds, RangeTest,
                         ::testing::Values(RangeCase{Range(1, 10, 1, 20, 0), {11, 19}, {10, 20, 9, 21}},
                                           RangeCase{Range(1, 10, 1, 20, 1), {10, 20, 15}, {9, 21}},
                                           RangeCase{Range(1, 10, 0, 0, 0), {11, 1 << 30}, {10, -5}},
                                           RangeCase{Range(0, 0, 1, -3, 1), {-3, -1000}, {-2, 0}},
                                           RangeCase{Range(), {0, -1, 1 << 30}, {}}));

TEST(SmartFileTagTest, PixelBoundsNeedNoFileAndShutOutAudio)
{
    SmartFileTag tag;
    auto item = MakeStatusItem();
    EXPECT_TRUE(tag.IsEmpty());
    EXPECT_TRUE(tag.Matches(item.get()));
    tag.SetWidthRange(Range(1, 100, 1, 200, 1));
    // The path leads nowhere, so a match here shows that the width was taken from the status.
    item->GetStatus()->SetPath(u"/no/such/file.jpg");
    for (const auto& [width, matches] : {std::pair{150, TRUE}, std::pair{99, FALSE}, std::pair{200, TRUE}}) {
        item->GetStatus()->SetPixelSize(CSize(width, 10));
        EXPECT_EQ(tag.Matches(item.get()), matches) << width;
    }
    item->GetStatus()->SetPixelSize(CSize(150, 10));
    item->GetStatus()->SetKind(AlbumItemKind::Audio);
    EXPECT_FALSE(tag.Matches(item.get())) << "an audio item has no pixels to bound";
    // The width bound is lifted first, so the refusal below comes from the bit-depth bound alone.
    tag.SetWidthRange(Range());
    tag.SetBitDepthRange(Range(1, 24, 0, 0, 1));
    EXPECT_FALSE(tag.Matches(item.get()));
}

TEST(SmartFileTagTest, SizeBoundsReadTheFile)
{
    TestSupport::TestFolder folder;
    // The file is 1000 bytes long: inside 500 to 2000, but one byte short of the later minimum of
    // 1001.
    const CString path(folder.Write("clip.mp3", std::string(1000, 'x')).u16string());
    SmartFileTag tag;
    tag.SetFileSizeRange(Range(1, 500, 1, 2000, 1));
    auto item = MakeStatusItem();
    item->GetStatus()->SetKind(AlbumItemKind::Audio);
    item->GetStatus()->SetPath(path);
    EXPECT_TRUE(tag.Matches(item.get()));
    tag.SetFileSizeRange(Range(1, 1001, 0, 0, 1));
    EXPECT_FALSE(tag.Matches(item.get()));
    // A minimum of 0 admits any size, which leaves the missing file as the only reason for the
    // refusal.
    tag.SetFileSizeRange(Range(1, 0, 0, 0, 1));
    item->GetStatus()->SetPath(path + u".gone");
    EXPECT_FALSE(tag.Matches(item.get())) << "a file that cannot be read is shut out";
}

TEST(SmartFileTagTest, RangesRoundTrip)
{
    TestRecordHost host;
    SmartFileTag tag;
    tag.Init(nullptr, u"File", nullptr);
    // All five differ, so two ranges swapped while storing or loading would show up.
    const Range ranges[5] = {Range(1, 1, 0, 0, 1), Range(0, 0, 1, 2, 0), Range(1, 8, 1, 24, 1),
                             Range(1, 72, 1, 300, 0), Range(1, -7, 1, 1 << 30, 1)};
    tag.SetWidthRange(ranges[0]);
    tag.SetHeightRange(ranges[1]);
    tag.SetBitDepthRange(ranges[2]);
    tag.SetResolutionRange(ranges[3]);
    tag.SetFileSizeRange(ranges[4]);
    auto copy = Held(StoredCopy(tag));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidthRange(), ranges[0]);
    EXPECT_EQ(copy->GetHeightRange(), ranges[1]);
    EXPECT_EQ(copy->GetBitDepthRange(), ranges[2]);
    EXPECT_EQ(copy->GetResolutionRange(), ranges[3]);
    EXPECT_EQ(copy->GetFileSizeRange(), ranges[4]);
}

TEST(SmartFileTagTest, OldRangeRecordsAreInclusive)
{
    // Starts out exclusive, so the inclusive result must have been set by Serialize; the record
    // ends after the upper bound.
    Range range(0, 0, 0, 0, 0);
    RecordArchive::Load(RecordArchive::Store([](CArchive& ar) { ar << DWORD(1) << 1 << 5 << 1 << 6; }),
                        [&](CArchive& ar) { range.Serialize(ar); });
    EXPECT_EQ(range, Range(1, 5, 1, 6, 1));
}

} // namespace
