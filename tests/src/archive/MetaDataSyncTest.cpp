/*
 * Drives the metadata write-back service through a real document, real JPEG files and its worker
 * thread. Items are queued directly or by commands, the worker writes their files, and the results
 * reach the document as hints once this thread handles its window messages. For that reason the
 * tests pump messages while they wait. The fixture records hints and message boxes. Tests that
 * need a known queue fill it before calling Start.
 */
#include "src/archive/MetaDataSync.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncHint.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/RecordingHintFrame.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Adds to a recorded hint the ids of the items it names and the number of those that came with
// metadata.
struct SyncHint : TestSupport::RecordedHint {
    std::vector<GUID> guids;
    int withMetaData = 0;
};

// Writes down the metadata-sync hints with the items they name.
class SyncHintLog : public TestSupport::RecordingHintFrame<SyncHint> {
protected:
    void Detail(Hint& hint, SyncHint& sent) override
    {
        // Hints of other types fail the cast and are recorded without ids, so the log holds all
        // hints and the tests pick out the sync ones by their id.
        if (auto* sync = dynamic_cast<MetaDataSyncHint*>(&hint)) {
            for (int i = 0; i < sync->GetCount(); ++i) {
                sent.guids.push_back(sync->GetAt(i)->GetItemID());
                sent.withMetaData += sync->GetAt(i)->GetMetaData() != nullptr ? 1 : 0;
            }
        }
    }
};

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

enum class Kind { Exif, Xmp, Iptc };

// The bytes of the file's header segments of one kind, in file order.
std::string Segments(const fs::path& path, Kind kind)
{
    const std::string bytes = ReadBytes(path);
    std::string out;
    // The first two bytes are the JPEG start marker, which has no length; the segments begin after
    // it.
    size_t at = 2;
    while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        const int marker = static_cast<unsigned char>(bytes[at + 1]);
        // From the start-of-scan marker on the file holds image data, which can no longer be
        // walked by segment lengths.
        if (marker == 0xDA)
            break;
        // The length is stored with its high byte first and counts its own two bytes but not the
        // two of the marker. A length of 00 10 is 16, so the segment takes 18 bytes in the file
        // and its data starts after the first four.
        const size_t length = (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        const std::string segment = bytes.substr(at, length + 2);
        const std::string data = segment.substr(4);
        // EXIF and XMP share the marker 0xE1 and are told apart by the text at the start of their
        // data, whereas IPTC goes by its marker 0xED alone.
        const bool exif = marker == 0xE1 && data.rfind("Exif", 0) == 0;
        const bool xmp = marker == 0xE1 && data.rfind("http://ns.adobe.com/xap/1.0/", 0) == 0;
        const bool iptc = marker == 0xED;
        if ((kind == Kind::Exif && exif) || (kind == Kind::Xmp && xmp) || (kind == Kind::Iptc && iptc))
            out += segment;
        at += length + 2;
    }
    return out;
}

// Returns the values of all records with the key, in file order, since a key such as the keywords
// may occur many times.
std::vector<CString> IptcTexts(const CString& path, const CString& key)
{
    ImageMetaData::IptcMetaData iptc;
    iptc.Create(path);
    std::vector<CString> out;
    for (int i = 0; i < iptc.GetNumRecords(); ++i) {
        ImageMetaData::IptcRecord record;
        CString recordKey, value;
        if (iptc.GetRecord(i, record) && record.GetDatum()->GetKey(recordKey) && recordKey == key
            && record.GetDatum()->GetValue(value))
            out.push_back(value);
    }
    return out;
}

// Gives an empty text when the file has no record with the key.
CString ExifText(const CString& path, const CString& key)
{
    ImageMetaData::ExifMetaData exif;
    exif.Create(path);
    ImageMetaData::ExifRecord record;
    CString value;
    if (exif.GetRecord(key, record))
        record.GetDatum()->GetValue(value);
    return value;
}

