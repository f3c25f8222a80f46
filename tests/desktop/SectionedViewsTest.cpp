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

// The banners of the view, read from its rows: a banner is 26 rows whose first and last (its
// frame) are of one colour across the middle of the view, and whose middle row is of another
// colour (the painted bar, whose faint glow may vary it by a few levels), clear of the date or
// path at its left and the buttons at its right.
int CountBanners(const QImage& image)
{
    const int from = image.width() * 6 / 10, to = image.width() * 8 / 10;
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
               std::abs(qBlue(a) - qBlue(b)) <= 4;
    };
    auto uniform = [&](int y, QRgb& colour) {
        if (y < 0 || y >= image.height())
            return false;
        colour = image.pixel(from, y);
        for (int x = from; x < to; ++x)
            if (!near(image.pixel(x, y), colour))
                return false;
        return true;
    };
    int banners = 0;
    for (int y = 0; y + 25 < image.height(); ++y) {
        QRgb top = 0, bottom = 0, middle = 0, above = 0;
        if (uniform(y, top) && uniform(y + 25, bottom) && uniform(y + 12, middle) && near(top, bottom) &&
            !near(middle, top) && !(uniform(y - 1, above) && near(above, top))) {
            ++banners;
            y += 25;
        }
    }
    return banners;
}

int WaitForBanners(const WindowInfo& window, const std::function<bool(int)>& test)
{
    return CountBanners(WaitForClientImage(window, [&test](const QImage& image) { return test(CountBanners(image)); }));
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
    ResizeWindow(*frame, 1000, 900);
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
