/*
 * Runs the commands that change an item's dates and checks the stored value and, for file dates,
 * the modification time of a real file on disk. Date commands replace the day and keep the old
 * time; time commands do the reverse. For file dates the last constructor flag says whether the
 * given value is UTC (TRUE) or local time (FALSE), while stored values are UTC. The fixture pins
 * the process to one time zone with summer time, so conversions give the same numbers on any
 * machine. Most tests go through DoUndoRedo, which also checks the hints.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemDateTime.h"

#include "platform/core/Exceptions.h"
#include "src/document/CmdItemLock.h"
#include "tests/src/commands/CommandEventsFixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Central European rules: one hour ahead of UTC in winter, two in summer.
constexpr const char* TestZone = "CET-1CEST,M3.5.0,M10.5.0/3";

class CmdItemDateTimeTest : public CommandEventsTest {
protected:
    void SetUp() override
    {
        CommandEventsTest::SetUp();
        // The value is copied into a string because the pointer from getenv may not survive
        // setenv. tzset makes the C library read the new zone.
        if (const char* zone = std::getenv("TZ"))
            m_savedZone = zone;
        setenv("TZ", TestZone, 1);
        tzset();
    }
    void TearDown() override
    {
        m_savedZone.empty() ? unsetenv("TZ") : setenv("TZ", m_savedZone.c_str(), 1);
        tzset();
        CommandEventsTest::TearDown();
    }

    // An item on a real file whose stored UTC file times are the ones given.
    AlbumItem* FileItem(const std::string& name, const COleDateTime& created, const COleDateTime& modified)
    {
        AlbumItem* item = AddItem(static_cast<int>(host.items.size()), WriteFile(name));
        item->GetStatus()->SetDate(AlbumItemDateFileCreated, created);
        item->GetStatus()->SetDate(AlbumItemDateFileModified, modified);
        return item;
    }
    static std::time_t UtcSeconds(int year, int month, int day, int hour, int minute, int second)
    {
        // tm counts years from 1900 and months from 0. timegm reads the fields as UTC; mktime
        // would apply the test zone and be one or two hours off.
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        return timegm(&tm);
    }
    static std::time_t ModifiedOnDisk(AlbumItem* item)
    {
        struct stat info {};
        const std::string path = FileSystem::NativePath(item->GetStatus()->GetFileName());
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mtime;
    }
    static COleDateTime Date(AlbumItem* item, int type) { return item->GetStatus()->GetDate(type); }

    // Runs command through Do, Undo and Redo, checking the value after each and the 317 hints.
    template <class Check>
    void DoUndoRedo(Cmd* command, Check check)
    {
        // Holds a reference for the three calls and gives it back before the hint checks, so
        // callers must not use the command afterwards. check is told whether the old values (true)
        // or the new ones (false) are due.
        command->AddRef();
        command->Do();
        check(false);
        command->Undo();
        check(true);
        command->Redo();
        check(false);
        command->Release();
        const std::vector<SeenHint> dates = DateHints();
        // Do, Undo and Redo must send one date hint each, with nothing left over from before the
        // call. The step numbers are in call order, which is why 3 (undo) comes before 2 (redo).
        ASSERT_EQ(dates.size(), 3u);
        const int steps[] = {1, 3, 2};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dates[i].step, steps[i]);
    }
    // The 317 hints, without those of the temporary locks.
    std::vector<SeenHint> DateHints() const
    {
        std::vector<SeenHint> out;
        for (const SeenHint& hint : doc.hints)
            if (hint.id == 317)
                out.push_back(hint);
        return out;
    }

private:
    std::string m_savedZone;
};

TEST_F(CmdItemDateTimeTest, ExifTimeKeepsEachItemsOwnDate)
{
    AlbumItem* first = AddItem(0);
    AlbumItem* second = AddItem(1);
    first->GetStatus()->SetDate(AlbumItemDateTaken, COleDateTime(2010, 1, 2, 3, 4, 5));
    second->GetStatus()->SetDate(AlbumItemDateTaken, COleDateTime(2012, 6, 7, 23, 59, 58));
    // Only 08:00:00 is taken from this value; its 1999 date must not show up in either item.
    auto* command = new CmdItemExifTime(IDS_SET_EXIF_TIME, TRUE, Array({first, second}),
                                        COleDateTime(1999, 9, 9, 8, 0, 0));
    DoUndoRedo(command, [&](bool undone) {
        EXPECT_EQ(Date(first, AlbumItemDateTaken),
                  undone ? COleDateTime(2010, 1, 2, 3, 4, 5) : COleDateTime(2010, 1, 2, 8, 0, 0));
        EXPECT_EQ(Date(second, AlbumItemDateTaken),
                  undone ? COleDateTime(2012, 6, 7, 23, 59, 58) : COleDateTime(2012, 6, 7, 8, 0, 0));
        EXPECT_EQ(first->GetLockFlags(), 0u) << "the temporary lock is given back";
    });
    EXPECT_EQ(DateHints()[0].items, (std::vector<void*>{first, second}));
}

TEST_F(CmdItemDateTimeTest, CreationDateListFormAndInvalidOldValue)
{
    AlbumItem* dated = AddItem(0);
    AlbumItem* undated = AddItem(1);
    dated->GetStatus()->SetDate(AlbumItemDateCreated, COleDateTime(2001, 2, 3, 4, 5, 6));
    // An invalid old date has no time of day to keep, so the command must not turn it into a valid
    // date, even though its list has an entry for it.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    undated->GetStatus()->SetDate(AlbumItemDateCreated, invalid);
    DateTimeList values;
    values.Add(COleDateTime(2020, 10, 11, 0, 0, 0));
    values.Add(COleDateTime(2021, 1, 1, 0, 0, 0));
    // Values go by position. 2020-10-11 joined with the old 04:05:06 gives 2020-10-11 04:05:06.
    auto* command = new CmdItemCreationDate(IDS_ITEM_CREATION_DATE, TRUE, Array({dated, undated}), values);
    DoUndoRedo(command, [&](bool undone) {
        EXPECT_EQ(Date(dated, AlbumItemDateCreated),
                  undone ? COleDateTime(2001, 2, 3, 4, 5, 6) : COleDateTime(2020, 10, 11, 4, 5, 6));
        EXPECT_NE(Date(undated, AlbumItemDateCreated).GetStatus(), COleDateTime::valid);
    });
}

TEST_F(CmdItemDateTimeTest, FileCreationDateChangesTheAlbumAndTheFilesModificationTime)
{
    AlbumItem* item = FileItem("created.jpg", COleDateTime(2009, 5, 3, 14, 20, 5), COleDateTime(2009, 6, 1, 1, 2, 3));
    auto* command = new CmdItemFileCreationDate(IDS_FILE_CREATION_DATE, TRUE, Array({item}),
                                                COleDateTime(2011, 1, 2, 0, 0, 0), TRUE);
    DoUndoRedo(command, [&](bool undone) {
        EXPECT_EQ(Date(item, AlbumItemDateFileCreated),
                  undone ? COleDateTime(2009, 5, 3, 14, 20, 5) : COleDateTime(2011, 1, 2, 14, 20, 5));
        // The new creation date is also written to the file as its modification time, while the
        // album's own modified date keeps its 2009-06-01 value. Undo writes the old creation time
        // to the disk.
        EXPECT_EQ(ModifiedOnDisk(item),
                  undone ? UtcSeconds(2009, 5, 3, 14, 20, 5) : UtcSeconds(2011, 1, 2, 14, 20, 5));
        EXPECT_EQ(Date(item, AlbumItemDateFileModified), COleDateTime(2009, 6, 1, 1, 2, 3));
    });
}

TEST_F(CmdItemDateTimeTest, LocalValuesConvertWithTheOffsetOfTheirOwnDate)
{
    // Summer: two hours ahead, although the winter offset is one hour.
    AlbumItem* summer = FileItem("summer.jpg", COleDateTime(2011, 7, 5, 6, 7, 8), COleDateTime(2011, 7, 5, 6, 7, 8));
    AlbumItem* winter = FileItem("winter.jpg", COleDateTime(2011, 1, 5, 6, 7, 8), COleDateTime(2011, 1, 5, 6, 7, 8));
    struct Case {
        AlbumItem* item;
        COleDateTime local;
        COleDateTime stored;
    };
    // The local value is converted first and its UTC day is then joined with the stored UTC time.
    // 2 July 00:30 local is 1 July 22:30 UTC, so the result is 1 July 06:07:08; 2 January 00:30 is
    // 1 January 23:30 UTC. Joining the parts before converting would land on the 2nd.
    const Case cases[] = {
        {summer, COleDateTime(2011, 7, 2, 0, 30, 0), COleDateTime(2011, 7, 1, 6, 7, 8)},
        {winter, COleDateTime(2011, 1, 2, 0, 30, 0), COleDateTime(2011, 1, 1, 6, 7, 8)},
    };
    for (const Case& c : cases) {
        doc.hints.clear();
        auto* command = new CmdItemFileModifiedDate(IDS_FILE_MODIFIED_DATE, TRUE, Array({c.item}), c.local, FALSE);
        command->AddRef();
        command->Do();
        EXPECT_EQ(Date(c.item, AlbumItemDateFileModified), c.stored);
        EXPECT_EQ(ModifiedOnDisk(c.item), UtcSeconds(c.stored.GetYear(), c.stored.GetMonth(), c.stored.GetDay(), 6, 7, 8));
        command->Release();
    }
    // The time part follows the date's own offset too: 12:00 summer local is 10:00 UTC.
    auto* time = new CmdItemFileModifiedTime(IDS_FILE_MODIFIED_TIME, TRUE, Array({summer}),
                                             COleDateTime(2011, 7, 1, 12, 0, 0), FALSE);
    time->AddRef();
    time->Do();
    EXPECT_EQ(Date(summer, AlbumItemDateFileModified), COleDateTime(2011, 7, 1, 10, 0, 0));
    EXPECT_EQ(ModifiedOnDisk(summer), UtcSeconds(2011, 7, 1, 10, 0, 0));
    time->Undo();
    EXPECT_EQ(ModifiedOnDisk(summer), UtcSeconds(2011, 7, 1, 6, 7, 8)) << "undo writes the old time back";
    time->Release();
}

TEST_F(CmdItemDateTimeTest, MissingFileKeepsTheAlbumChange)
{
    // No file exists at this path. The write to disk cannot succeed, but the command neither
    // throws nor drops the new album value.
    AlbumItem* item = AddItem(0, u"/nonexistent/gone.jpg");
    item->GetStatus()->SetDate(AlbumItemDateFileModified, COleDateTime(2005, 5, 5, 5, 5, 5));
    auto* command = new CmdItemFileModifiedTime(IDS_FILE_MODIFIED_TIME, TRUE, Array({item}),
                                                COleDateTime(2000, 1, 1, 9, 9, 9), TRUE);
    command->AddRef();
    command->Do();
    EXPECT_EQ(Date(item, AlbumItemDateFileModified), COleDateTime(2005, 5, 5, 9, 9, 9));
    command->Release();
}

TEST_F(CmdItemDateTimeTest, LockedItemsAreLeftOutAndBlockUndo)
{
    AlbumItem* locked = AddItem(0);
    locked->GetStatus()->SetDate(AlbumItemDateTaken, COleDateTime(2003, 3, 3, 3, 3, 3));
    // Locked before the command is made, so the command ends up with no items. It still marks the
    // document and sends its three hints, with empty item lists.
    CmdItemLock* lock = LockItemsForRead(Array({locked}));
    doc.hints.clear();
    auto* command = new CmdItemExifDate(IDS_FILE_EXIF_DATE, TRUE, Array({locked}), COleDateTime(2020, 1, 1, 0, 0, 0));
    DoUndoRedo(command, [&](bool) {
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(Date(locked, AlbumItemDateTaken), COleDateTime(2003, 3, 3, 3, 3, 3));
    });
    for (const SeenHint& hint : DateHints())
        EXPECT_TRUE(hint.items.empty());
    lock->Undo();
    lock->Release();

    AlbumItem* later = AddItem(1);
    auto* blocked = new CmdItemExifDate(IDS_FILE_EXIF_DATE, TRUE, Array({later}), COleDateTime(2020, 1, 1, 0, 0, 0));
    blocked->AddRef();
    blocked->Do();
    EXPECT_TRUE(blocked->CanUndo());
    // The lock comes after Do this time. CanUndo and CanRedo look at the lock state at the moment
    // of the call, so one lock on one item blocks both.
    ASSERT_TRUE(later->AddReadLock());
    EXPECT_FALSE(blocked->CanUndo());
    EXPECT_FALSE(blocked->CanRedo());
    later->RemoveReadLock();
    blocked->Release();
}

TEST_F(CmdItemDateTimeTest, ValueListWithoutAnItemsEntryIsRefused)
{
    AlbumItem* first = AddItem(0);
    AlbumItem* second = AddItem(1);
    DateTimeList values;
    values.Add(COleDateTime(2020, 1, 1, 0, 0, 0));
    bool refused = false;
    try {
        // A short list is refused here, not trimmed. The constructor throws, so the command's
        // destructor never runs and the reference already taken on the first item has to be given
        // back on the way out.
        CmdItemExifDate command(IDS_FILE_EXIF_DATE, TRUE, Array({first, second}), values);
    } catch (CInvalidArgException* exception) {
        refused = true;
        // The exception is thrown by pointer, so the handler has to delete it.
        exception->Delete();
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(first->GetRefCount(), 1) << "the references taken before the refusal are given back";
}

TEST_F(CmdItemDateTimeTest, DateAndTimeCommandsNeverMerge)
{
    AlbumItem* item = AddItem(0);
    CmdItemExifTime time(IDS_SET_EXIF_TIME, TRUE, Array({item}), COleDateTime(2020, 1, 1, 8, 0, 0));
    CmdItemExifDate date(IDS_FILE_EXIF_DATE, TRUE, Array({item}), COleDateTime(2020, 1, 1, 8, 0, 0));
    EXPECT_FALSE(time.MergeWith(&date));
    // Even the same class, item and value do not merge: the command is offered itself and still
    // declines.
    EXPECT_FALSE(date.MergeWith(&date));
}

} // namespace