// Joins a document, a hint log and the write-back service. The service is not started here: a test
// that first queues and then calls Start decides what the worker finds waiting.
class MetaDataSyncFixture : public ::testing::Test {
protected:
    MetaDataSyncFixture()
    {
        // Message boxes are answered with OK at once and their texts kept, so no test blocks on a
        // dialog and the tests can count what the user would have seen.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        g_pAlbumDoc = &doc;
        doc.SetHintFrame(&log);
        doc.SetMetaDataQueue(&sync);
    }
    ~MetaDataSyncFixture() override
    {
        // The service is stopped before the rest is taken apart, so that its worker is not running
        // while the queue and the hint frame are detached from the document.
        sync.Stop();
        // The answer function holds a pointer to this fixture and must not outlive it.
        SetMessageBoxAnswer(nullptr);
        // Reset after each test, because a canned mount table would otherwise stay in force for
        // the tests that follow.
        Drives::SetSources(std::string(), std::string());
        doc.SetMetaDataQueue(nullptr);
        doc.SetHintFrame(nullptr);
    }

    // A photo of the album whose file carries EXIF data and a modification time of whole seconds.
    AlbumItem* Photo(const std::string& name, const fs::path& folderPath = {})
    {
        const fs::path where = folderPath.empty() ? folder.Path() : folderPath;
        fs::create_directories(where);
        const fs::path file = where / name;
        std::ofstream(file, std::ios::binary) << ItemFixtures::Jpeg(16, 8, 1, "2020:01:02 03:04:05");
        // The time is put a day back, so a write that left the current time on the file would
        // differ clearly from the value a test has noted.
        fs::last_write_time(file, std::chrono::floor<std::chrono::seconds>(fs::last_write_time(file)) - std::chrono::hours(24));
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        // A photo on a removable mount is kept where it lies, as the camera import keeps it.
        EXPECT_EQ(item->SetFile(ItemFixtures::PathOf(file), TRUE), 0);
        // These values are set before the item is queued by anyone; the rating and the tags are
        // left to the tests that need them.
        item->SetTitle(u"Harbour");
        item->SetSubject(u"Boats");
        item->SetCopyright(u"(c) Ann");
        CStringArray authors;
        authors.Add(u"Ann");
        item->SetAuthors(authors);
        item->CreateNotes()->SetText(u"Low tide");
        CPtrArray list;
        list.Add(item.GetPtr());
        // The document takes the item into its list before the local pointer goes away, which is
        // what lets the raw pointer returned here stay usable in the tests.
        doc.AppendItems(list);
        return item.GetPtr();
    }
    // That many photos, named by the prefix and their number.
    std::vector<AlbumItem*> Photos(const std::string& prefix, int count)
    {
        std::vector<AlbumItem*> photos;
        for (int i = 0; i < count; ++i)
            photos.push_back(Photo(prefix + std::to_string(i) + ".jpg"));
        return photos;
    }
    // Fills two parallel arrays: the mask at an index belongs to the item at the same index, so
    // both must grow together.
    void QueueAll(const std::vector<AlbumItem*>& items, DWORD fields)
    {
        CPtrArray list;
        CDWordArray masks;
        for (AlbumItem* item : items) {
            list.Add(item);
            masks.Add(fields);
        }
        sync.Queue(list, masks);
    }
    // The path is asked from the item each time, so after a move it is the new one.
    static CString PathOf(AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }
    static fs::path NativeOf(AlbumItem* item) { return fs::path(FileSystem::NativePath(PathOf(item))); }
    static CPtrArray List(std::initializer_list<AlbumItem*> items)
    {
        CPtrArray list;
        for (AlbumItem* item : items)
            list.Add(item);
        return list;
    }
    void Queue(std::initializer_list<AlbumItem*> items, DWORD fields) { QueueAll(items, fields); }
    // Runs a command on the document's own stacks as the program does, so the queueing comes from
    // the command and not from the test.
    void Run(Cmd* command) { ExecuteCommand(command, *doc.GetUndoStack(), *doc.GetUndoStack(TRUE)); }
    // Empties the message queue of this thread without waiting. Results of the worker are reported
    // only through such messages, so nothing is reported while a test just sleeps.
    static void DispatchPending()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Runs the UI thread's messages until the condition holds; FALSE on time-out.
    bool PumpUntil(const std::function<bool()>& done, ULONGLONG limitMs = 15000)
    {
        const ULONGLONG end = GetTickCount64() + limitMs;
        while (GetTickCount64() < end) {
            // Messages go first and the condition second, so an effect of the messages just
            // handled is seen in the same round.
            DispatchPending();
            if (done())
                return true;
            Sleep(10);
        }
        return false;
    }
    bool WaitWritten()
    {
        // An empty queue is not enough, since results may still wait for their report. Both counts
        // must be zero and the last hint must be a sync hint, not one sent by the command that
        // changed the item.
        return PumpUntil([this] { return sync.GetQueueCount() == 0 && sync.GetResultCount() == 0 && !log.hints.empty()
                                      && log.Last().id == HintMetaDataSync; });
    }
    // Lets the worker run a while with the messages handled.
    void Settle(ULONGLONG ms = 300)
    {
        // The condition never holds, so the full time passes with messages handled. Tests use it
        // to give an unwanted hint or message box the time to appear.
        PumpUntil([] { return false; }, ms);
    }
    int SyncHintCount() const
    {
        int count = 0;
        for (const SyncHint& hint : log.hints)
            count += hint.id == HintMetaDataSync ? 1 : 0;
        return count;
    }
    // Tags of one name in two branches, and another.
    void Tag(AlbumItem* item, std::initializer_list<const char16_t*> names)
    {
        CPtrArray tags;
        for (const char16_t* name : names) {
            auto* parent = new AlbumItemTag;
            // Every tag gets a parent of its own, so equal names lie in different branches and are
            // separate tags.
            parent->Init(nullptr, u"branch", nullptr);
            auto* tag = new AlbumItemTag;
            tag->Init(parent, name, nullptr);
            tags.Add(tag);
        }
        item->AttachTags(tags);
    }

