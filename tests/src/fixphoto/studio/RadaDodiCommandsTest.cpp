// The Radadodi studio's commands in a studio on a photo of an album the tests write: a brush
// setting installed without a history step, and brush strokes kept as compressed differences of
// their rectangle, undone and redone bit for bit through the studio's stacks, also at the
// picture's edge, past ten strokes, without a usable temporary folder and with damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "outside/common/CompressionFile.h"
#include "platform/archive/Archive.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"
#include "src/fixphoto/commands/CmdRadaDodiSurface.h"
#include "src/fixphoto/commands/CmdRadaDodiSurfaceArchive.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/RadaDodiValues.h"
#include "tests/support/TestStills.h"

namespace {

// Initialising this constant makes the call before the first test starts, since namespace-scope
// variables of this kind are set up ahead of the test runner.
const bool g_qt = TestSupport::UseQtHost();
namespace fs = std::filesystem;
using Type = FixPhotoFilterType::Type;

// A studio that keeps the ids and steps of the surface hints it broadcasts.
class RecordingStudio : public FixPhotoDlg {
public:
    using FixPhotoDlg::FixPhotoDlg;
    void BroadcastHint(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint) override
    {
        // The base class delivers the hint first, so a step is recorded after the windows of the
        // studio have been told. Hints with another id are passed on but not recorded.
        FixPhotoDlg::BroadcastHint(sender, code, hint);
        if (hint->GetId() == HintFixPhotoSurface)
            surfaceSteps.push_back(hint->GetStep());
    }
    // The steps in the order they were announced, from the creation of the studio on.
    std::vector<int> surfaceSteps;
};

// A Radadodi studio without windows: its filter is a Radadodi filter.
class RadaDodiStudio : public FixPhotoDlg {
public:
    RadaDodiStudio() : FixPhotoDlg(nullptr) { SetFilter(new RadaDodiFilter, FALSE); }
    // This gives the filter installed at the moment of the call. A command installs another
    // object, so call it again after each command instead of keeping the reference.
    RadaDodiFilter& Filter() { return *dynamic_cast<RadaDodiFilter*>(GetFilter().GetPtr()); }
};

// The pattern also fills the padding at the end of each row, so a write outside the pixels shows
// up in FirstDifference. The products are taken before the exclusive or: byte 3 of row 2 is 21 ^
// 26 = 15.
Kernel::CPtr<LtUserMemBitmap> MakeSurface(int width, int height, int bitsPerPixel)
{
    Kernel::CPtr<LtUserMemBitmap> surface(new LtUserMemBitmap);
    EXPECT_TRUE(surface->Create(CSize(width, height), bitsPerPixel, 0, 1));
    for (int y = 0; y < height; ++y) {
        BYTE* row = surface->GetScanLine(y);
        for (int i = 0; i < surface->GetBytesPerLine(); ++i)
            row[i] = static_cast<BYTE>(i * 7 ^ y * 13);
    }
    return surface;
}

// "" when the two hold the same bytes, row padding included; else where they first differ.
std::string FirstDifference(const LtUserMemBitmap& a, const LtUserMemBitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitsPerPixel() != b.GetBitsPerPixel())
        return "another size or depth";
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int i = 0; i < a.GetBytesPerLine(); ++i)
            if (a.GetScanLine(y)[i] != b.GetScanLine(y)[i]) {
                // The pixel number is the byte divided by the bytes per pixel, rounded down: byte
                // 10 of a 24-bit row is reported as pixel 10 / 3 = 3.
                std::ostringstream where;
                where << "row " << y << ", byte " << i << " (pixel " << i / ((a.GetBitsPerPixel() + 7) / 8) << ")";
                return where.str();
            }
    return "";
}

