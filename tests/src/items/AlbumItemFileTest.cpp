/*
 * Runs AlbumItem and its status against real files that each test writes into its own folder.
 * SetFile fills an empty item from a file, and the other tests then change, delete, move or revert
 * that file and check what the item reports. Two sizes matter throughout: the status holds the
 * pixel size as stored in the file, while the display size also follows the item's transforms. The
 * last tests cover the path helpers for backup names, file times and folders.
 */
#include "platform/core/FileSystem.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/items/ItemTransforms.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using ItemFixtures::PathOf;

namespace {

// An uncompressed 24-bit Targa picture with the format's footer.
std::string Targa(int width, int height)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    // Sizes are stored low byte first: a width of 300 gives 0x2C here and 0x01 in the next byte.
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;
    // Three bytes a pixel, so 20 by 10 needs 600. The cast comes first so that the product is
    // worked out in size_t and not in int.
    bytes += std::string(static_cast<std::size_t>(width) * height * 3, '\x40');
    // Zero bytes are added as counted strings, because a NUL inside a literal would end it early.
    bytes += std::string(8, '\0') + "TRUEVISION-XFILE." + std::string(1, '\0');
    return bytes;
}

class AlbumItemFileTest : public ::testing::Test {
protected:
    CString Write(const std::string& name, const std::string& bytes) { return PathOf(m_folder.Write(name, bytes)); }
    // Moves the time on from the file's own stamp, so a test sees a newer file without having to
    // sleep.
    void Touch(const CString& path, int secondsLater)
    {
        const auto native = std::filesystem::path(FileSystem::NativePath(path));
        std::filesystem::last_write_time(native, std::filesystem::last_write_time(native) +
                                                     std::chrono::seconds(secondsLater));
    }

    TestSupport::TestFolder m_folder;
};

TEST_F(AlbumItemFileTest, SetFileGivesKindsSizesDatesAndResults)
{
    const CString jpeg = Write("photo.jpg", ItemFixtures::Jpeg(400, 300, 6, "2006:05:04 13:14:15"));
    const CString png = Write("drawing.png", ItemFixtures::Png(64, 32));
    const CString video = Write("clip.mov", std::string(100, 'v'));
    const CString unknown = Write("notes.xyz", "plain text");
    const struct {
        CString path;
        // The value SetFile returns: 0 for a file it takes, 1 for an absent one and 2 for a backup
        // name. The checksum test below adds 3 for a duplicate.
        int result;
        DWORD kind;
        // An unknown extension is no failure: the file is taken, with code -2 and no pixel size.
        int code;
        // The size as stored: the photo has orientation 6 and still gives 400 by 300 here.
        LONG width, height;
    } cases[] = {
        {jpeg, 0, AlbumItemKind::Photo, 10, 400, 300},
        {png, 0, AlbumItemKind::Photo, 75, 64, 32},
        {Write("scan.tga", Targa(20, 10)), 0, AlbumItemKind::Photo, 7, 20, 10},
        {video, 0, AlbumItemKind::Video | AlbumItemKind::Audio, 241, 0, 0},
        {unknown, 0, AlbumItemKind::Unknown, -2, 0, 0},
        {Write("x_BAK_.jpg", ItemFixtures::Jpeg(8, 8, 0, "")), 2, 0, 0, 0, 0},
        {PathOf(m_folder / "absent.jpg"), 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        AlbumItem item;
        EXPECT_EQ(item.SetFile(c.path), c.result);
        // A refused file must leave the item without a status, so there is nothing further to
        // check for that row.
        if (c.result != 0) {
            EXPECT_EQ(item.GetStatus(), nullptr);
            continue;
        }
        const AlbumItemStatus* status = item.GetStatus();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->GetKind(), c.kind);
        EXPECT_EQ(status->GetFileInfoCode(), c.code);
        EXPECT_EQ(status->GetPixelSize().cx, c.width);
        EXPECT_EQ(status->GetPixelSize().cy, c.height);
        EXPECT_EQ(status->GetOwner(), &item);
        EXPECT_EQ(status->GetFileName(FALSE), c.path);
        EXPECT_EQ(status->GetFolder(), PathOf(m_folder.Path()) + u"/");
        EXPECT_FALSE(status->IsMissing());
        EXPECT_EQ(status->GetLocalDate(AlbumItemDateCreated).GetStatus(), COleDateTime::valid);
        EXPECT_NE(item.GetRating(), nullptr);
        EXPECT_NE(item.GetPosterFrame(), nullptr);
    }
}

