/*
 * Checks how the preparation command rewrites items' files and how undo and redo move between the
 * old and the new state. Each test makes real pictures, asks for work by flags, runs the command
 * to its end, and then compares the file, the item's pending changes and its revert history.
 * Replaced classes count the decodes, which tells a lossless rewrite from a re-encoded one, and
 * can make the revert copy fail. The decode count and the failure switch are shared by the whole
 * program, so they have to be reset between cases.
 */
#include "src/actions/CmdAlbumItemPrepare.h"

#include "resources/ResourceIds.h"
#include "src/actions/PreparedTempItem.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/base/PathParts.h"
#include "src/items/ItemTransforms.h"
#include "src/imaging/ExifOrientation.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/imaging/StillFormatFixtures.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Atomic because the worker's thread may raise it while the test's thread reads it. The fixture
// zeroes it for each test, and tests with several cases zero it for each case.
std::atomic<int> g_decodes{0};

std::string Dng(int width, int height)
{
    const StillFixtures::Bytes bytes = StillFixtures::MakeDng(width, height);
    // Built from the iterator range, so zero bytes inside the picture don't end the string early.
    return std::string(bytes.begin(), bytes.end());
}

// Counts the decodes: the loader is set up only when the picture is decoded.
class CountingTempItem : public PreparedTempItem {
public:
    using PreparedTempItem::PreparedTempItem;
    void ConfigureLoader(DWORD required, ImageLoader& loader, BOOL& ok) override
    {
        // Counted before the base does its work, so a decode that goes on to fail on a damaged
        // picture is counted as well.
        ++g_decodes;
        PreparedTempItem::ConfigureLoader(required, loader, ok);
    }
    // As when the item's folder takes no new file under the revert-history name.
    BOOL MakeRevertCopy() override { return failRevertCopies ? FALSE : PreparedTempItem::MakeRevertCopy(); }
    // Static because the worker creates the temporary items itself and a test has no instance to
    // set it on. A test that sets it must clear it again, or later preparations fail too.
    static inline bool failRevertCopies = false;
};

class CountingThread : public QuietThread<CmdAlbumItemPrepareThread> {
public:
    using QuietThread::QuietThread;
    // The worker gets its temporary items from here, so replacing this one method puts the
    // counting into the real preparation. The item is returned with one reference already taken.
    CreatedTempItem* CreateTempItem(AlbumItem* item) override
    {
        auto* tempItem = new CountingTempItem(this);
        tempItem->AddRef();
        tempItem->Init(item);
        return tempItem;
    }
};

class QuietPrepare : public CmdAlbumItemPrepare {
public:
    using CmdAlbumItemPrepare::CmdAlbumItemPrepare;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new CountingThread(this); }
};

class PrepareTest : public ActionsTest {
protected:
    PrepareTest()
    {
        g_decodes = 0;
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
    }
    ~PrepareTest() override
    {
        // The stacks drop their references first, and the loop then gives back those taken in
        // Prepare, all while the album still exists.
        Undo().RemoveAll();
        for (QuietPrepare* command : held)
            command->Release();
    }
    // Runs a preparation of the items, each with the same requested flags, to its end.
    QuietPrepare* Prepare(const std::vector<AlbumItem*>& list, DWORD flags)
    {
        CPtrArray items;
        PrepareFlagArray requested;
        for (AlbumItem* item : list) {
            items.Add(item);
            // The flags are matched to the items by position, so both arrays must grow together.
            requested.Add(flags);
        }
        auto* command = new QuietPrepare(IDS_PREPARE_PHOTOS, TRUE, items, requested);
        // Held by the fixture until its destructor, so the returned pointer stays usable even if
        // the command has left the stacks.
        command->AddRef();
        held.push_back(command);
        Execute(command);
        Finish(command);
        return command;
    }
    static PreparedTempItem* TempItemOf(CmdAlbumItemPrepare* command, AlbumItem* item)
    {
        // Null when the command has no temporary item for this album item, so callers check the
        // result before using it.
        return dynamic_cast<PreparedTempItem*>(command->GetCreatedTempItem(item));
    }
    static CSize PictureSize(const CString& path)
    {
        ImageFileInfo info;
        // A file that can't be read as a picture gives 0 by 0, which shows up as a wrong size in
        // the comparison.
        return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize(0, 0);
    }
    // An item may have no history at all, which counts as no records.
    static int Records(AlbumItem* item) { return item->GetRevertHistory() ? item->GetRevertHistory()->GetCount() : 0; }

