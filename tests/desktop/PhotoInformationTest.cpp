// "Photo Information" under real input: the View menu shows the floating bar over the selected
// photos, its page buttons switch pages, Enter and Escape inside it close nothing, and the menu
// hides it again; floating, it shows the current page's button checked and the user can size it,
// and at its first size no label is cut; dragged by its caption onto the frame's right edge, it
// docks there beside the Album view and stays docked through hiding, showing and a restart.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/MenuButtons.h"

namespace Desktop {
namespace {

// "Select All" and "Photo Information" are the third rows from the end of the Edit and View menus.
constexpr int kEditMenu = 1;
constexpr int kSelectAllRow = -3;
constexpr int kViewMenu = 2;
constexpr int kPhotoInformationRow = -3;
// The button row's height; the pages lie below it.
constexpr int kButtonRow = 56;
// Colours of the page buttons' pictures (tools/art/properties.py): the photo page's sun and the
// metadata page's table header.
constexpr QRgb kSun = qRgb(246, 200, 60);
constexpr QRgb kTableHeader = qRgb(214, 222, 236);

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 10 && std::abs(qGreen(a) - qGreen(b)) <= 10 &&
           std::abs(qBlue(a) - qBlue(b)) <= 10;
}

// Where a colour of a button's picture first shows in the button row; nothing when it does not.
std::optional<std::pair<int, int>> FindInButtonRow(const QImage& image, QRgb colour)
{
    for (int y = 0; y < std::min(kButtonRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour))
                return std::make_pair(x, y);
    return std::nullopt;
}

QImage PageArea(const WindowInfo& bar)
{
    return Grab(ScreenRect{bar.client.x, bar.client.y + kButtonRow, bar.client.width, bar.client.height - kButtonRow});
}

// The program on the album with its frame as these cases want it; with `dateViewAllSelected`,
// the Date view shows and every photo is selected.
bool StartOnAlbum(AlbumProgram& album, bool dateViewAllSelected)
{
    if (!album.Start(1000, std::min(800, WorkArea().height - 60)))
        return false;
    if (!dateViewAllSelected)
        return true;
    album.ShowView("F5", [](const QImage& image) { return CountSectionBanners(image) > 0; });
    return album.ChooseFromMenuBar(kEditMenu, kSelectAllRow);
}

// Photo Information from the View menu, which shows the bar or hides it again.
bool TogglePhotoInformation(AlbumProgram& album)
{
    return album.ChooseFromMenuBar(kViewMenu, kPhotoInformationRow);
}

TEST(PhotoInformation, TheViewMenuShowsTheBarWhosePageButtonsSwitchPagesAndHidesItAgain)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, true));
    RunningProgram& program = album.Program();

    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    QImage shown = WaitForClientImage(*bar, [](const QImage& image) {
        return FindInButtonRow(image, kSun).has_value() && FindInButtonRow(image, kTableHeader).has_value();
    });
    SaveShot("photo-information-general", bar->Frame());
    const std::optional<std::pair<int, int>> sun = FindInButtonRow(shown, kSun);
    const std::optional<std::pair<int, int>> table = FindInButtonRow(shown, kTableHeader);
    ASSERT_TRUE(sun && table) << "the page buttons are not drawn\n" << program.Diagnostics();

    // Each page button brings its own page.
    const QImage general = PageArea(*bar);
    Click(bar->client.x + table->first + 2, bar->client.y + table->second + 2);
    QImage metadata;
    PollUntil(
        [&] {
            metadata = PageArea(*bar);
            return metadata != general;
        },
        5000ms);
    EXPECT_NE(metadata, general) << "the metadata page did not show";
    SaveShot("photo-information-metadata", bar->Frame());
    // Apart by more than a double click's time, so the second press is a click of its own.
    std::this_thread::sleep_for(800ms);
    Click(bar->client.x + sun->first + 2, bar->client.y + sun->second + 2);
    QImage photo;
    PollUntil(
        [&] {
            photo = PageArea(*bar);
            return photo != metadata && photo != general;
        },
        5000ms);
    EXPECT_NE(photo, metadata) << "the photo page did not show";
    SaveShot("photo-information-photo", bar->Frame());

    // Enter and Escape inside the bar close nothing.
    Click(bar->client.x + bar->client.width / 2, bar->client.y + bar->client.height - 20);
    PressKeys({"Return"});
    PressKeys({"Escape"});
    EXPECT_FALSE(WaitForWindowGone(bar->id, 1000ms)) << "a key closed the bar";

    // The menu hides it again.
    ASSERT_TRUE(Activate(album.Frame()));
    ASSERT_TRUE(TogglePhotoInformation(album));
    EXPECT_TRUE(WaitForWindowGone(bar->id)) << "the bar stayed\n" << program.Diagnostics();
}

