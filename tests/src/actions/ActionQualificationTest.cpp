#include "src/actions/ActionQualification.h"

#include "platform/core/FileSystem.h"
#include "src/actions/ActionState.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/items/Collection.h"
#include "src/items/ItemTransforms.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/src/items/PhotoItems.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace Kind = AlbumItemKind;

using ItemFixtures::MadeItem;

TEST(ActionQualificationTest, InMemoryStepsByCase)
{
    enum Change { None, ReadLock, WriteLock, Missing, Label, PendingMetaData, RevertRecord };
    struct Case {
        int id;
        DWORD kind;
        Change change;
        BOOL qualifies;
    };
    const Case cases[] = {
        {15, Kind::Photo, None, TRUE},
        {15, Kind::Photo, ReadLock, TRUE},
        {15, Kind::Photo, WriteLock, FALSE},
        {15, Kind::Photo, Missing, FALSE},
        {21, Kind::Photo, Missing, TRUE},           // deleting from the album needs no file
        {15, Kind::SlideShow, None, FALSE},
        {5, Kind::Photo, ReadLock, TRUE},           // nothing to write: a read lock is fine
        {5, Kind::Photo, PendingMetaData, TRUE},
        {15, Kind::Photo, Label, TRUE},
        {25, Kind::Photo, Label, FALSE},
        {14, Kind::Photo, None, FALSE},             // needs a kept original
        {14, Kind::Photo, RevertRecord, TRUE},
        {24, Kind::Photo, None, FALSE},             // needs the file's information
        {40, Kind::SlideShow | Kind::Collection, None, TRUE},
        {40, Kind::SlideShow | Kind::Collection, Missing, FALSE},
    };
    for (const Case& c : cases) {
        Kernel::CPtr<AlbumItem> item = MadeItem(c.kind);
        switch (c.change) {
        case ReadLock: item->AddReadLock(); break;
        case WriteLock: item->AddWriteLock(); break;
        case Missing: item->GetStatus()->SetMissing(TRUE); break;
        case Label: item->GetStatus()->SetCDLabel(u"HOLIDAY"); break;
        case PendingMetaData: item->AddMetaDataChange(MetaDataSyncItem::Title); break;
        case RevertRecord: item->CreateRevertHistory()->AddPath(u"/nowhere/a_BAK_.jpg", FALSE); break;
        case None: break;
        }
        EXPECT_EQ(IsItemQualified(ActionState(c.id), *item), c.qualifies) << c.id << " change " << c.change;
    }

    // A change to write makes copying a read-locked item refuse it.
    Kernel::CPtr<AlbumItem> busy = MadeItem(Kind::Photo);
    busy->AddReadLock();
    busy->AddMetaDataChange(MetaDataSyncItem::Title);
    EXPECT_FALSE(IsItemQualified(ActionState(ActionCopyToFolder), *busy));
}

TEST(ActionQualificationTest, PrepareNeedsOfAnItem)
{
    EXPECT_EQ(GetItemPrepareNeeds(*MadeItem(Kind::Photo)), 0u);
    EXPECT_EQ(GetItemPrepareNeeds(*MadeItem(Kind::Photo, FileInfoCode::Png)), PrepareToJpeg);
    EXPECT_EQ(GetItemPrepareNeeds(*MadeItem(Kind::Photo, FileInfoCode::CameraRaw)), PrepareRawToJpeg | PrepareToJpeg);
    Kernel::CPtr<AlbumItem> turned = MadeItem(Kind::Photo);
    O2DLtGeneral quarter;
    RotateTransform(90, quarter);
    turned->SetDisplayTransform(quarter);
    EXPECT_EQ(GetItemPrepareNeeds(*turned), PrepareTransformsDiffer | PrepareTransform);
    Kernel::CPtr<AlbumItem> edited = MadeItem(Kind::Photo);
    edited->AddMetaDataChange(MetaDataSyncItem::Rating);
    EXPECT_EQ(GetItemPrepareNeeds(*edited), PrepareMetaData);
    EXPECT_TRUE(WillModifyItem(ActionState(ActionCopyToFolder), *edited));
    EXPECT_FALSE(WillModifyItem(ActionState(ActionSendToMobile), *edited)) << "16 prepares the transform only";
}