// What a brush does inside rect, clipped to the surface: most pixels change, some stay.
void Paint(LtUserMemBitmap& surface, CRect rect, int seed)
{
    // The rectangle may reach past the picture: (25, 10, 45, 30) on a surface of 33 by 20 becomes
    // (25, 10, 33, 20). Without the clipping the loops would write outside the rows.
    rect.IntersectRect(&rect, CRect(0, 0, surface.GetWidth(), surface.GetHeight()));
    const int bytes = surface.GetBitsPerPixel() / 8;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            // A third of the pixels, on diagonals that shift with the seed, stay as they are, so a
            // difference holds zeros as well as changes.
            if ((x + y + seed) % 3 == 0)
                continue;
            BYTE* p = surface.GetScanLine(y) + x * bytes;
            // The sum wraps within the byte. For the seeds used here, 0 to 10, the amount added
            // lies between 17 and 190, so a painted byte does change.
            for (int c = 0; c < bytes; ++c)
                p[c] = static_cast<BYTE>(p[c] + 17 * (seed + 1) + c);
        }
}

class RadaDodiCommandsTest : public ActionsTest {
protected:
    RadaDodiCommandsTest()
    {
        // The registry is set up before the studio's own entry in it is written, and the question
        // runner answers No so that closing a painted studio does not wait for a user.
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot)->Set(nullptr, LoadResString(IDS_FIX_PHOTO_DLG), 0);
        FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; });
        // The album's user keeps its docking layouts in ".ar" files of the temporary folder.
        doc.GetUser();
        // The list is taken after the user was loaded, so the files that loading made count as old
        // and NewArFiles reports the strokes' files alone.
        m_arFilesBefore = ArFiles();
    }
    ~RadaDodiCommandsTest() override
    {
        // The studio closes while the question runner is still installed, since a changed studio
        // may ask something on its way out. Close does nothing when the test has already closed
        // it.
        Close();
        FixPhotoDlg::SetQuestionRunner(nullptr);
    }
    // The studio on a photo, its first composition over, with the surface in its after view.
    void Open(const Kernel::CPtr<LtUserMemBitmap>& surface)
    {
        AlbumItem* item = AddItem("photo.bmp", TestSupport::BitmapFile(64, 48, [](int x, int y) {
                                      return static_cast<std::uint32_t>(x * 3 << 16 | y * 5 << 8 | 90);
                                  }));
        // The photo of 64 by 48 just gets the studio running; its size has nothing to do with the
        // surface that replaces it in the after view. The assertions below leave this helper when
        // they fail, but not the test that called it.
        studio = std::make_unique<RecordingStudio>(item);
        ASSERT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        ASSERT_TRUE(studio->IsLoaded());
        // A composition that starts late would put its own result in place of the test's surface.
        // The wait therefore lasts at least 400 milliseconds, and longer while a composition goes
        // on.
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        TestSupport::PumpMessagesUntil(
            [&] { return std::chrono::steady_clock::now() > settled && !studio->GetMainWnd()->IsComposing(); });
        After().SetBitmap(surface.GetPtr());
    }
    void Close()
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
    }
    BitmapWnd& After() { return *studio->GetMainWnd()->GetAfterWnd(); }
    // An Undo or Redo puts another bitmap into the view, so fetch the surface anew after each of
    // them. Keep a clone when its present pixels are to be compared later.
    Kernel::CPtr<LtUserMemBitmap> Surface() { return After().GetBitmap(); }
    // One stroke as the Radadodi view issues it: its copy of the surface from before the stroke,
    // the brush's pixels painted into the surface itself, then the step.
    CmdRadaDodiSurface* Stroke(const CRect& rect, int seed)
    {
        // The clone has to be made before Paint, which works in the view's own bitmap. The command
        // finds the stroke from the difference between this copy and the surface as it is when the
        // command is issued.
        const Kernel::CPtr<LtUserMemBitmap> before = Surface()->Clone();
        Paint(*Surface(), rect, seed);
        auto* command = new CmdRadaDodiSurface(studio.get(), IDS_FIX_PHOTO, TRUE, rect, before);
        IssueFixPhotoCmd(studio.get(), command);
        // The returned pointer is for use at once. A test that needs the command after further
        // steps holds it in a CPtr, since the history can drop it.
        return command;
    }
    BOOL Undo() { return UndoFixPhotoCmd(studio.get()); }
    BOOL Redo() { return RedoFixPhotoCmd(studio.get()); }
    // The ".ar" files of the temporary folder that were not there when the test began.
    std::vector<fs::path> NewArFiles() const
    {
        std::vector<fs::path> found;
        for (const fs::path& file : ArFiles())
            if (std::find(m_arFilesBefore.begin(), m_arFilesBefore.end(), file) == m_arFilesBefore.end())
                found.push_back(file);
        return found;
    }
    static std::vector<fs::path> ArFiles()
    {
        // The entries are read from the folder at each call, so the result also tells which files
        // the strokes have removed again.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(TempFolder::Instance().GetFolder().ToUtf8()))
            if (entry.path().extension() == ".ar")
                found.push_back(entry.path());
        return found;
    }

    std::unique_ptr<RecordingStudio> studio;

