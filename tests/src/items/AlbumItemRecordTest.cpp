#include "outside/common/SerializeSchema.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/Collection.h"
#include "src/items/ItemFiles.h"
#include "src/slideshow/SlideShow.h"
#include "tests/src/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ItemFixtures::Bytes;

namespace {

template <class Action>
bool ThrowsArchiveException(Action action)
{
    try {
        action();
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Every item kind, written one after another as the album writes its items.
class AlbumItemRecordTest : public ::testing::Test {
protected:
    AlbumItemRecordTest()
    {
        m_tagA->SetName(u"beach");
        m_tagB->SetName(u"family");
        m_tagA->AddRef();
        m_tagB->AddRef();
    }
    ~AlbumItemRecordTest() override
    {
        m_tagA->Release();
        m_tagB->Release();
    }

    // Fills the fields every item carries, with values that differ per item.
    void Fill(AlbumItem& item, int n)
    {
        item.SetAlbumPosition(n);
        item.CreateStatus()->SetPixelSize(CSize(400 + n, 300));
        item.GetStatus()->SetCDLabel(n % 2 ? CString(u"DISC") : CString());
        item.GetStatus()->SetExtraName(u"extra");
        item.Rotate(90);
        item.SetTitle(u"title");
        item.SetSubject(u"subject");
        item.SetCopyright(u"(c)");
        item.CreateNotes()->SetText(u"notes");
        item.CreateRating()->SetRating(n % 6);
        item.GetRating()->SetHasRating(TRUE);
        CStringArray authors;
        authors.Add(u"Ann");
        item.SetAuthors(authors);
        item.CreateRevertHistory()->AddPath(u"/p/a_BAK_.jpg", FALSE);
        item.CreatePosterFrame()->SetCRC(0x1000u + static_cast<DWORD>(n));
        item.AddMetaDataChange(MetaDataSyncItem::Title);
        CPtrArray tags;
        tags.Add(m_tagA);
        if (n % 2)
            tags.Add(m_tagB);
        item.AttachTags(tags);
        item.SetImportSession(n % 3 ? &m_session : nullptr);
    }

    static void ExpectSameItem(AlbumItem& read, AlbumItem& written)
    {
        EXPECT_EQ(read.GetRuntimeClass(), written.GetRuntimeClass());
        EXPECT_EQ(read.GetID(), written.GetID());
        EXPECT_EQ(read.GetAlbumPosition(), written.GetAlbumPosition());
        ASSERT_NE(read.GetStatus(), nullptr);
        EXPECT_EQ(read.GetStatus()->GetOwner(), &read);
        EXPECT_EQ(read.GetStatus()->GetID(), written.GetStatus()->GetID());
        EXPECT_EQ(read.GetStatus()->GetKind(), written.GetStatus()->GetKind());
        EXPECT_EQ(read.GetStatus()->GetCDLabel(), written.GetStatus()->GetCDLabel());
        EXPECT_EQ(read.GetStatus()->GetExtraName(), written.GetStatus()->GetExtraName());
        EXPECT_EQ(read.GetDisplaySize().cx, written.GetDisplaySize().cx);
        EXPECT_TRUE(read.GetDisplayTransform() == written.GetDisplayTransform());
        EXPECT_EQ(read.GetTitle(), written.GetTitle());
        EXPECT_EQ(read.GetSubject(), written.GetSubject());
        EXPECT_EQ(read.GetCopyright(), written.GetCopyright());
        EXPECT_EQ(read.GetNotes()->GetText(), written.GetNotes()->GetText());
        EXPECT_EQ(read.GetRating()->GetValue(), written.GetRating()->GetValue());
        EXPECT_EQ(read.GetRating()->HasRating(), written.GetRating()->HasRating());
        EXPECT_EQ(read.GetAuthors()->GetText(), written.GetAuthors()->GetText());
        EXPECT_EQ(read.GetRevertHistory()->GetCount(), 1);
        EXPECT_EQ(read.GetPosterFrame()->GetCRC(), written.GetPosterFrame()->GetCRC());
        EXPECT_EQ(read.GetModifiedMetaDataFields(), written.GetModifiedMetaDataFields());
        EXPECT_EQ(read.GetTagCount(), written.GetTagCount());
        EXPECT_EQ(read.GetImportSession() != nullptr, written.GetImportSession() != nullptr);
    }

    AlbumItemTag* m_tagA = new AlbumItemTag;
    AlbumItemTag* m_tagB = new AlbumItemTag;
    ImportSession m_session;
};

TEST_F(AlbumItemRecordTest, EveryItemKindRoundTripsWithSharedRecordsKeptShared)
{
    std::vector<Kernel::CPtr<AlbumItem>> items = {
        new AlbumItem,     new Collection,    new SlideShowItem, new BurnSlideShowItem, new FlashSlideShowItem,
        new PrintJobItem,  new XmlDesignItem, new CalendarItem,  new PhotoAlbumItem,    new PhotoCardItem,
        new PostCardItem,  new USBThumbnailItem, new RevertHistoryAlbumItem};
    for (std::size_t i = 0; i < items.size(); ++i)
        Fill(*items[i], static_cast<int>(i));
    auto* collection = static_cast<Collection*>(items[1].GetPtr());
    CPtrArray members;
    members.Add(items[0].GetPtr());
    members.Add(items[11].GetPtr());
    collection->SetMemberItems(members);
    auto* show = static_cast<SlideShowItem*>(items[2].GetPtr());
    auto* slides = new SlideShow;
    CStringArray files;
    files.Add(u"/photos/one.jpg");
    slides->Set(u"Summer", files, FALSE, 7, 2, 1, TRUE, FALSE, u"", FALSE, FALSE, OrvelAV::CTPos(), 0);
    show->SetSlideShow(slides);
    CArray<GUID> taken;
    taken.Add(items[0]->GetID());
    show->GetTakenOverTags().Set(taken);
    static_cast<BurnSlideShowItem*>(items[3].GetPtr())->SetContentXml(u"<content/>");
    static_cast<BurnSlideShowItem*>(items[3].GetPtr())->SetBurnInfoXml(u"<burn/>");
    static_cast<XmlDesignItem*>(items[6].GetPtr())->SetDesignText(u"<design/>");
    static_cast<CalendarItem*>(items[7].GetPtr())->SetMonths(COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 12, 1, 0, 0, 0));

    const Bytes bytes = ItemFixtures::Store([&](CArchive& ar) {
        ar << static_cast<DWORD>(items.size());
        for (const auto& item : items)
            ar.WriteObject(item.GetPtr());
    });

    std::vector<Kernel::CPtr<AlbumItem>> read;
    ItemFixtures::Load(bytes, [&](CArchive& ar) {
        DWORD count = 0;
        ar >> count;
        for (DWORD i = 0; i < count; ++i)
            read.emplace_back(static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem))));
    });
    ASSERT_EQ(read.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        ExpectSameItem(*read[i], *items[i]);

    // One tag object and one session object however many items refer to them.
    AlbumItemTag* tagA = read[0]->GetTagAt(0);
    ImportSession* session = read[1]->GetImportSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->GetID() == m_session.GetID());
    for (const auto& item : read) {
        CPtrArray tags;
        item->GetTags(tags);
        for (INT_PTR t = 0; t < tags.GetSize(); ++t)
            EXPECT_TRUE(tags[t] == tagA || static_cast<AlbumItemTag*>(tags[t])->GetName() == CString(u"family"));
        if (item->GetImportSession()) {
            EXPECT_EQ(item->GetImportSession(), session);
        }
    }
    EXPECT_EQ(tagA->GetName(), CString(u"beach"));
    EXPECT_EQ(tagA->GetRefCount(), static_cast<long>(read.size()));

    auto* readCollection = static_cast<Collection*>(read[1].GetPtr());
    ASSERT_EQ(readCollection->GetMemberCount(FALSE), 2);
    EXPECT_EQ(readCollection->GetMemberItem(0), read[0].GetPtr());
    EXPECT_EQ(readCollection->GetMemberItem(1), read[11].GetPtr());
    auto* readShow = static_cast<SlideShowItem*>(read[2].GetPtr());
    ASSERT_NE(readShow->GetSlideShow(), nullptr);
    const auto* readSlides = static_cast<SlideShow*>(readShow->GetSlideShow());
    EXPECT_EQ(readSlides->GetSlideDuration(), 7);
    EXPECT_EQ(readSlides->GetTitle(), CString(u"Summer"));
    EXPECT_EQ(readSlides->GetFileCount(), 1);
    ASSERT_EQ(readShow->GetTakenOverTags().Get().GetSize(), 1);
    EXPECT_EQ(readShow->GetTakenOverTags().Get()[0], items[0]->GetID());
    EXPECT_EQ(static_cast<BurnSlideShowItem*>(read[3].GetPtr())->GetBurnInfoXml(), CString(u"<burn/>"));
    EXPECT_EQ(static_cast<XmlDesignItem*>(read[6].GetPtr())->GetDesignText(), CString(u"<design/>"));
    EXPECT_EQ(static_cast<CalendarItem*>(read[7].GetPtr())->GetEndMonth().GetMonth(), 12);
    EXPECT_EQ(static_cast<PrintJobItem*>(read[5].GetPtr())->GetPrintInfo(), nullptr);

    // Releasing the items releases their tags; the collection lets its members go last.
    Kernel::CPtr<AlbumItemTag> keptTag(tagA);
    read.clear();
    EXPECT_EQ(keptTag->GetRefCount(), 1);
    delete session;
}

