// Adding a folder of photos to an album as a user does, through File > "Add photos from disk": a
// photo cut short is listed under "Corrupt Photos" in the Import Report, the view shows the first
// photo the add brought, and a large import, its count whole on the import area's one line, is
// kept by an album killed soon after it ended.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/DialogLooks.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// File > "Add photos from disk", its key pressed once the menu shows, and the folder's path typed
// into the dialog's name box, Enter to go into it: the dialog, settled in that folder.
std::optional<WindowInfo> OpenAddPhotosIn(RunningProgram& program, const WindowInfo& frame,
                                          const std::filesystem::path& folder)
{
    if (!Activate(frame) || !OpenMenuBarItem(program, frame, 0))
        return std::nullopt;
    PressKeys({"d"});
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Add Photos"), 10000ms);
    if (!dialog || !WaitForFocus(dialog->id) || !WaitUntilSettled(dialog->id))
        return std::nullopt;
    TypeText(folder.string());
    PressKeys({"Return"});
    std::this_thread::sleep_for(1500ms);
    return dialog;
}

// The dialog opened in the folder, Escape to close the name box's list of completions, then
// "Get All Photos", which with nothing chosen in the folder takes all of it. The button stands
// right of the file view, under the preview.
bool AddFolderFromDisk(RunningProgram& program, const WindowInfo& frame, const std::filesystem::path& folder)
{
    const std::optional<WindowInfo> dialog = OpenAddPhotosIn(program, frame, folder);
    if (!dialog)
        return false;
    PressKeys({"Escape"});
    std::this_thread::sleep_for(1000ms);
    const std::optional<WindowInfo> settled = ReadWindow(dialog->id);
    if (!settled)
        return false;
    SaveShot("import-folder-chosen", settled->Frame());
    Click(settled->client.x + settled->client.width - 126, settled->client.y + 168);
    return WaitForWindowGone(dialog->id, 10000ms);
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small photo unlike every other number's: its colour spells the number, and none is red.
QImage NumberedPhoto(int number)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(number % 16 * 8, number / 16 % 16 * 16, number / 256 % 16 * 16));
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgb(0, x * 4, 255));
    return image;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 50 && qBlue(pixel) < 50;
}

// The red pixels of the view, right of the docking column.
int CountRed(const QImage& image)
{
    constexpr int dockingColumnWidth = 270;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = dockingColumnWidth; x < image.width(); ++x)
            red += IsRed(image.pixel(x, y)) ? 1 : 0;
    return red;
}

// The import area above the view, in the frame's client pixels, measured from the "Show All
// Media" button's top left corner: the row of the session text above it, the "Import:" caption
// at that row's left and the session text right of the caption.
constexpr int kSessionRowAboveButton = 26;
constexpr int kCaptionLeftOfButton = 340, kCaptionRightOfButton = 285, kSessionLeftOfButton = 275;

// The top left corner of the import area's "Show All Media" button: its default frame's top is
// the first dark line right of the docking column as long as the button is wide.
std::optional<QPoint> FindShowAllMedia(const QImage& image)
{
    constexpr int dockingColumnWidth = 270;
    constexpr int shortest = 80, longest = 140;
    for (int y = 1; y < image.height() / 3; ++y) {
        int run = 0;
        for (int x = dockingColumnWidth; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 90) {
                ++run;
                continue;
            }
            if (run >= shortest && run <= longest)
                return QPoint(x - run, y);
            run = 0;
        }
    }
    return std::nullopt;
}

// How many rows, from the first to the last, hold text between two columns of the session row.
int TextHeight(const QImage& image, QPoint button, int left, int right)
{
    int first = -1, last = -1;
    for (int y = std::max(0, button.y() - kSessionRowAboveButton); y < button.y() - 1; ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width() - 4); ++x)
            if (qGray(image.pixel(x, y)) < 90) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// A folder of the numbered photos from `first` to below `count`, named in their order.
