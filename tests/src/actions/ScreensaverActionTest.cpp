/*
 * Runs ScreensaverAction against a shell stub and checks what the program is handed: its
 * arguments, the list file and the copies of the photos. A run puts the copies in a folder below
 * the data folder and their paths in a list in the temporary folder, then starts the program. The
 * stub is a process of its own and may still be busy when the action has ended, so tests wait for
 * its arguments file before they read what it wrote. Nothing waits where the program cannot start.
 */
#include "src/actions/ScreensaverAction.h"

#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/items/ItemFixtures.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class QuietScreensaver : public ScreensaverAction {
public:
    using ScreensaverAction::ScreensaverAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietThread<ActionPrepareThread>(this); }
};

// A file that cannot be opened gives an empty list, so a stub that never ran shows up as a wrong
// count in the caller and not as an exception.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Creates the folder and returns its path in one expression, so that a member initialiser can use
// it.
CString MadeFolder(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path);
    return CString::FromUtf8(path.string());
}

class ScreensaverTest : public ActionsTest {
protected:
    // The folder member comes from the base class and so exists before temporary is initialised.
    // The blanks and the semicolon in the name would break the list's path if the command line
    // were split or read by a shell.
    ScreensaverTest() : temporary(MadeFolder(folder.Path() / "temp; with blanks"))
    {
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        std::filesystem::create_directories(folder.Path() / "data");
        // The stub writes down its arguments, one a line, and the list it was handed.
        stub = folder.Write("bin/screensaver", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                                   (folder.Path() / "arguments.txt").string() + ".part\"\n" +
                                                   "cp \"$4\" \"" + (folder.Path() / "list.txt").string() +
                                                   "\"\nmv \"" + (folder.Path() / "arguments.txt").string() +
                                                   ".part\" \"" + (folder.Path() / "arguments.txt").string() + "\"\n");
        std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
        window.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr);
    }
    ~ScreensaverTest() override { window.DestroyWindow(); }

    std::filesystem::path CopyFolder() const { return folder.Path() / "data" / ScreensaverAction::FolderName; }
    // Runs the action as the execution queue does; the action is kept for its record.
    QuietScreensaver* Run(const std::vector<AlbumItem*>& list, const std::filesystem::path& program)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> items;
        for (AlbumItem* item : list)
            items.Add(item);
        auto* action = new QuietScreensaver(items, PathOf(program), PathOf(folder.Path() / "data"), temporary, &window);
        // This reference passes to kept, so the action outlives Finish and a test can still ask it
        // for its destinations.
        action->AddRef();
        kept.emplace_back(action);
        action->Do();
        Finish(action);
        return action;
    }
    std::vector<std::string> WaitForArguments() const
    {
        const auto file = folder.Path() / "arguments.txt";
        // Gives the stub up to 100 x 50 ms, or 5 seconds. After that the missing file reads as no
        // arguments.
        for (int i = 0; i < 100 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return Lines(file);
    }

    // Commands are reference counted, so the smart pointer gives its reference back instead of
    // deleting.
    struct Release {
        void operator()(Cmd* command) const { command->Release(); }
    };
    TempFolder temporary;
    CWnd window;
    std::filesystem::path stub;
    // Declared last and so destroyed first, while the temporary folder and the window object that
    // the actions were given still exist.
    std::vector<std::unique_ptr<Cmd, Release>> kept;
};

TEST_F(ScreensaverTest, TheScreensaverGetsTheSixSwitchesAndAListOfTheCopies)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    AlbumItem* b = AddItem("b.png", ItemFixtures::Png(8, 8));
    QuietScreensaver* action = Run({a, b}, stub);
    const std::vector<std::string> arguments = WaitForArguments();
    ASSERT_EQ(arguments.size(), 6u);
    CRect rect;
    window.GetWindowRect(&rect);
    CString rectangle;
    // The rectangle is sent as four edges, not as a position and size: the window made at 10,20
    // with 300 x 200 gives 10,20,310,220.
    rectangle.Format(u"%li,%li,%li,%li", long(rect.left), long(rect.top), long(rect.right), long(rect.bottom));
    CString handle;
    handle.Format(u"%li", long(reinterpret_cast<LONG_PTR>(window.GetSafeHwnd())));
    EXPECT_EQ(arguments[0], "/i");
    EXPECT_EQ(arguments[1], handle.ToUtf8());
    EXPECT_EQ(arguments[2], "/f");
    // The list's path, blanks and ";" in it, reaches the program as one argument.
    EXPECT_EQ(arguments[3].rfind((folder.Path() / "temp; with blanks").string(), 0), 0u) << arguments[3];
    EXPECT_EQ(arguments[3].substr(arguments[3].size() - 4), ".txt");
    EXPECT_EQ(arguments[4], "/p");
    EXPECT_EQ(arguments[5], rectangle.ToUtf8());
    const std::string copies = CopyFolder().string();
    // The list names the copies, not the photos' own files, in the order of the items.
    EXPECT_EQ(Lines(folder.Path() / "list.txt"), std::vector<std::string>({copies + "/a.jpg", copies + "/b.png"}));
    EXPECT_EQ(Read(CopyFolder() / "a.jpg"), Read(a->GetStatus()->GetFileName()));
    EXPECT_EQ(action->GetDestinations().GetSize(), 2);
}

TEST_F(ScreensaverTest, TwoPhotosOfOneNameLeaveTheLaterCopyListedTwice)
{
    std::filesystem::create_directories(folder.Path() / "one");
    std::filesystem::create_directories(folder.Path() / "two");
    AlbumItem* first = AddItem("one/photo.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    // Wider than the first photo, so the two files differ in content and the check below can tell
    // whose copy survived.
    AlbumItem* second = AddItem("two/photo.jpg", ItemFixtures::Jpeg(24, 16, 1, ""));
    Run({first, second}, stub);
    WaitForArguments();
    const std::string copy = (CopyFolder() / "photo.jpg").string();
    // Both photos are copied to photo.jpg, the second over the first, yet the list keeps one entry
    // for each item.
    EXPECT_EQ(Lines(folder.Path() / "list.txt"), std::vector<std::string>({copy, copy}));
    EXPECT_EQ(Read(CopyFolder() / "photo.jpg"), Read(second->GetStatus()->GetFileName()));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CopyFolder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>({"photo.jpg"}));
}

TEST_F(ScreensaverTest, ARunFirstRemovesThePreviousRunsFolder)
{
    std::filesystem::create_directories(CopyFolder());
    folder.Write("data/" + std::string(CString(ScreensaverAction::FolderName).ToUtf8()) + "/old.jpg", "old");
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    Run({a}, stub);
    WaitForArguments();
    // The leftover has a name that the new run does not write, so only removing the folder, not
    // overwriting, makes it disappear.
    EXPECT_FALSE(std::filesystem::exists(CopyFolder() / "old.jpg"));
    EXPECT_TRUE(std::filesystem::exists(CopyFolder() / "a.jpg"));
}

TEST_F(ScreensaverTest, AScreensaverThatCannotStartLeavesNoCopyFolder)
{
    AlbumItem* a = AddItem("a.jpg", ItemFixtures::Jpeg(16, 16, 1, ""));
    const std::filesystem::path notProgram = folder.Write("bin/not-a-program", "plain text");
    // Two ways for a start to fail: no file at all, and a file that exists but is plain text.
    for (const std::filesystem::path& program : {folder.Path() / "bin" / "missing", notProgram}) {
        Run({a}, program);
        // With no program to read them, the copies must not stay behind in the data folder.
        EXPECT_FALSE(std::filesystem::exists(CopyFolder())) << program;
    }
}

} // namespace