TEST_F(AlbumItemRecordTest, KindWordsOfTheProjectItems)
{
    namespace K = AlbumItemKind;
    const struct {
        std::unique_ptr<AlbumItem> item;
        DWORD kind;
    } cases[] = {{std::make_unique<Collection>(), K::Collection},
                 {std::make_unique<SlideShowItem>(), K::Collection | K::SlideShow},
                 {std::make_unique<BurnSlideShowItem>(), K::Collection | K::BurnSlideShow},
                 {std::make_unique<FlashSlideShowItem>(), K::Collection | K::FlashSlideShow},
                 {std::make_unique<PrintJobItem>(), K::Collection | K::PrintJob},
                 {std::make_unique<CalendarItem>(), K::Collection | K::Design | K::Calendar},
                 {std::make_unique<PostCardItem>(), K::Collection | K::Design | K::PostCard}};
    for (const auto& c : cases)
        EXPECT_EQ(c.item->GetStatus()->GetKind(), c.kind);
}

TEST_F(AlbumItemRecordTest, StatusOfSchemaOneReadsWithoutExtraName)
{
    const GUID id = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const Bytes old = ItemFixtures::Store([&](CArchive& ar) {
        OCFF::SerializeSchema(ar, 1);
        ar << id << DWORD(4) << TRUE << FALSE << TRUE << CString(u"/p/a.jpg") << CString(u"/p/") << CString(u"CD");
        for (int date = 0; date < 6; ++date)
            ar << COleDateTime(2001, 2, 3, 4, 5, 6);
        ar << CSize(40, 30) << 72 << 72 << 24 << 1 << 0.0 << DWORD(1234) << DWORD(0) << 10;
    });
    AlbumItemStatus read;
    read.SetExtraName(u"stale");
    ItemFixtures::Load(old, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetID(), id);
    EXPECT_TRUE(read.GetExtraName().IsEmpty());
    EXPECT_EQ(read.GetCDLabel(), CString(u"CD"));
    EXPECT_EQ(read.GetPixelSize().cy, 30);
    EXPECT_EQ(read.GetFileSize(), 1234u);
    EXPECT_EQ(read.GetFileInfoCode(), 10);
}