private:
    std::vector<fs::path> m_arFilesBefore;
};

TEST_F(RadaDodiCommandsTest, AStrokeIsUndoneAndRedoneBitForBitAndAnnouncedEachTime)
{
    Open(MakeSurface(300, 200, 32));
    const Kernel::CPtr<LtUserMemBitmap> before = Surface()->Clone();
    Kernel::CPtr<CmdRadaDodiSurface> stroke = Stroke(CRect(40, 30, 210, 150), 0);
    const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
    // A stroke that painted nothing would make the comparisons below pass without testing
    // anything.
    ASSERT_NE(FirstDifference(*before, *after), "");
    ASSERT_NE(stroke->GetArchive(), nullptr);
    EXPECT_EQ(stroke->GetArchive()->GetRect(), CRect(40, 30, 210, 150));
    EXPECT_TRUE(fs::exists(stroke->GetArchive()->GetFilePath().ToUtf8()));
    EXPECT_TRUE(studio->IsModified());

    // The second round starts from a picture that was itself restored, so an error that Undo or
    // Redo leaves behind would show here at the latest.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Undo());
        EXPECT_EQ(FirstDifference(*Surface(), *before), "");
        ASSERT_TRUE(Redo());
        EXPECT_EQ(FirstDifference(*Surface(), *after), "");
    }
    // Each Undo and Redo shows a new picture: what the brushes held stays as it was.
    EXPECT_NE(Surface().GetPtr(), after.GetPtr());
    // One entry for the stroke itself and one for each Undo and Redo of the two rounds, five in
    // all.
    EXPECT_EQ(studio->surfaceSteps, (std::vector<int>{HintStepDo, HintStepUndo, HintStepRedo, HintStepUndo,
                                                      HintStepRedo}));
}

TEST_F(RadaDodiCommandsTest, UndoRightAfterALargeStrokeWaitsForTheDifferenceAndRestoresIt)
{
    Open(MakeSurface(2000, 2000, 32));
    const Kernel::CPtr<LtUserMemBitmap> before = Surface()->Clone();
    // The command gets this clone and `before` is another one, so that the references to this
    // object alone can be counted.
    Kernel::CPtr<LtUserMemBitmap> issuerCopy = Surface()->Clone();
    Paint(*Surface(), CRect(0, 0, 2000, 2000), 1);
    const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
    auto* stroke = new CmdRadaDodiSurface(studio.get(), IDS_FIX_PHOTO, TRUE, CRect(0, 0, 2000, 2000), issuerCopy);
    IssueFixPhotoCmd(studio.get(), stroke);
    // The command let go of the issuer's copy once its difference was kept, on the worker.
    stroke->GetArchive()->GetFilePath();
    // Release returns the number of references left, so the pair reads the count without changing
    // it. One left means that just `issuerCopy` itself still holds the bitmap.
    issuerCopy->AddRef();
    EXPECT_EQ(issuerCopy->Release(), 1);
    // The difference covers the whole surface, 2000 * 2000 * 4 = 16,000,000 bytes, so the restored
    // picture depends on all of it having been kept.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*Surface(), *before), "");
    ASSERT_TRUE(Redo());
    EXPECT_EQ(FirstDifference(*Surface(), *after), "");
}

