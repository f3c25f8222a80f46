// The developer menu's Deep Zoom commands in the program opened on an album of photos, with the
// user's developer setting on: after Ctrl+A, DEBUG > DZC > "dzc_output..." asks for a folder in the
// "Pick Dir" picker and writes the collection of every photo there; a photo whose file has gone
// ends the export with a message naming it; "dzc viewport" shows nothing.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

// The DZC pop-up's row in the DEBUG menu, and the rows of its two commands.
constexpr int kDeepZoomRow = 3;
constexpr int kOutputRow = 0;
constexpr int kViewportRow = 1;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program on an album of photos as a developer runs it: one run ends by File > Exit, which
// stores the user's settings, the developer setting is turned on in them, and the program starts
// again with its DEBUG menu.
class DeepZoomExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakePhotoAlbum(folder);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        std::optional<WindowInfo> first = program->WaitForMainWindow();
        ASSERT_TRUE(first) << program->Diagnostics();
        ASSERT_TRUE(RestartWithDeveloperMenu(*program, *first, {album.path.string()}));
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        ResizeWindow(*frame, 1400, 700);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown =
            WaitForClientImage(sized, [&](const QImage& image) { return CountPhotoColumns(image) == album.photos; });
        ASSERT_EQ(CountPhotoColumns(shown), album.photos) << "the photos did not show\n" << program->Diagnostics();
    }

    // Ctrl+A, then the row of the DZC pop-up in the DEBUG menu, the menu bar's last item.
    void ChooseDeveloperRow(int row)
    {
        ASSERT_TRUE(Activate(sized));
        PressKeys({"ctrl+a"});
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, -1);
        ASSERT_TRUE(menu) << "the DEBUG menu did not open\n" << program->Diagnostics();
        const std::optional<WindowInfo> deepZoom = OpenSubmenu(*program, *menu, kDeepZoomRow);
        ASSERT_TRUE(deepZoom) << "the DZC pop-up did not open\n" << DescribeWindows(program->Pid());
        ASSERT_EQ(MenuItemRows(*deepZoom).size(), 2u) << "the DZC pop-up holds other rows";
        const ScreenRect shown = menu->Frame();
        const ScreenRect pop = deepZoom->Frame();
        const int left = std::min(shown.x, pop.x);
        const int top = std::min(shown.y, pop.y);
        SaveShot("debug-menu", {left, top, std::max(shown.Right(), pop.Right()) - left, std::max(shown.Bottom(), pop.Bottom()) - top});
        ASSERT_TRUE(ClickMenuRow(*deepZoom, row)) << "the DZC pop-up has no row " << row;
    }

    // The picker titled "Pick Dir", the folder's path typed into its name box and Enter.
    void PickFolder(const std::filesystem::path& out)
    {
        const std::optional<WindowInfo> picker = program->WaitForWindow(TitleIs("Pick Dir"), 10000ms);
        ASSERT_TRUE(picker) << "no folder picker came up\n" << program->Diagnostics();
        ASSERT_TRUE(WaitForFocus(picker->id));
        WaitUntilSettled(picker->id);
        SaveShot("dzc-pick-dir", picker->Frame());
        TypeText(out.string());
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(picker->id, 10000ms)) << "the picker stayed\n" << program->Diagnostics();
    }

    TestSupport::TestFolder folder;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(DeepZoomExport, TheDeveloperMenuWritesTheSelectedPhotosAsACollectionIntoThePickedFolder)
{
    const std::filesystem::path out = folder.Path() / "collection";
    std::filesystem::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(ChooseDeveloperRow(kOutputRow));
    ASSERT_NO_FATAL_FAILURE(PickFolder(out));
    // The export runs on the interface thread; the collection descriptor is its last file.
    const auto descriptor = out / "dzc_output.xml";
    for (int i = 0; i < 600 && !std::filesystem::exists(descriptor); ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(std::filesystem::exists(descriptor)) << program->Diagnostics();
    std::this_thread::sleep_for(500ms);
    const std::string collection = ReadAll(descriptor);
    EXPECT_NE(collection.find("NextItemId=\"" + std::to_string(album.photos) + "\""), std::string::npos) << collection;
    int descriptors = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out / "dzc_output_images"))
        descriptors += entry.path().extension() == ".xml" ? 1 : 0;
    EXPECT_EQ(descriptors, album.photos);
    for (int level = 0; level <= 8; ++level)
        EXPECT_TRUE(std::filesystem::exists(out / "dzc_output_files" / std::to_string(level) / "0_0.jpg")) << level;
    // A successful export says nothing.
    EXPECT_FALSE(program->WaitForWindow(IsNoneOf({sized.id}), 1000ms)) << DescribeWindows(program->Pid());
    SaveShot("dzc-exported", sized.Frame());
}

TEST_F(DeepZoomExport, APhotoWhoseFileHasGoneEndsTheExportWithAMessage)
{
    std::filesystem::path gone;
    for (const auto& entry : std::filesystem::directory_iterator(album.path.parent_path() / "Holiday"))
        if (entry.path().extension() == ".jpg")
            gone = entry.path();
    ASSERT_FALSE(gone.empty());
    std::filesystem::remove(gone);
    const std::filesystem::path out = folder.Path() / "collection";
    std::filesystem::create_directories(out);
    ASSERT_NO_FATAL_FAILURE(ChooseDeveloperRow(kOutputRow));
    ASSERT_NO_FATAL_FAILURE(PickFolder(out));
    // The message box, not the picker's name completion closing after it.
    const std::optional<WindowInfo> message =
        program->WaitForWindow(AllOf({IsNoneOf({sized.id}), TitleIs("Lumivault")}), 60000ms);
    ASSERT_TRUE(message) << "the failed export said nothing\n" << program->Diagnostics();
    WaitUntilSettled(message->id);
    SaveShot("dzc-export-failed", message->Frame());
    EXPECT_FALSE(std::filesystem::exists(out / "dzc_output.xml"));
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(message->id));
}

TEST_F(DeepZoomExport, TheViewportCommandShowsNothing)
{
    ASSERT_NO_FATAL_FAILURE(ChooseDeveloperRow(kViewportRow));
    EXPECT_FALSE(program->WaitForWindow(IsNoneOf({sized.id}), 1500ms)) << DescribeWindows(program->Pid());
    // The program still answers: its File menu opens.
    EXPECT_TRUE(OpenMenuBarItem(*program, sized, 0)) << program->Diagnostics();
    PressKeys({"Escape"});
}

} // namespace
} // namespace Desktop
