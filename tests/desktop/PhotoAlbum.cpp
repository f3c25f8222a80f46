/*
 * Builds photo folders on disk, has the album sample turn them into albums or report on saved
 * ones, and reads screen grabs pixel by pixel. Photos must be in place before MakeAlbumOf runs the
 * sample, since its report must name the same count the caller passes. A failed album comes back
 * with an empty path, so callers check that before using it. The filesystem calls take no error
 * code and throw on failure. The picture functions keep no state and assume fixed sizes and
 * colours of the program's layout, so a change to that layout must be matched here.
 */
#include "tests/desktop/PhotoAlbum.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {

// The grain depends on the pixel's position alone, so the same picture gives the same result each
// time. Red only loses by it, while green and blue move either way: grey 100 becomes (94, 94, 94)
// at (0, 0), where the grain is -6, and (99, 101, 101) at (1, 0), where it is 1.
QImage WithGrain(QImage image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The remainder is taken unsigned, so it stays 0 to 12 even where a product wraps;
            // only then does the cast let the subtraction reach -6 to 6.
            const int grain = static_cast<int>((x * 7919u + y * 104729u + (x ^ y) * 31u) % 13u) - 6;
            image.setPixel(x, y, qRgb(std::clamp(qRed(pixel) - std::abs(grain), 0, 255),
                                      std::clamp(qGreen(pixel) + grain, 0, 255), std::clamp(qBlue(pixel) + grain, 0, 255)));
        }
    return image;
}

// The name alone decides, at any depth. The walk has no set order, so sort the result before
// comparing it with a list.
std::vector<std::filesystem::path> RevertCopiesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find("_BAK_") != std::string::npos)
            found.push_back(entry.path());
    return found;
}

QImage PaintedPhoto(int number)
{
    QImage image(640, 480, QImage::Format_RGB32);
    // The number changes the slope of red and the offsets of green and blue: pixel (10, 0) is (20,
    // 0, 10) for photo 0 and (30, 60, 50) for photo 1. Numbers 0 to 255 each have their own red
    // slope.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * (number + 2)) % 256, (y * 3 + number * 60) % 256, ((x ^ y) + number * 40) % 256));
    return image;
}

PhotoAlbum MakePhotoAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Holiday";
    std::filesystem::create_directory(photos);
    const char* chosen = std::getenv("LUMIVAULT_PHOTOS");
    // A variable that is set but empty counts as not set.
    const std::filesystem::path fixtures = chosen != nullptr && *chosen != 0 ? chosen : TestSupport::FixturePhotos();
    int copied = 0;
    if (std::filesystem::is_directory(fixtures)) {
        // The extension is compared exactly, so ".JPG" and ".jpeg" files are left out of both the
        // folder and the count.
        for (const auto& entry : std::filesystem::directory_iterator(fixtures))
            if (entry.path().extension() == ".jpg") {
                std::filesystem::copy_file(entry.path(), photos / entry.path().filename());
                // A copy can take over the mode of a read-only fixture; cases that change or cut
                // the photo need to write to it.
                std::filesystem::permissions(photos / entry.path().filename(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add);
                ++copied;
            }
    } else {
        // Painting depends on the folder being absent, not on its holding no photos: a folder
        // without ".jpg" files goes on with a count of 0.
        for (; copied < 4; ++copied)
            if (!PaintedPhoto(copied).save(
                    QString::fromStdString((photos / ("painted-" + std::to_string(copied) + ".jpg")).string()), "JPEG",
                    90))
                return album;
    }
    return MakeAlbumOf(folder, photos, copied);
}