TEST_F(RadaDodiCommandsTest, StrokesOfEverySizeAfterALargeOneUndoBitForBit)
{
    // Each stroke's difference lands in the block the stroke before let go of, larger or smaller.
    Open(MakeSurface(301, 203, 24));
    // `states[k]` is the surface after k strokes, so Undo of stroke i has to show `states[i - 1]`
    // and Redo of it `states[i]`.
    std::vector<Kernel::CPtr<LtUserMemBitmap>> states = {Surface()->Clone()};
    // The whole surface comes first, then a small, a large and a single-pixel rectangle. With seed
    // 6 the pixel (7, 7) gives 20 % 3 = 2, so it is painted and not skipped.
    const CRect rects[] = {CRect(0, 0, 301, 203), CRect(3, 5, 40, 18), CRect(100, 20, 291, 200), CRect(7, 7, 8, 8)};
    for (int i = 0; i < 4; ++i) {
        // Asking for the path waits until the difference is kept, so the next stroke starts when
        // the block of this one is free again.
        Stroke(rects[i], i + 3)->GetArchive()->GetFilePath();
        states.push_back(Surface()->Clone());
    }
    for (int i = 4; i >= 1; --i) {
        ASSERT_TRUE(Undo()) << i;
        EXPECT_EQ(FirstDifference(*Surface(), *states[static_cast<std::size_t>(i - 1)]), "") << i;
    }
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(Redo()) << i;
        EXPECT_EQ(FirstDifference(*Surface(), *states[static_cast<std::size_t>(i)]), "") << i;
    }
}

TEST_F(RadaDodiCommandsTest, TheEleventhStrokeEndsTheFirstAndTheOtherTenUndoInReverseOrder)
{
    Open(MakeSurface(120, 90, 32));
    std::vector<Kernel::CPtr<LtUserMemBitmap>> states = {Surface()->Clone()};
    std::vector<fs::path> files;
    // The strokes overlap and move on by 7 and 5 pixels. The last one covers (70, 50) to (110,
    // 80), still inside the surface.
    for (int i = 0; i < 11; ++i) {
        CmdRadaDodiSurface* stroke = Stroke(CRect(i * 7, i * 5, i * 7 + 40, i * 5 + 30), i);
        // The path is noted now because the first command is dropped later in the loop and cannot
        // be asked for it any more.
        files.push_back(stroke->GetArchive()->GetFilePath().ToUtf8());
        states.push_back(Surface()->Clone());
    }
    // The eleventh stroke pushes the first out of the history, and a stroke that can no longer be
    // undone takes its file with it.
    EXPECT_FALSE(fs::exists(files[0]));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(fs::exists(files[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(NewArFiles().size(), 10u);
    // The surface stands at `states[11]`. Undo of stroke i, counted from 0, leads to `states[i]`,
    // so ten of them end at `states[1]`, which still shows the first stroke.
    for (int i = 10; i >= 1; --i) {
        ASSERT_TRUE(Undo()) << i;
        EXPECT_EQ(FirstDifference(*Surface(), *states[static_cast<std::size_t>(i)]), "") << i;
    }
    // The first stroke has become part of the picture: another Undo reports FALSE and leaves the
    // surface alone.
    EXPECT_FALSE(Undo());
    EXPECT_EQ(FirstDifference(*Surface(), *states[1]), "");

    // Closing the studio ends its history, and with it the files of the strokes waiting for Redo
    // have to go.
    Close();
    for (const fs::path& left : NewArFiles())
        ADD_FAILURE() << left;
}

TEST_F(RadaDodiCommandsTest, StrokesAtAndPastThe24BitPicturesEdgesChangeNothingOutsideThePicture)
{
    // 33 pixels of 3 bytes: each row ends in a byte of padding.
    Open(MakeSurface(33, 20, 24));
    // 33 * 3 = 99 bytes of pixels are filled up to 100. The last byte of each row belongs to no
    // pixel, but FirstDifference compares it too.
    ASSERT_EQ(Surface()->GetBytesPerLine(), 100);
    const Kernel::CPtr<LtUserMemBitmap> before = Surface()->Clone();
    // The first stroke ends exactly at the right edge, the second goes past the right and bottom
    // edges and the third starts above and left of the picture. The command gets these rectangles
    // unclipped, while Paint clips for itself.
    Stroke(CRect(20, 4, 33, 12), 0);
    Stroke(CRect(25, 10, 45, 30), 1);
    Stroke(CRect(-8, -6, 5, 4), 2);
    const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*Surface(), *before), "");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Redo());
    EXPECT_EQ(FirstDifference(*Surface(), *after), "");
}