TEST(PhotoInformation, AssignTagAttachesTheTagPickedByClickFromItsMenu)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, true));
    RunningProgram& program = album.Program();
    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    const QImage shown =
        WaitForClientImage(*bar, [](const QImage& image) { return FindAssignTagButton(image).has_value(); });
    const std::optional<QPoint> arrow = FindAssignTagButton(shown);
    ASSERT_TRUE(arrow) << "the assign button is not drawn\n" << program.Diagnostics();

    // The button's menu lists the top-level tags, the first of them "Favourites", enabled.
    Click(bar->client.x + arrow->x(), bar->client.y + arrow->y());
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the Assign Tag menu did not open\n" << program.Diagnostics();
    SaveShot("photo-information-assign-tag", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    EXPECT_TRUE(WaitForWindowGone(menu->id)) << "the click did not close the menu";

    // File > Exit saves the album; every photo carries the tag.
    const auto tags = ExitAndReadAlbumTags(program, album.Frame(), album.Album().path);
    ASSERT_TRUE(tags);
    ASSERT_EQ(static_cast<int>(tags->size()), album.Album().photos);
    for (const auto& [name, carried] : *tags)
        EXPECT_EQ(carried, "Favourites") << name;
}

// The button row with the pointer away from it, so that no button is lit by hovering.
QImage ButtonRow(const WindowInfo& bar)
{
    MoveMouse(bar.client.x + bar.client.width / 2, bar.client.y + bar.client.height - 10);
    std::this_thread::sleep_for(600ms);
    return Grab(ScreenRect{bar.client.x, bar.client.y, bar.client.width, kButtonRow});
}

// The pixels of the two pictures that differ within a square of the given half side round a point.
int DifferencesAround(const QImage& a, const QImage& b, std::pair<int, int> at, int half)
{
    int count = 0;
    for (int y = std::max(at.second - half, 0); y < std::min(at.second + half, std::min(a.height(), b.height())); ++y)
        for (int x = std::max(at.first - half, 0); x < std::min(at.first + half, std::min(a.width(), b.width())); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

TEST(PhotoInformation, TheFloatingBarShowsItsCurrentPageCheckedAndTheUserSizesIt)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, false));
    RunningProgram& program = album.Program();
    ASSERT_TRUE(TogglePhotoInformation(album));
    std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    WaitForClientImage(*bar, [](const QImage& image) {
        return FindInButtonRow(image, kSun).has_value() && FindInButtonRow(image, kTableHeader).has_value();
    });
    const QImage generalCurrent = ButtonRow(*bar);
    SaveShot("photo-information-floating", bar->Frame());
    const std::optional<std::pair<int, int>> table = FindInButtonRow(generalCurrent, kTableHeader);
    ASSERT_TRUE(table) << "the page buttons are not drawn\n" << program.Diagnostics();

    Click(bar->client.x + table->first + 2, bar->client.y + table->second + 2);
    QImage metadataCurrent;
    PollUntil(
        [&] {
            metadataCurrent = ButtonRow(*bar);
            return DifferencesAround(generalCurrent, metadataCurrent, *table, 18) > 20;
        },
        5000ms);
    EXPECT_GT(DifferencesAround(generalCurrent, metadataCurrent, *table, 18), 20)
        << "the metadata page's button is not drawn checked once its page shows\n" << program.Diagnostics();

    // The frame has a sizing border, and the bar takes the size the user gives it.
    EXPECT_TRUE(OffersSizing(*bar)) << "the floating frame cannot be sized";
    ResizeWindow(*bar, bar->client.width + 90, bar->client.height + 60);
    std::optional<WindowInfo> sized;
    PollUntil(
        [&] {
            sized = ReadWindow(bar->id);
            return sized && sized->client.width == bar->client.width + 90;
        },
        5000ms);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->client.width, bar->client.width + 90);
    EXPECT_EQ(sized->client.height, bar->client.height + 60);
    SaveShot("photo-information-sized", sized->Frame());
}