bool WriteNumberedPhotos(const std::filesystem::path& photos, int first, int count)
{
    std::filesystem::create_directory(photos);
    for (int i = first; i < count; ++i)
        if (!NumberedPhoto(i).save(
                QString::fromStdString((photos / ("photo-" + std::to_string(10000 + i) + ".jpg")).string()), "JPEG", 90))
            return false;
    return true;
}

// The Import Report's reasons tree, in screen coordinates: the longest white run down the middle
// of the dialog, as wide as the white reaches at its middle.
std::optional<ScreenRect> FindReasonsTree(const WindowInfo& report)
{
    const QImage image = Grab(report.client);
    const QRgb white = qRgb(255, 255, 255);
    const int middle = image.width() / 2;
    int top = 0, length = 0;
    for (int y = 0, run = 0; y < image.height(); ++y) {
        run = image.pixel(middle, y) == white ? run + 1 : 0;
        if (run > length) {
            length = run;
            top = y - run + 1;
        }
    }
    if (length < 100)
        return std::nullopt;
    const int y = top + length / 2;
    int left = middle, right = middle;
    while (left > 0 && image.pixel(left - 1, y) == white)
        --left;
    while (right + 1 < image.width() && image.pixel(right + 1, y) == white)
        ++right;
    return ScreenRect{report.client.x + left, report.client.y + top, right - left + 1, length};
}

// The rows of text the tree shows, top to bottom.
std::vector<Span> TreeRows(const ScreenRect& tree)
{
    return FindRows(Grab(tree), 3, 2);
}

TEST(PhotoImport, AJpegCutShortIsListedUnderCorruptPhotosInTheImportReport)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Cut";
    std::filesystem::create_directory(photos);
    ASSERT_TRUE(PaintedPhoto(7).save(QString::fromStdString((photos / "whole.jpg").string()), "JPEG", 90));
    const std::string fixture = ReadBytes(TestSupport::FixturePhotos() / "Bush-dog.jpg");
    ASSERT_GT(fixture.size(), 1000u);
    std::ofstream(photos / "cut.jpg", std::ios::binary) << fixture.substr(0, fixture.size() * 3 / 4);

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ASSERT_TRUE(AddFolderFromDisk(program, *frame, photos)) << program.Diagnostics();
    const std::optional<WindowInfo> report = program.WaitForWindow(TitleIs("Import Report"), 30000ms);
    ASSERT_TRUE(report) << "no Import Report\n" << program.Diagnostics();
    ASSERT_TRUE(WaitForFocus(report->id)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(report->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    const std::optional<ScreenRect> tree = FindReasonsTree(*settled);
    ASSERT_TRUE(tree) << "no reasons tree\n" << program.Diagnostics();

    // "Reasons" over its three headings, none opened yet.
    const std::vector<Span> headings = TreeRows(*tree);
    ASSERT_EQ(headings.size(), 4u) << program.Diagnostics();
    const int pitch = (headings[3].begin - headings[0].begin) / 3;
    const auto openRow = [&tree](const Span& row) {
        Click(tree->x + 60, tree->y + 2 + row.Middle());
        PressKeys({"Right"});
        std::this_thread::sleep_for(500ms);
        return TreeRows(*tree);
    };
    const std::vector<Span> duplicates = openRow(headings[1]);
    ASSERT_FALSE(duplicates.empty());
    EXPECT_EQ(duplicates.back().end, headings.back().end) << "nothing is listed under \"Duplicate Photos\"";
    const std::vector<Span> corrupt = openRow(headings[3]);
    SaveShot("import-report-corrupt", settled->Frame());
    ASSERT_FALSE(corrupt.empty());
    EXPECT_NEAR(corrupt.back().end - headings.back().end, pitch, 3) << "one file is listed under \"Corrupt Photos\"";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(report->id)) << program.Diagnostics();
}