TEST_F(RadaDodiCommandsTest, WithoutAUsableTemporaryFolderStrokesStillLandAndUndo)
{
    Open(MakeSurface(200, 150, 32));
    const Kernel::CPtr<LtUserMemBitmap> before = Surface()->Clone();
    // A file where the run's folder was: no temporary file can be made.
    const fs::path folder = fs::path(TempFolder::Instance().GetFolder().ToUtf8());
    // This counts on the folder's path ending in a separator: parent_path() then strips the
    // separator and names the folder itself, which is renamed and whose name the blocking file
    // takes.
    const fs::path aside = folder.parent_path().string() + ".aside";
    fs::rename(folder.parent_path(), aside);
    { std::ofstream blocker(folder.parent_path()); }
    Kernel::CPtr<CmdRadaDodiSurface> first = Stroke(CRect(10, 10, 120, 90), 0);
    Kernel::CPtr<CmdRadaDodiSurface> second = Stroke(CRect(60, 40, 190, 140), 1);
    // The answer is taken while the folder is still blocked and checked after it is back, so the
    // folder is restored whatever the answer is.
    const bool kept = first->GetArchive()->IsKeptInMemory() && second->GetArchive()->IsKeptInMemory();
    fs::remove(folder.parent_path());
    fs::rename(aside, folder.parent_path());
    EXPECT_TRUE(kept);
    // A difference kept in memory has no file, which an empty path tells.
    EXPECT_TRUE(first->GetArchive()->GetFilePath().IsEmpty());

    const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*Surface(), *before), "");
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(FirstDifference(*Surface(), *after), "");
}

// Replaces the stroke's file by a stream that names a difference of that size and depth, its
// pixels all `pixels` and its row padding all `padding`.
void WriteFile(const fs::path& path, CSize size, int bitsPerPixel, BYTE pixels = 0x55, BYTE padding = 0)
{
    Kernel::CPtr<LtUserMemBitmap> difference(new LtUserMemBitmap);
    ASSERT_TRUE(difference->Create(size, bitsPerPixel, 0, 1));
    // A row of 13 pixels at 24 bits has 39 bytes of pixels. What is left up to GetBytesPerLine()
    // is padding and gets its own value, so a test can tell whether it was applied.
    const int rowBytes = size.cx * bitsPerPixel / 8;
    for (int y = 0; y < size.cy; ++y) {
        std::memset(difference->GetScanLine(y), pixels, static_cast<std::size_t>(rowBytes));
        std::memset(difference->GetScanLine(y) + rowBytes, padding,
                    static_cast<std::size_t>(difference->GetBytesPerLine() - rowBytes));
    }
    CFile file;
    ASSERT_TRUE(file.Open(FileSystem::FromNative(path.string()), CFile::modeCreate | CFile::modeWrite));
    OCCompressionFile compressed(&file, FALSE, 0x80000);
    ASSERT_TRUE(compressed.Open(CFile::modeWrite));
    CArchive archive(&compressed, CArchive::store, 4096);
    CmdRadaDodiSurfaceArchive::WriteDifference(archive, *difference);
    // The three are closed from the inside out: the archive hands its buffered bytes to the
    // compressor, the compressor writes what it holds to the file, and the file is closed last. In
    // another order the end of the stream would be lost.
    archive.Close();
    compressed.Close();
    file.Close();
}