// The path and folder a record holds read back as they were, whether the path lies in its
// folder or not (an older or hand-edited album), and statuses of one folder share it.
TEST_F(AlbumItemRecordTest, StatusPathsAndFoldersRoundTripAsStored)
{
    const struct {
        const char16_t* path;
        const char16_t* folder;
    } cases[] = {
        {u"/photos/2024/a.jpg", u"/photos/2024/"},
        {u"/photos/2024/b.jpg", u"/photos/2024/"},
        {u"/photos/2025/f.jpg", u"/photos/2025/"},
        {u"/elsewhere/c.jpg", u"/photos/2024/"},
        {u"/photos/2024/", u"/photos/2024/"},
        {u"", u""},
        {u"d.jpg", u""},
        {u"/photos", u"/photos/2024/"},
        {u"/photos/2024", u"/photos/2024/"},
    };
    std::vector<std::unique_ptr<AlbumItemStatus>> read;
    for (const auto& c : cases) {
        const Bytes record = ItemFixtures::Store([&](CArchive& ar) {
            OCFF::SerializeSchema(ar, 10);
            ar << GUID{} << DWORD(4) << TRUE << FALSE << TRUE << CString(c.path) << CString(c.folder) << CString()
               << CString();
            for (int date = 0; date < 6; ++date)
                ar << COleDateTime(2001, 2, 3, 4, 5, 6);
            ar << CSize(40, 30) << 72 << 72 << 24 << 1 << 0.0 << DWORD(1234) << DWORD(0) << 10;
        });
        auto status = std::make_unique<AlbumItemStatus>();
        ItemFixtures::Load(record, [&](CArchive& ar) { status->Serialize(ar); });
        EXPECT_EQ(status->GetFileName(), CString(c.path));
        EXPECT_EQ(status->GetFolder(), CString(c.folder));
        AlbumItemStatus copy(*status);
        EXPECT_EQ(copy.GetFileName(), CString(c.path));
        const Bytes again = ItemFixtures::Store([&](CArchive& ar) { copy.Serialize(ar); });
        AlbumItemStatus reread;
        ItemFixtures::Load(again, [&](CArchive& ar) { reread.Serialize(ar); });
        EXPECT_EQ(reread.GetFileName(), CString(c.path));
        EXPECT_EQ(reread.GetFolder(), CString(c.folder));
        read.push_back(std::move(status));
    }
    EXPECT_EQ(&read[0]->GetFolder(), &read[1]->GetFolder());
    read[1]->SetPath(u"/other/e.jpg");
    EXPECT_EQ(read[1]->GetFolder(), FolderOfPath(u"/other/e.jpg"));
    EXPECT_EQ(read[0]->GetFileName(), CString(u"/photos/2024/a.jpg"));
    EXPECT_EQ(read[0]->GetFolder(), CString(u"/photos/2024/"));
}

