// The program opened on an album of real photos: the Album view shows their thumbnails, read back
// from the screen, and lays them out again when the window changes size.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Where photos show: the pixel columns with more colours than the background,
// frames, shadows, captions and badges give, as runs; gaps narrower than a cell's spacing are
// closed, so that each run is a column of cells.
struct PhotoColumns {
    std::vector<Span> columns;
};

std::vector<Span> Runs(const std::vector<bool>& busy)
{
    constexpr int closedGap = 6;
    std::vector<Span> runs;
    for (int i = 0; i < static_cast<int>(busy.size()); ++i) {
        if (!busy[i])
            continue;
        if (!runs.empty() && i - runs.back().end < closedGap)
            runs.back().end = i + 1;
        else
            runs.push_back(Span{i, i + 1});
    }
    return runs;
}

PhotoColumns FindPhotoColumns(const QImage& image)
{
    constexpr std::size_t manyColours = 40;
    std::vector<std::set<QRgb>> columnColours(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            columnColours[x].insert(image.pixel(x, y));
    std::vector<bool> columns;
    for (const auto& colours : columnColours)
        columns.push_back(colours.size() > manyColours);
    return PhotoColumns{Runs(columns)};
}

// Grabs the window until the test passes or the time is up; the thumbnails arrive from the
// album's cache after the window shows.
PhotoColumns WaitForPhotos(const WindowInfo& window, const std::function<bool(const PhotoColumns&)>& test)
{
    return FindPhotoColumns(WaitForClientImage(window, [&](const QImage& image) { return test(FindPhotoColumns(image)); }));
}

TEST(AlbumView, ShowsTheAlbumsThumbnailsAndLaysThemOutAgainOnResize)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    ASSERT_GE(made.photos, 4);
    const int copied = made.photos;
    const std::filesystem::path album = made.path;

    RunningProgram program(ProgramPath(), {album.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1200, 700);
    // One column of cells for each photo, the spare width spread between them.
    auto oneColumnEach = [copied](const PhotoColumns& found) {
        return static_cast<int>(found.columns.size()) == copied;
    };
    const PhotoColumns wide = WaitForPhotos(*frame, oneColumnEach);
    SaveShot("album-wide", frame->Frame());
    ASSERT_EQ(static_cast<int>(wide.columns.size()), copied) << "photos side by side";

    // A narrower window, still room for every cell in the row: the cells move closer together.
    ResizeWindow(*frame, 700, 700);
    auto closer = [&](const PhotoColumns& found) {
        return oneColumnEach(found) && found.columns[1].Middle() - found.columns[0].Middle() <
                                           wide.columns[1].Middle() - wide.columns[0].Middle();
    };
    const PhotoColumns narrow = WaitForPhotos(*frame, closer);
    SaveShot("album-narrow", frame->Frame());
    ASSERT_EQ(static_cast<int>(narrow.columns.size()), copied);
    EXPECT_TRUE(closer(narrow)) << "cells " << narrow.columns[1].Middle() - narrow.columns[0].Middle()
                                << " apart, before the resize " << wide.columns[1].Middle() - wide.columns[0].Middle();
    EXPECT_LT(narrow.columns[0].begin, wide.columns[0].begin);
}

} // namespace
} // namespace Desktop
