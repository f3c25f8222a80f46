// The actions that hand the items' own files on once their pending changes are in them: open,
// the photo editor, and copy and move to a folder.
#include "src/actions/CopyFileCmdExecuteAction.h"
#include "src/actions/CopyItemCmdExecuteAction.h"
#include "src/actions/MoveFileCmdExecuteAction.h"
#include "src/actions/PixelmereExecuteAction.h"
#include "src/actions/ShellExecuteAction.h"

#include "platform/core/FileSystem.h"
#include "platform/uihost/host/Shell.h"
#include "src/document/Cmd.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "platform/registry/Registry.h"
#include "tests/platform/core/SystemTestSupport.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

CSize PictureSize(const CString& path)
{
    ImageFileInfo info;
    return GetImageFileInfo(path, info) ? CSize(info.width, info.height) : CSize(0, 0);
}

template <class Base>
class Quiet : public Base {
public:
    using Base::Base;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietThread<ActionPrepareThread>(this); }
};

// An editor link that never reaches an editor, counting what it is asked.
class UnreachableEditor : public PixelmereServer {
public:
    explicit UnreachableEditor(int& opened) : m_opened(opened) {}
    BOOL Connect() override { return FALSE; }
    BOOL OpenDocument(LPCTSTR) override
    {
        ++m_opened;
        return FALSE;
    }

private:
    int& m_opened;
};

class FileActionsTest : public ActionsTest {
protected:
    FileActionsTest() { doc.GetUser()->SetCorrectedPhotoWarning(FALSE); }
    ~FileActionsTest() override
    {
        SetDesktopOpener(nullptr);
        for (Cmd* action : held)
            action->Release();
    }
    static CTypedPtrArray<CPtrArray, AlbumItem*> Items(const std::vector<AlbumItem*>& list)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        return items;
    }
    template <class Made>
    Made* Keep(Made* action)
    {
        action->AddRef();
        held.push_back(action);
        return action;
    }
    void Run(Action* action)
    {
        action->Do();
        Finish(action);
    }
    static CString FileOf(AlbumItem* item) { return item->GetStatus()->GetFileName(FALSE); }

    std::vector<Cmd*> held;
};

// Open hands each item's own file to the desktop in the items' order, the pending turn of a JPEG
// already written into it.
TEST_F(FileActionsTest, OpenHandsEachOwnFileOnInItemOrderWithItsChangesInIt)
{
    AlbumItem* turned = AddItem("turned.jpg", ItemFixtures::Jpeg(64, 32, 1, ""));
    turned->Rotate(90);
    AlbumItem* png = AddItem("drawing.png", ItemFixtures::Png(20, 10));
    AlbumItem* plain = AddItem("plain.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    std::vector<CString> opened;
    std::vector<CSize> sizes;
    SetDesktopOpener([&](const CString& url) {
        opened.push_back(url);
        sizes.push_back(PictureSize(FileOf(turned)));
        return TRUE;
    });
    Run(Keep(new Quiet<ShellExecuteAction>(ActionState(ActionOpen), Items({turned, png, plain}))));
    const auto url = [](AlbumItem* item) { return u"file://" + FileOf(item); };
    EXPECT_EQ(opened, (std::vector<CString>{url(turned), url(png), url(plain)}));
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes[0], CSize(32, 64));
}

// An editor that cannot be reached is started as the program of the machine settings, once,
// with the first file only; a path with blanks, quotes and ";" arrives as one argument.
TEST_F(FileActionsTest, AnUnreachableEditorIsStartedOnceWithTheFirstFile)
{
    fs::create_directories(folder / "photos; x");
    AlbumItem* first = AddItem("photos; x/it's \"a\" b.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* second = AddItem("b.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* third = AddItem("c.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    const fs::path record = folder / "editor.txt";
    const auto editor = folder.Write("the editor/edit \"it\".sh",
                                     "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + record.string() + "'\n");
    fs::permissions(editor, fs::perms::owner_all);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, (CString(u"CLSID\\") + LocalMachine::EditorClassId + u"\\LocalServer32"),
                            &key),
              ERROR_SUCCESS);
    const CString command = PathOf(editor);
    RegSetValueExW(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.GetString()),
                   static_cast<DWORD>((command.GetLength() + 1) * 2));
    RegCloseKey(key);
    LocalMachine machine;
    ASSERT_EQ(machine.GetEditorCommand(), command);
    int linkOpened = 0;
    Run(Keep(new Quiet<PixelmereExecuteAction>(Items({first, second, third}), machine,
                                               std::make_unique<UnreachableEditor>(linkOpened))));
    for (int wait = 0; wait < 100 && !fs::exists(record); ++wait)
        Sleep(50);
    Sleep(100);
    EXPECT_EQ(SystemTest::ReadAll(record), "1\n" + FileOf(first).ToUtf8() + "\n");
    EXPECT_EQ(linkOpened, 0);
}

// A copy to a folder takes the files with their pending changes (the turned photo arrives
// turned, pixel for pixel as the album shows it) and leaves no undo step; a move is one undo step
// "Copy Files" that puts the files back.
TEST_F(FileActionsTest, CopyAndMoveToAFolderTakeTheFilesWithTheirChanges)
{
    AlbumItem* turned = AddItem("turned.jpg", ItemFixtures::Jpeg(64, 32, 1, ""));
    turned->Rotate(90);
    const fs::path target = folder / "copies";
    fs::create_directories(target);
    Run(Keep(new Quiet<CopyFileCmdExecuteAction>(ActionState(ActionCopyToFolder), Items({turned}), PathOf(target),
                                                 FALSE)));
    EXPECT_EQ(PictureSize(PathOf(target / "turned.jpg")), CSize(32, 64));
    EXPECT_EQ(Read(target / "turned.jpg"), Read(FileOf(turned)));
    EXPECT_EQ(Undo().GetCount(), 0);

    AlbumItem* moved = AddItem("moved.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    const CString before = FileOf(moved);
    const fs::path away = folder / "moved";
    fs::create_directories(away);
    Run(Keep(new Quiet<MoveFileCmdExecuteAction>(ActionState(ActionMoveToFolder), Items({moved}), PathOf(away),
                                                 FALSE)));
    EXPECT_EQ(FileOf(moved), PathOf(away / "moved.jpg"));
    ASSERT_EQ(Undo().GetCount(), 1);
    EXPECT_EQ(Undo().Top()->GetUndoText(), CString(u"Copy Files"));
    UndoCommand(Undo(), Redo());
    EXPECT_EQ(FileOf(moved), before);
    EXPECT_TRUE(fs::exists(FileSystem::NativePath(before)));
}

} // namespace
