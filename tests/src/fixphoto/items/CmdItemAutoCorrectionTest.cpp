// The one-click corrections as album commands over real files: the pixels as stored corrected and
// saved over the photos with the originals kept, one undo step that brings the old files back, a
// stop that restores what was done, and photos that cannot be corrected left alone and named.
#include "src/fixphoto/items/CmdItemAutoCorrection.h"

#include "resources/ResourceIds.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/ExifOrientation.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemTransforms.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/support/TestClips.h"

#include "platform/imaging/RasterFile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A dull picture of the size given, so that every correction changes it.
std::string DullJpeg(int width, int height)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(CSize(width, height), 24, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each channel stays in a narrow band so that a stretch has far to go: at 64 x 48 the
            // first byte runs from 100 to 139, the second from 110 to 139 and the third from 120
            // to 135.
            BYTE* p = bitmap.GetScanLine(y) + 3 * x;
            p[0] = static_cast<BYTE>(100 + x * 40 / width);
            p[1] = static_cast<BYTE>(110 + y * 30 / height);
            p[2] = static_cast<BYTE>(120 + (x + y) % 16);
        }
    std::vector<BYTE> out;
    Imaging::EncodeJpeg(*bitmap.GetHandle(), 95, out);
    return std::string(out.begin(), out.end());
}

// The first page of the file, or null when it does not load or holds no page; callers check the
// pointer before they read pixels.
LtUserMemBitmapPtr Decoded(const CString& path)
{
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty())
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

struct Difference {
    // Two bytes differ by 255 at most, so the starting value of 256 is over every upper limit the
    // tests set.
    int largest = 256; // of a byte; 256 when the sizes differ
    double mean = 256;
};

Difference Compare(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
{
    Difference difference;
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return difference;
    difference.largest = 0;
    long long total = 0;
    // Only the bytes that hold pixels are compared, so whatever pads the end of a scan line cannot
    // count as a difference.
    const int rowBytes = a.GetWidth() * a.GetBitsPerPixel() / 8;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int i = 0; i < rowBytes; ++i) {
            const int d = std::abs(a.GetScanLine(y)[i] - b.GetScanLine(y)[i]);
            difference.largest = std::max(difference.largest, d);
            total += d;
        }
    difference.mean = static_cast<double>(total) / (static_cast<double>(rowBytes) * a.GetHeight());
    return difference;
}

// The album keeps a file's times to the second.
std::chrono::seconds Seconds(const CString& path)
{
    // The file clock's epoch is up to the library and may lie in the future, which makes the
    // counts negative; floor rounds those down as well, where a plain duration cast would round
    // them toward zero.
    return std::chrono::floor<std::chrono::seconds>(fs::last_write_time(path.ToUtf8()).time_since_epoch());
}

// Auto contrast of the stored pixels (unless left out), then the display transform into them.
LtUserMemBitmapPtr Expected(const std::string& bytes, const TestSupport::TestFolder& scratch,
                            const O2DLtGeneral& transform, bool corrected = true)
{
    // Each call writes over the same scratch file, which lies apart from the album's own folder
    // and so adds nothing to the names found there.
    const fs::path path = scratch.Write("expected.jpg", bytes);
    LtUserMemBitmapArray bitmaps;
    bitmaps.Add(Decoded(CString::FromUtf8(path.string())));
    AutoContrastFilter filter;
    // With corrected false the stored pixels pass through as they are, which gives the tests the
    // picture an idle command would have left.
    if (corrected && !filter.ApplyToBitmaps(bitmaps, nullptr))
        return LtUserMemBitmapPtr();
    if (TransformsDiffer(transform, O2DLtGeneral()) && !ApplyTransformToBitmaps(bitmaps, transform, 0))
        return LtUserMemBitmapPtr();
    return bitmaps[0];
}

// The reporter set in the fixture captures nothing and reaches its list through this function. The
// list lives as long as the program, so the fixture empties it before each test.
std::vector<CString>& Reported()
{
    static std::vector<CString> files;
    return files;
}

