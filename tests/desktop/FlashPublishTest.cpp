// Publishing a Flash slideshow item from the Album view: Create & Share > Publish Flash Slideshow
// and the item's own menu ask for the folder through the folder picker, write the web folder a
// browser opens (the page, the slides and their list, the player files) and hand the page to the
// desktop's opener; a folder an earlier publish filled is asked about first.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kCreateShareMenu = 4;
constexpr int kPublishRow = 10;
constexpr int kItemCreateShareRow = 2;

constexpr const char* kPickerTitle = "Select destination folder:";

// What the desktop's opener was handed, waited for until it was handed `count` things.
std::vector<std::string> Opened(const RecordingDesktop& desktop, size_t count)
{
    std::vector<std::string> opened;
    for (auto end = std::chrono::steady_clock::now() + 60s;
         opened.size() < count && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(200ms))
        opened = desktop.Lines("opened.txt", 200ms);
    return opened;
}

std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What a publish leaves in the folder, checked against the album's photos.
void ExpectPublished(const fs::path& site, int photos)
{
    EXPECT_TRUE(fs::is_regular_file(site / "index.html"));
    EXPECT_TRUE(fs::is_regular_file(site / "lvscripts" / "jsFlashVer.js"));
    EXPECT_TRUE(fs::is_regular_file(site / "lvimages" / "desc.xml"));
    EXPECT_TRUE(fs::is_regular_file(site / "lvimages" / "desc.swf"));
    // Each slide of the list, its picture and its thumbnail are there.
    const std::string desc = Read(site / "lvimages" / "desc.xml");
    const std::regex node("jpegURL=\"([^\"]+)\" thumbURL=\"([^\"]+)\"");
    int slides = 0;
    for (auto it = std::sregex_iterator(desc.begin(), desc.end(), node); it != std::sregex_iterator(); ++it, ++slides) {
        EXPECT_TRUE(fs::is_regular_file(site / "lvimages" / (*it)[1].str())) << (*it)[1];
        EXPECT_TRUE(fs::is_regular_file(site / "lvimages" / (*it)[2].str())) << (*it)[2];
    }
    EXPECT_EQ(slides, photos) << "a slide a photo\n" << desc;
    const std::string page = Read(site / "index.html");
    EXPECT_EQ(page.find("%swf"), std::string::npos) << page;
}

TEST(FlashPublishDesktop, PublishWritesTheWebFolderOpensItsPageAndAsksBeforeOverwriting)
{
    TestSupport::TestFolder target;
    const fs::path site = fs::canonical(target.Path()) / "web";
    fs::create_directories(site);
    RecordingDesktop desktop;
    AlbumProgram program(MakeFlashAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    desktop.Restore();
    std::vector<int> cells;
    program.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= program.Album().photos + 1;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), program.Album().photos + 1) << program.Diagnostics();
    // The Flash slideshow, dated when it was made, comes after the photos.
    Click(program.Client().x + cells.back(), program.Client().y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);

    // Create & Share > Publish Flash Slideshow into an empty folder: no question.
    ASSERT_TRUE(program.ChooseFromMenuBar(kCreateShareMenu, kPublishRow));
    ASSERT_TRUE(PickFolder(program.Program(), kPickerTitle, site, "flash-publish-picker")) << program.Diagnostics();
    std::vector<std::string> opened = Opened(desktop, 1);
    ASSERT_EQ(opened.size(), 1u) << "the page was not opened\n" << program.Diagnostics();
    EXPECT_NE(opened[0].find((site / "index.html").string()), std::string::npos) << opened[0];
    ExpectPublished(site, program.Album().photos);

    // The item's own menu into the same folder: the overwrite question first, then Yes.
    ASSERT_TRUE(program.ChooseFromPhotoMenu(kItemCreateShareRow, kPublishRow, "flash-publish-item-menu", -1));
    ASSERT_TRUE(PickFolder(program.Program(), kPickerTitle, site, "flash-publish-picker-again")) << program.Diagnostics();
    const std::optional<WindowInfo> question =
        program.Program().WaitForWindow(TitleIs("Publish Flash Slideshow"), 10000ms);
    ASSERT_TRUE(question) << "no overwrite question\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*question));
    std::this_thread::sleep_for(500ms);
    SaveShot("flash-publish-overwrite-question", question->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(question->id, 8000ms));
    opened = Opened(desktop, 2);
    EXPECT_EQ(opened.size(), 2u) << "Yes publishes again\n" << program.Diagnostics();
    ExpectPublished(site, program.Album().photos);
}

} // namespace
} // namespace Desktop