TEST_F(RadaDodiCommandsTest, ADamagedDifferenceMakesUndoChangeNothing)
{
    enum Damage { CutShort, LargerRectangle, OtherDepth, Missing };
    for (Damage damage : {CutShort, LargerRectangle, OtherDepth, Missing}) {
        SCOPED_TRACE(damage);
        Open(MakeSurface(160, 120, 32));
        Kernel::CPtr<CmdRadaDodiSurface> stroke = Stroke(CRect(10, 20, 150, 110), 0);
        // Asking for the path waits until the stroke's file is written, so the damage below hits a
        // complete file and is not overwritten.
        const fs::path file = stroke->GetArchive()->GetFilePath().ToUtf8();
        switch (damage) {
        case CutShort: fs::resize_file(file, fs::file_size(file) / 2); break;
        // The stroke's difference is 140 by 90 at 32 bits. This stream can be read in full but
        // names a larger picture, and the next one has the right size with another depth, so both
        // have to be turned down by their header values.
        case LargerRectangle: WriteFile(file, CSize(150, 100), 32); break;
        case OtherDepth: WriteFile(file, CSize(140, 90), 24); break;
        case Missing: fs::remove(file); break;
        }
        const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
        // Undo still reports success and the step moves to the redo stack, so the history keeps
        // its order although the picture stays as it is.
        ASSERT_TRUE(Undo());
        EXPECT_EQ(FirstDifference(*Surface(), *after), "");
        EXPECT_EQ(studio->GetCmdStack(TRUE)->GetCount(), 1);
        Close();
    }
}

TEST_F(RadaDodiCommandsTest, TheRowPaddingOfADifferenceNeverReachesThe24BitSurface)
{
    Open(MakeSurface(33, 20, 24));
    // 13 pixels of 3 bytes: each row of the difference ends in a byte of padding.
    Kernel::CPtr<CmdRadaDodiSurface> stroke = Stroke(CRect(20, 4, 33, 12), 0);
    // Pixels of 0 are a difference that changes nothing, so any change must come from the padding
    // of 0xFF. The rectangle ends at the surface's right edge, where byte 39 of a difference row
    // would fall on byte 60 + 39 = 99, the surface's own padding.
    WriteFile(stroke->GetArchive()->GetFilePath().ToUtf8(), CSize(13, 8), 24, 0, 0xFF);
    const Kernel::CPtr<LtUserMemBitmap> after = Surface()->Clone();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(FirstDifference(*Surface(), *after), "");
}