// The worker without its progress window; the user closes it after the item at stopAfter.
class ClosedThread : public QuietThread<ActionPrepareThread> {
public:
    ClosedThread(CmdAlbumItemCreateTempItem* owner, int stopAfter) : QuietThread(owner), m_stopAfter(stopAfter) {}
    void ProcessItem(int index) override
    {
        // The item is finished before the cancel, so the one at stopAfter counts as done: with 1,
        // the items 0 and 1 are processed and then the run stops. The default of -1 matches no
        // index and lets the run reach its end.
        QuietThread::ProcessItem(index);
        if (index == m_stopAfter)
            Cancel();
    }

private:
    int m_stopAfter;
};

class QuietAutoContrast : public CmdItemAutoContrast {
public:
    QuietAutoContrast(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, int stopAfter = -1)
        : CmdItemAutoContrast(IDS_AUTO_CONTRAST, TRUE, items, AutoContrastFilter()), m_stopAfter(stopAfter)
    {
    }
    // Replacing the worker is the one change to the real command; the correcting, saving and
    // undoing under test are its own.
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new ClosedThread(this, m_stopAfter); }

private:
    int m_stopAfter;
};

class AutoCorrectionTest : public ActionsTest {
protected:
    AutoCorrectionTest()
    {
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        // The corrections save at the user's quality: a high one keeps the comparisons tight.
        doc.GetUser()->SetJPGSaveQuality(98);
        Reported().clear();
        // The reporter is set on the class, not on one command, so it would outlast the test; the
        // destructor takes it away again.
        CmdItemCorrectPhoto::SetUnchangedReporter([](const CStringArray& files) {
            for (INT_PTR i = 0; i < files.GetSize(); ++i)
                Reported().push_back(files[i]);
        });
    }
    ~AutoCorrectionTest() override
    {
        // A destructor's body runs before members and base classes are destroyed, so the commands
        // are let go while the album and the test folders still exist.
        Undo().RemoveAll();
        Redo().RemoveAll();
        CmdItemCorrectPhoto::SetUnchangedReporter(nullptr);
    }
    // Auto contrast over the items through the undo stack, to its end; the command.
    QuietAutoContrast* Run(const std::vector<AlbumItem*>& list, int stopAfter = -1)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        // This pointer keeps the command alive until Finish returns. The caller gets a bare
        // pointer, good only while the undo or redo stack still holds the command, so it must not
        // be used after a run that leaves no step.
        Kernel::CPtr<QuietAutoContrast> command = new QuietAutoContrast(items, stopAfter);
        Execute(command.GetPtr());
        Finish(command.GetPtr());
        return command.GetPtr();
    }
    static int Records(AlbumItem* item)
    {
        // An item without a revert history counts as having no records, so tests can compare with
        // 0 in either case.
        return item->GetRevertHistory() ? item->GetRevertHistory()->GetCount() : 0;
    }
    static CString FileOf(AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }

    TestSupport::TestFolder scratch;
};