class ActionQualificationFiles : public ::testing::Test {
protected:
    // A photo item made from a real JPEG file.
    Kernel::CPtr<AlbumItem> PhotoFile(const std::string& name) { return ItemFixtures::PhotoItem(folder, name); }
    static CString PathOf(const AlbumItem& item) { return item.GetStatus()->GetFileName(FALSE); }
    static CPtrArray Array(std::initializer_list<AlbumItem*> items) { return ItemFixtures::ItemArray(items); }
    TestSupport::TestFolder folder;
};

TEST_F(ActionQualificationFiles, TheStrictPassReadsTheFiles)
{
    Kernel::CPtr<AlbumItem> writable = PhotoFile("writable.jpg");
    Kernel::CPtr<AlbumItem> readOnly = PhotoFile("read-only.jpg");
    Kernel::CPtr<AlbumItem> gone = PhotoFile("gone.jpg");
    ASSERT_TRUE(SetFileAttributes(PathOf(*readOnly), FILE_ATTRIBUTE_READONLY));
    std::filesystem::remove(FileSystem::NativePath(PathOf(*gone)));
    const CPtrArray candidates = Array({writable.GetPtr(), readOnly.GetPtr(), gone.GetPtr()});

    ActionQualification moving;
    QualifyActionItems(ActionState(ActionMoveToFolder), candidates, moving);
    ASSERT_EQ(moving.items.GetSize(), 1);
    EXPECT_EQ(moving.items[0], writable.GetPtr());
    EXPECT_EQ(moving.considered, 3);
    EXPECT_EQ(moving.refused, 2) << "moving needs a writable file that exists";

    ActionQualification copying;
    QualifyActionItems(ActionState(ActionCopyToFolder), candidates, copying);
    EXPECT_EQ(copying.items.GetSize(), 2) << "a read-only file may be copied";
    EXPECT_EQ(copying.refused, 1);
    EXPECT_TRUE(copying.toLocate.empty());
}

TEST_F(ActionQualificationFiles, ASingleItemActionStopsAtItsFirstItem)
{
    Kernel::CPtr<AlbumItem> video = MadeItem(Kind::Video, 241);
    Kernel::CPtr<AlbumItem> first = PhotoFile("first.jpg");
    Kernel::CPtr<AlbumItem> second = PhotoFile("second.jpg");
    ActionQualification out;
    QualifyActionItems(ActionState(ActionFixPhotoStudio), Array({video.GetPtr(), first.GetPtr(), second.GetPtr()}),
                       out);
    ASSERT_EQ(out.items.GetSize(), 1);
    EXPECT_EQ(out.items[0], first.GetPtr());
    EXPECT_EQ(out.considered, 1);
}