    std::vector<QuietPrepare*> held;
};

TEST_F(PrepareTest, FlagsApplyAndRequireWorkByTheItem)
{
    AlbumItem* jpeg = AddItem("a.jpg", ItemFixtures::Jpeg(32, 16, 1, ""));
    AlbumItem* turned = AddItem("b.jpg", ItemFixtures::Jpeg(32, 16, 1, ""));
    turned->Rotate(90);
    AlbumItem* png = AddItem("c.png", ItemFixtures::Png(8, 8));
    AlbumItem* raw = AddItem("d.dng", Dng(64, 48));
    AlbumItem* onDisc = AddItem("e.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    onDisc->GetStatus()->SetCDLabel(u"DISC");
    AlbumItem* edited = AddItem("f.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    edited->AddMetaDataChange(MetaDataSyncItem::Title);
    AlbumItem* locked = AddItem("g.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    locked->Rotate(90);
    locked->AddReadLock();
    // Applicable holds the requested bits that have a meaning for the item, and required those of
    // them that call for work. For the raw file a request of 0x22 leaves 0x20 applicable and
    // nothing required, while 0x2E gives 0x28 for both.
    struct Case {
        AlbumItem* item;
        DWORD requested, applicable, required;
    } cases[] = {
        {jpeg, 0x3F, 0x20, 0x20},
        {jpeg, 0x02, 0x00, 0x00},
        {turned, 0x03, 0x03, 0x03},
        {png, 0x30, 0x30, 0x30},
        {raw, 0x2E, 0x28, 0x28}, // raw decodes only because it is converted
        {raw, 0x22, 0x20, 0x00},
        {onDisc, 0x24, 0x20, 0x00},
        {edited, 0x04, 0x04, 0x04},
        {locked, 0x06, 0x02, 0x00},
    };
    // The lists can be empty because GetPrepareFlags is given the item and the request directly,
    // and the command is never run.
    CmdAlbumItemPrepare command(IDS_PREPARE_PHOTOS, TRUE, CPtrArray(), PrepareFlagArray());
    for (const Case& c : cases) {
        // Zeroed for each case, so that bits from the case before can't make this one pass.
        DWORD applicable = 0, required = 0;
        command.GetPrepareFlags(c.item, c.requested, applicable, required);
        EXPECT_EQ(applicable, c.applicable) << c.item->GetStatus()->GetFileName().ToUtf8() << " " << c.requested;
        EXPECT_EQ(required, c.required) << c.item->GetStatus()->GetFileName().ToUtf8() << " " << c.requested;
    }
    locked->RemoveReadLock();
}

TEST_F(PrepareTest, AQuarterTurnedJpegIsTurnedLosslesslyWithoutDecodingOrRevertRecord)
{
    AlbumItem* item = AddItem("turned.jpg", ItemFixtures::Jpeg(32, 16, 6, ""));
    const O2DLtGeneral& shown = item->GetDisplayTransform();
    ASSERT_TRUE(shown.IsRotateOrShear()); // the EXIF orientation shows it a quarter turn
    const CString path = item->GetStatus()->GetFileName();
    QuietPrepare* command = Prepare({item}, PrepareTransform);

    // No decode took place, so the turn was made on the compressed data and cost no picture
    // quality.
    EXPECT_EQ(g_decodes, 0);
    PreparedTempItem* tempItem = TempItemOf(command, item);
    ASSERT_NE(tempItem, nullptr);
    EXPECT_TRUE(tempItem->IsPrepared());
    EXPECT_EQ(tempItem->GetWriteFlags(), DWORD(PreparedTempItem::WroteFile | PreparedTempItem::WroteLosslessJpeg));
    // The 32 by 16 picture is now stored as 16 by 32. The orientation tag has to go from 6 back to
    // 1 with it, or the photo would be turned twice when shown.
    EXPECT_EQ(PictureSize(path), CSize(16, 32));
    EXPECT_EQ(GetExifOrientation(path), 1);
    // A lossless turn can be turned back, so no original is kept beside the photo and there is
    // nothing for a revert command to do.
    EXPECT_EQ(command->GetRevertCommand(), nullptr);
    EXPECT_EQ(Records(item), 0);
    EXPECT_FALSE(TransformsDiffer(item->GetDisplayTransform(), O2DLtGeneral())); // the pixels carry it now
    EXPECT_EQ(FolderNames(), std::vector<std::string>({"turned.jpg"}));

    // Undo puts the original back from the kept copy.
    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    // The 0 above shows that the undo was accepted. Finish then ticks the command until it stops
    // running, and only after that is the file looked at.
    Finish(command);
    EXPECT_EQ(PictureSize(path), CSize(32, 16));
    EXPECT_EQ(GetExifOrientation(path), 6);
}

// The JPEG cut halfway through its compressed data: its headers whole, its picture cut short.
std::string CutIntoScan(const std::string& jpeg)
{
    // FF DA is the JPEG marker that starts the scan. With the marker at 600 in a file of 1000
    // bytes, 600 + 400 / 2 = 800 bytes are kept. Without a marker the result is empty.
    const std::size_t scan = jpeg.find("\xFF\xDA");
    return scan == std::string::npos ? std::string() : jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
}

TEST_F(PrepareTest, AQuarterTurnKeepsEveryPixelAndNeverWritesOverADamagedPhoto)
{
    // The sides 32 and 16 are multiples of 16 and the turn is lossless; 40 and 24 are not, so that
    // photo is decoded and its original recorded. Cut short, the first fails without a decode and
    // the second fails in its one decode, and neither leaves a record.
    struct Case {
        const char* name;
        std::string bytes;
        bool cut; // after the photo was added
        CSize turned; // of the written file
        int decodes;
        int records;
    } cases[] = {
        {"whole blocks", ItemFixtures::Jpeg(32, 16, 0, ""), false, CSize(16, 32), 0, 0},
        // A lossless turn would cut the partial blocks off its bottom edge.
        {"partial blocks", ItemFixtures::Jpeg(40, 24, 0, ""), false, CSize(24, 40), 1, 1},
        {"whole blocks, cut short", ItemFixtures::Jpeg(32, 16, 0, ""), true, CSize(), 0, 0},
        {"partial blocks, cut short", ItemFixtures::Jpeg(40, 24, 0, ""), true, CSize(), 1, 0},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_decodes = 0;
        const std::string name = "photo-" + std::to_string(number++) + ".jpg";
        AlbumItem* item = AddItem(name, c.bytes);
        const std::string bytes = c.cut ? CutIntoScan(c.bytes) : c.bytes;
        // The item was made from the whole photo, and only now is the file replaced by the cut
        // one. The damage is thus first met during the preparation. For uncut cases this writes
        // the same bytes again.
        folder.Write(name, bytes);
        item->Rotate(90);
        const CString path = item->GetStatus()->GetFileName();
        QuietPrepare* command = Prepare({item}, PrepareTransformsDiffer);
        PreparedTempItem* tempItem = TempItemOf(command, item);
        ASSERT_NE(tempItem, nullptr);
        // IsPrepared is a BOOL, so it is compared with FALSE to get a bool that can be matched
        // with the case.
        EXPECT_EQ(tempItem->IsPrepared() != FALSE, !c.cut);
        EXPECT_EQ(g_decodes, c.decodes);
        EXPECT_EQ(Records(item), c.records);
        // A damaged photo must stay byte for byte as it was, since its remaining half may be all
        // there is. Its size in the table is therefore not used.
        if (c.cut)
            EXPECT_EQ(Read(path), bytes) << "the damaged photo was written over";
        else
            EXPECT_EQ(PictureSize(path), c.turned);
        if (c.records > 0) {
            EXPECT_EQ(Read(item->GetRevertHistory()->GetRevertItem(0)->GetPath()), bytes) << "the original is kept";
        }
        // The turn stops being pending only when the file carries it. After a failure it has to
        // stay, or the user's rotation would be lost.
        EXPECT_EQ(item->TransformsDiffer() != FALSE, c.cut) << "an unwritten turn stays to be written";
    }
}

TEST_F(PrepareTest, ARawItemBecomesAJpegBesideItAndUndoBringsItBack)
{
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "name taken" : "name free");
        // A folder for each round, so that title.jpg from one round can't change which name the
        // other gets.
        TestSupport::TestFolder photos;
        const fs::path rawPath = photos.Write("title.dng", Dng(64, 48));
        if (taken)
            photos.Write("title.jpg", "someone else's file");
        // Done by hand because AddItem writes to the fixture's own folder.
        auto* item = new AlbumItem;
        ASSERT_EQ(item->SetFile(PathOf(rawPath)), AlbumItem::SetFileDone);
        CPtrArray added;
        added.Add(item);
        doc.AppendItems(added);
        const std::string raw = Read(rawPath);
        // A name in use is never written over: with title.jpg taken, the new file becomes "title
        // (0).jpg".
        const fs::path jpegPath = photos / (taken ? "title (0).jpg" : "title.jpg");

        QuietPrepare* command = Prepare({item}, PrepareForCorrection);
        EXPECT_EQ(item->GetStatus()->GetFileName(), PathOf(jpegPath));
        EXPECT_FALSE(fs::exists(rawPath));
        EXPECT_EQ(PictureSize(PathOf(jpegPath)), CSize(64, 48));
        if (taken) {
            // The other file with the wanted name must come through the conversion untouched.
            EXPECT_EQ(Read(photos / "title.jpg"), "someone else's file");
        }
        ASSERT_EQ(Records(item), 1);
        // The raw file is gone under its old name but lives on, unchanged, as the revert item in
        // the same folder.
        const CString kept = item->GetRevertHistory()->GetRevertItem(0)->GetPath();
        EXPECT_EQ(Read(kept), raw);
        EXPECT_EQ(PathParts(kept).folder, PathParts(PathOf(rawPath)).folder);

        ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
        Finish(command);
        EXPECT_EQ(item->GetStatus()->GetFileName(), PathOf(rawPath));
        EXPECT_EQ(Read(rawPath), raw);
        EXPECT_FALSE(fs::exists(jpegPath));
        // Undo takes back the revert record along with the conversion, and the redo below makes
        // one again.
        EXPECT_EQ(Records(item), 0);

        ASSERT_EQ(RedoCommand(Redo(), Undo()), 0u);
        Finish(command);
        EXPECT_EQ(item->GetStatus()->GetFileName(), PathOf(jpegPath));
        EXPECT_FALSE(fs::exists(rawPath));
        EXPECT_EQ(Records(item), 1);
        // Empties the stack, so that the next round's undo can't reach this round's command.
        Undo().RemoveAll();
    }
}

TEST_F(PrepareTest, EachKindOfFileIsWrittenTheWayItsFlagsAsk)
{
    using W = PreparedTempItem;
    // The two PNG rows differ only in their flags: re-encoding keeps the file's own format, while
    // the conversion writes a JPEG. All three rows decode once and so keep one original.
    struct Case {
        const char* name;
        std::string bytes;
        DWORD flags;
        DWORD writeFlags;
        int decodes;
        int records;
        int edge; // of the square picture
    } cases[] = {
        {"a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""), PrepareReencode, W::WroteFile | W::WroteJpeg, 1, 1, 16},
        {"b.png", ItemFixtures::Png(8, 8), PrepareReencode, W::WroteFile | W::WroteOwnFormat, 1, 1, 8},
        {"c.png", ItemFixtures::Png(8, 8), PrepareToJpeg, W::WroteFile | W::WroteJpeg, 1, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_decodes = 0;
        AlbumItem* item = AddItem(c.name, c.bytes);
        const CString before = item->GetStatus()->GetFileName();
        QuietPrepare* command = Prepare({item}, c.flags);
        PreparedTempItem* tempItem = TempItemOf(command, item);
        ASSERT_NE(tempItem, nullptr);
        EXPECT_TRUE(tempItem->IsPrepared());
        EXPECT_EQ(tempItem->GetWriteFlags(), c.writeFlags);
        EXPECT_EQ(g_decodes, c.decodes);
        EXPECT_EQ(Records(item), c.records);
        // Only a conversion gives the item a new file, a JPEG beside the old one.
        const CString after = item->GetStatus()->GetFileName();
        // Both sides are conditions: the name must be unchanged exactly when the flags don't ask
        // for a JPEG.
        EXPECT_EQ(after == before, (c.flags & PrepareToJpeg) == 0);
        EXPECT_EQ(PictureSize(after), CSize(c.edge, c.edge));
    }
}

TEST_F(PrepareTest, AJpegWhoseTransformIsNotLosslessIsDecodedAndItsOriginalKept)
{
    AlbumItem* item = AddItem("a.jpg", ItemFixtures::Jpeg(16, 8, 1, ""));
    // Scales the picture by two in both directions, so 16 by 8 becomes 32 by 16. That needs new
    // pixels, which a lossless JPEG operation can't make.
    item->SetDisplayTransform(O2DLtGeneral(2, 0, 0, 0, 2, 0));
    const std::string before = Read(item->GetStatus()->GetFileName());
    QuietPrepare* command = Prepare({item}, PrepareTransform);
    EXPECT_EQ(g_decodes, 1);
    EXPECT_EQ(PictureSize(item->GetStatus()->GetFileName()), CSize(32, 16));
    // Fatal, because the next line takes the first revert item.
    ASSERT_EQ(Records(item), 1);
    EXPECT_EQ(Read(item->GetRevertHistory()->GetRevertItem(0)->GetPath()), before);
    EXPECT_NE(command->GetRevertCommand(), nullptr);
}

TEST_F(PrepareTest, UndoTellsFileNamesApartThatDifferOnlyInLetterCase)
{
    // A PNG picture under a JPEG name: its conversion is a new file whose name differs in case only.
    AlbumItem* item = AddItem("a.JPG", ItemFixtures::Png(8, 8));
    // The rest of the test depends on the item being judged by its content and not by its
    // extension; otherwise there would be nothing to convert.
    ASSERT_FALSE(IsItemJpeg(item));
    const std::string original = Read(folder / "a.JPG");
    QuietPrepare* command = Prepare({item}, PrepareToJpeg);
    EXPECT_EQ(item->GetStatus()->GetFileName(), PathOf(folder / "a.jpg"));
    // The original is kept as a_BAK_.JPG with its old extension, and the converted file takes the
    // lower-case one.
    EXPECT_EQ(FolderNames(), std::vector<std::string>({"a.jpg", "a_BAK_.JPG"}));

    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    Finish(command);
    EXPECT_EQ(item->GetStatus()->GetFileName(), PathOf(folder / "a.JPG"));
    EXPECT_EQ(Read(folder / "a.JPG"), original);
    // The item is back under its first name and the converted file is gone, but the kept copy
    // stays in the folder after the undo.
    EXPECT_EQ(FolderNames(), std::vector<std::string>({"a.JPG", "a_BAK_.JPG"}));
}

TEST_F(PrepareTest, PendingMetadataIsWrittenIntoTheFileAndPendingAgainAfterUndo)
{
    AlbumItem* item = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    item->SetTitle(u"Harbour at dawn");
    // Setting the title changes the item, and this marks the field as not yet in the file, which
    // is what the preparation looks for.
    item->AddMetaDataChange(MetaDataSyncItem::Title);
    const CString path = item->GetStatus()->GetFileName();
    QuietPrepare* command = Prepare({item}, PrepareMetaData);
    // Only metadata is written, so the picture isn't decoded and no original has to be kept.
    EXPECT_EQ(g_decodes, 0);
    EXPECT_NE(Read(path).find("Harbour at dawn"), std::string::npos);
    EXPECT_EQ(item->GetModifiedMetaDataFields(), 0u);
    EXPECT_EQ(Records(item), 0);

    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    Finish(command);
    EXPECT_EQ(Read(path).find("Harbour at dawn"), std::string::npos);
    // Undo restores the old file without the title, so the field must be marked as pending again
    // or the title would never reach the file.
    EXPECT_EQ(item->GetModifiedMetaDataFields(), DWORD(MetaDataSyncItem::Title));
}

TEST_F(PrepareTest, TheNoticeComesWithAKeptOriginalUntilTheUserSilencesIt)
{
    // Static so that the lambda, which captures nothing, can use them. They outlive the test body,
    // hence the reset of the counter below.
    static int shown;
    static BOOL tellAgain;
    shown = 0;
    CmdAlbumItemPrepare::SetNoticeRunner([]() {
        ++shown;
        return tellAgain;
    });
    // The runner's answer becomes the user's setting: FALSE turns the warning off for good. With
    // the warning already off the runner isn't called, so the TRUE in the last row has no effect.
    struct Case {
        BOOL warning;
        BOOL tellAgain;
        int shown;
        BOOL warningAfter;
    } cases[] = {
        {TRUE, TRUE, 1, TRUE},
        {TRUE, FALSE, 1, FALSE}, // the box was ticked
        {FALSE, TRUE, 0, FALSE},
    };
    for (const Case& c : cases) {
        shown = 0;
        tellAgain = c.tellAgain;
        doc.GetUser()->SetCorrectedPhotoWarning(c.warning);
        // The position in the table gives each case its own file: p0.png, p1.png and p2.png.
        AlbumItem* item = AddItem("p" + std::to_string(&c - cases) + ".png", ItemFixtures::Png(8, 8));
        Prepare({item}, PrepareReencode);
        // The notice is tied to a kept original, so each case has to have made one, even where no
        // notice is expected.
        ASSERT_EQ(Records(item), 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(doc.GetUser()->GetCorrectedPhotoWarning(), c.warningAfter);
    }
    // The runner is set for the whole class, so it is taken out again before other tests run.
    CmdAlbumItemPrepare::SetNoticeRunner(nullptr);
}

TEST_F(PrepareTest, WithoutItsKeptOriginalAnItemsFileIsNotReplaced)
{
    AlbumItem* item = AddItem("a.jpg", ItemFixtures::Jpeg(32, 16, 1, ""));
    item->Rotate(90);
    const CString path = item->GetStatus()->GetFileName();
    const std::string before = Read(path);
    // Switched on for this one preparation only and cleared straight after it, before a failing
    // assertion could leave the test.
    CountingTempItem::failRevertCopies = true;
    // The turn alone could be lossless for a 32 by 16 photo and would need no kept original.
    // Asking for re-encoding as well makes the revert copy necessary.
    QuietPrepare* command = Prepare({item}, PrepareTransform | PrepareReencode);
    CountingTempItem::failRevertCopies = false;
    PreparedTempItem* tempItem = TempItemOf(command, item);
    ASSERT_NE(tempItem, nullptr);
    EXPECT_FALSE(tempItem->IsPrepared());
    EXPECT_FALSE(tempItem->HasReplacedOriginal());
    // The failed attempt leaves neither a new picture nor a partial copy beside the photo.
    EXPECT_EQ(FolderNames(), std::vector<std::string>({"a.jpg"}));
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(Records(item), 0);
    EXPECT_EQ(command->GetRevertCommand(), nullptr);
    // The rotation hasn't been written, so the item still has to show it by its transform.
    EXPECT_TRUE(TransformsDiffer(item->GetDisplayTransform(), O2DLtGeneral()));
}

TEST(PreparedTempItemRules, TheJpegQualityFactorRunsFromTwoToTwoHundredAndFiftyFive)
{
    EXPECT_EQ(PreparedTempItem::JpegQualityFactor(100), 2);
    // The three values fit a straight line from 255 down to 2: 255 - 253 * 90 / 100 is 27.3, and
    // 27 is expected.
    EXPECT_EQ(PreparedTempItem::JpegQualityFactor(90), 27);
    EXPECT_EQ(PreparedTempItem::JpegQualityFactor(0), 255);
}

} // namespace