TEST_F(AutoCorrectionTest, AutoFixRewritesEachPhotoKeepsItsOriginalAndUndoBringsTheOldFilesBack)
{
    const std::string plainBytes = DullJpeg(64, 48), turnedBytes = DullJpeg(48, 32), titledBytes = DullJpeg(40, 40);
    AlbumItem* plain = AddItem("plain.jpg", plainBytes);
    AlbumItem* turned = AddItem("turned.jpg", turnedBytes);
    // The turn changes how the item is displayed and leaves the file's bytes alone; the correction
    // has to write it into the pixels.
    turned->Rotate(90);
    const O2DLtGeneral turn = turned->GetDisplayTransform();
    AlbumItem* titled = AddItem("titled.jpg", titledBytes);
    titled->SetTitle(u"Harbour at dawn");
    // The title is now a change still waiting to be written to the file, which lets the test see
    // that the rewrite carries it along.
    titled->AddMetaDataChange(MetaDataSyncItem::Title);
    const std::vector<AlbumItem*> items = {plain, turned, titled};
    // The times are taken before the command runs, since the rewrite gives the files new ones and
    // undo must bring these back.
    std::vector<std::chrono::seconds> times;
    for (AlbumItem* item : items)
        times.push_back(Seconds(FileOf(item)));

    QuietAutoContrast* command = Run(items);
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Auto Contrast"));
    // The stack holds this very command, which keeps the bare pointer valid for the undo and redo
    // further down.
    EXPECT_EQ(Undo().Top(), command);
    // The transform and size are those expected in the rewritten file: the 48 x 32 picture turned
    // by 90 degrees must be stored as 32 x 48.
    struct Check {
        AlbumItem* item;
        const std::string* bytes;
        O2DLtGeneral transform;
        CSize size;
    } checks[] = {
        {plain, &plainBytes, O2DLtGeneral(), CSize(64, 48)},
        {turned, &turnedBytes, turn, CSize(32, 48)},
        {titled, &titledBytes, O2DLtGeneral(), CSize(40, 40)},
    };
    std::vector<LtUserMemBitmapPtr> done;
    for (const Check& c : checks) {
        SCOPED_TRACE(FileOf(c.item).ToUtf8());
        const LtUserMemBitmapPtr written = Decoded(FileOf(c.item));
        ASSERT_TRUE(written);
        EXPECT_EQ(CSize(written->GetWidth(), written->GetHeight()), c.size);
        const LtUserMemBitmapPtr expected = Expected(*c.bytes, scratch, c.transform);
        ASSERT_TRUE(expected);
        // Only the new JPEG encoding, whose errors the stretch of a dull picture shows, stands
        // between the two.
        const Difference difference = Compare(*written, *expected);
        EXPECT_LE(difference.largest, 40);
        EXPECT_LE(difference.mean, 3.0);
        // The counterpart of the limits above: against the uncorrected pixels the mean must exceed
        // 20, so a file merely encoded again would not pass.
        EXPECT_GT(Compare(*written, *Expected(*c.bytes, scratch, c.transform, false)).mean, 20.0);
        // The turn is in the pixels now, so both the orientation tag and the item's transform must
        // be neutral; either one left over would turn the picture a second time.
        EXPECT_EQ(GetExifOrientation(FileOf(c.item)), 1);
        EXPECT_FALSE(TransformsDiffer(c.item->GetDisplayTransform(), O2DLtGeneral()));
        ASSERT_EQ(Records(c.item), 1);
        // The one record points to the kept original, which must match the added file byte for
        // byte and not just look like it.
        const CString kept = c.item->GetRevertHistory()->GetRevertItem(0)->GetPath();
        EXPECT_NE(kept.Find(u"_BAK_"), -1) << kept.ToUtf8();
        EXPECT_EQ(Read(kept), *c.bytes);
        // Kept in memory for the redo check, because undo replaces the file it was read from.
        done.push_back(written);
    }
    EXPECT_NE(Read(FileOf(titled)).find("Harbour at dawn"), std::string::npos);
    EXPECT_EQ(titled->GetModifiedMetaDataFields(), 0u);
    EXPECT_TRUE(Reported().empty());

    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    // Undo and redo are followed by Finish, as Execute is in Run, before the files are read.
    Finish(command);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(FileOf(items[i]).ToUtf8());
        // Equal bytes show that undo puts the old file back; encoding the old pixels again would
        // give other bytes.
        EXPECT_EQ(Read(FileOf(items[i])), *checks[i].bytes);
        EXPECT_EQ(Seconds(FileOf(items[i])), times[i]);
        EXPECT_EQ(Records(items[i]), 0);
    }
    // The old file holds the unturned pixels again, so the display transform has to return with
    // it.
    EXPECT_FALSE(TransformsDiffer(turned->GetDisplayTransform(), turn));

    ASSERT_EQ(RedoCommand(Redo(), Undo()), 0u);
    Finish(command);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(FileOf(items[i]).ToUtf8());
        const LtUserMemBitmapPtr again = Decoded(FileOf(items[i]));
        ASSERT_TRUE(again);
        // Redo must start from the restored original and give the first run's pixels exactly. A
        // correction laid over a corrected picture would differ.
        EXPECT_EQ(Compare(*again, *done[i]).largest, 0);
        EXPECT_EQ(Records(items[i]), 1);
    }
    EXPECT_TRUE(Reported().empty());
}