    TestSupport::TestFolder folder;
    // The texts of the message boxes the service showed.
    std::vector<CString> messages;
    LumivaultDoc doc;
    SyncHintLog log;
    // Declared last and therefore destroyed first, while the document it points to and the log
    // still exist.
    MetaDataSync sync{&doc};
};

TEST_F(MetaDataSyncFixture, RatingRewritesTheXmpSetAndLeavesExifAndIptcAlone)
{
    AlbumItem* photo = Photo("rating.jpg");
    // The file first gets IPTC data of its own, so that there is a segment to keep.
    MetaDataSyncItem copyright;
    ASSERT_TRUE(copyright.Init(photo, MetaDataSyncItem::Copyright));
    ImageMetaData::MetaDataCollection ignored;
    BOOL retry = FALSE;
    // Written directly through the record, without the service, so the file has an IPTC segment
    // before anything is noted or queued.
    ASSERT_TRUE(copyright.Write(ignored, retry));
    const std::string exifBefore = Segments(NativeOf(photo), Kind::Exif);
    const std::string iptcBefore = Segments(NativeOf(photo), Kind::Iptc);
    ASSERT_FALSE(iptcBefore.empty());
    const auto timeBefore = fs::last_write_time(NativeOf(photo));
    Tag(photo, {u"Sea"});

    sync.Start();
    Run(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, List({photo}), 4, TRUE));
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), MetaDataSyncItem::Rating) << "the counter rises while queued";
    ASSERT_TRUE(WaitWritten());

    EXPECT_EQ(photo->GetModifiedMetaDataFields(), 0u);
    ImageMetaData::XmpMetaData xmp;
    ASSERT_EQ(xmp.Create(PathOf(photo)), 0);
    EXPECT_EQ(xmp.GetRating(), 4);
    // Only the rating was queued, yet title, subject, notes, authors and tags are in the file as
    // well: touching XMP writes its complete set.
    EXPECT_EQ(xmp.GetTitle(), CString(u"Harbour"));
    EXPECT_EQ(xmp.GetSubject(), CString(u"Boats"));
    EXPECT_EQ(xmp.GetNotes(), CString(u"Low tide"));
    ASSERT_EQ(xmp.GetAuthors().size(), 1u);
    EXPECT_EQ(xmp.GetAuthors()[0], CString(u"Ann"));
    ASSERT_EQ(xmp.GetTags().size(), 1u);
    EXPECT_EQ(xmp.GetTags()[0], CString(u"Sea"));
    // The segments are compared byte by byte, so even an equal but newly encoded block would be
    // noticed.
    EXPECT_EQ(Segments(NativeOf(photo), Kind::Exif), exifBefore);
    EXPECT_EQ(Segments(NativeOf(photo), Kind::Iptc), iptcBefore);
    // The file was rewritten, but its modification time has to be the one from before.
    EXPECT_EQ(fs::last_write_time(NativeOf(photo)), timeBefore);
    ASSERT_EQ(log.Last().guids.size(), 1u);
    EXPECT_EQ(log.Last().guids[0], photo->GetID());
    EXPECT_EQ(log.Last().withMetaData, 1);
    EXPECT_EQ(log.Last().step, HintStepDo);
    EXPECT_EQ(log.Last().receivers, HintReceiverAll);
}