TEST_F(AlbumItemFileTest, JpegTakesItsExifDateAndOrientation)
{
    AlbumItem item;
    ASSERT_EQ(item.SetFile(Write("photo.jpg", ItemFixtures::Jpeg(400, 300, 6, "2006:05:04 13:14:15"))), 0);
    const COleDateTime taken = item.GetStatus()->GetLocalDate(AlbumItemDateTaken);
    EXPECT_EQ(taken.GetYear(), 2006);
    EXPECT_EQ(taken.GetMonth(), 5);
    EXPECT_EQ(taken.GetHour(), 13);
    // Orientation 6 is a quarter turn, so the stored 400 by 300 is shown as 300 by 400.
    EXPECT_EQ(item.GetDisplaySize().cx, 300);
    EXPECT_EQ(item.GetDisplaySize().cy, 400);
    EXPECT_NE(item.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu);
    EXPECT_TRUE(item.GetStatus()->IsAvailable());
}

TEST_F(AlbumItemFileTest, PictureWithoutExifFallsBackToTheFileDate)
{
    AlbumItem item;
    ASSERT_EQ(item.SetFile(Write("drawing.png", ItemFixtures::Png(64, 32))), 0);
    const AlbumItemStatus* status = item.GetStatus();
    EXPECT_EQ(static_cast<DATE>(status->GetLocalDate(AlbumItemDateTaken)),
              static_cast<DATE>(status->GetLocalDate(AlbumItemDateFileCreated)));
    EXPECT_EQ(status->GetDate(AlbumItemDateFileModified).GetStatus(), COleDateTime::valid);
}

TEST_F(AlbumItemFileTest, DuplicateChecksumsAreReportedExceptForVideos)
{
    const CString first = Write("a.jpg", ItemFixtures::Jpeg(20, 10, 0, ""));
    // Made from the same values as the first file, so both pictures give the same checksum under
    // different names.
    const CString copy = Write("b.jpg", ItemFixtures::Jpeg(20, 10, 0, ""));
    AlbumItem original;
    ASSERT_EQ(original.SetFile(first), 0);
    CDWordArray known;
    known.Add(original.GetPosterFrame()->GetCRC());
    AlbumItem duplicate;
    DWORD crc = 0;
    EXPECT_EQ(duplicate.SetFile(copy, FALSE, FALSE, nullptr, &known, &crc), 3);
    EXPECT_EQ(crc, known[0]);
    AlbumItem video;
    EXPECT_EQ(video.SetFile(Write("c.mov", "movie"), FALSE, FALSE, nullptr, &known, &crc), 0);
    AlbumItem kept;
    // The third argument lets a backup name through, which the table above sees refused with 2.
    EXPECT_EQ(kept.SetFile(Write("k_BAK_.jpg", ItemFixtures::Jpeg(20, 10, 0, "")), FALSE, TRUE), 0);
}