// The general page at the bar's first size, in its client's pixels: the caption labels' column
// and the values' column beside it, from the File group's first row to its last.
constexpr int kCaptionLeft = 28, kCaptionRight = 104;
constexpr int kValueLeft = 106;
constexpr int kFileRowsTop = 88, kFileRowsBottom = 270;
// The value labels end this far inside the File group's frame; the comment label is 34 dialog
// units high, and its caption stands 73 units below the name's.
constexpr int kValueInset = 15;
constexpr double kCommentHeightUnits = 34, kNameToCommentUnits = 73;

bool IsInk(QRgb pixel)
{
    return qGray(pixel) < 120;
}

// The runs of rows holding ink between two columns, each as its first and last row.
std::vector<std::pair<int, int>> InkRows(const QImage& image, int left, int right, int top, int bottom)
{
    std::vector<std::pair<int, int>> rows;
    for (int y = top; y < std::min(bottom, image.height()); ++y) {
        bool ink = false;
        for (int x = left; x < std::min(right, image.width()) && !ink; ++x)
            ink = IsInk(image.pixel(x, y));
        if (ink && !rows.empty() && rows.back().second == y - 1)
            rows.back().second = y;
        else if (ink)
            rows.emplace_back(y, y);
    }
    return rows;
}

// The File group's right frame line: the first pixel from the right, on a row, that is not the
// page's background.
int GroupRightLine(const QImage& image, int y)
{
    const QRgb background = image.pixel(image.width() - 2, y);
    for (int x = image.width() - 2; x > 0; --x)
        if (!Near(image.pixel(x, y), background))
            return x;
    return -1;
}

// The metadata page's list at the bar's first size: where its keys start and its first row.
constexpr int kKeyLeft = 12, kKeyRowsTop = kButtonRow + 76;