TEST_F(MetaDataSyncFixture, CopyrightGoesIntoExifAndIptcOnly)
{
    AlbumItem* photo = Photo("copyright.jpg");
    sync.Start();
    Queue({photo}, MetaDataSyncItem::Rating);
    ASSERT_TRUE(WaitWritten());
    const std::string xmpBefore = Segments(NativeOf(photo), Kind::Xmp);
    ASSERT_FALSE(xmpBefore.empty());
    const auto timeBefore = fs::last_write_time(NativeOf(photo));

    Run(new CmdAlbumItemCopyright(IDS_SET_ITEM_COPYRIGHT, TRUE, List({photo}), u"(c) Bo", TRUE));
    ASSERT_TRUE(WaitWritten());
    EXPECT_EQ(ExifText(PathOf(photo), u"Exif.Image.Copyright"), CString(u"(c) Bo"));
    EXPECT_EQ(IptcTexts(PathOf(photo), u"Iptc.Application2.Copyright"), std::vector<CString>{u"(c) Bo"});
    EXPECT_EQ(Segments(NativeOf(photo), Kind::Xmp), xmpBefore);
    EXPECT_EQ(fs::last_write_time(NativeOf(photo)), timeBefore);
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), 0u);
}

TEST_F(MetaDataSyncFixture, TagsOfOneNameGiveOneKeywordAndTheXmpTagsList)
{
    AlbumItem* photo = Photo("tags.jpg");
    // Two tags named Sea in different branches, and one more. Three tags give two keywords,
    // because equal names are written once.
    Tag(photo, {u"Sea", u"Sea", u"alps"});
    sync.Start();
    Queue({photo}, MetaDataSyncItem::Tags);
    ASSERT_TRUE(WaitWritten());
    const std::vector<CString> keywords = IptcTexts(PathOf(photo), u"Iptc.Application2.Keywords");
    ASSERT_EQ(keywords.size(), 2u) << "one keyword of each name";
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), CString(u"Sea")), 1);
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), CString(u"alps")), 1);
    ImageMetaData::XmpMetaData xmp;
    ASSERT_EQ(xmp.Create(PathOf(photo)), 0);
    // Both formats must hold the same names in the same order, not merely the same set.
    EXPECT_EQ(xmp.GetTags(), keywords);
}

TEST_F(MetaDataSyncFixture, ASecondChangeBeforeTheWriteKeepsTheFirstPending)
{
    AlbumItem* photo = Photo("twice.jpg");
    // The service is not running yet, so both changes meet in the queue. They become one record
    // with the fields of both, which is why the count below is 1 and a single write carries title
    // and rating.
    Run(new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, List({photo}), u"Pier", TRUE));
    Run(new CmdAlbumItemRating(IDS_ALBUM_ITEM_RATING, TRUE, List({photo}), 2, TRUE));
    EXPECT_EQ(sync.GetQueueCount(), 1);
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), MetaDataSyncItem::Title | MetaDataSyncItem::Rating);

    sync.Start();
    ASSERT_TRUE(WaitWritten());
    ImageMetaData::XmpMetaData xmp;
    ASSERT_EQ(xmp.Create(PathOf(photo)), 0);
    EXPECT_EQ(xmp.GetTitle(), CString(u"Pier"));
    EXPECT_EQ(xmp.GetRating(), 2);
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), 0u) << "no counter stays raised";
    EXPECT_EQ(SyncHintCount(), 1) << "one record, one save, one report";
}

TEST_F(MetaDataSyncFixture, ALockedItemWaitsUntilItIsUnlocked)
{
    AlbumItem* photo = Photo("locked.jpg");
    ASSERT_TRUE(photo->AddWriteLock());
    Queue({photo}, MetaDataSyncItem::Title);
    // The refresh takes place while the item is locked, before the service starts, so the worker
    // finds a record that it has to hold back.
    doc.QueueMetaDataRefresh(List({photo}));
    sync.Start();
    Settle();
    // After the waiting time the record is still queued and the file has no XMP, so a locked item
    // is neither written nor dropped.
    EXPECT_TRUE(sync.IsQueued(photo->GetID()));
    EXPECT_TRUE(Segments(NativeOf(photo), Kind::Xmp).empty());

    photo->RemoveWriteLock();
    // Comes after the lock is removed: the refresh is what lets the queue look at the item again
    // and release its record.
    doc.QueueMetaDataRefresh(List({photo}));
    ASSERT_TRUE(WaitWritten());
    ImageMetaData::XmpMetaData xmp;
    ASSERT_EQ(xmp.Create(PathOf(photo)), 0);
    EXPECT_EQ(xmp.GetTitle(), CString(u"Harbour"));
    EXPECT_EQ(photo->GetModifiedMetaDataFields(), 0u);
}