TEST_F(AutoCorrectionTest, OnlyThePhotosOfTheChoiceAreRewritten)
{
    const fs::path clipPath = scratch / "clip.avi";
    ASSERT_TRUE(WriteTestClip(clipPath.string(), TestClipShape{}));
    AlbumItem* movie = AddItem("holiday.avi", Read(clipPath));
    // Stops the test if the clip was not taken for a video, since the checks below would then
    // prove nothing about the choice of items.
    ASSERT_TRUE(movie->GetStatus()->GetKind() & AlbumItemKind::Video);
    const std::string clip = Read(FileOf(movie));
    const std::string photoBytes = DullJpeg(32, 32);
    AlbumItem* photo = AddItem("photo.jpg", photoBytes);
    Run({movie, photo});
    EXPECT_EQ(Read(FileOf(movie)), clip);
    EXPECT_EQ(Records(movie), 0);
    EXPECT_NE(Read(FileOf(photo)), photoBytes);
    EXPECT_EQ(Records(photo), 1);
    // The movie is passed over without a report: the reporter names photos that could not be
    // corrected, not items of another kind.
    EXPECT_TRUE(Reported().empty());
}

TEST_F(AutoCorrectionTest, ClosingTheProgressWindowAfterTwoOfFivePhotosRestoresThemAndLeavesNoStep)
{
    std::vector<AlbumItem*> items;
    std::vector<std::string> before;
    for (int i = 0; i < 5; ++i) {
        // Widths of 24 to 28 give five different files, so a restore that mixed up two photos
        // would show.
        before.push_back(DullJpeg(24 + i, 24));
        items.push_back(AddItem("p" + std::to_string(i) + ".jpg", before.back()));
    }
    const std::vector<std::string> namesBefore = FolderNames();
    // The stop comes after index 1, so two photos have been rewritten and must be restored, while
    // the other three were never reached.
    Run(items, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Read(FileOf(items[i])), before[i]) << i;
        EXPECT_EQ(Records(items[i]), 0) << i;
    }
    EXPECT_EQ(FolderNames(), namesBefore); // no kept original is left behind either
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Redo().GetCount(), 0);
    EXPECT_TRUE(Reported().empty());
}

// What became of a photo's file after it was added.
struct SpoiledCase {
    const char* name;
    // Takes the bytes the photo was added with and returns those that replace them on disk.
    std::function<std::string(const std::string& added)> spoil;
};

class AutoCorrectionOfASpoiledPhoto : public AutoCorrectionTest, public ::testing::WithParamInterface<SpoiledCase> {};

TEST_P(AutoCorrectionOfASpoiledPhoto, ItStaysAsItIsAndIsNamedWhileTheOthersAreCorrected)
{
    const std::string goodBytes = DullJpeg(32, 24);
    AlbumItem* good = AddItem("good.jpg", goodBytes);
    const std::string added = DullJpeg(320, 240);
    AlbumItem* spoiled = AddItem("spoiled.jpg", added);
    AlbumItem* other = AddItem("other.jpg", DullJpeg(16, 16));
    const std::string spoiledBytes = GetParam().spoil(added);
    // The file is replaced after AddItem, so the album took in a sound photo and the damage is met
    // only when the command runs.
    folder.Write("spoiled.jpg", spoiledBytes);
    // The spoiled photo stands in the middle, so the run has to carry on past it to correct the
    // last one.
    Run({good, spoiled, other});
    // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of raw
    // bytes.
    EXPECT_TRUE(Read(FileOf(spoiled)) == spoiledBytes) << "the spoiled photo's file was written over";
    EXPECT_EQ(Records(spoiled), 0);
    EXPECT_NE(Read(FileOf(good)), goodBytes);
    EXPECT_EQ(Records(good), 1);
    EXPECT_EQ(Records(other), 1);
    EXPECT_EQ(Reported(), std::vector<CString>({FileOf(spoiled)}));
    // One failed photo does not cost the others their undo step.
    EXPECT_EQ(Undo().GetCount(), 1);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so a new case needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, AutoCorrectionOfASpoiledPhoto,
    ::testing::Values(SpoiledCase{"NoLongerAJpeg", [](const std::string&) { return std::string(4096, '\x5a'); }},
                      // Its picture decodes in part, the rest made up: damaged, not a photo to correct.
                      SpoiledCase{"CutShort", [](const std::string& added) { return added.substr(0, added.size() * 3 / 4); }}),
    [](const ::testing::TestParamInfo<SpoiledCase>& info) { return std::string(info.param.name); });

} // namespace
