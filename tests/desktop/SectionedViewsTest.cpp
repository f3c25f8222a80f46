// The program's Date and Folder views reached with F5 and F6, their banners read back from the
// screen, and photos of a new folder dropped on the Folder view.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

int WaitForBanners(const WindowInfo& window, const std::function<bool(int)>& test)
{
    return CountSectionBanners(
        WaitForClientImage(window, [&test](const QImage& image) { return test(CountSectionBanners(image)); }));
}

TEST(SectionedViews, F5ShowsDateBannersAndF6OneFolderBanner)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const int copied = made.photos;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    // Tall enough for a day of each photo, and wide enough beside the docking column for the
    // folder banner's path to end before the middle of the window.
    ResizeWindow(*frame, 1270, 900);
    ASSERT_TRUE(Activate(*frame));
    EXPECT_EQ(WaitForBanners(*frame, [](int banners) { return banners == 0; }), 0) << "the Album view has none";

    PressKeys({"F5"});
    // The count once it holds still: the view comes up at the place the user left.
    int days = -1;
    WaitForBanners(*frame, [&days](int banners) {
        const bool settled = banners > 0 && banners == days;
        days = banners;
        return settled;
    });
    SaveShot("date-view", frame->Frame());
    EXPECT_GE(days, 1) << "a banner for every day of the photos";
    EXPECT_LE(days, copied);

    PressKeys({"F6"});
    EXPECT_EQ(WaitForBanners(*frame, [](int banners) { return banners == 1; }), 1) << "the one folder of the photos";
    SaveShot("folder-view", frame->Frame());

    PressKeys({"F5"});
    EXPECT_EQ(WaitForBanners(*frame, [days](int banners) { return banners == days; }), days);
}

// Photos of a folder the album does not know yet, dropped from another program onto the Folder
// view, come in under a banner of their own beside the album's folder.
TEST(SectionedViews, PhotosDroppedOnTheFolderViewFromANewFolderGetABannerOfTheirOwn)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path more = std::filesystem::canonical(folder.Path()) / "More";
    std::filesystem::create_directory(more);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(PaintedPhoto(i + 7).save(QString::fromStdString((more / ("new-" + std::to_string(i) + ".jpg")).string()),
                                            "JPEG", 90));

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1270, 900);
    ASSERT_TRUE(Activate(*frame));
    PressKeys({"F6"});
    ASSERT_EQ(WaitForBanners(*frame, [](int banners) { return banners == 1; }), 1) << "the one folder of the photos";
    // The drop comes once the view holds still, every thumbnail in and nothing left to load.
    QImage previous;
    WaitForClientImage(*frame, [&previous](const QImage& image) {
        const bool still = !previous.isNull() && image == previous;
        previous = image;
        return still;
    });

    const std::optional<WindowInfo> settled = ReadWindow(frame->id);
    ASSERT_TRUE(settled);
    const ScreenRect to = settled->client;
    const FileDrop drop = DropFilesFromAnotherProgram({(more / "new-0.jpg").string(), (more / "new-1.jpg").string()},
                                                      to.x + to.width * 3 / 4, to.y + to.height * 3 / 4);
    EXPECT_EQ(drop.ended, "dragged copy") << program.Diagnostics();
    EXPECT_EQ(WaitForBanners(*settled, [](int banners) { return banners == 2; }), 2)
        << "the new folder's banner beside the album's\n" << program.Diagnostics();
    SaveShot("folder-view-dropped-folder", settled->Frame());
}

} // namespace
} // namespace Desktop