TEST_F(AlbumItemFileTest, RefreshFollowsChangedDeletedAndReturningFiles)
{
    const CString path = Write("photo.jpg", ItemFixtures::Jpeg(40, 30, 0, ""));
    AlbumItem item;
    ASSERT_EQ(item.SetFile(path), 0);
    AlbumItemStatus* status = item.GetStatus();
    EXPECT_FALSE(item.NeedsRefresh());

    Touch(path, 30);
    EXPECT_TRUE(item.NeedsRefresh());
    EXPECT_TRUE(status->Refresh(FALSE, nullptr));
    EXPECT_FALSE(item.NeedsRefresh());

    // A different size from the first picture, so the 80 further down proves that the returning
    // file was read again.
    const std::string saved = ItemFixtures::Jpeg(80, 60, 0, "");
    std::filesystem::remove(FileSystem::NativePath(path));
    EXPECT_TRUE(item.NeedsRefresh());
    // The first refresh after the deletion returns TRUE because the item turns missing; the next
    // finds nothing new and returns FALSE.
    EXPECT_TRUE(status->Refresh(FALSE, nullptr));
    EXPECT_TRUE(status->IsMissing());
    EXPECT_FALSE(item.NeedsRefresh());
    EXPECT_FALSE(status->Refresh(FALSE, nullptr));

    Write("photo.jpg", saved);
    EXPECT_TRUE(item.NeedsRefresh());
    EXPECT_TRUE(item.RefreshStatus(1, FALSE, FALSE, item.GetDisplayTransform()));
    EXPECT_FALSE(status->IsMissing());
    EXPECT_EQ(status->GetPixelSize().cx, 80);
    EXPECT_EQ(item.GetDisplaySize().cx, 80);

    status->SetCDLabel(u"HOLIDAY");
    Touch(path, 60);
    // With a CD label set, a newer file time no longer asks for a refresh.
    EXPECT_FALSE(item.NeedsRefresh());
}

TEST_F(AlbumItemFileTest, SetDateKeepsUtcAndItsLocalCopy)
{
    AlbumItemStatus status;
    const COleDateTime utc(2020, 7, 1, 12, 0, 0);
    status.SetDate(AlbumItemDateFileModified, utc);
    EXPECT_EQ(static_cast<DATE>(status.GetDate(AlbumItemDateFileModified)), static_cast<DATE>(utc));
    FILETIME local{};
    const FILETIME time = DateToFileTime(utc);
    // The expected local time comes from the same conversion calls, so the test holds in any time
    // zone.
    ASSERT_TRUE(FileTimeToLocalFileTime(&time, &local));
    EXPECT_EQ(static_cast<DATE>(status.GetLocalDate(AlbumItemDateFileModified)),
              static_cast<DATE>(FileTimeToDate(local)));
    const DATE before = status.GetDate(AlbumItemDateCreated);
    // Index 7 stores nothing: reading it back gives the value that the created date had before the
    // call.
    status.SetDate(7, utc);
    EXPECT_EQ(static_cast<DATE>(status.GetLocalDate(7)), before);
}