TEST_F(RadaDodiCommandsTest, TheDifferenceTouchesNoByteAfterTheRectangleOfA24BitSurface)
{
    // The surface the difference goes into lies in a block with guard bytes after its rows.
    const Kernel::CPtr<LtUserMemBitmap> before = MakeSurface(33, 10, 24);
    const Kernel::CPtr<LtUserMemBitmap> after = before->Clone();
    Paint(*after, CRect(21, 0, 33, 10), 3);
    CmdRadaDodiSurfaceArchive archive;
    const CRect rect(21, 0, 33, 10);
    // The archive is used here without a studio or a command: Start takes the pictures before and
    // after the stroke and the rectangle in which they differ.
    archive.Start(before, after, &rect);

    // Ten rows of 100 bytes are followed by 16 guard bytes. Just 99 bytes of each row are copied
    // in, so the last byte of a row also keeps 0xA5 and serves as a guard.
    std::vector<BYTE> block(static_cast<std::size_t>(after->GetBytesPerLine()) * 10 + 16, 0xA5);
    for (int y = 0; y < 10; ++y)
        std::memcpy(block.data() + y * after->GetBytesPerLine(), after->GetScanLine(y), 33 * 3);
    const std::vector<BYTE> untouched = block;
    LtBitmapHandle handle;
    handle.width = 33, handle.height = 10, handle.bitsPerPixel = 24, handle.bytesPerLine = after->GetBytesPerLine();
    handle.colourOrder = 0, handle.viewPerspective = 1;
    // The bitmap works directly on the block, and the length it is told leaves out the 16 guard
    // bytes. The block is declared before the surface and so outlives it.
    handle.data = block.data(), handle.bufferLength = block.size() - 16;
    Kernel::CPtr<LtUserMemBitmap> surface(new LtUserMemBitmap);
    ASSERT_TRUE(surface->ReferenceHandle(&handle));
    // The surface holds the picture after the stroke, and applying the difference turns it into
    // the one before. The checks then look at the 99 pixel bytes of each row, its guard byte and
    // the 16 bytes from 1000 on.
    archive.Apply(surface);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(std::memcmp(surface->GetScanLine(y), before->GetScanLine(y), 33 * 3), 0) << y;
        EXPECT_EQ(block[static_cast<std::size_t>(y * 100 + 99)], 0xA5) << y;
    }
    EXPECT_EQ(std::memcmp(block.data() + 1000, untouched.data() + 1000, 16), 0);
    // A surface of another size is not this stroke's: nothing changes.
    const Kernel::CPtr<LtUserMemBitmap> smaller = MakeSurface(30, 10, 24);
    const Kernel::CPtr<LtUserMemBitmap> smallerBefore = smaller->Clone();
    archive.Apply(smaller);
    EXPECT_EQ(FirstDifference(*smaller, *smallerBefore), "");
}

TEST_F(RadaDodiCommandsTest, ANewFilterStartsFromTheUsersBrushSettings)
{
    CurrentUser& user = *doc.GetUser();
    // The settings are changed before the filter is made, because its constructor is what takes
    // them over. The teeth opacity is left alone and shows the value it has without a change.
    user.SetRadaDodiSunTanBrushSize(99);
    user.SetRadaDodiSmoothSkinBlurSize(7);
    user.SetRadaDodiDarkCircleRemovalColour(0x102030);
    const RadaDodiFilter filter;
    EXPECT_EQ(filter.GetSunTanBrushSize(), 99);
    EXPECT_EQ(filter.GetSmoothSkinBlurSize(), 7);
    EXPECT_EQ(filter.GetDarkCircleRemovalColour(), 0x102030);
    EXPECT_EQ(filter.GetWhitenTeethOpacity(), 50);
}

using TestSupport::RadaDodiValues;