PhotoAlbum MakeAlbumOf(const TestSupport::TestFolder& folder, const std::filesystem::path& photos, int count,
                       const std::vector<std::string>& options)
{
    PhotoAlbum album;
    const std::filesystem::path path = folder / "Holiday.lmv";
    std::vector<std::string> arguments = {photos.string(), path.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // The further options follow the two paths on the sample's command line.
    RunningProgram maker(AlbumSamplePath(), arguments, true);
    // Matching "failed" as well ends the wait at once when the sample gives up, instead of after
    // the full minute.
    const std::optional<std::string> saved = maker.Process().WaitForLine(std::regex("^(saved|failed)"), 60000ms);
    const bool exited = maker.Process().WaitForExit(10000ms).has_value();
    // The whole line must agree: with a count of 4, "saved 3" fails, and so does no line at all,
    // as an empty optional equals no text. The exit was awaited before this test, so the sample
    // has ended before the path is handed out.
    if (saved != std::optional<std::string>("saved " + std::to_string(count)) || !exited) {
        album.diagnostics = maker.Diagnostics();
        return album;
    }
    album.path = path;
    album.photos = count;
    return album;
}

// Unlike MakeAlbumOf, this adds the test failure itself, so a caller has only to stop on an empty
// result.
std::optional<std::filesystem::path> MakeProjectAlbum(const TestSupport::TestFolder& folder,
                                                      const std::filesystem::path& photos, int count,
                                                      const std::string& name, const std::string& option)
{
    const std::filesystem::path path = folder / name;
    RunningProgram maker(AlbumSamplePath(), {photos.string(), path.string(), option}, true);
    const std::optional<std::string> saved = maker.Process().WaitForLine(std::regex("^(saved|failed)"), 60000ms);
    maker.Process().WaitForExit(10000ms);
    // The project is saved as one more item: four photos must give "saved 5".
    if (saved != std::optional<std::string>("saved " + std::to_string(count + 1))) {
        ADD_FAILURE() << "the album was not made\n" << maker.Diagnostics();
        return std::nullopt;
    }
    return path;
}

namespace {

// The photo album with the album sample's project for `option` over its photos, saved as `name`.
PhotoAlbum MakeAlbumWithProject(const TestSupport::TestFolder& folder, const std::string& name,
                                const std::string& option)
{
    // The plain album is made first because it fills "Holiday" and counts the photos; the project
    // album is then a second file over the same folder.
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    // An empty path stands for failure here too, while photos keeps the plain count: 4 for an
    // album file of five items.
    album.path = MakeProjectAlbum(folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos, name,
                                  option)
                     .value_or(std::filesystem::path());
    return album;
}

} // namespace

PhotoAlbum MakeFlashAlbum(const TestSupport::TestFolder& folder)
{
    return MakeAlbumWithProject(folder, "Flash.lmv", "--flashslideshow");
}

PhotoAlbum MakeDesignAlbum(const TestSupport::TestFolder& folder)
{
    return MakeAlbumWithProject(folder, "Design.lmv", "--photoalbum");
}

PhotoAlbum MakeCalendarAlbum(const TestSupport::TestFolder& folder)
{
    return MakeAlbumWithProject(folder, "Calendar.lmv", "--calendar");
}

std::vector<std::string> AlbumReportLines(const std::filesystem::path& album, const std::string& prefix)
{
    RunningProgram reader(AlbumSamplePath(), {"--tags", album.string()}, true);
    std::vector<std::string> lines;
    // Takes the report line by line until its closing "items" line, "failed", or 30 seconds
    // without a line. The lines found so far are returned in each case, so an empty result does
    // not tell an unreadable album from one without such lines.
    while (const std::optional<std::string> line = reader.Process().WaitForLine(std::regex(".*"), 30000ms)) {
        if (line->rfind("items", 0) == 0 || *line == "failed")
            break;
        if (line->rfind(prefix, 0) == 0)
            lines.push_back(line->substr(prefix.size()));
    }
    return lines;
}

// Only the closing "items" line returns the map; a report that fails, stops early or has an item
// line without a colon gives nothing rather than part of the tags.
std::optional<std::map<std::string, std::string>> ReadAlbumTags(const std::filesystem::path& album)
{
    RunningProgram reader(AlbumSamplePath(), {"--tags", album.string()}, true);
    std::map<std::string, std::string> tags;
    while (const std::optional<std::string> line = reader.Process().WaitForLine(std::regex("^(item |items|failed)"), 30000ms)) {
        if (line->rfind("items", 0) == 0)
            return tags;
        if (*line == "failed")
            break;
        // "item 0 beach.jpg: Favourites,Family" has its colon at 16, so the key is the 11
        // characters from 5, "0 beach.jpg", and the tags start after the blank behind the colon.
        // The index in the key keeps two files of one name apart.
        const size_t colon = line->find(':', 5);
        if (colon == std::string::npos)
            break;
        const std::string rest = line->substr(colon + 1);
        tags[line->substr(5, colon - 5)] = rest.empty() ? rest : rest.substr(1);
    }
    return std::nullopt;
}

std::optional<std::map<std::string, std::string>> ExitAndReadAlbumTags(RunningProgram& program,
                                                                       const WindowInfo& frame,
                                                                       const std::filesystem::path& album)
{
    // While work started by the case still runs (a metadata write after a backup, say), Exit asks
    // whether to cancel it; the user answers Cancel and exits again once it is done.
    bool ended = false;
    // Each attempt chooses Exit afresh, since answering Cancel also calls off the exit. Four
    // attempts bound the wait when the work never finishes.
    for (int attempt = 0; attempt < 4 && !ended; ++attempt) {
        const std::optional<WindowInfo> file = Activate(frame) ? OpenMenuBarItem(program, frame, 0) : std::nullopt;
        if (!file || !ClickMenuRow(*file, -1))
            break;
        // Polls for two outcomes in turn, the program's end and its question, for up to 20
        // seconds. If neither comes, the next attempt opens the menu again.
        for (auto end = std::chrono::steady_clock::now() + 20000ms; !ended && std::chrono::steady_clock::now() < end;) {
            ended = program.Process().WaitForExit(250ms).has_value();
            if (ended)
                break;
            if (const std::optional<WindowInfo> busy = program.WaitForWindow(TitleIs("Lumivault"), 250ms)) {
                if (Activate(*busy))
                    PressKeys({"Escape"});
                WaitForWindowGone(busy->id, 8000ms);
                // Gives the running work time to finish before Exit is chosen again; the break
                // leaves only this polling loop.
                std::this_thread::sleep_for(2000ms);
                break;
            }
        }
    }
    if (!ended) {
        ADD_FAILURE() << "File > Exit did not end the program\n" << program.Diagnostics() << program.ThreadStacks();
        return std::nullopt;
    }
    // Read only after the program has ended, as the exit is what saves the tags.
    std::optional<std::map<std::string, std::string>> tags = ReadAlbumTags(album);
    if (!tags)
        ADD_FAILURE() << "the album could not be read";
    return tags;
}

PhotoAlbum MakePaintedAlbum(const TestSupport::TestFolder& folder, int count)
{
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Holiday";
    std::filesystem::create_directory(photos);
    for (int i = 0; i < count; ++i) {
        // Counting from 1000 keeps the digits equal in number, so names sort in painting order:
        // "painted-1002" comes before "painted-1010", where plain 2 would come after 10.
        const std::string name = "painted-" + std::to_string(1000 + i) + ".jpg";
        if (!PaintedPhoto(i).scaled(160, 120).save(QString::fromStdString((photos / name).string()), "JPEG", 90))
            return PhotoAlbum{};
    }
    PhotoAlbum album = MakeAlbumOf(folder, photos, count);
    // With an empty path the parent would be empty too, and the removal would fall on a
    // "LumivaultCache" in the working directory.
    if (!album.path.empty())
        std::filesystem::remove_all(album.path.parent_path() / "LumivaultCache");
    return album;
}

std::filesystem::path CopyPhotosToDamage(const TestSupport::TestFolder& folder)
{
    namespace fs = std::filesystem;
    const fs::path photos = fs::canonical(folder.Path()) / "Holiday";
    fs::create_directory(photos);
    fs::copy_file(TestSupport::FixturePhotos() / "Bloated-Hero.jpg", photos / "IMG_0001.jpg");
    fs::copy_file(TestSupport::FixturePhotos() / "Bush-dog.jpg", photos / "IMG_0002.jpg");
    for (const char* name : {"IMG_0001.jpg", "IMG_0002.jpg"})
        fs::permissions(photos / name, fs::perms::owner_write, fs::perm_options::add);
    return photos;
}

void CutToItsFirstHalf(const std::filesystem::path& file)
{
    // The time is read before the cut, because resizing sets a new one. Ten seconds past the old
    // time makes the change visible even where file times are coarse.
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file);
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    std::filesystem::last_write_time(file, written + std::chrono::seconds(10));
}

