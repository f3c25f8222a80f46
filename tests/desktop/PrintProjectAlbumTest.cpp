// An album that holds a print project: the program opens it with the project shown in the Album
// view beside its photos, and File > Exit keeps the project's job, its layout and its photos.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(PrintProjectAlbum, OpensWithThePrintProjectAndKeepsItsJobThroughFileExit)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum photos = MakePhotoAlbum(folder);
    ASSERT_FALSE(photos.path.empty()) << photos.diagnostics;
    const std::optional<std::filesystem::path> album = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", photos.photos, "Prints.lmv", "--printjob");
    ASSERT_TRUE(album);
    const std::string job = "1 2x2 1 " + std::to_string(photos.photos);
    ASSERT_EQ(AlbumReportLines(*album, "printjob "), std::vector<std::string>{job});

    RunningProgram program(ProgramPath(), {album->string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1400, 700);
    std::vector<int> cells;
    WaitForClientImage(*frame, [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos.photos + 1;
    });
    SaveShot("print-project-album", frame->Frame());
    EXPECT_EQ(static_cast<int>(cells.size()), photos.photos + 1)
        << "the photos and the print project are shown\n" << program.Diagnostics();

    const auto tags = ExitAndReadAlbumTags(program, *frame, *album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(static_cast<int>(tags->size()), photos.photos + 1);
    EXPECT_EQ(AlbumReportLines(*album, "printjob "), std::vector<std::string>{job});
}

} // namespace
} // namespace Desktop
