/*
 * Checks the diary against three June 2010 entries: lookup by day, range queries, removal, and a
 * save-and-load round trip. A shared fixture fills the diary before the tests that use it, and the
 * range test adds its parameters on top of that fixture. The final test does without the fixture
 * and writes a damaged record by hand, because it needs a negative count.
 */
#include "src/tags/AlbumDiary.h"

#include "outside/kernel/RefCount.h"
#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace RecordArchive;

namespace {

COleDateTime When(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

// A diary with entries on 1, 15 and 30 June 2010, added out of date order.
class AlbumDiaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPtrArray add;
        // Adding 30 first means that a diary which merely appended would fail the ascending check
        // in the range test.
        for (int day : {30, 1, 15}) {
            auto* entry = new AlbumDiaryEntry;
            // The 9:30 is there to be dropped: the entry later reports its date as midnight of the
            // day.
            entry->Set(&diary, When(2010, 6, day, 9, 30), CString(u"day ") + CString(std::to_wstring(day).c_str()));
            add.Add(entry);
        }
        diary.AddEntries(add);
    }

    AlbumDiary diary;
};

TEST_F(AlbumDiaryTest, AnEntryIsFoundByAnyTimeOfItsDay)
{
    AlbumDiaryEntry* entry = diary.FindEntry(When(2010, 6, 15, 17, 45));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetText(), u"day 15");
    EXPECT_EQ(entry->GetDate(), When(2010, 6, 15));
    EXPECT_EQ(diary.FindEntry(When(2010, 6, 16)), nullptr);
}

struct RangeCase {
    const char* name;
    COleDateTime first, last;
    int count;
};

class DiaryRangeTest : public AlbumDiaryTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DiaryRangeTest, TheBoundsCompareAsFullDateTimes)
{
    CPtrArray out;
    // The null is a marker. A range with hits replaces it, so WholeMonth leaves 3 elements and not
    // 4, while a range without hits leaves it in place at size 1.
    out.Add(nullptr);
    diary.GetEntriesInRange(GetParam().first, GetParam().last, out);
    if (GetParam().count == 0) {
        EXPECT_EQ(out.GetSize(), 1) << "left as it was";
        return;
    }
    ASSERT_EQ(out.GetSize(), GetParam().count);
    for (INT_PTR i = 1; i < out.GetSize(); ++i)
        EXPECT_LT(static_cast<AlbumDiaryEntry*>(out[i - 1])->GetDate(), static_cast<AlbumDiaryEntry*>(out[i])->GetDate());
}

// Entries are stored at midnight, so a last bound of 30 June 0:00 still takes in the entry of the
// 30th, while a first bound of 1 June 8:00 lies past the entry of the 1st and leaves 2.
INSTANTIATE_TEST_SUITE_P(Ranges, DiaryRangeTest,
                         ::testing::Values(RangeCase{"WholeMonth", When(2010, 6, 1), When(2010, 6, 30), 3},
                                           RangeCase{"LateFirstBound", When(2010, 6, 1, 8), When(2010, 6, 30), 2},
                                           RangeCase{"MiddleOnly", When(2010, 6, 2), When(2010, 6, 29), 1},
                                           RangeCase{"Before", When(2010, 5, 1), When(2010, 5, 31), 0},
                                           RangeCase{"After", When(2010, 7, 1), When(2010, 7, 31), 0},
                                           RangeCase{"Reversed", When(2010, 6, 30), When(2010, 6, 1), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumDiaryTest, RemovingKeepsTheEntryAliveForItsHolder)
{
    // This reference must be taken before the removal, which releases the diary's own; afterwards
    // the holder's is the one left.
    Kernel::CPtr<AlbumDiaryEntry> held(diary.FindEntry(When(2010, 6, 1)));
    EXPECT_TRUE(diary.RemoveEntry(held));
    EXPECT_FALSE(diary.RemoveEntry(held));
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(diary.GetCount(), 2);
    EXPECT_EQ(diary.FindEntry(When(2010, 6, 1)), nullptr);
}

TEST_F(AlbumDiaryTest, TheDiaryRoundTripsWithItsOwnEntries)
{
    std::unique_ptr<AlbumDiary> loaded(LoadObject<AlbumDiary>(StoreObject(&diary)));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetCount(), 3);
    for (int day : {1, 15, 30}) {
        AlbumDiaryEntry* entry = loaded->FindEntry(When(2010, 6, day));
        ASSERT_NE(entry, nullptr) << day;
        EXPECT_EQ(entry->GetText(), CString(u"day ") + CString(std::to_wstring(day).c_str()));
        EXPECT_EQ(entry->GetOwner(), loaded.get());
    }
}

TEST(AlbumDiaryRecordTest, ANegativeCountIsRefused)
{
    const Bytes bytes = Store([](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumDiary", 1);
        // The schema number comes first, then the entry count.
        ar << DWORD(1) << -5;
    });
    EXPECT_EQ(ArchiveFailure([&] { delete LoadObject<AlbumDiary>(bytes); }), CArchiveException::badIndex);
}

} // namespace
