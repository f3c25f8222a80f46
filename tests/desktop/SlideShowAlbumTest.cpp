// An album that holds a slideshow item: the program opens it with the item shown in the Album
// view beside its photos, and File > Exit keeps the slideshow, its title and its transition.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>
#include <regex>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The album of the photos in the folder with a slideshow item over them, made by the album sample.
std::optional<std::filesystem::path> MakeSlideShowAlbum(const TestSupport::TestFolder& folder,
                                                        const std::filesystem::path& photos, int count)
{
    const std::filesystem::path path = folder / "Shows.lmv";
    RunningProgram maker(AlbumSamplePath(), {photos.string(), path.string(), "--slideshow"}, true);
    const std::optional<std::string> saved = maker.Process().WaitForLine(std::regex("^(saved|failed)"), 60000ms);
    maker.Process().WaitForExit(10000ms);
    if (saved != std::optional<std::string>("saved " + std::to_string(count + 1))) {
        ADD_FAILURE() << "the album was not made\n" << maker.Diagnostics();
        return std::nullopt;
    }
    return path;
}

// The slideshow items of a saved album, "<title> <transition>", as the album sample reads them.
std::vector<std::string> SlideShowsOf(const std::filesystem::path& album)
{
    RunningProgram reader(AlbumSamplePath(), {"--tags", album.string()}, true);
    std::vector<std::string> shows;
    while (const std::optional<std::string> line =
               reader.Process().WaitForLine(std::regex("^(slideshow |items|failed)"), 30000ms)) {
        if (line->rfind("slideshow ", 0) != 0)
            break;
        shows.push_back(line->substr(10));
    }
    return shows;
}

TEST(SlideShowAlbum, OpensWithTheSlideShowItemAndKeepsItThroughFileExit)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum photos = MakePhotoAlbum(folder);
    ASSERT_FALSE(photos.path.empty()) << photos.diagnostics;
    const std::optional<std::filesystem::path> album =
        MakeSlideShowAlbum(folder, std::filesystem::canonical(folder.Path()) / "Holiday", photos.photos);
    ASSERT_TRUE(album);
    ASSERT_EQ(SlideShowsOf(*album), std::vector<std::string>{"Holiday Show 2"});

    RunningProgram program(ProgramPath(), {album->string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1400, 700);
    std::vector<int> cells;
    const QImage view = WaitForClientImage(*frame, [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos.photos + 1;
    });
    SaveShot("slideshow-album", frame->Frame());
    EXPECT_EQ(static_cast<int>(cells.size()), photos.photos + 1)
        << "the photos and the slideshow item are shown\n" << program.Diagnostics();

    const auto tags = ExitAndReadAlbumTags(program, *frame, *album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(static_cast<int>(tags->size()), photos.photos + 1);
    EXPECT_EQ(SlideShowsOf(*album), std::vector<std::string>{"Holiday Show 2"});
}

} // namespace
} // namespace Desktop