TEST_F(MetaDataSyncFixture, AFileMovedWhileQueuedIsWrittenAtItsNewPath)
{
    AlbumItem* photo = Photo("before.jpg");
    Queue({photo}, MetaDataSyncItem::Title);
    const fs::path moved = folder / "moved" / "after.jpg";
    fs::create_directories(moved.parent_path());
    // The file is moved before SetFile is called, since NativeOf still needs the old path from the
    // item here.
    fs::rename(NativeOf(photo), moved);
    ASSERT_EQ(photo->SetFile(ItemFixtures::PathOf(moved)), 0);
    // The record was queued with the old path; the refresh makes it take over the new one before
    // the worker starts.
    doc.QueueMetaDataRefresh(List({photo}));
    sync.Start();
    ASSERT_TRUE(WaitWritten());
    ImageMetaData::XmpMetaData xmp;
    ASSERT_EQ(xmp.Create(ItemFixtures::PathOf(moved)), 0);
    EXPECT_EQ(xmp.GetTitle(), CString(u"Harbour"));
    // A write to the old path could leave a file there again, so its absence is checked too.
    EXPECT_FALSE(fs::exists(folder / "before.jpg"));
}

TEST_F(MetaDataSyncFixture, FilesThatCannotBeWrittenLeaveTheQueueWithTheirCountersRaised)
{
    // A canned mount table puts one folder on a USB stick.
    const fs::path stick = folder / "stick";
    const fs::path device = folder / "sys" / "devices" / "usb1" / "sdb" / "sdb1";
    fs::create_directories(device);
    fs::create_directories(folder / "block");
    // The link is named after the device number 8:17, which the mount line of the stick also
    // carries. Following it leads to a device path below usb1, and that makes the folder count as
    // removable.
    fs::create_directory_symlink(device, folder / "block" / "8:17");
    std::ofstream(folder / "mountinfo") << "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                        << "30 20 8:17 / " << stick.string() << " rw - vfat /dev/sdb1 rw\n";
    Drives::SetSources((folder / "mountinfo").string(), (folder / "block").string());

    struct Case {
        const char* what;
        // The photos are made by functions called in the loop, after the mount table is in place;
        // the file on the stick is thus judged by the canned table from the start.
        std::function<AlbumItem*()> make;
    };
    const Case cases[] = {
        {"read-only", [this] {
             AlbumItem* photo = Photo("readonly.jpg");
             fs::permissions(NativeOf(photo), fs::perms::owner_read | fs::perms::group_read);
             return photo;
         }},
        {"removable", [this] { return Photo("card.jpg", folder / "stick"); }},
        {"missing", [this] {
             AlbumItem* photo = Photo("gone.jpg");
             fs::remove(NativeOf(photo));
             return photo;
         }},
    };
    std::vector<AlbumItem*> photos;
    for (const Case& c : cases) {
        photos.push_back(c.make());
        Queue({photos.back()}, MetaDataSyncItem::Title);
    }
    EXPECT_EQ(sync.GetQueueCount(), 3);
    sync.Start();
    ASSERT_TRUE(PumpUntil([this] { return sync.GetQueueCount() == 0; }));
    // The queue can be empty before the reports have arrived, so time is given before the absence
    // of hints and the number of messages are checked.
    Settle();
    for (size_t i = 0; i < photos.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(photos[i]->GetModifiedMetaDataFields(), MetaDataSyncItem::Title);
        // The deleted file cannot be opened, so only the two files that exist are examined for
        // XMP.
        if (fs::exists(NativeOf(photos[i]))) {
            EXPECT_TRUE(Segments(NativeOf(photos[i]), Kind::Xmp).empty());
        }
    }
    EXPECT_EQ(SyncHintCount(), 0) << "nothing was written, so nothing is reported";
    ASSERT_EQ(messages.size(), 1u) << "the user is told once";
    // The single message must name all three files, whatever the reason each could not be written.
    for (AlbumItem* photo : photos)
        EXPECT_GE(messages[0].Find(PathOf(photo)), 0) << messages[0];
    fs::permissions(NativeOf(photos[0]), fs::perms::owner_all);
}