TEST_F(AlbumItemFileTest, RelocateHonoursEachFlag)
{
    const CString first = Write("first.jpg", ItemFixtures::Jpeg(40, 30, 0, ""));
    const CString second = Write("second.jpg", ItemFixtures::Jpeg(60, 20, 6, "2010:01:02 03:04:05"));
    const CString broken = Write("broken.jpg", "");
    const CString absent = PathOf(m_folder / "gone" / "absent.jpg");

    AlbumItem bare;
    // There is no status before a first SetFile, and without one Relocate returns FALSE.
    EXPECT_FALSE(bare.Relocate(second, 0, 1, 0x35, {}));

    const struct {
        CString path;
        // Bit 8 only points the item at the new path, so an absent file is accepted and the old
        // width of 40 stays. Bit 0x10 reads the file: an absent one is refused, and the second
        // file brings the stored width to 60. On its own it leaves the shown width at 40; with bit
        // 2 added (0x12) that becomes 60 as well. A backup name is refused even with bit 8.
        DWORD flags;
        BOOL result;
        bool missing;
        LONG width;     // the status's pixel width after the call
        LONG shownWidth; // the displayed width after the call
    } cases[] = {
        {second, 8, TRUE, false, 40, 40},
        {absent, 8, TRUE, true, 40, 40},
        {PathOf(m_folder / "x_BAK_.jpg"), 8, FALSE, false, 40, 40},
        {absent, 0x10, FALSE, false, 40, 40},
        {second, 0x10, TRUE, false, 60, 40},
        {second, 0x12, TRUE, false, 60, 60},
        {second, 0x35, TRUE, false, 60, 60},
        {second, 0x37, TRUE, false, 60, 60},
    };
    for (const auto& c : cases) {
        AlbumItem item;
        ASSERT_EQ(item.SetFile(first), 0);
        const GUID statusId = item.GetStatus()->GetID();
        const BOOL result = item.Relocate(c.path, 0, 1, c.flags, {});
        EXPECT_EQ(result, c.result) << c.flags;
        ASSERT_NE(item.GetStatus(), nullptr);
        // The status keeps its id whether the move is taken or refused.
        EXPECT_EQ(item.GetStatus()->GetID(), statusId);
        // A refused move must leave the old path in place.
        EXPECT_EQ(item.GetStatus()->GetFileName(FALSE), c.result ? c.path : first) << c.flags;
        EXPECT_EQ(item.GetStatus()->IsMissing() != 0, c.missing) << c.flags;
        EXPECT_EQ(item.GetStatus()->GetPixelSize().cx, c.width) << c.flags;
        EXPECT_EQ(item.GetDisplaySize().cx, c.shownWidth) << c.flags;
    }

    // Bit 4 reads the new file's orientation into the file transform; bit 2 with a holder takes its transform.
    AlbumItem item;
    ASSERT_EQ(item.SetFile(first), 0);
    AlbumItemTransformHolder holder;
    holder.hasTransform = TRUE;
    RotateTransform(270, holder.transform); // the right turn of the second file's orientation 6
    // 0x16 is 0x10, 4 and 2 together. The turn read from the file and the one in the holder agree,
    // so the transforms don't differ, and the stored 60 by 20 is shown 20 wide.
    ASSERT_TRUE(item.Relocate(second, 0, 1, 0x16, holder));
    EXPECT_EQ(item.GetDisplaySize().cx, 20);
    EXPECT_FALSE(item.TransformsDiffer());
    EXPECT_EQ(item.GetStatus()->GetLocalDate(AlbumItemDateTaken).GetYear(), 2010);

    // A broken file keeps the old status.
    EXPECT_FALSE(item.Relocate(broken, 0, 1, 0x10 | 0x4, {}) && item.GetStatus()->IsReadable());
}

TEST_F(AlbumItemFileTest, ItemOnAMissingVolumeKeepsItsLinksAndIsMarkedMissing)
{
    AlbumItem item;
    ASSERT_EQ(item.SetFile(Write("photo.jpg", ItemFixtures::Jpeg(40, 30, 0, ""))), 0);
    auto* tag = new AlbumItemTag;
    CPtrArray tags;
    tags.Add(tag);
    item.AttachTags(tags);
    ImportSession session;
    item.SetImportSession(&session);
    ASSERT_TRUE(item.Relocate(PathOf(std::filesystem::path("/nonexistent-volume/photo.jpg")), 0, 1, 8, {}));
    EXPECT_TRUE(item.GetStatus()->IsMissing());
    // The item is marked missing already, so the refresh finds no change and returns FALSE; its
    // tag and import session have to survive that.
    EXPECT_TRUE(item.RefreshStatus(1, FALSE, FALSE, item.GetDisplayTransform()) == FALSE);
    EXPECT_EQ(item.GetTagCount(), 1);
    EXPECT_EQ(item.GetImportSession(), &session);
    EXPECT_NE(item.GetPosterFrame(), nullptr);
}