PhotoAlbum MakeAlbumWithADamagedPhoto(const TestSupport::TestFolder& folder)
{
    const std::filesystem::path photos = CopyPhotosToDamage(folder);
    PhotoAlbum album = MakeAlbumOf(folder, photos, 2);
    CutToItsFirstHalf(photos / "IMG_0001.jpg");
    return album;
}

// The picture comes back whether or not it passed, so the caller must test it again to know. The
// test runs at least once, and the returned picture is the last one it saw.
QImage WaitForClientImage(const WindowInfo& window, const std::function<bool(const QImage&)>& test)
{
    const auto end = std::chrono::steady_clock::now() + Scaled(20000ms);
    QImage image;
    do {
        // The window may have moved or changed size since the caller read it; if it can no longer
        // be read, the caller's rectangle is used.
        const std::optional<WindowInfo> now = ReadWindow(window.id);
        image = Grab(now ? now->client : window.client);
        if (test(image))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return image;
}

QImage WaitForStillClientImage(const WindowInfo& window)
{
    QImage last;
    return WaitForClientImage(window, [&last](const QImage& image) {
        // The first picture has nothing to compare with and never counts as still, so at least two
        // are taken, 200 ms apart. A window that keeps changing runs to the time limit.
        const bool still = !last.isNull() && image == last;
        last = image;
        return still;
    });
}

int CountPhotoColumns(const QImage& image)
{
    constexpr int dockingColumnWidth = 270;
    constexpr std::size_t manyColours = 40;
    int runs = 0;
    bool inRun = false;
    for (int x = dockingColumnWidth; x < image.width(); ++x) {
        std::set<QRgb> colours;
        // Stops at the 41st colour, which already decides the column.
        for (int y = 0; y < image.height() && colours.size() <= manyColours; ++y)
            colours.insert(image.pixel(x, y));
        const bool busy = colours.size() > manyColours;
        // A run counts at its first column, so cells need a plain column between them: busy
        // columns 280 to 400 and 420 to 540 make two, but without the gap they make one.
        runs += busy && !inRun ? 1 : 0;
        inRun = busy;
    }
    return runs;
}

std::vector<int> ImportedColumns(const QImage& client)
{
    constexpr int importedLeft = 275;
    std::vector<int> middles;
    // Keeps the band below at least 21 columns wide and wholly within the picture's height.
    if (client.width() <= importedLeft + 40 || client.height() <= kImportedBottom)
        return middles;
    const QImage band =
        client.copy(importedLeft, kImportedTop, client.width() - importedLeft - 20, kImportedBottom - kImportedTop);
    // Spans of 40 columns or fewer are too narrow for a cell's picture. Middles are measured
    // within the band, so its left edge is added back: 60 becomes 335.
    for (const Span& span : FindColumns(band, 10))
        if (span.Length() > 40)
            middles.push_back(importedLeft + span.Middle());
    return middles;
}

// The banners of the view, read from its rows: a banner is 26 rows whose first and last (its
// frame) are of one colour across the middle of the view, and whose rows just inside the frame
// are of another colour (the painted bar, whose faint glow may vary it by a few levels). Those
// rows are above and below the date or path, which a long photo path carries across the middle
// of the view up to the buttons at its right.
int CountSectionBanners(const QImage& image)
{
    return static_cast<int>(SectionBannerTops(image).size());
}

std::vector<int> SectionBannerTops(const QImage& image)
{
    // In a view 1000 wide this samples columns 600 to 799.
    const int from = image.width() * 6 / 10, to = image.width() * 8 / 10;
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
               std::abs(qBlue(a) - qBlue(b)) <= 4;
    };
    // Gives the row's first sampled colour and compares each pixel with that one, not its
    // neighbour, so a slow gradient cannot pass. A row outside the picture is not uniform, which
    // lets a banner start at row 0.
    auto uniform = [&](int y, QRgb& colour) {
        if (y < 0 || y >= image.height())
            return false;
        colour = image.pixel(from, y);
        for (int x = from; x < to; ++x)
            if (!near(image.pixel(x, y), colour))
                return false;
        return true;
    };
    std::vector<int> tops;
    for (int y = 0; y + 25 < image.height(); ++y) {
        QRgb top = 0, bottom = 0, barTop = 0, barBottom = 0, above = 0;
        // Rows y and y + 25 are the frame, y + 1 and y + 24 the bar just inside it. The row above
        // must not share the frame's colour, or the start would lie inside a plain area of that
        // colour.
        if (uniform(y, top) && uniform(y + 25, bottom) && uniform(y + 1, barTop) && uniform(y + 24, barBottom) &&
            near(top, bottom) && !near(barTop, top) && !near(barBottom, top) &&
            !(uniform(y - 1, above) && near(above, top))) {
            tops.push_back(y);
            // With the loop's own step the search resumes below the banner: one found at 100 is
            // followed by row 126.
            y += 25;
        }
    }
    return tops;
}