TEST_F(AlbumItemRecordTest, DamagedRecordsThrowInsteadOfSharingAStatus)
{
    AlbumItem first;
    AlbumItem second;
    first.CreateStatus();
    second.CreateStatus();
    // The second item's status written as a reference back to the first item's status.
    Bytes bytes = ItemFixtures::Store([&](CArchive& ar) {
        ar.WriteObject(&first);
        ar.MapObject(second.GetStatus());
        ar.WriteObject(&second);
    });
    const Bytes truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_TRUE(ThrowsArchiveException([&] {
        ItemFixtures::Load(truncated, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(AlbumItem)); });
    }));
    EXPECT_TRUE(ThrowsArchiveException([&] {
        ItemFixtures::Load(bytes, [](CArchive& ar) {
            std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(AlbumItem)));
            std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(AlbumItem)));
        });
    }));
}

// A collection that holds itself, directly or through the collections it holds, or a project
// whose contents hold the project, could never be freed: such a record is refused, and what its
// read made is freed (the items' shared tag gets every reference back).
TEST_F(AlbumItemRecordTest, RecordsThatWouldHoldThemselvesAreRefusedAndFreed)
{
    const auto hold = [](Collection& holder, AlbumItem* member) {
        CPtrArray members;
        if (member)
            members.Add(member);
        holder.SetMemberItems(members);
    };
    const struct {
        const char* name;
        int collections; // each holds the next, and the last the first
        bool throughContents; // the last one is a slideshow's contents instead
    } cases[] = {{"itself", 1, false}, {"a pair", 2, false}, {"three", 3, false}, {"slideshow contents", 1, true}};
    for (const auto& c : cases) {
        std::vector<Kernel::CPtr<Collection>> chain;
        for (int i = 0; i < c.collections; ++i)
            chain.emplace_back(new Collection);
        Kernel::CPtr<SlideShowItem> show(new SlideShowItem);
        CPtrArray tags;
        tags.Add(m_tagA);
        show->AttachTags(tags);
        for (int i = 0; i < c.collections; ++i) {
            chain[i]->AttachTags(tags);
            AlbumItem* next = c.throughContents ? static_cast<AlbumItem*>(show.GetPtr()) : chain[0].GetPtr();
            hold(*chain[i], i + 1 < c.collections ? chain[i + 1].GetPtr() : next);
        }
        if (c.throughContents)
            show->SetSlideShow(chain[0].GetPtr());
        AlbumItem* first = c.throughContents ? static_cast<AlbumItem*>(show.GetPtr()) : chain[0].GetPtr();
        const Bytes bytes = ItemFixtures::Store([&](CArchive& ar) {
            ar.MapObject(m_tagA);
            ar.WriteObject(first);
        });
        for (auto& collection : chain)
            hold(*collection, nullptr);
        show->SetSlideShow(nullptr);

        const long references = m_tagA->GetRefCount();
        EXPECT_TRUE(ThrowsArchiveException([&] {
            ItemFixtures::Load(bytes, [&](CArchive& ar) {
                ar.MapObject(m_tagA);
                ar.ReadObject(RUNTIME_CLASS(AlbumItem));
            });
        })) << c.name;
        EXPECT_EQ(m_tagA->GetRefCount(), references) << c.name;
    }
}

} // namespace

#include "tests/support/TestFolder.h"

#include <fstream>
#include <iterator>

