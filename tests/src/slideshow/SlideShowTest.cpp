/*
 * Checks how a SlideShow is stored, loaded, copied and timed, and which album items it agrees to
 * show. OldRecord writes the bytes of an earlier layout and Loaded turns such bytes back into an
 * object, so upgrades can be checked without stored sample files. Most records live only in
 * memory; the album test goes through a saved document instead, and the seed test takes its bytes
 * from the fuzz corpus. The tests share no state, so they can run in any order.
 */
#include "src/slideshow/SlideShow.h"

#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/items/FileType.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using RecordArchive::Bytes;

// A record of an older schema, written field by field as it was stored.
Bytes OldRecord(DWORD schema, int transitionType)
{
    // The order and the types of the values are the format: there are no field names in the
    // record, so a value added, dropped or widened here shifts everything read after it.
    return RecordArchive::Store([&](CArchive& ar) {
        ar << schema << 1 << CString(u"/photos/a.jpg");
        ar << 0 << 5 << transitionType << 1 << 1 << 0 << CString(u"") << 0 << 0;
        // Later schemas only append. A schema 3 record ends before the title, a schema 4 record
        // has a title but no poster position, and a schema 6 record has all three extra values.
        if (schema >= 4)
            ar << CString(u"Stored");
        if (schema >= 5)
            ar << OrvelAV::CTBase(2500, 1000.0);
        if (schema >= 6)
            ar << 9;
    });
}

// Returns a copy, not the object that was read, so a member forgotten by the copy constructor
// shows up in the callers' checks as well as one forgotten by Serialize.
SlideShow Loaded(const Bytes& bytes)
{
    SlideShow show;
    RecordArchive::Load(bytes, [&](CArchive& ar) { show.Serialize(ar); });
    return SlideShow(show);
}

TEST(SlideShowTest, OlderRecordsUpgradeTheirTransitionTitleAndChapterValues)
{
    // The stored number is remapped according to its schema. In schema 1, 0 and 3 load as 1 and 5
    // loads as 6; in schema 2, 4 loads as 1 but 5 stays 5; the schema 3 and 6 rows keep their
    // number, even 42.
    const struct {
        DWORD schema;
        int stored;
        int loaded;
    } cases[] = {{1, 0, 1}, {1, 3, 1}, {1, 5, 6}, {2, 4, 1}, {2, 5, 5}, {3, 4, 4}, {6, 4, 4}, {6, 42, 42}};
    for (const auto& c : cases) {
        const SlideShow show = Loaded(OldRecord(c.schema, c.stored));
        EXPECT_EQ(show.GetTransitionType(), c.loaded) << "schema " << c.schema << " type " << c.stored;
        EXPECT_EQ(show.GetFileCount(), 1);
    }
    // Schema 3 has none of the appended values, so the title, poster position and chapter progress
    // must come from the defaults.
    const SlideShow three = Loaded(OldRecord(3, 1));
    EXPECT_EQ(three.GetTitle(), CString(u"My Slideshow"));
    EXPECT_EQ(three.GetPosterFramePosition().GetMilliseconds(), 0);
    EXPECT_EQ(three.GetChapterProgress(), 0);
    const SlideShow six = Loaded(OldRecord(6, 1));
    EXPECT_EQ(six.GetTitle(), CString(u"Stored"));
    // 2500 units at 1000 to the second are 2500 milliseconds.
    EXPECT_EQ(six.GetPosterFramePosition().GetMilliseconds(), 2500);
    EXPECT_EQ(six.GetChapterProgress(), 9);
}

TEST(SlideShowTest, CurrentRecordStoresAndLoadsByteForByte)
{
    SlideShow empty;
    const Bytes emptyBytes = RecordArchive::Store([&](CArchive& ar) { empty.Serialize(ar); });
    SlideShow filled;
    CStringArray files;
    files.Add(u"/a.jpg");
    files.Add(u"/b.mkv");
    // Values that differ from the defaults, among them a negative last argument, so that a field
    // skipped on either side changes the bytes.
    filled.Set(u"Trip", files, TRUE, 8, 11, 3, FALSE, TRUE, u"/music.wav", TRUE, TRUE, OrvelAV::CTBase(1234, 1000.0), -4);
    const Bytes filledBytes = RecordArchive::Store([&](CArchive& ar) { filled.Serialize(ar); });
    for (const Bytes& bytes : {emptyBytes, filledBytes}) {
        SlideShow read;
        RecordArchive::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        // Storing the loaded object again and comparing bytes covers every stored field, including
        // those with no getter checked here.
        EXPECT_EQ(RecordArchive::Store([&](CArchive& ar) { read.Serialize(ar); }), bytes);
    }
    SlideShow read;
    RecordArchive::Load(emptyBytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetFileCount(), 0);
    EXPECT_TRUE(read.GetBackgroundAudioFile().IsEmpty());
    EXPECT_EQ(read.GetTitle(), CString(u"My Slideshow"));
}

TEST(SlideShowTest, FileCountLargerThanTheRecordFailsWithTheArchiveException)
{
    // The count promises 0x7FFFFFFF files but one path follows, so reading must end in an
    // exception when the bytes run out. The exception is thrown as a pointer, hence the pointer
    // type in the check.
    const Bytes bytes = RecordArchive::Store([](CArchive& ar) { ar << DWORD(6) << 0x7FFFFFFF << CString(u"/a.jpg"); });
    SlideShow show;
    EXPECT_THROW(RecordArchive::Load(bytes, [&](CArchive& ar) { show.Serialize(ar); }), CArchiveException*);
}