// The first photo of an add is red and the others are not: however many cores load them and in
// whatever order those finish, the view opens on the first one; File > Exit then ends the program.
TEST(PhotoImport, AfterAnAddTheViewShowsTheFirstPhotoAdded)
{
    constexpr int kPhotos = 150;
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Many";
    ASSERT_TRUE(WriteNumberedPhotos(photos, 1, kPhotos));
    QImage first(64, 48, QImage::Format_RGB32);
    first.fill(QColor(230, 10, 10));
    ASSERT_TRUE(first.save(QString::fromStdString((photos / "photo-10000.jpg").string()), "JPEG", 90));
    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ASSERT_TRUE(AddFolderFromDisk(program, *frame, photos)) << program.Diagnostics();
    const QImage shown = WaitForClientImage(*frame, [](const QImage& image) { return CountRed(image) > 500; });
    SaveShot("import-first-photo", frame->Frame());
    EXPECT_GT(CountRed(shown), 500) << "the first photo added is not in view\n" << program.Diagnostics();
    // File > Exit right after the add ends within the usual wait: the dialog's folder model is
    // gone and no longer reads the folder's files on the main thread.
    const std::optional<std::map<std::string, std::string>> items = ExitAndReadAlbumTags(program, *frame, made.path);
    ASSERT_TRUE(items);
    EXPECT_EQ(static_cast<int>(items->size()), made.photos + kPhotos);
}

// The dialog opens centred on a main window that does not fill the screen, and its list's
// headings, "Date Modified" the widest, each show whole in their columns.
TEST(PhotoImport, TheAddPhotosDialogOpensCentredOnTheMainWindowWithEachColumnHeadingWhole)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1100, 700));
    ASSERT_TRUE(OpenMenuBarItem(album.Program(), album.Frame(), 0)) << album.Diagnostics();
    PressKeys({"d"});
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Add Photos"), 10000ms);
    ASSERT_TRUE(dialog) << album.Diagnostics();
    EXPECT_EQ(FileDialogFaults(*dialog, album.Frame()), "");
    SaveShot("add-photos-dialog", dialog->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 10000ms));
}

// Every file of a folder chosen in the file view with Ctrl+A, their names together longer than
// the dialog's name buffer, is still added: the dialog keeps its own list of what was chosen.
TEST(PhotoImport, PhotosChosenWithCtrlAWhoseNamesOverflowTheNameBufferAreAllAdded)
{
    constexpr int kPhotos = 120;
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Long";
    std::filesystem::create_directory(photos);
    // 120 names of about 200 characters: some 24,000 characters, over the 20,480 the dialog holds.
    for (int i = 0; i < kPhotos; ++i)
        ASSERT_TRUE(NumberedPhoto(i).save(QString::fromStdString(
                                              (photos / (std::string(190, 'n') + std::to_string(1000 + i) + ".jpg")).string()),
                                          "JPEG", 90));

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    const std::optional<WindowInfo> dialog = OpenAddPhotosIn(program, *frame, photos);
    ASSERT_TRUE(dialog) << program.Diagnostics();
    PressKeys({"Escape"});
    std::this_thread::sleep_for(1000ms);
    const std::optional<WindowInfo> shown = ReadWindow(dialog->id);
    ASSERT_TRUE(shown) << program.Diagnostics();
    // The file view fills the dialog's upper left; a click there gives it the keys.
    Click(shown->client.x + 150, shown->client.y + 120);
    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(1500ms);
    SaveShot("import-long-names-chosen", shown->Frame());
    Click(shown->client.x + shown->client.width - 126, shown->client.y + 168);
    ASSERT_TRUE(WaitForWindowGone(dialog->id, 10000ms)) << program.Diagnostics();
    // The add ends by showing what it brought below the import bar: a whole row of cells, where
    // the band crossed only the captions of the album's own photos before.
    std::vector<int> cells;
    WaitForClientImage(*frame, [&](const QImage& image) {
        return static_cast<int>((cells = ImportedColumns(image)).size()) > made.photos;
    });
    SaveShot("import-long-names-done", frame->Frame());
    ASSERT_GT(static_cast<int>(cells.size()), made.photos) << "the add showed no photos\n" << program.Diagnostics();
    const std::optional<std::map<std::string, std::string>> items = ExitAndReadAlbumTags(program, *frame, made.path);
    ASSERT_TRUE(items);
    EXPECT_EQ(static_cast<int>(items->size()), made.photos + kPhotos);
}