namespace {

// The fuzzer's seeds are records of the documented layout; each reads back whole.
TEST(AlbumItemSeedTest, FuzzSeedsAreValidRecords)
{
    const struct {
        const char* name;
        const char* className;
        bool hasStatus;
    } cases[] = {{"item", "AlbumItem", false}, {"item_status", "AlbumItem", true}, {"collection", "Collection", false}};
    for (const auto& c : cases) {
        std::ifstream in(TestSupport::SourceDir() / "tests/fuzz/corpus/fuzz_items" / c.name, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 1u) << c.name;
        bytes.erase(bytes.begin());
        Kernel::CPtr<AlbumItem> item;
        ItemFixtures::Load(bytes, [&](CArchive& ar) {
            item = static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem)));
            EXPECT_TRUE(ar.IsBufferEmpty()) << c.name;
        });
        ASSERT_NE(item.GetPtr(), nullptr) << c.name;
        EXPECT_STREQ(item->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(item->GetStatus() != nullptr, c.hasStatus) << c.name;
        EXPECT_EQ(item->GetTitle(), CString(u"t"));
        EXPECT_EQ(item->GetRevertHistory()->GetCount(), 1);
    }
}

// Records of an older schema read as the current one and tell the album to save anew.
TEST(AlbumItemRecordUpgradeTest, OlderItemAndStatusRecordsRaiseTheLoadUpgradeFlag)
{
    LumivaultDoc document;
    AlbumItem item;
    item.CreateStatus();
    item.SetTitle(u"old");
    AlbumItemStatus status;
    const struct {
        const char* record;
        std::function<void(CArchive&)> write, read;
        DWORD current;
    } cases[] = {
        {"item", [&](CArchive& ar) { item.Serialize(ar); }, [](CArchive& ar) { AlbumItem().Serialize(ar); }, 8},
        {"status", [&](CArchive& ar) { status.Serialize(ar); }, [](CArchive& ar) { AlbumItemStatus().Serialize(ar); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ItemFixtures::Bytes bytes = ItemFixtures::Store(c.write);
        ASSERT_GE(bytes.size(), 4u);
        ASSERT_EQ(bytes[0], c.current);
        document.SetLoadUpgradeFlag(FALSE);
        ItemFixtures::Load(bytes, c.read);
        EXPECT_FALSE(document.GetLoadUpgradeFlag());
        bytes[0] = static_cast<BYTE>(c.current - 1);
        ItemFixtures::Load(bytes, c.read);
        EXPECT_TRUE(document.GetLoadUpgradeFlag());
    }
}

// A new project is dated when it is made, in every date it can be shown and sorted by; a stored
// project keeps the dates it was stored with, however old.
TEST_F(AlbumItemRecordTest, ProjectItemsAreDatedWhenMadeAndKeepTheirStoredDates)
{
    const COleDateTime before = COleDateTime::GetCurrentTime();
    std::vector<Kernel::CPtr<AlbumItem>> items = {new Collection,         new SlideShowItem, new BurnSlideShowItem,
                                                  new FlashSlideShowItem, new PrintJobItem,  new CalendarItem,
                                                  new PhotoAlbumItem,     new PhotoCardItem, new PostCardItem};
    const COleDateTime after = COleDateTime::GetCurrentTime();
    const int dateTypes[] = {AlbumItemDateTaken, AlbumItemDateCreated, AlbumItemDateFileCreated,
                             AlbumItemDateFileModified};
    for (const auto& item : items)
        for (int type : dateTypes) {
            SCOPED_TRACE(testing::Message() << item->GetRuntimeClass()->m_lpszClassName << " date " << type);
            const COleDateTime date = item->GetStatus()->GetLocalDate(type);
            ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
            // Whole seconds: the round trip through UTC may drop a fraction.
            EXPECT_GE(date.m_dt, before.m_dt - 1.0 / 86400);
            EXPECT_LE(date.m_dt, after.m_dt + 1.0 / 86400);
        }

    const COleDateTime stored(2011, 1, 2, 3, 4, 5);
    items[1]->GetStatus()->SetLocalDate(AlbumItemDateTaken, stored);
    items[5]->GetStatus()->SetLocalDate(AlbumItemDateTaken, COleDateTime(0.0));
    const Bytes bytes = ItemFixtures::Store([&](CArchive& ar) {
        ar.WriteObject(items[1].GetPtr());
        ar.WriteObject(items[5].GetPtr());
    });
    std::vector<Kernel::CPtr<AlbumItem>> read;
    ItemFixtures::Load(bytes, [&](CArchive& ar) {
        for (int i = 0; i < 2; ++i)
            read.emplace_back(static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem))));
    });
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetStatus()->GetLocalDate(AlbumItemDateTaken), stored);
    EXPECT_EQ(read[1]->GetStatus()->GetLocalDate(AlbumItemDateTaken).m_dt, 0.0);
}

} // namespace