TEST_F(MetaDataSyncFixture, OneMessageNamesTheFilesOfAWriteBackThatCouldNotBeWritten)
{
    const std::vector<AlbumItem*> photos = Photos("rated", 50);
    const std::vector<AlbumItem*> readOnly = {photos[7], photos[31]};
    for (AlbumItem* photo : readOnly)
        fs::permissions(NativeOf(photo), fs::perms::owner_read);
    QueueAll(photos, MetaDataSyncItem::Rating);
    sync.Start();
    // The message is awaited as well as the empty queue, because it is shown only when this thread
    // handles its messages.
    ASSERT_TRUE(PumpUntil([this] { return sync.GetQueueCount() == 0 && !messages.empty(); }));
    Settle();

    ASSERT_EQ(messages.size(), 1u);
    for (AlbumItem* photo : photos) {
        const bool unwritten = std::find(readOnly.begin(), readOnly.end(), photo) != readOnly.end();
        // Checked for all 50 photos in both directions: the two read-only files are named and keep
        // their counter, the other 48 are not named and have theirs cleared.
        EXPECT_EQ(messages[0].Find(PathOf(photo)) >= 0, unwritten) << PathOf(photo);
        EXPECT_EQ(photo->GetModifiedMetaDataFields(), unwritten ? MetaDataSyncItem::Rating : 0u) << PathOf(photo);
    }
    // The next write-back of a file that can be written says nothing.
    Queue({photos[0]}, MetaDataSyncItem::Title);
    // No message is expected this time, so the wait goes by the photo's counter, and the message
    // count must still be 1 afterwards.
    ASSERT_TRUE(PumpUntil([this, &photos] { return photos[0]->GetModifiedMetaDataFields() == 0; }));
    Settle();
    EXPECT_EQ(messages.size(), 1u);
    for (AlbumItem* photo : readOnly)
        fs::permissions(NativeOf(photo), fs::perms::owner_all);
}

TEST_F(MetaDataSyncFixture, AFlushTellsOfTheFilesItCouldNotWrite)
{
    AlbumItem* writable = Photo("open.jpg");
    AlbumItem* readOnly = Photo("shut.jpg");
    fs::permissions(NativeOf(readOnly), fs::perms::owner_read);
    Queue({writable, readOnly}, MetaDataSyncItem::Notes);
    sync.Start();
    // The flush reports success although one of the two files is read-only; the failure reaches
    // the user through the message alone.
    EXPECT_TRUE(sync.FlushPending(FALSE));
    ASSERT_TRUE(PumpUntil([this] { return !messages.empty(); }));
    Settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_GE(messages[0].Find(PathOf(readOnly)), 0) << messages[0];
    EXPECT_LT(messages[0].Find(PathOf(writable)), 0) << messages[0];
    fs::permissions(NativeOf(readOnly), fs::perms::owner_all);
}

TEST_F(MetaDataSyncFixture, AVideoIsNeverQueued)
{
    Kernel::CPtr<AlbumItem> video(new AlbumItem);
    video->CreateStatus()->SetKind(AlbumItemKind::Video);
    // The video is filtered out on queueing, so it neither takes a place in the queue nor has its
    // counter raised.
    Queue({video.GetPtr()}, MetaDataSyncItem::Rating);
    EXPECT_EQ(sync.GetQueueCount(), 0);
    EXPECT_EQ(video->GetModifiedMetaDataFields(), 0u);
}

