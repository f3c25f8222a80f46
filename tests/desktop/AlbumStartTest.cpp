// The program started on an album of a few hundred photos whose thumbnail cache is gone: the
// window comes up, the Album view shows the thumbnails of the cells on screen, and the wheel
// brings the last cells with their thumbnails too.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <optional>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kPhotos = 250;

TEST(AlbumStart, ShowsTheThumbnailsOnScreenWithoutACacheAndThoseTheWheelScrollsTo)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePaintedAlbum(folder, kPhotos);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    ASSERT_FALSE(std::filesystem::exists(made.path.parent_path() / "LumivaultCache"));

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1470, 700);
    // Several columns of cells, each showing a photo.
    auto rowOfPhotos = [](const QImage& image) { return CountPhotoColumns(image) >= 5; };
    const QImage top = WaitForClientImage(*frame, rowOfPhotos);
    SaveShot("album-start-top", frame->Frame());
    ASSERT_TRUE(rowOfPhotos(top)) << CountPhotoColumns(top) << " columns of photos at the top\n" << program.Diagnostics();

    // The wheel turned down over the view, far enough for the last cells.
    for (int turn = 0; turn < 60; ++turn)
        Click(frame->client.x + 700, frame->client.y + 300, 5);
    const QImage end = WaitForClientImage(*frame, [&](const QImage& image) { return image != top && rowOfPhotos(image); });
    SaveShot("album-start-end", frame->Frame());
    EXPECT_NE(end, top) << "the wheel scrolled the view";
    EXPECT_TRUE(rowOfPhotos(end)) << CountPhotoColumns(end) << " columns of photos further down";
    EXPECT_TRUE(std::filesystem::exists(made.path.parent_path() / "LumivaultCache")) << "the thumbnails are kept";
}

} // namespace
} // namespace Desktop