// Whether the text drawn between the rows and columns holds an ellipsis: three marks in a row,
// each no bigger than a dot, on one line.
bool ShowsEllipsis(const QImage& image, int left, int right, int top, int bottom)
{
    struct Mark {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    std::vector<Mark> marks;
    bool inMark = false;
    for (int x = left; x < std::min(right, image.width()); ++x) {
        int high = bottom + 1, low = top - 1;
        for (int y = top; y <= bottom; ++y)
            if (IsInk(image.pixel(x, y))) {
                high = std::min(high, y);
                low = std::max(low, y);
            }
        if (low < high) {
            inMark = false;
            continue;
        }
        if (!inMark)
            marks.push_back(Mark{x, x, high, low});
        Mark& mark = marks.back();
        mark.right = x;
        mark.top = std::min(mark.top, high);
        mark.bottom = std::max(mark.bottom, low);
        inMark = true;
    }
    const auto isDot = [](const Mark& mark) { return mark.right - mark.left < 3 && mark.bottom - mark.top < 3; };
    for (size_t i = 0; i + 2 < marks.size(); ++i)
        if (isDot(marks[i]) && isDot(marks[i + 1]) && isDot(marks[i + 2]) && marks[i + 1].bottom == marks[i].bottom &&
            marks[i + 2].bottom == marks[i].bottom && marks[i + 2].left - marks[i].right < 12)
            return true;
    return false;
}

// Opens the in-place editor of a value by a click, types the text and closes it by a click away.
void EditValue(const WindowInfo& bar, int x, int y, const std::string& text)
{
    Click(bar.client.x + x, bar.client.y + y);
    std::this_thread::sleep_for(800ms);
    TypeText(text);
    std::this_thread::sleep_for(500ms);
    Click(bar.client.x + 10, bar.client.y + bar.client.height - 10);
    std::this_thread::sleep_for(1000ms);
}

TEST(PhotoInformation, AtItsFirstSizeTheBarShowsItsLabelsWholeAndTheMetadataKeysUncut)
{
    AlbumProgram album;
    ASSERT_TRUE(StartOnAlbum(album, false));
    RunningProgram& program = album.Program();
    album.ShowView("F5", [](const QImage& image) { return CountSectionBanners(image) > 0; });
    const std::vector<int> banners = SectionBannerTops(Grab(album.Client()));
    ASSERT_FALSE(banners.empty()) << program.Diagnostics();
    // The first day's photo, below its banner in the middle of the view.
    const ScreenRect client = album.Client();
    Click(client.x + client.width * 6 / 10, client.y + banners[0] + 80);
    std::this_thread::sleep_for(800ms);
    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    const QImage shown = WaitForClientImage(*bar, [](const QImage& image) {
        return FindInButtonRow(image, kTableHeader).has_value() &&
               InkRows(image, kCaptionLeft, kCaptionRight, kFileRowsTop, kFileRowsBottom).size() == 8;
    });
    const std::vector<std::pair<int, int>> captions =
        InkRows(shown, kCaptionLeft, kCaptionRight, kFileRowsTop, kFileRowsBottom);
    ASSERT_EQ(captions.size(), 8u) << "Name, Location, Size, Title, Subject, Authors, Copyright and Comment";
    const auto row = [&captions](int index) { return (captions[index].first + captions[index].second) / 2; };
    // A title wider than its label, and a comment longer than its label's lines.
    EditValue(*bar, kValueLeft + 20, row(3), "Sunset over the lake at Grasmere");
    EditValue(*bar, kValueLeft + 20, row(7),
              "We walked down to the water after dinner and watched the light go from gold to grey");
    const QImage page = Grab(bar->client);
    SaveShot("photo-information-labels", bar->Frame());

    // A path and a title too long for their labels end in dots, where they lost their ends.
    const int valueRight = GroupRightLine(page, row(0)) + 1 - kValueInset;
    for (const int index : {1, 3})
        EXPECT_TRUE(ShowsEllipsis(page, kValueLeft, valueRight, captions[index].first, captions[index].second))
            << "value " << index << " is cut where it does not fit";
    // The comment shows only whole lines within its label's height.
    const double unit = (captions[7].first - captions[0].first) / kNameToCommentUnits;
    const std::vector<std::pair<int, int>> lines =
        InkRows(page, kValueLeft, valueRight, captions[7].first - 2, kFileRowsBottom + 20);
    ASSERT_GE(lines.size(), 2u) << "the comment shows on several lines";
    const int pitch = lines[1].first - lines[0].first;
    EXPECT_LE(static_cast<double>(pitch) * static_cast<double>(lines.size()), kCommentHeightUnits * unit + 1)
        << lines.size() << " lines of " << pitch << " pixels in a label of " << kCommentHeightUnits * unit;

    // The metadata page's key column shows each key whole, beside the value column.
    const std::optional<std::pair<int, int>> table = FindInButtonRow(shown, kTableHeader);
    ASSERT_TRUE(table);
    Click(bar->client.x + table->first + 2, bar->client.y + table->second + 2);
    std::this_thread::sleep_for(2000ms);
    SaveShot("photo-information-keys", bar->Frame());
    const QImage keys = Grab(bar->client);
    const std::vector<std::pair<int, int>> keyRows = InkRows(keys, kKeyLeft, kKeyLeft + 60, kKeyRowsTop, keys.height() - 10);
    ASSERT_FALSE(keyRows.empty()) << "the Iptc tab lists the photo's records\n" << program.Diagnostics();
    for (const auto& [top, bottom] : keyRows)
        EXPECT_FALSE(ShowsEllipsis(keys, kKeyLeft, keys.width() - 10, top, bottom))
            << "the key on the rows from " << top << " is cut";
}

// The line under the page buttons, drawn from the bar's left edge: the longest run of its grey on
// one row right of `fromX`, as its left end and row; nothing when no run is that long.
constexpr QRgb kSeparator = qRgb(184, 184, 184);
constexpr int kSeparatorLength = 200;

std::optional<QPoint> FindSeparator(const QImage& image, int fromX)
{
    std::optional<QPoint> found;
    int longest = kSeparatorLength - 1;
    for (int y = 0; y < std::min(image.height(), 320); ++y)
        for (int x = fromX; x < image.width();) {
            int end = x;
            while (end < image.width() && image.pixel(end, y) == kSeparator)
                ++end;
            if (end - x > longest) {
                longest = end - x;
                found = QPoint(x, y);
            }
            x = end + 1;
        }
    return found;
}

// The Album view's vertical scroll bar: the right end of its trough on a row, left of `limit`;
// -1 when the row shows none.
constexpr QRgb kScrollTrough = qRgb(200, 200, 200);

int ScrollTroughRight(const QImage& image, int y, int limit)
{
    for (int x = std::min(limit, image.width()) - 1; x > 0; --x)
        if (image.pixel(x, y) == kScrollTrough && image.pixel(x - 1, y) == kScrollTrough)
            return x;
    return -1;
}

// Whether a rectangle of the picture holds a colour that only a photo shows there.
bool ShowsPhotoColours(const QImage& image, QRect area)
{
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60)
                return true;
        }
    return false;
}

