#pragma once
// An album of photos for the cases that open the program on one: the photo fixtures of tests/data
// (or LUMIVAULT_PHOTOS) copied into the test's folder, photos of its own painted where neither
// is there, made into an album by the album sample.
#include <QImage>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/XDisplay.h"
#include "tests/support/TestFolder.h"

namespace Desktop {

class RunningProgram;

struct PhotoAlbum {
    std::filesystem::path path; // empty when the album could not be made
    int photos = 0;
    std::string diagnostics;
};

PhotoAlbum MakePhotoAlbum(const TestSupport::TestFolder& folder);
// The album of the `count` photos in the folder `photos`, made by the album sample in `folder`
// with its further options ("--kept-originals").
PhotoAlbum MakeAlbumOf(const TestSupport::TestFolder& folder, const std::filesystem::path& photos, int count,
                       const std::vector<std::string>& options = {});
// The album of the `count` photos in the folder `photos` with the project the album sample adds
// for `option` ("--slideshow", "--printjob"), saved as `name` in `folder`; nothing (with a
// failure added) when it was not made.
std::optional<std::filesystem::path> MakeProjectAlbum(const TestSupport::TestFolder& folder,
                                                      const std::filesystem::path& photos, int count,
                                                      const std::string& name, const std::string& option);
// The photo album with the album sample's Flash slideshow item over its photos; the item is dated
// when it was made, so it comes last in the date order. photos counts the photos alone.
PhotoAlbum MakeFlashAlbum(const TestSupport::TestFolder& folder);
// The photo album with the album sample's photo album design over its first photo, saved as
// "Design.lmv"; the design comes last in the date order. photos counts the photos alone.
PhotoAlbum MakeDesignAlbum(const TestSupport::TestFolder& folder);
// The photo album with the album sample's calendar of the twelve months of 2027 over its first two
// photos, saved as "Calendar.lmv"; the calendar comes last in the date order.
PhotoAlbum MakeCalendarAlbum(const TestSupport::TestFolder& folder);
// The lines of the album sample's report on a saved album that begin with `prefix` ("slideshow "),
// each without it.
std::vector<std::string> AlbumReportLines(const std::filesystem::path& album, const std::string& prefix);
// The tags of each item of a saved album ("Favourites,Family"), by the item's index and file name
// ("0 beach.jpg"), read by the album sample; nothing when it could not read the album.
std::optional<std::map<std::string, std::string>> ReadAlbumTags(const std::filesystem::path& album);
// Ends the program by File > Exit, which saves its album, and reads the album's tags; nothing
// (with a failure added) when the program did not end or the album could not be read.
std::optional<std::map<std::string, std::string>> ExitAndReadAlbumTags(RunningProgram& program,
                                                                       const WindowInfo& frame,
                                                                       const std::filesystem::path& album);

// Two fixture photos copied into the folder's "Holiday", which it gives: a large one,
// "IMG_0001.jpg", and a small one, "IMG_0002.jpg", taken years before it.
std::filesystem::path CopyPhotosToDamage(const TestSupport::TestFolder& folder);
// Cuts the file to its first half and dates it later, as a copy that broke off would be.
void CutToItsFirstHalf(const std::filesystem::path& file);
// The album of those two photos, "IMG_0001.jpg" cut to its first half once the album was made.
PhotoAlbum MakeAlbumWithADamagedPhoto(const TestSupport::TestFolder& folder);

// An album of that many painted photos, each unlike the others, made by the album sample; its
// thumbnail cache is not kept, as for an album opened on another computer.
PhotoAlbum MakePaintedAlbum(const TestSupport::TestFolder& folder, int count);
// A photo of many colours, different for each number, so that no two count as one picture.
QImage PaintedPhoto(int number);
// The picture over fine grain, which JPEG cannot make small: a 1000 x 800 photo's file then
// passes 100,000 bytes.
QImage WithGrain(QImage image);
// The files below the folder whose names carry the mark of the copies kept to revert to.
std::vector<std::filesystem::path> RevertCopiesBelow(const std::filesystem::path& folder);

// Grabs the window's client area until the picture passes the test or 20 seconds are up, and
// gives the last picture: the thumbnails, and what commands change in them, arrive after the
// window shows.
QImage WaitForClientImage(const WindowInfo& window, const std::function<bool(const QImage&)>& test);
// The client area once two pictures taken in a row agree: what arrives after the window shows
// has arrived.
QImage WaitForStillClientImage(const WindowInfo& window);

// The runs of the Album view's pixel columns, right of the docking column, that carry more
// colours than frames, captions and placeholders give: the columns of cells showing photos.
int CountPhotoColumns(const QImage& image);

// After an import the view shows what it added below the import bar, which moves the cells down:
// their pictures cross a band of the client area (rows kImportedTop to kImportedBottom) that
// starts left of the first. The middles of the cells that cross it, left to right.
constexpr int kImportedTop = 175;
constexpr int kImportedBottom = 240;
constexpr int kImportedMiddle = (kImportedTop + kImportedBottom) / 2;
std::vector<int> ImportedColumns(const QImage& client);

// The section banners of a Date or Folder view in a picture of its window: a banner is 26 rows
// whose first and last (its frame) are of one colour across the middle of the view, and whose
// middle row is of another colour, clear of the date or path at its left and the buttons at its
// right.
int CountSectionBanners(const QImage& image);
// The first row of each of those banners, top to bottom.
std::vector<int> SectionBannerTops(const QImage& image);

// Where a row of the date navigator or the folder tree has its count bar: the first filled square.
struct BarRow {
    int x = 0;
    int y = 0;
};
// The rows whose bars count something: runs of exactly `square` lines (four in the date navigator
// and the folder tree, five in the tag meters) holding a square of the filled colour left of
// `width`.
std::vector<BarRow> FilledBarRows(const QImage& image, int width, int square = 4);
// The selection's orange shows above the row's bar.
bool IsBarRowSelected(const QImage& image, const BarRow& row);

} // namespace Desktop
