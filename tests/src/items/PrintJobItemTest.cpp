// A print project among the album's items: its job refers to the photos stored before it, reads
// back with them, and writes again byte for byte.
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/output/PrintInfo.h"
#include "tests/src/items/ItemFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PrintJobItemTest, APrintProjectKeepsItsJobAndItsPhotosAndWritesAgainByteForByte)
{
    // Holds the references that keep the photos alive; the job and the project are handed arrays
    // of bare pointers.
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    CTypedPtrArray<CPtrArray, AlbumItem*> list;
    for (int i = 0; i < 3; ++i) {
        photos.emplace_back(new AlbumItem);
        photos.back()->CreateStatus()->SetPath(CString::FromUtf8("/photos/p" + std::to_string(i) + ".jpg"));
        list.Add(photos.back().GetPtr());
    }
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    job->SetItems(list, TRUE);
    job->SetLayoutKind(PrintInfo::FixedSize);
    job->SetFixedSize(O2DDblSize(100, 150));
    job->SetRowsColumns(2, 2);
    job->ReleaseItemLock();
    Kernel::CPtr<PrintJobItem> project(new PrintJobItem);
    project->SetPrintInfo(job);
    CPtrArray members;
    for (const auto& photo : photos)
        members.Add(photo.GetPtr());
    project->SetMemberItems(members);

    // The count goes first because the reading side has no other way to know how many objects
    // follow.
    const auto write = [](const std::vector<AlbumItem*>& items) {
        return ItemFixtures::Store([&](CArchive& ar) {
            ar << static_cast<DWORD>(items.size());
            for (AlbumItem* item : items)
                ar.WriteObject(item);
        });
    };
    // The photos come before the project, so what the job refers to is already in the archive. An
    // archive stores an object once and refers back to it after that.
    const ItemFixtures::Bytes bytes =
        write({photos[0].GetPtr(), photos[1].GetPtr(), photos[2].GetPtr(), project.GetPtr()});
    std::vector<Kernel::CPtr<AlbumItem>> read;
    ItemFixtures::Load(bytes, [&](CArchive& ar) {
        DWORD count = 0;
        ar >> count;
        for (DWORD i = 0; i < count; ++i)
            read.emplace_back(static_cast<AlbumItem*>(ar.ReadObject(RUNTIME_CLASS(AlbumItem))));
    });
    ASSERT_EQ(read.size(), 4u);
    // Objects are read as AlbumItem, so the cast proves that the project came back as its own
    // derived class.
    auto* readProject = dynamic_cast<PrintJobItem*>(read[3].GetPtr());
    ASSERT_NE(readProject, nullptr);
    auto* readJob = dynamic_cast<PrintInfo*>(readProject->GetPrintInfo());
    ASSERT_NE(readJob, nullptr);
    CPtrArray items;
    readJob->GetItems(items);
    ASSERT_EQ(items.GetSize(), 3);
    // Compares addresses: the job must point at the photos read beside it, not at copies of them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[i], read[static_cast<std::size_t>(i)].GetPtr()) << i;
    EXPECT_EQ(readJob->GetLayoutKind(), PrintInfo::FixedSize);
    EXPECT_EQ(readJob->GetFixedSize(), O2DDblSize(100, 150));
    // A job read from an album holds no lock on its photos.
    EXPECT_EQ(read[0]->GetLockFlags(), 0u);
    // Also covers values that are not checked one by one above, such as the rows and columns.
    EXPECT_EQ(write({read[0].GetPtr(), read[1].GetPtr(), read[2].GetPtr(), read[3].GetPtr()}), bytes);
}

} // namespace
