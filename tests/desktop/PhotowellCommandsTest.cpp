// The program opened on an album of photos, driven from the keyboard: a rating key with nothing
// selected asks about every displayed photo first; after Ctrl+A the same key rates every photo
// at once, read back from the stars the cells show.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <set>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The columns where lit stars appeared since `before`, their gaps closed so that each cell's row
// of stars is one run.
std::vector<Span> LitStarColumns(const QImage& before, const QImage& image)
{
    const QRgb lit = qRgb(0xfa, 0xc4, 0x28);
    auto near = [lit](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(lit)) < 24 && std::abs(qGreen(pixel) - qGreen(lit)) < 24 &&
               std::abs(qBlue(pixel) - qBlue(lit)) < 24;
    };
    std::vector<Span> runs;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) != before.pixel(x, y) && near(image.pixel(x, y)) ? 1 : 0;
        if (count < 2)
            continue;
        if (!runs.empty() && x - runs.back().end < 12)
            runs.back().end = x + 1;
        else
            runs.push_back(Span{x, x + 1});
    }
    return runs;
}

// Photos show: far more colours than the window's own.
bool ManyColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (colours.insert(image.pixel(x, y)).second && colours.size() > 500)
                return true;
    return false;
}

TEST(PhotowellCommands, ARatingKeyAsksForTheWholeAlbumButAfterCtrlARatesEveryPhoto)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum album = MakePhotoAlbum(folder);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    RunningProgram program(ProgramPath(), {album.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1400, 700);
    const std::optional<WindowInfo> sized = WaitUntilSettled(frame->id);
    ASSERT_TRUE(sized);
    // The keys act on the photos the view shows, which come with the album's load.
    const QImage shown = WaitForClientImage(*sized, [](const QImage& image) { return ManyColours(image); });
    ASSERT_TRUE(ManyColours(shown)) << "the photos did not show\n" << program.Diagnostics();
    // The cells stand still once their thumbnails are in.
    const QImage before = WaitForClientImage(*sized, [&](const QImage& image) { return image == Grab(sized->client); });

    // Nothing selected: the key asks first, and No rates nothing.
    PressKeys({"3"});
    const std::optional<WindowInfo> question = program.WaitForWindow(TitleIs("All Displayed Photos"));
    ASSERT_TRUE(question) << program.Diagnostics();
    SaveShot("rating-question", question->Frame());
    PressKeys({"n"});
    ASSERT_TRUE(WaitForWindowGone(question->id));
    EXPECT_TRUE(LitStarColumns(before, Grab(sized->client)).empty());

    PressKeys({"ctrl+a", "3"});
    const QImage rated = WaitForClientImage(*sized, [&](const QImage& image) {
        return static_cast<int>(LitStarColumns(before, image).size()) == album.photos;
    });
    SaveShot("rated", sized->Frame());
    EXPECT_EQ(static_cast<int>(LitStarColumns(before, rated).size()), album.photos) << "three stars in every cell";
    EXPECT_FALSE(program.WaitForWindow(TitleIs("All Displayed Photos"), 500ms)) << "a selection asks nothing";
}

} // namespace
} // namespace Desktop