// The frame's client area as the docked bar leaves it: the bar's left edge and the row of its
// separator, the view's scroll bar and thumbnail columns left of it.
struct DockedLayout {
    int barLeft = -1;
    int separatorY = -1;
    int troughRight = -1;
    std::vector<int> cells;
};

DockedLayout ReadDockedLayout(const QImage& client, QPoint separatorInBar, int troughRow)
{
    DockedLayout layout;
    const std::optional<QPoint> separator = FindSeparator(client, 300);
    if (!separator)
        return layout;
    layout.barLeft = separator->x() - separatorInBar.x();
    layout.separatorY = separator->y();
    layout.troughRight = ScrollTroughRight(client, troughRow, layout.barLeft);
    layout.cells = ThumbnailColumns(client.copy(0, 0, layout.barLeft, client.height()));
    return layout;
}

TEST(PhotoInformation, DraggedOntoTheFramesRightEdgeTheBarDocksBesideTheViewAndStaysDockedAfterARestart)
{
    constexpr int kPhotos = 24;
    AlbumProgram album([](const TestSupport::TestFolder& folder) { return MakePaintedAlbum(folder, kPhotos); });
    ASSERT_TRUE(album.Start(1000, 600));
    RunningProgram& program = album.Program();
    // A row of the view low enough to cross its scroll bar's trough below the thumb.
    const int troughRow = album.Client().height - 70;
    QImage full = WaitForClientImage(album.Frame(), [&](const QImage& image) {
        return ThumbnailColumns(image).size() >= 3 && ScrollTroughRight(image, troughRow, image.width()) > 0;
    });
    const std::vector<int> fullCells = ThumbnailColumns(full);
    const int fullTroughRight = ScrollTroughRight(full, troughRow, full.width());
    ASSERT_GE(fullCells.size(), 3u) << "the Album view shows its photos\n" << program.Diagnostics();
    ASSERT_GT(fullTroughRight, 0) << "the Album view shows its scroll bar\n" << program.Diagnostics();
    // The view's scroll bar ends this far inside its right edge.
    const int troughInset = album.Client().width - 1 - fullTroughRight;

    // The first photo selected, and Photo Information shown from the View menu, floating.
    const ScreenRect client = album.Client();
    Click(client.x + fullCells[0], client.y + kThumbnailMiddle);
    ASSERT_TRUE(TogglePhotoInformation(album));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    const auto valueRows = [](const QImage& image, QPoint origin) {
        return InkRows(image, origin.x() + kValueLeft, origin.x() + kValueLeft + 100, origin.y() + kFileRowsTop,
                       origin.y() + kFileRowsBottom);
    };
    const QImage floating = WaitForClientImage(*bar, [&](const QImage& image) {
        return FindSeparator(image, 0).has_value() && valueRows(image, QPoint(0, 0)).size() >= 3;
    });
    const std::optional<QPoint> separatorInBar = FindSeparator(floating, 0);
    ASSERT_TRUE(separatorInBar) << "the floating bar shows no separator\n" << program.Diagnostics();
    const size_t floatingValues = valueRows(floating, QPoint(0, 0)).size();
    ASSERT_GE(floatingValues, 3u) << "the floating bar shows the photo's name, location and size";

    // Its caption dragged until the frame's right edge lies under the bar.
    const ScreenRect outer = bar->Frame();
    const int captionX = outer.x + outer.width / 2, captionY = outer.y + (bar->client.y - outer.y) / 2;
    Drag(captionX, captionY, captionX + (client.Right() - outer.Right()) + outer.width / 4, captionY + 60);
    EXPECT_TRUE(WaitForWindowGone(bar->id)) << "the bar still floats\n" << program.Diagnostics();

    // Docked: the bar lies inside the client area along its right edge, and the view, narrower,
    // ends where the bar begins, with no photo drawn under the bar.
    DockedLayout docked;
    QImage dockedImage;
    const auto laidOut = [&](const DockedLayout& layout) {
        return layout.barLeft > client.width / 2 && layout.troughRight + 1 + troughInset == layout.barLeft &&
               !layout.cells.empty() && layout.cells.size() < fullCells.size();
    };
    PollUntil(
        [&] {
            dockedImage = Grab(album.Client());
            docked = ReadDockedLayout(dockedImage, *separatorInBar, troughRow);
            return laidOut(docked);
        },
        10000ms);
    SaveShot("photo-information-docked", album.Frame().Frame());
    ASSERT_GT(docked.barLeft, client.width / 2) << "no docked bar at the right\n" << program.Diagnostics();
    EXPECT_EQ(docked.troughRight + 1 + troughInset, docked.barLeft) << "the view does not end where the bar begins";
    EXPECT_LT(docked.cells.size(), fullCells.size()) << "the view kept its width";
    EXPECT_FALSE(ShowsPhotoColours(dockedImage, QRect(docked.barLeft, docked.separatorY + 4,
                                                      client.width - docked.barLeft, 200)))
        << "a photo shows under the bar";
    const std::optional<QPoint> dockedSeparator = FindSeparator(dockedImage, 300);
    ASSERT_TRUE(dockedSeparator);
    EXPECT_LE(dockedSeparator->x() + kSeparatorLength, client.width) << "the bar runs past the frame's edge";
    EXPECT_FALSE(program.WaitForWindow(TitleIs("Photo Information"), 500ms)) << "it floats as well";
    // It still shows the selected photo's information.
    const QPoint origin(docked.barLeft, docked.separatorY - separatorInBar->y());
    EXPECT_EQ(valueRows(dockedImage, origin).size(), floatingValues) << "the docked bar lost the photo's information";

    // The View menu hides the docked bar, and the view takes the whole width again; shown again,
    // the bar is docked where it was.
    ASSERT_TRUE(TogglePhotoInformation(album));
    QImage hidden;
    PollUntil(
        [&] {
            hidden = Grab(album.Client());
            return !FindSeparator(hidden, 300) && ScrollTroughRight(hidden, troughRow, hidden.width()) == fullTroughRight;
        },
        10000ms);
    EXPECT_FALSE(FindSeparator(hidden, 300)) << "the docked bar stayed";
    EXPECT_EQ(ScrollTroughRight(hidden, troughRow, hidden.width()), fullTroughRight) << "the view kept its room";
    SaveShot("photo-information-docked-hidden", album.Frame().Frame());
    ASSERT_TRUE(TogglePhotoInformation(album));
    DockedLayout again;
    PollUntil(
        [&] {
            again = ReadDockedLayout(Grab(album.Client()), *separatorInBar, troughRow);
            return laidOut(again);
        },
        10000ms);
    EXPECT_EQ(again.barLeft, docked.barLeft) << "shown again, the bar is not docked where it was";
    EXPECT_TRUE(laidOut(again)) << "shown again, the view does not end where the bar begins";
    EXPECT_FALSE(program.WaitForWindow(TitleIs("Photo Information"), 500ms)) << "shown again, it floats";

    // File > Exit keeps the bar's place: the next start shows it docked at the right.
    ASSERT_TRUE(album.ChooseFromMenuBar(0, -1)) << "File > Exit";
    ASSERT_TRUE(program.Process().WaitForExit(60000ms)) << "File > Exit ended the program\n" << program.Diagnostics();
    program.Restart({album.Album().path.string()});
    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up again\n" << program.Diagnostics();
    ResizeWindow(*frame, client.width, client.height);
    frame = ReadWindow(frame->id);
    ASSERT_TRUE(frame);
    DockedLayout restarted;
    PollUntil(
        [&] {
            restarted = ReadDockedLayout(Grab(frame->client), *separatorInBar, troughRow);
            return laidOut(restarted) && restarted.barLeft == docked.barLeft;
        },
        20000ms);
    SaveShot("photo-information-docked-restarted", frame->Frame());
    EXPECT_EQ(restarted.barLeft, docked.barLeft) << "after a restart the bar is not docked at the right\n"
                                                 << program.Diagnostics();
    EXPECT_TRUE(laidOut(restarted)) << "after a restart the view does not end where the bar begins";
    EXPECT_FALSE(program.WaitForWindow(TitleIs("Photo Information"), 500ms)) << "after a restart it floats";
}

} // namespace
} // namespace Desktop
