// The photowell's one-click changes in the real main frame: quarter turns and flips of the chosen
// photos as one undo step each, from the commands and the minus and plus keys, enabled once a
// photo is chosen; Auto Fix over the whole album only after its question, and never over photos
// on a removable drive or GIF pictures, which it names with the reason.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/core/Drives.h"
#include "platform/uihost/host/Input.h"
#include "src/document/CmdStack.h"
#include "src/fixphoto/items/CmdItemAutoCorrection.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemTransforms.h"
#include "src/items/RevertHistory.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/commandtargets/AnimatedGif.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace PhotowellCT {
namespace {

using FixTest = Fixture;

std::string Contents(AlbumItem* item)
{
    std::ifstream in(item->GetStatus()->GetFileName(FALSE).ToUtf8(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Whether the Auto Fix on top of the undo stack ran to its end.
::testing::AssertionResult WaitForAutoFix(CmdStack& undo)
{
    auto* command = dynamic_cast<CmdItemAutoContrast*>(undo.Top());
    if (command == nullptr)
        return ::testing::AssertionFailure() << "no Auto Fix on the undo stack";
    for (int tick = 0; tick < 500 && command->IsRunning(); ++tick) {
        TestSupport::PumpMessages();
        Sleep(10);
    }
    if (command->IsRunning())
        return ::testing::AssertionFailure() << "Auto Fix is still running";
    return ::testing::AssertionSuccess();
}

// What a fresh photo's display transform becomes after the change.
O2DLtGeneral Changed(TestSupport::TestFolder& folder, const std::function<void(AlbumItem*)>& change)
{
    Kernel::CPtr<AlbumItem> reference = ItemFixtures::PhotoItem(folder, "reference.jpg");
    change(reference.GetPtr());
    return reference->GetDisplayTransform();
}

TEST_F(FixTest, TurnsAndFlipsChangeEveryChosenPhotoInOneUndoStep)
{
    Show({"a.jpg", "b.jpg", "c.jpg"});
    TestSupport::TestFolder scratch;
    struct Case {
        UINT command;
        UINT undoText;
        std::function<void(AlbumItem*)> change;
    } cases[] = {
        {ID_PHOTO_ROTATE_LEFT, IDS_ROTATE_PHOTOS, [](AlbumItem* item) { item->Rotate(90); }},
        {ID_PHOTO_ROTATE_RIGHT, IDS_ROTATE_PHOTOS, [](AlbumItem* item) { item->Rotate(270); }},
        {ID_PHOTO_FLIP_HORIZONTAL, IDS_FLIP_PHOTOS, [](AlbumItem* item) { item->FlipHorizontal(); }},
        {ID_PHOTO_FLIP_VERTICAL, IDS_FLIP_PHOTOS, [](AlbumItem* item) { item->FlipVertical(); }},
    };
    Select({0, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        ASSERT_EQ(Undo().GetCount(), 1);
        EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(c.undoText));
        const O2DLtGeneral expected = Changed(scratch, c.change);
        EXPECT_FALSE(TransformsDiffer(Item(0)->GetDisplayTransform(), expected));
        EXPECT_FALSE(TransformsDiffer(Item(2)->GetDisplayTransform(), expected));
        EXPECT_FALSE(TransformsDiffer(Item(1)->GetDisplayTransform(), O2DLtGeneral()));
        Command(ID_EDIT_UNDO);
        EXPECT_FALSE(TransformsDiffer(Item(0)->GetDisplayTransform(), O2DLtGeneral()));
        Undo().RemoveAll();
        Redo().RemoveAll();
    }
}

TEST_F(FixTest, MinusAndPlusTurnTheChosenPhotosLeftAndRight)
{
    Show({"a.jpg", "b.jpg"});
    TestSupport::TestFolder scratch;
    Select({0, 1});
    struct Case {
        UINT key;
        bool shift; // "+" as the menus show it is Shift and "="
        int angle;
    } cases[] = {{VK_OEM_MINUS, false, 90}, {VK_SUBTRACT, false, 90}, {VK_OEM_PLUS, false, 270},
                 {VK_OEM_PLUS, true, 270}, {VK_ADD, false, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.shift ? " with Shift" : ""));
        MSG msg{View()->m_hWnd, WM_KEYDOWN, c.key, 0};
        SetKeyDown(VK_SHIFT, c.shift);
        EXPECT_TRUE(m_frame->TranslateMainAccelerator(&msg));
        SetKeyDown(VK_SHIFT, false);
        const O2DLtGeneral expected = Changed(scratch, [&c](AlbumItem* item) { item->Rotate(c.angle); });
        EXPECT_FALSE(TransformsDiffer(Item(0)->GetDisplayTransform(), expected));
        EXPECT_FALSE(TransformsDiffer(Item(1)->GetDisplayTransform(), expected));
        ASSERT_EQ(Undo().GetCount(), 1);
        Command(ID_EDIT_UNDO);
        Undo().RemoveAll();
        Redo().RemoveAll();
    }
}

TEST_F(FixTest, TheCommandsAreEnabledOnceTheAlbumsHintHasSeenItsPhotos)
{
    Show({"a.jpg"});
    const UINT commands[] = {ID_PHOTO_AUTO_FIX, ID_PHOTO_ROTATE_LEFT, ID_PHOTO_ROTATE_RIGHT, ID_PHOTO_FLIP_HORIZONTAL,
                             ID_PHOTO_FLIP_VERTICAL};
    Select({0});
    Broadcast(HintDocumentOpened);
    for (UINT id : commands)
        EXPECT_TRUE(StateOf(id).enabled) << id;
}

TEST_F(FixTest, AutoFixOverTheWholeAlbumAsksFirstAndNoChangesNothing)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
    Select({});
    const std::string before = Contents(Item(0));
    target->answer = FALSE;
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].text, LoadResString(IDS_WHOLE_ALBUM_CONTRAST));
    EXPECT_EQ(Undo().GetCount(), 0);
    EXPECT_EQ(Contents(Item(0)), before);

