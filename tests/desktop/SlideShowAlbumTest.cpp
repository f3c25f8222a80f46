// An album that holds a slideshow item: the program opens it with the item shown in the Album
// view beside its photos, and File > Exit keeps the slideshow, its title and its transition.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(SlideShowAlbum, OpensWithTheSlideShowItemAndKeepsItThroughFileExit)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum photos = MakePhotoAlbum(folder);
    ASSERT_FALSE(photos.path.empty()) << photos.diagnostics;
    const std::optional<std::filesystem::path> album = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", photos.photos, "Shows.lmv", "--slideshow");
    ASSERT_TRUE(album);
    ASSERT_EQ(AlbumReportLines(*album, "slideshow "), std::vector<std::string>{"Holiday Show 2"});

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
    EXPECT_EQ(AlbumReportLines(*album, "slideshow "), std::vector<std::string>{"Holiday Show 2"});
}

} // namespace
} // namespace Desktop
