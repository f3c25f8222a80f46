// Clips dropped from a file manager onto the Album view: whole and cut ones are all added, the
// whole one showing its first frame and the cut ones the film placeholder, and resting the
// pointer on one plays it in place, or shows the clip placeholder for a clip whose pictures
// cannot be decoded.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestClips.h"

namespace Desktop {
namespace {

// The colours that make up most of the placeholder picture: each at least a twentieth of it.
std::set<QRgb> PlaceholderColours()
{
    const QImage picture(QStringLiteral(LUMIVAULT_CLIP_PLACEHOLDER));
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                ++counts[picture.pixel(x, y) | 0xFF000000u];
    std::set<QRgb> colours;
    for (const auto& [colour, count] : counts)
        if (count * 20 >= picture.width() * picture.height())
            colours.insert(colour);
    return colours;
}

// The bounding box of the pixels that differ between two pictures of the same place.
QRect ChangedBox(const QImage& before, const QImage& after)
{
    QRect box;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

std::size_t CountColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The centres of the cells' pictures in the client area: a video cell shows the film strip of
// the video placeholder, whose darkest colour is the placeholder's too.
std::vector<QPoint> FilmStripCentres(const QImage& image, QRgb dark)
{
    constexpr int dockingColumnWidth = 270;
    // The strips on both sides of one picture belong together; cells stand far apart.
    constexpr int closedGap = 60;
    std::vector<std::pair<int, int>> runs;
    int top = image.height(), bottom = 0;
    for (int x = dockingColumnWidth; x < image.width(); ++x) {
        int darkPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            if ((image.pixel(x, y) | 0xFF000000u) == dark) {
                ++darkPixels;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (darkPixels < 10)
            continue;
        if (!runs.empty() && x - runs.back().second < closedGap)
            runs.back().second = x + 1;
        else
            runs.emplace_back(x, x + 1);
    }
    std::vector<QPoint> centres;
    for (const auto& [begin, end] : runs)
        centres.emplace_back((begin + end) / 2, (top + bottom) / 2);
    return centres;
}

// The middle of the framed picture along the strips' row that shows the frame; none when no
// picture there does.
std::optional<QPoint> PictureShowing(const QImage& image, const std::vector<QPoint>& strips, const QImage& frame)
{
    if (strips.empty())
        return std::nullopt;
    const int y = strips[0].y();
    for (int x = 0; x < image.width(); x += 8) {
        const QRect picture = FramedPicture(image, QPoint(x, y));
        if (picture.width() >= 30 && picture.height() >= 20 && UpperDifference(image.copy(picture), frame) < 24)
            return picture.center();
    }
    return std::nullopt;
}

// A whole clip and three cut where their samples begin (MP4, Matroska, AVI) in a new folder
// beside the album; their paths, none when one could not be written.
std::vector<std::string> WriteClips(const TestSupport::TestFolder& folder)
{
    const struct {
        const char* name;
        TestClipShape shape;
    } clips[] = {
        {"whole.mp4", {.width = 64, .height = 48, .frames = 40}},
        {"cut.mp4", {.frames = 20, .samplesCut = true}},
        {"cut.mkv", {.frames = 20, .soundSeconds = 1, .samplesCut = true}},
        {"cut.avi", {.frames = 20, .soundSeconds = 1, .samplesCut = true}},
    };
    const std::filesystem::path where = std::filesystem::canonical(folder.Path()) / "Clips";
    std::filesystem::create_directory(where);
    std::vector<std::string> paths;
    for (const auto& clip : clips) {
        paths.push_back((where / clip.name).string());
        if (!WriteTestClip(paths.back(), clip.shape))
            return {};
    }
    return paths;
}

TEST(VideoPreview, DroppedClipsAreAddedAndAHoverPlaysAWholeOneOrShowsThePlaceholderForACutOne)
{
    TestSupport::TestFolder folder;
    const std::vector<std::string> dropped = WriteClips(folder);
    ASSERT_EQ(dropped.size(), 4u) << "the clips could not be written";
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::set<QRgb> placeholder = PlaceholderColours();
    ASSERT_GE(placeholder.size(), 2u);
    const QRgb dark = *std::min_element(placeholder.begin(), placeholder.end(),
                                        [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1470, 700);
    WaitForClientImage(*frame, [&](const QImage& image) { return CountPhotoColumns(image) == made.photos; });

    // The clips come from another program as a list of file URLs.
    const std::optional<WindowInfo> settled = ReadWindow(frame->id);
    ASSERT_TRUE(settled);
    const ScreenRect to = settled->client;
    const FileDrop drop = DropFilesFromAnotherProgram(dropped, to.x + to.width * 3 / 4, to.y + to.height * 3 / 4);
    EXPECT_EQ(drop.ended, "dragged copy") << program.Diagnostics();

    // The view then shows the import: every clip, the cut ones too, each a video cell; the whole
    // one shows its first frame, the cut ones, whose frames do not decode, the film strip.
    const QImage firstFrame = FirstMovieFrame(dropped[0]);
    ASSERT_FALSE(firstFrame.isNull()) << "the whole clip's first frame decodes";
    MoveMouse(to.x + to.width - 30, to.y + to.height - 40);
    std::optional<QPoint> whole;
    const QImage cells = WaitForClientImage(*settled, [&](const QImage& image) {
        const std::vector<QPoint> strips = FilmStripCentres(image, dark);
        whole = strips.size() == dropped.size() - 1 ? PictureShowing(image, strips, firstFrame) : std::nullopt;
        return whole.has_value();
    });
    SaveShot("video-cells", settled->Frame());
    std::vector<QPoint> centres = FilmStripCentres(cells, dark);
    ASSERT_EQ(centres.size(), dropped.size() - 1) << "the cut clips show the film strip\n" << program.Diagnostics();
    ASSERT_TRUE(whole) << "the whole clip shows its first frame\n" << program.Diagnostics();
    centres.push_back(*whole);

    // The cores of the add load the clips side by side, so the cells come in no fixed order:
    // the whole clip plays in one of them and the placeholder shows in all the others.
    int playing = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const QPoint centre = centres[i];
        const ScreenRect around{to.x + centre.x() - 36, to.y + centre.y() - 36, 72, 72};
        MoveMouse(to.x + to.width - 30, to.y + to.height - 40);
        std::this_thread::sleep_for(300ms);
        const QImage before = Grab(around);
        // Resting on the picture opens the preview after the two seconds the settings give.
        MoveMouse(to.x + centre.x() - 2, to.y + centre.y() - 2);
        MoveMouse(to.x + centre.x(), to.y + centre.y());
        QImage shown;
        const auto end = std::chrono::steady_clock::now() + 8s;
        do {
            std::this_thread::sleep_for(200ms);
            shown = Grab(around);
        } while (ChangedBox(before, shown).isEmpty() && std::chrono::steady_clock::now() < end);
        std::this_thread::sleep_for(500ms);
        shown = Grab(around);
        std::this_thread::sleep_for(600ms);
        const QImage later = Grab(around);
        SaveShot("video-preview-" + std::to_string(i), around);
        const QRect box = ChangedBox(before, shown);
        ASSERT_FALSE(box.isEmpty()) << "no preview opened\n" << program.Diagnostics();
        if (!ChangedBox(shown, later).isEmpty()) {
            ++playing;
            EXPECT_GT(CountColours(shown.copy(box)), 100u) << "the clip's own pictures show";
            continue;
        }
        // Nothing moves: the placeholder's colours stand where the cell's picture was.
        EXPECT_TRUE(ChangedBox(shown, later).isEmpty()) << "the placeholder stands still";
        const QImage changed = shown.copy(box);
        // Where the placeholder is clear the preview shows the view's own background, as below the row.
        const QRgb erase = cells.pixel(centre.x(), std::min(cells.height() - 1, centre.y() + 150));
        int ofPlaceholder = 0;
        for (int y = 0; y < changed.height(); ++y)
            for (int x = 0; x < changed.width(); ++x) {
                const QRgb pixel = changed.pixel(x, y) | 0xFF000000u;
                ofPlaceholder += placeholder.count(pixel) != 0 || pixel == (erase | 0xFF000000u) ? 1 : 0;
            }
        EXPECT_GT(ofPlaceholder * 10, changed.width() * changed.height() * 9)
            << ofPlaceholder << " of " << changed.width() * changed.height() << " pixels are the placeholder's";
    }
    EXPECT_EQ(playing, 1) << "only the whole clip plays";
    MoveMouse(to.x + to.width - 30, to.y + to.height - 40);
}

} // namespace
} // namespace Desktop