TEST_F(ActionQualificationFiles, LabelledItemsWithoutTheirFileGoByTheLabelRule)
{
    struct Case {
        int id;
        size_t newPaths, linkPaths;
        int refused;
    };
    const Case cases[] = {
        {ActionOpen, 0, 1, 0},          // read only: a link for this run
        {ActionMoveToFolder, 1, 0, 0},  // writes: found anew for good
        {ActionDeleteWithFiles, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Kernel::CPtr<AlbumItem> onDisc = MadeItem(Kind::Photo, FileInfoCode::Jpeg, u"/media/nodisc/photo.jpg");
        onDisc->GetStatus()->SetCDLabel(u"HOLIDAY");
        ActionQualification out;
        QualifyActionItems(ActionState(c.id), Array({onDisc.GetPtr()}), out);
        EXPECT_EQ(out.refused, c.refused);
        EXPECT_EQ(out.items.GetSize(), c.refused ? 0 : 1);
        size_t newPaths = 0, linkPaths = 0;
        for (const ActionItemToLocate& locate : out.toLocate) {
            EXPECT_EQ(locate.item.GetPtr(), onDisc.GetPtr());
            newPaths += static_cast<size_t>(locate.newPathMembers.GetSize());
            linkPaths += static_cast<size_t>(locate.linkPathMembers.GetSize());
        }
        EXPECT_EQ(newPaths, c.newPaths);
        EXPECT_EQ(linkPaths, c.linkPaths);
    }
}

TEST_F(ActionQualificationFiles, ACollectionIsJudgedByItsMembers)
{
    Kernel::CPtr<AlbumItem> a = PhotoFile("a.jpg");
    Kernel::CPtr<AlbumItem> b = PhotoFile("b.jpg");
    Kernel::CPtr<AlbumItem> gone = PhotoFile("gone.jpg");
    std::filesystem::remove(FileSystem::NativePath(PathOf(*gone)));
    Kernel::CPtr<SlideShowItem> inner(new SlideShowItem);
    inner->SetMemberItems(Array({a.GetPtr()}));
    Kernel::CPtr<SlideShowItem> whole(new SlideShowItem);
    whole->SetMemberItems(Array({a.GetPtr(), b.GetPtr(), inner.GetPtr()}));
    Kernel::CPtr<SlideShowItem> broken(new SlideShowItem);
    broken->SetMemberItems(Array({gone.GetPtr(), b.GetPtr()}));

    ActionQualification out;
    QualifyActionItems(ActionState(ActionCreateSlideShowDisc), Array({whole.GetPtr(), broken.GetPtr(), a.GetPtr()}),
                       out);
    ASSERT_EQ(out.items.GetSize(), 1) << "a photo is no slideshow, and one missing member drops its slideshow";
    EXPECT_EQ(out.items[0], whole.GetPtr());
    EXPECT_EQ(out.considered, 3) << "a and b once each, then the broken slideshow's first member";
    EXPECT_EQ(out.refused, 1);
}

TEST_F(ActionQualificationFiles, AProjectThatIsOpenedKeepsItsPlaceWithoutItsMissingMembers)
{
    Kernel::CPtr<AlbumItem> a = PhotoFile("a.jpg");
    Kernel::CPtr<AlbumItem> gone = PhotoFile("gone.jpg");
    Kernel::CPtr<AlbumItem> alsoGone = PhotoFile("also-gone.jpg");
    for (const AlbumItem* item : {gone.GetPtr(), alsoGone.GetPtr()})
        std::filesystem::remove(FileSystem::NativePath(PathOf(*item)));
    const struct {
        int id;
        Kernel::CPtr<Collection> project;
    } cases[] = {
        {ActionViewSlideShow, new SlideShowItem},  {ActionEditSlideShow, new SlideShowItem},
        {ActionEditCalendar, new CalendarItem},    {ActionEditPhotoAlbum, new PhotoAlbumItem},
        {ActionEditPrintJob, new PrintJobItem},    {ActionEditSlideShowDisc, new BurnSlideShowItem},
    };
    for (const auto& c : cases) {
        c.project->SetMemberItems(Array({a.GetPtr(), gone.GetPtr(), alsoGone.GetPtr()}));
        ActionQualification out;
        QualifyActionItems(ActionState(c.id), Array({c.project.GetPtr()}), out);
        ASSERT_EQ(out.items.GetSize(), 1) << c.id;
        EXPECT_EQ(out.items[0], c.project.GetPtr()) << c.id;
        EXPECT_EQ(out.considered, 3) << c.id;
        EXPECT_EQ(out.refused, 2) << c.id << ": the missing photos are told as unavailable";
    }
}

TEST_F(ActionQualificationFiles, AvailableMembersLeaveOutThoseWhoseFilesAreGone)
{
    Kernel::CPtr<AlbumItem> a = PhotoFile("a.jpg");
    Kernel::CPtr<AlbumItem> gone = PhotoFile("gone.jpg");
    Kernel::CPtr<AlbumItem> b = PhotoFile("b.jpg");
    std::filesystem::remove(FileSystem::NativePath(PathOf(*gone)));
    Kernel::CPtr<SlideShowItem> inner(new SlideShowItem);
    const CTypedPtrArray<CPtrArray, AlbumItem*> shown = AvailableMembers(
        ActionState(ActionViewSlideShow), Array({a.GetPtr(), gone.GetPtr(), inner.GetPtr(), b.GetPtr()}));
    ASSERT_EQ(shown.GetSize(), 3);
    EXPECT_EQ(shown[0], a.GetPtr());
    EXPECT_EQ(shown[1], inner.GetPtr()) << "a nested collection has no file to miss";
    EXPECT_EQ(shown[2], b.GetPtr());
}

} // namespace