// The worker asks for a report after each 50 writes and once more when nothing is left, so 120
// photos give reports of 50, 50 and 20.
TEST_F(MetaDataSyncFixture, WritesAreReportedEveryFiftyAndWhenTheQueueRunsDry)
{
    const std::vector<AlbumItem*> photos = Photos("many", 120);
    QueueAll(photos, MetaDataSyncItem::Rating);
    sync.Start();
    // The reports wait in the window's queue until the writer is done, so all three are there.
    const ULONGLONG end = GetTickCount64() + 30000;
    // Sleeps without handling messages, so that the reports pile up. The loop runs for at least
    // half a second, as end minus 29500 lies 500 ms after the start, and for 30 seconds at most.
    while ((sync.GetQueueCount() > 0 || GetTickCount64() < end - 29500) && GetTickCount64() < end)
        Sleep(20);
    // Gives the worker time to finish after the last record has left the queue.
    Sleep(200);
    ASSERT_EQ(sync.GetQueueCount(), 0);
    // All 120 results still wait, since no message has been handled yet; the count falls to zero
    // only after DispatchPending.
    EXPECT_EQ(sync.GetResultCount(), 120);
    DispatchPending();

    EXPECT_EQ(SyncHintCount(), 3) << "after 50, after 100 and when the queue ran dry";
    std::vector<GUID> named;
    for (const SyncHint& hint : log.hints)
        if (hint.id == HintMetaDataSync)
            named.insert(named.end(), hint.guids.begin(), hint.guids.end());
    // A total of 120 ids, together with each photo being found below, means that every photo was
    // reported exactly once.
    EXPECT_EQ(named.size(), 120u);
    for (AlbumItem* photo : photos) {
        EXPECT_EQ(photo->GetModifiedMetaDataFields(), 0u);
        EXPECT_NE(std::find(named.begin(), named.end(), photo->GetID()), named.end());
    }
    EXPECT_EQ(sync.GetResultCount(), 0);
}

TEST_F(MetaDataSyncFixture, WriteNowAndFlushPendingFinishTheQueueAtOnce)
{
    AlbumItem* first = Photo("now.jpg");
    AlbumItem* second = Photo("flush.jpg");
    AlbumItem* held = Photo("held.jpg");
    ASSERT_TRUE(held->AddWriteLock());
    Queue({first, second, held}, MetaDataSyncItem::Subject);
    // Tells the queue that this item is locked, so that the calls below meet a record that is held
    // back.
    doc.QueueMetaDataRefresh(List({held}));
    EXPECT_FALSE(sync.WriteNow(GUID{9, 0, 0, {}}, FALSE)) << "not queued";
    EXPECT_TRUE(sync.WriteNow(first->GetID(), FALSE));
    // The record is written, but its result stays in the service until a report, which needs the
    // service to be running.
    EXPECT_EQ(sync.GetResultCount(), 1);
    // The call returns FALSE and also takes the record off the queue, so of three records only the
    // second photo's is left and the flush below has a single file to write.
    EXPECT_FALSE(sync.WriteNow(held->GetID(), FALSE)) << "a held item is given up without force";
    EXPECT_FALSE(sync.IsQueued(held->GetID()));
    EXPECT_EQ(sync.GetQueueCount(), 1);

    // Without the program's dialog the records are written in place; they are reported once
    // the service runs with its window.
    EXPECT_TRUE(sync.FlushPending(FALSE));
    EXPECT_EQ(sync.GetQueueCount(), 0);
    EXPECT_EQ(sync.GetResultCount(), 2);
    sync.Start();
    // The results of both calls are kept until the service starts and are then reported together
    // in one hint.
    ASSERT_TRUE(PumpUntil([this] { return sync.GetResultCount() == 0 && SyncHintCount() == 1; }));
    EXPECT_EQ(first->GetModifiedMetaDataFields(), 0u);
    EXPECT_EQ(second->GetModifiedMetaDataFields(), 0u);
    // Giving up a record does not count as writing it: the counter stays raised and still shows
    // which field the file lacks.
    EXPECT_EQ(held->GetModifiedMetaDataFields(), MetaDataSyncItem::Subject);
    EXPECT_TRUE(sync.FlushPending(FALSE)) << "nothing left: no dialog";
    held->RemoveWriteLock();
}

TEST_F(MetaDataSyncFixture, TheDocumentStartsAServiceOfItsOwnWithEveryReset)
{
    // The fixture's own service is detached first, so the test looks only at the service that the
    // new document starts for itself.
    doc.SetMetaDataQueue(nullptr);
    LumivaultDoc album;
    album.DeleteContents();
    MetaDataSync* first = album.GetMetaDataSync();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->m_hThread, nullptr) << "running";
    EXPECT_NE(first->GetNotifyHwnd(), nullptr);
    album.DeleteContents();
    // The service is asked from the document again instead of using the pointer from before, as
    // the reset may have put another one in its place.
    EXPECT_NE(album.GetMetaDataSync()->m_hThread, nullptr);
    // Points the global back to the fixture's document before the local one goes out of scope.
    g_pAlbumDoc = &doc;
}

} // namespace