TEST(SlideShowTest, CopiesSetsAndFileAccess)
{
    SlideShow show;
    CStringArray files;
    files.Add(u"/one.jpg");
    files.Add(u"/two.jpg");
    ASSERT_TRUE(show.Set(u"Named", files, FALSE, 4, 2, 2, TRUE, FALSE, u"", TRUE, FALSE, OrvelAV::CTPos(), 3));
    const SlideShow copy(show);
    EXPECT_EQ(copy.GetTitle(), CString(u"Named"));
    EXPECT_EQ(copy.GetSlideDuration(), 4);
    EXPECT_EQ(copy.GetPauseOnStart(), TRUE);
    EXPECT_EQ(copy.GetChapterProgress(), 3);
    CString path = u"left";
    // With two files the valid indexes are 0 and 1. The ones just outside must fail and also clear
    // the caller's string, so no earlier path is mistaken for a result.
    for (int index : {-1, 2}) {
        EXPECT_FALSE(copy.GetFile(index, path)) << index;
        EXPECT_TRUE(path.IsEmpty());
    }
    EXPECT_TRUE(copy.GetFile(1, path));
    EXPECT_EQ(path, CString(u"/two.jpg"));
    show.Reset();
    EXPECT_EQ(show.GetFileCount(), 0);
    EXPECT_EQ(show.GetTitle(), CString(u"My Slideshow"));
}

TEST(SlideShowTest, TotalDurationCountsATransitionBetweenEveryTwoSlides)
{
    SlideShow show;
    EXPECT_EQ(show.GetTotalDuration(0), 0);
    // Transitions lie between slides, so there is one fewer than slides: 3 slides of 5 seconds and
    // 2 transitions of 1 second make 17. No slides make 0, not minus one transition.
    EXPECT_EQ(show.GetTotalDuration(3), 17);
    // Transition type 0 still counts its duration: the total stays at 17.
    show.Set(show.GetTitle(), CStringArray(), FALSE, 5, 0, 1, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
    EXPECT_EQ(show.GetTotalDuration(3), 17);
}

TEST(SlideShowTest, CanShowItemRefusesJpeg2000RawAndEditorProjects)
{
    const struct {
        const char16_t* extension;
        DWORD kind;
        BOOL shown;
    } cases[] = {{u"jp2", 0, FALSE}, {u"cr2", 0, FALSE},   {u"jpg", AlbumItemKind::Project, FALSE},
                 {u"jpg", 0, TRUE},  {u"png", 0, TRUE},    {u"avi", 0, TRUE},
                 {u"mp3", 0, TRUE}};
    for (const auto& c : cases) {
        AlbumItemStatus status;
        status.SetFileInfoCode(FileType::FileInfoCodeForExtension(c.extension));
        status.SetKind(c.kind);
        EXPECT_EQ(SlideShow::CanShowItem(status), c.shown) << CString(c.extension).ToUtf8();
    }
}

TEST(SlideShowTest, AlbumWithASlideShowItemSavesAndReopensWithIt)
{
    TestSupport::TestFolder folder;
    const CString path = CString::FromUtf8((folder / "shows.lmv").string());
    {
        // The first document is gone before the second one opens, so what is found below can only
        // come from the file.
        LumivaultDoc doc;
        doc.OnNewDocument();
        auto* item = new SlideShowItem;
        item->SetID(NewGuid());
        auto* show = new SlideShow;
        CStringArray files;
        files.Add(u"/photos/x.jpg");
        show->Set(u"Holiday", files, TRUE, 6, 3, 2, TRUE, FALSE, u"", FALSE, TRUE, OrvelAV::CTPos(), 0);
        item->SetSlideShow(show);
        CPtrArray list;
        list.Add(item);
        doc.AppendItems(list);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
    }
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    ASSERT_EQ(doc.GetItemCount(), 1);
    // The casts prove that loading recreated the right classes, not just an item of some kind.
    auto* item = dynamic_cast<SlideShowItem*>(doc.GetItemAt(0));
    ASSERT_NE(item, nullptr);
    auto* show = dynamic_cast<SlideShow*>(item->GetSlideShow());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->GetTitle(), CString(u"Holiday"));
    EXPECT_EQ(show->GetTransitionType(), 3);
    EXPECT_EQ(show->GetRepeat(), TRUE);
}

} // namespace

namespace {

// The fuzzer's seeds are records of the stored layout; the slideshow reads back whole.
TEST(SlideShowSeedTest, FuzzSeedReadsAsASlideShow)
{
    std::ifstream in(TestSupport::SourceDir() / "tests/fuzz/corpus/fuzz_slideshow/slideshow", std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty buffer; stopping here keeps front() and
    // erase() off it.
    ASSERT_GT(bytes.size(), 1u);
    ASSERT_EQ(bytes.front(), 0) << "the first byte picks the slideshow record";
    // The selector byte belongs to the fuzzer, not to the record, and would shift every field if
    // left in.
    bytes.erase(bytes.begin());
    Kernel::CPtr<SlideShow> show(RecordArchive::LoadObject<SlideShow>(bytes));
    ASSERT_NE(show.GetPtr(), nullptr);
    EXPECT_EQ(show->GetTitle(), CString(u"Seed"));
    EXPECT_EQ(show->GetFileCount(), 2);
    EXPECT_EQ(show->GetTransitionType(), 8);
}

} // namespace