// A folder dragged from another program onto the Album view adds the photos in it.
TEST(PhotoImport, AFolderDroppedOnTheAlbumViewAddsItsPhotos)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Dropped";
    std::filesystem::create_directory(photos);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PaintedPhoto(20 + i).save(QString::fromStdString((photos / ("d" + std::to_string(i) + ".jpg")).string()),
                                              "JPEG", 90));
    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    const ScreenRect to = frame->client;
    const FileDrop drop = DropFilesFromAnotherProgram({photos.string()}, to.x + to.width * 3 / 4, to.y + to.height * 3 / 4);
    EXPECT_EQ(drop.ended, "dragged copy") << program.Diagnostics();
    // Below the import bar, whose smoothed date can have as many shades in a column as a photo.
    const auto cells = [](const QImage& image) { return image.copy(0, 130, image.width(), image.height() - 130); };
    const QImage shown =
        WaitForClientImage(*frame, [&](const QImage& image) { return CountPhotoColumns(cells(image)) == 3; });
    SaveShot("import-folder-dropped", frame->Frame());
    EXPECT_EQ(CountPhotoColumns(cells(shown)), 3) << "the view shows the folder's three photos\n" << program.Diagnostics();
}

// An import of 3,000 photos is on disk once it ends: the program killed ten seconds later
// opens the album again with every photo in it.
TEST(PhotoImport, ThreeThousandPhotosAddedAreKeptByAnAlbumKilledTenSecondsAfterTheImportEnds)
{
    constexpr int kPhotos = 3000;
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Many";
    ASSERT_TRUE(WriteNumberedPhotos(photos, 0, kPhotos));

    auto program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{made.path.string()});
    std::optional<WindowInfo> frame = program->WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
    ASSERT_TRUE(AddFolderFromDisk(*program, *frame, photos)) << program->Diagnostics();
    // The loader's progress window shows while the photos load and goes when the import ends.
    // Its bar moves all the time, so it is taken as it shows, not once its picture is still.
    const std::optional<WindowInfo> progress = Desktop::WaitForWindow(
        program->Pid(), AllOf({IsNoneOf({frame->id}), [](const WindowInfo& window) { return !window.IsMenu(); }}), 30000ms);
    ASSERT_TRUE(progress) << "no progress window\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForWindowGone(progress->id, 300000ms)) << "the import did not end\n" << program->Diagnostics();
    // The completion step adds the photos at the loader's next tick.
    std::this_thread::sleep_for(1500ms);
    SaveShot("import-many-done", frame->Frame());
    // The import area shows the session's date and "3000/3000" on its one line.
    const QImage done = Grab(frame->client);
    const std::optional<QPoint> button = FindShowAllMedia(done);
    EXPECT_TRUE(button) << "the import area does not show";
    if (button) {
        // "Import:" reaches from a capital's top to a descender's foot, as one line of the text does.
        const int caption = TextHeight(done, *button, button->x() - kCaptionLeftOfButton, button->x() - kCaptionRightOfButton);
        const int session = TextHeight(done, *button, button->x() - kSessionLeftOfButton, done.width());
        EXPECT_GT(caption, 0) << "the import caption does not show";
        EXPECT_LE(session, caption + 1) << "the session text wraps onto a line its label cuts";
    }
    std::this_thread::sleep_for(10000ms);
    ASSERT_EQ(kill(program->Pid(), SIGKILL), 0);
    ASSERT_TRUE(program->Process().WaitForExit(10000ms));
    program.reset();

    const std::optional<std::map<std::string, std::string>> items = ReadAlbumTags(made.path);
    ASSERT_TRUE(items) << "the album could not be read";
    EXPECT_EQ(static_cast<int>(items->size()), made.photos + kPhotos);
    RunningProgram reopened(ProgramPath(), {made.path.string()});
    frame = reopened.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the album did not open again\n" << reopened.Diagnostics();
    SaveShot("import-many-reopened", frame->Frame());
}

} // namespace
} // namespace Desktop