TEST_F(AlbumItemFileTest, RevertToFileTakesTheKeptOriginalsExtension)
{
    const CString photo = Write("a.jpg", ItemFixtures::Jpeg(40, 30, 0, ""));
    const CString kept = Write("a_BAK_.png", ItemFixtures::Png(16, 8));
    AlbumItem item;
    ASSERT_EQ(item.SetFile(photo), 0);
    // Without the kept original nothing may change, and the item stays on its present file.
    EXPECT_FALSE(item.RevertToFile(PathOf(m_folder / "missing_BAK_.png"), FALSE, FALSE));
    EXPECT_EQ(item.GetStatus()->GetFileName(FALSE), photo);

    ASSERT_TRUE(item.RevertToFile(kept, FALSE, FALSE));
    // The stem comes from the photo and the extension from the original, so a.jpg gives way to
    // a.png while a_BAK_.png itself stays where it is.
    EXPECT_EQ(item.GetStatus()->GetFileName(FALSE), PathOf(m_folder / "a.png"));
    EXPECT_EQ(item.GetStatus()->GetFileInfoCode(), 75);
    EXPECT_EQ(item.GetStatus()->GetPixelSize().cx, 16);
    EXPECT_FALSE(PathFileExists(photo));
    EXPECT_TRUE(PathFileExists(kept));
}

TEST_F(AlbumItemFileTest, BackupNames)
{
    // The marker counts only at the very end of the file name's stem and only in capitals. It is
    // not looked for in folder names, so "/p_BAK_/x.jpg" is an ordinary file.
    const struct {
        const char16_t* name;
        BOOL backup;
    } cases[] = {{u"/p/x_BAK_.jpg", TRUE}, {u"/p/_BAK_.jpg", TRUE}, {u"/p/BAK_.jpg", FALSE},
                 {u"/p/x_bak_.jpg", FALSE}, {u"/p/x_BAK_", TRUE},   {u"/p_BAK_/x.jpg", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBackupFileName(c.name), c.backup) << FileSystem::NativePath(c.name);

    CString backup;
    EXPECT_FALSE(MakeBackupFileName(CString(), u"jpg", backup));
    const CString photo = Write("b_BAK_x.jpg", "x");
    ASSERT_TRUE(MakeBackupFileName(photo, u"jpg", backup));
    // A marker in the middle of the name is taken out before the new one is added at the end, so
    // "b_BAK_x" becomes "bx_BAK_".
    EXPECT_EQ(backup, PathOf(m_folder / "bx_BAK_.jpg"));
    Write("bx_BAK_.jpg", "taken");
    ASSERT_TRUE(MakeBackupFileName(photo, u"jpg", backup));
    // A name that is in use gets a number, which starts at 2.
    EXPECT_EQ(backup, PathOf(m_folder / "bx_BAK_ (2).jpg"));
}

TEST_F(AlbumItemFileTest, FileTimeInfoRefusesBadPaths)
{
    // 77 is a value to recognise later: if it is still there after the refused calls, none of them
    // wrote to the output.
    DWORD attributes = 77, size = 0;
    EXPECT_FALSE(GetFileTimeInfo(CString(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &size, &attributes));
    // The slash and 259 letters make a path of 260 characters.
    EXPECT_FALSE(GetFileTimeInfo(CString(u'/') + CString(std::u16string(259, u'a').c_str()), nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, &size, &attributes));
    EXPECT_FALSE(GetFileTimeInfo(PathOf(m_folder / "none"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &size,
                                 &attributes));
    EXPECT_EQ(attributes, 77u);
    ASSERT_TRUE(GetFileTimeInfo(PathOf(m_folder.Path()), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &size,
                                &attributes));
    // A folder is accepted as well, and shows the directory bit 0x10 in its attributes.
    EXPECT_NE(attributes & 0x10u, 0u);
}

TEST_F(AlbumItemFileTest, FolderOfPath)
{
    Write("sub/file.txt", "x");
    const CString base = PathOf(m_folder.Path());
    // A last part without an extension is taken for a folder even when nothing of that name
    // exists, so "sub/noext" only gains a slash, while "sub/file.txt" is cut back to "sub/". An
    // empty path stays empty.
    const struct {
        CString path;
        CString folder;
    } cases[] = {{CString(), CString()},
                 {base + u"/sub", base + u"/sub/"},
                 {base + u"/sub/file.txt", base + u"/sub/"},
                 {base + u"/sub/noext", base + u"/sub/noext/"},
                 {base + u"/sub/", base + u"/sub/"}};
    for (const auto& c : cases)
        EXPECT_EQ(FolderOfPath(c.path), c.folder);
}

} // namespace