    target->answer = TRUE;
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), LoadResString(IDS_AUTO_CONTRAST));
    ASSERT_TRUE(WaitForAutoFix(Undo()));
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Item(i)->GetRevertHistory(), nullptr) << i;
        EXPECT_EQ(Item(i)->GetRevertHistory()->GetCount(), 1) << i;
    }
    EXPECT_NE(Contents(Item(0)), before);
}

// Photos on a memory card are never replaced: Auto Fix names them, changes no file and leaves no
// undo step; with a photo of the fixed disk chosen too, that one alone is corrected.
TEST_F(FixTest, AutoFixNamesPhotosOnARemovableDriveAndLeavesNoUndoStepForThem)
{
    namespace fs = std::filesystem;
    ScriptedCT* target = Show({"card/a.jpg", "card/b.jpg", "c.jpg"});
    ASSERT_NE(target, nullptr);
    m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
    TestSupport::TestFolder drives;
    const fs::path root = fs::canonical(drives.Path());
    fs::create_directories(root / "sys/devices/mmc0/mmcblk0/mmcblk0p1");
    fs::create_directories(root / "block");
    fs::create_directory_symlink(root / "sys/devices/mmc0/mmcblk0/mmcblk0p1", root / "block/179:1");
    std::ofstream(root / "mountinfo") << "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "2 1 179:1 / " << (fs::canonical(m_photos.Path()) / "card").string()
                                      << " rw - vfat /dev/mmcblk0p1 rw\n";
    Drives::SetSources((root / "mountinfo").string(), (root / "block").string());
    struct Restore {
        ~Restore() { Drives::SetSources("", ""); }
    } restore;
    const std::string before[] = {Contents(Item(0)), Contents(Item(1)), Contents(Item(2))};
    CStringArray onCard;
    onCard.Add(Item(0)->GetStatus()->GetFileName(FALSE));
    onCard.Add(Item(1)->GetStatus()->GetFileName(FALSE));
    Select({0, 1});
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(target->messages.size(), 1u);
    EXPECT_EQ(target->messages[0].caption, LoadResString(IDS_PRODUCT_NAME));
    EXPECT_EQ(target->messages[0].text, CmdItemCorrectPhoto::FileListText(IDS_PHOTOS_NOT_REPLACEABLE, onCard));
    EXPECT_NE(target->messages[0].type & MB_ICONWARNING, 0u);
    EXPECT_EQ(Undo().GetCount(), 0) << "an undo step that undoes nothing";
    EXPECT_EQ(Contents(Item(0)), before[0]);
    EXPECT_EQ(Contents(Item(1)), before[1]);

    // With the photo of the fixed disk chosen as well, it alone is corrected, in one undo step.
    target->messages.clear();
    Select({0, 1, 2});
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(target->messages.size(), 1u);
    EXPECT_EQ(target->messages[0].text, CmdItemCorrectPhoto::FileListText(IDS_PHOTOS_NOT_REPLACEABLE, onCard));
    ASSERT_EQ(Undo().GetCount(), 1);
    ASSERT_TRUE(WaitForAutoFix(Undo()));
    EXPECT_EQ(Contents(Item(0)), before[0]);
    EXPECT_EQ(Contents(Item(1)), before[1]);
    EXPECT_NE(Contents(Item(2)), before[2]) << "the photo on the fixed disk was not corrected";
}

// GIF pictures are read, every frame, but never written: Auto Fix names an animated GIF with that
// reason, leaves its file as it was and corrects the other photos; alone it leaves no undo step.
TEST_F(FixTest, AutoFixNamesAGifAsOneItCannotWriteAndCorrectsTheOthers)
{
    const std::filesystem::path gifPath = std::filesystem::path(m_photos.Path()) / "moving.gif";
    ASSERT_TRUE(WriteAnimatedGif(gifPath, 24, 16, 3));
    Kernel::CPtr<AlbumItem> gif(new AlbumItem);
    ASSERT_EQ(gif->SetFile(CString::FromUtf8(gifPath.string())), 0);
    ScriptedCT* target = Show({"a.jpg"}, {gif});
    ASSERT_NE(target, nullptr);
    m_document->GetUser()->SetCorrectedPhotoWarning(FALSE);
    ASSERT_EQ(Mode()->GetItemCount(), 2);
    const std::string before[] = {Contents(Item(0)), Contents(gif.GetPtr())};
    CStringArray named;
    named.Add(gif->GetStatus()->GetFileName(FALSE));

    Select({1});
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(target->messages.size(), 1u);
    EXPECT_EQ(target->messages[0].text, CmdItemCorrectPhoto::FileListText(IDS_PHOTOS_NOT_WRITABLE, named));
    EXPECT_EQ(Undo().GetCount(), 0);

    target->messages.clear();
    Select({0, 1});
    Command(ID_PHOTO_AUTO_FIX);
    ASSERT_EQ(target->messages.size(), 1u);
    EXPECT_EQ(target->messages[0].text, CmdItemCorrectPhoto::FileListText(IDS_PHOTOS_NOT_WRITABLE, named));
    ASSERT_EQ(Undo().GetCount(), 1);
    ASSERT_TRUE(WaitForAutoFix(Undo()));
    EXPECT_NE(Contents(Item(0)), before[0]) << "the JPEG photo was not corrected";
    EXPECT_EQ(Contents(gif.GetPtr()), before[1]);
}

} // namespace
} // namespace PhotowellCT