TEST(CmdRadaDodiFilter, RunWithoutTheHistoryItInstallsOnlyItsBrushsValues)
{
    struct Case {
        Type type;
        std::vector<int> changed; // member indexes
    };
    // The indexes point into the list that RadaDodiValues returns. Between them the six brushes
    // name each of 0 to 12 once, and a type that is no brush of this studio changes none.
    const Case cases[] = {
        {FixPhotoFilterType::TypeWhitenTeeth, {6, 7}},
        {FixPhotoFilterType::TypeSunTan, {8, 9}},
        {FixPhotoFilterType::TypeDarkCircles, {10, 11, 12}},
        {FixPhotoFilterType::TypeBrightenEyes, {4, 5}},
        {FixPhotoFilterType::TypeBlemishRemoval, {3}},
        {FixPhotoFilterType::TypeSmoothSkin, {0, 1, 2}},
        {FixPhotoFilterType::TypeBrightnessContrast, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RadaDodiStudio studio;
        // One step already in the history, which the settings change must leave alone.
        IssueFixPhotoCmd(&studio, new CmdRadaDodiFilter(&studio, IDS_FIX_PHOTO, TRUE, studio.GetFilter(),
                                                        FixPhotoFilterType::TypeSunTan));
        const std::vector<int> old = RadaDodiValues(studio.Filter());
        Kernel::CPtr<FixPhotoFilter> copy = studio.GetFilter()->Clone();
        auto& changed = dynamic_cast<RadaDodiFilter&>(*copy);
        TestSupport::SetRadaDodiValues(changed, 200, 0x0000FF);
        // Brightness is no brush setting. It is changed in the copy to show that the command takes
        // over the brush's values and not the whole filter.
        changed.SetBrightness(40);
        // Holding the old filter keeps its memory in use, so the new one cannot be given the same
        // address and the comparison of pointers below means something.
        const Kernel::CPtr<FixPhotoFilter> installedBefore = studio.GetFilter();

        RunFixPhotoCmd(new CmdRadaDodiFilter(&studio, IDS_FIX_PHOTO, TRUE, copy, c.type));
        EXPECT_NE(studio.GetFilter().GetPtr(), installedBefore.GetPtr());
        // The expected list is the old one with the brush's entries taken from the changed copy,
        // so a value that leaks from another brush shows up as well as one that was not taken
        // over.
        std::vector<int> expected = old;
        const std::vector<int> all = RadaDodiValues(changed);
        for (int index : c.changed)
            expected[static_cast<std::size_t>(index)] = all[static_cast<std::size_t>(index)];
        EXPECT_EQ(RadaDodiValues(studio.Filter()), expected);
        EXPECT_EQ(studio.Filter().GetBrightness(), 0);
        EXPECT_EQ(studio.GetCmdStack(FALSE)->GetCount(), 1);
        EXPECT_EQ(studio.GetCmdStack(TRUE)->GetCount(), 0);
    }
}

TEST(CmdRadaDodiFilter, MergesOnlyARadaDodiChangeOfTheSameBrush)
{
    RadaDodiStudio studio;
    // The copy carries the opacity of 80 and the studio's own filter does not, so the value found
    // after merging tells whose filter the command ended up with.
    Kernel::CPtr<FixPhotoFilter> copy = studio.GetFilter()->Clone();
    dynamic_cast<RadaDodiFilter&>(*copy).SetSunTanOpacity(80);
    Kernel::CPtr<CmdRadaDodiFilter> sunTan =
        new CmdRadaDodiFilter(&studio, IDS_FIX_PHOTO, TRUE, studio.GetFilter(), FixPhotoFilterType::TypeSunTan);
    Kernel::CPtr<CmdRadaDodiFilter> laterSunTan =
        new CmdRadaDodiFilter(&studio, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeSunTan);
    Kernel::CPtr<CmdRadaDodiFilter> whiten =
        new CmdRadaDodiFilter(&studio, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeWhitenTeeth);
    Kernel::CPtr<CmdFixPhotoFilter> plain =
        new CmdFixPhotoFilter(&studio, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeSunTan);
    // Merging is refused for another brush, and also for a plain filter command although its type
    // is the same: the class of the command counts as well.
    EXPECT_FALSE(sunTan->MergeWith(whiten.GetPtr()));
    EXPECT_FALSE(sunTan->MergeWith(plain.GetPtr()));
    ASSERT_TRUE(sunTan->MergeWith(laterSunTan.GetPtr()));
    const auto* merged = dynamic_cast<const RadaDodiFilter*>(sunTan->GetAfterFilter().GetPtr());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetSunTanOpacity(), 80);
    // After merging, the earlier command installs the later one's value in a single step.
    sunTan->Do();
    EXPECT_EQ(studio.Filter().GetSunTanOpacity(), 80);
}

} // namespace
