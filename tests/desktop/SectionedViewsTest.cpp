// The program's Date and Folder views reached with F5 and F6, their banners read back from the
// screen.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>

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
    // Tall enough for a day of each photo.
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

} // namespace
} // namespace Desktop