std::vector<BarRow> FilledBarRows(const QImage& image, int width, int square)
{
    const QRgb filled = qRgb(49, 106, 197);
    width = std::min(image.width(), width);
    std::vector<BarRow> rows;
    int runStart = -1, runX = 0;
    // Goes one line past the picture, where nothing is found, so that a run reaching the bottom
    // edge is closed too.
    for (int y = 0; y <= image.height(); ++y) {
        int first = -1;
        for (int x = 0; y < image.height() && x < width && first < 0; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (filled & 0xFFFFFF))
                first = x;
        if (first >= 0 && runStart < 0) {
            runStart = y;
            runX = first;
        } else if (first < 0 && runStart >= 0) {
            if (y - runStart == square)
                rows.push_back(BarRow{runX, runStart});
            runStart = -1;
        }
    }
    return rows;
}

bool IsBarRowSelected(const QImage& image, const BarRow& row)
{
    // Samples one pixel, four lines above the bar and clear of its squares. For a bar nearer the
    // top than that, Qt gives an invalid colour whose parts are 0, so the row reads as not
    // selected.
    const QColor colour = image.pixelColor(row.x + 1, row.y - 4);
    // The ranges take in shades of orange: (255, 170, 60) passes, while white fails on both green
    // and blue.
    return colour.red() > 200 && colour.green() > 120 && colour.green() < 215 && colour.blue() < 130;
}

} // namespace Desktop
