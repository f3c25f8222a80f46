// The fix photo studio in the running program: Photo > Fix Photo > Studio opens it maximised on
// the chosen photo, the photo arrives in the after view, the layout bar shows it beside its
// before view and split, Escape closes a studio without changes at once and leaves the album as
// it was, and the edit page's Studio button opens it too; Save As writes the corrected photo to a
// new file that joins the album beside the untouched original, and red eyes taken out by clicks
// stay corrected through a crop and a straightening, on the screen and in that file. A photo
// whose file was cut short is not opened: the studio says it could not be, and the file stays
// byte for byte as it was.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/DialogLooks.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/StudioScreen.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoMenu = 3;
constexpr int kFixPhotoRow = 0;
constexpr int kStudioRow = 0;
// The tool bar's Fix & Enhance button, and the Studio button of its edit page, in the frame.
constexpr int kFixAndEnhanceX = 210, kToolBarY = 53;
constexpr int kEditStudioX = 91, kEditIconY = 105;
// The layout bar's buttons: 24 pixels wide, 4 apart, from the view's left margin of 10.
constexpr int kLayoutButtonPitch = 28;
// The studio's Undo button, from the right edge of its client area.
constexpr int kUndoFromRight = 251;
// The control panel's zoom-in button, from the studio's left edge.
constexpr int kZoomInX = 218;
constexpr int kCropStep = 0, kStraightenStep = 1, kAutoFixStep = 2, kSharpenStep = 7, kRedEyeStep = 8;

bool IsBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 40;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 70 && qBlue(pixel) < 80;
}

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

int CountWhite(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            count += IsWhite(image.pixel(x, y));
    return count;
}

// The column of a vertical split line: dashes lighter than the picture left of them, with their
// shadow one pixel right and down darker than the picture right of it.
int SplitLineColumn(const QImage& image, int left, int right, int top, int bottom)
{
    int best = -1, bestCount = 0;
    for (int x = left + 3; x < right - 4; ++x) {
        int count = 0;
        for (int y = top; y < bottom - 1; ++y) {
            const int here = qGray(image.pixel(x, y)), before = qGray(image.pixel(x - 3, y));
            const int shadow = qGray(image.pixel(x + 1, y + 1)), after = qGray(image.pixel(x + 4, y + 1));
            count += here > before + 25 && shadow + 25 < after;
        }
        if (count > bestCount) {
            bestCount = count;
            best = x;
        }
    }
    return bestCount > (bottom - top) / 8 ? best : -1;
}



std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Shades of orange with blue stripes, colours nothing else of the studio uses, and many of them,
// as the Album view's cells are told from the background by.
QImage StripedPhoto()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 50) % 4 == 0 ? qRgb(40, 70 + y * 60 / 800, 200)
                                                   : qRgb(215 + x * 40 / 1000, 100 + y * 60 / 800, 20 + (x + y) % 40));
    return image;
}

// The striped photo with two red eyes on row 300, each with a dark pupil a fifth of its radius.
QImage RedEyedPhoto(int leftX = 300, int rightX = 700, int radius = 40)
{
    QImage image = StripedPhoto();
    const int pupil = radius / 5;
    for (const QPoint centre : {QPoint(leftX, 300), QPoint(rightX, 300)})
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (x * x + y * y <= radius * radius)
                    image.setPixel(centre.x() + x, centre.y() + y,
                                   x * x + y * y <= pupil * pupil ? qRgb(40, 10, 10) : qRgb(230, 20, 30));
    return image;
}

bool IsOrange(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 90 && qGreen(pixel) < 170 && qBlue(pixel) < 80;
}

// Whether the column shows the photo's orange somewhere around the middle row.
bool OrangeAt(const QImage& image, int x)
{
    const int y = image.height() / 2;
    for (int dy = -120; dy <= 120; dy += 20)
        if (IsOrange(image.pixel(x, std::clamp(y + dy, 0, image.height() - 1))))
            return true;
    return false;
}

bool ShowsPhoto(const QImage& image)
{
    for (int x = 0; x < image.width(); x += 8)
        if (OrangeAt(image, x))
            return true;
    return false;
}

class Studio : public ::testing::Test {
protected:
    virtual QImage Photo() const { return StripedPhoto(); }
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "Striped";
        fs::create_directory(photos);
        file = photos / "striped.jpg";
        ASSERT_TRUE(Photo().save(QString::fromStdString(file.string()), "JPEG", 92));
        original = Contents(file);
        album = MakeAlbumOf(folder, photos, 1);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown =
            WaitForClientImage(sized, [](const QImage& image) { return CountPhotoColumns(image) == 1; });
        ASSERT_EQ(CountPhotoColumns(shown), 1) << "the photo did not show\n" << program->Diagnostics();
        const std::vector<int> cells = ThumbnailColumns(shown);
        ASSERT_FALSE(cells.empty());
        Click(sized.client.x + cells[0], sized.client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
    }

    // The studio's window once its photo shows in the after view.
    std::optional<WindowInfo> WaitForStudio()
    {
        const std::optional<WindowInfo> studio = program->WaitForWindow(TitleIs("ZudivOda Studio"), 15000ms);
        if (!studio)
            return std::nullopt;
        const std::optional<WindowInfo> settled = WaitUntilSettled(studio->id);
        if (!settled)
            return std::nullopt;
        WaitForClientImage(*settled, [](const QImage& image) { return ShowsPhoto(image); });
        return settled;
    }
    std::optional<WindowInfo> OpenStudioFromMenu()
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
        if (!menu)
            return std::nullopt;
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
        if (!fix || !ClickMenuRow(*fix, kStudioRow))
            return std::nullopt;
        return WaitForStudio();
    }
    // Where the main view begins: the first white run of its bottom margin, under the bars,
    // right of the grey panel.
    int MainViewLeft(const QImage& client)
    {
        const int y = client.height() - 4;
        for (int x = 100; x + 30 < client.width(); ++x) {
            bool white = true;
            for (int i = 0; i < 30 && white; ++i)
                white = client.pixel(x + i, y) == qRgb(255, 255, 255);
            if (white)
                return x;
        }
        return -1;
    }
    // The step icons span the main view's width above the views.
    void ClickStep(const WindowInfo& studio, const QImage& client, int index)
    {
        const int left = MainViewLeft(client) + 10, right = client.width() - 10;
        Click(studio.client.x + left + (right - left) * (2 * index + 1) / 18, studio.client.y + 60);
        std::this_thread::sleep_for(800ms);
    }
    // The studio's own Undo, left of the command bar.
    void ClickUndo(const WindowInfo& studio, const QImage& client)
    {
        Click(studio.client.x + client.width() - kUndoFromRight, studio.client.y + client.height() - 20);
    }
    static int ViewTop(const QImage& client, int viewLeft) { return StudioViewTop(client, viewLeft); }
    static QRect PhotoRect(const QImage& client, int viewLeft) { return StudioPhotoRect(client, viewLeft); }
    // The studio from the menu, its client's picture, where its main view begins and the photo.
    struct StudioOnPhoto {
        std::optional<WindowInfo> studio;
        QImage client;
        int viewLeft = 0;
        QRect photo;
    };
    void OpenStudioOnPhoto(StudioOnPhoto& opened)
    {
        opened.studio = OpenStudioFromMenu();
        ASSERT_TRUE(opened.studio) << program->Diagnostics();
        opened.client = Grab(opened.studio->client);
        opened.viewLeft = MainViewLeft(opened.client);
        opened.photo = PhotoRect(opened.client, opened.viewLeft);
        ASSERT_GT(opened.photo.width(), 500) << "no photo found";
    }
    // The top-left corner of the crop frame offered, 5 % in from the photo's.
    static QPoint OfferedCropTopLeft(const QRect& photo)
    {
        const double scale = photo.width() / 1000.0;
        return QPoint(photo.left() + static_cast<int>(50 * scale), photo.top() + static_cast<int>(40 * scale));
    }
    // The offered frame's top-left handle dragged in; the frame keeps the photo's ratio.
    void DragTopLeftHandleIn(const WindowInfo& studio, const QRect& photo)
    {
        const QPoint topLeft = OfferedCropTopLeft(photo);
        Drag(studio.client.x + topLeft.x(), studio.client.y + topLeft.y(), studio.client.x + topLeft.x() + 150,
             studio.client.y + topLeft.y() + 60);
        std::this_thread::sleep_for(800ms);
    }
    // The studio's picture once a crop has taken the photo's first stripe, blue, off its left edge.
    QImage WaitUntilCropped(const WindowInfo& studio, int viewLeft)
    {
        return WaitForClientImage(studio, [&](const QImage& image) {
            const QRect shown = PhotoRect(image, viewLeft);
            return shown.isValid() && !IsBlue(image.pixel(shown.left() + 3, shown.center().y()));
        });
    }
    // Return in the file dialog's name box, and the window it brings. The name's completion list
    // may take the first Return for itself.
    std::optional<WindowInfo> ConfirmName(const std::vector<unsigned long>& known)
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::this_thread::sleep_for(500ms);
            PressKeys({"Return"});
            // The name field's completion list is a window too; the question is not a popup.
            const WindowTest question = AllOf({IsNoneOf(known), [](const WindowInfo& w) { return !w.IsMenu(); }});
            if (const std::optional<WindowInfo> shown = program->WaitForWindow(question, 4000ms))
                return WaitUntilSettled(shown->id);
        }
        return std::nullopt;
    }
    // Yes to a question box, given the keyboard first.
    bool AnswerYes(const WindowInfo& question)
    {
        const std::optional<WindowInfo> settled = WaitUntilSettled(question.id);
        if (!settled || !Activate(*settled))
            return false;
        PressKeys({"alt+y"});
        return WaitForWindowGone(question.id, 10000ms);
    }
    // The studio from the menu on a step, zoomed in by the control panel's zoom-in button until the
    // photo is wider than the view; where its main view begins goes to viewLeft.
    std::optional<WindowInfo> OpenZoomedOnStep(int step, int& viewLeft)
    {
        std::optional<WindowInfo> studio = OpenStudioFromMenu();
        if (!studio)
            return std::nullopt;
        const QImage client = Grab(studio->client);
        viewLeft = MainViewLeft(client);
        ClickStep(*studio, client, step);
        for (int i = 0; i < 6; ++i) {
            Click(studio->client.x + kZoomInX, studio->client.y + client.height() - 15);
            std::this_thread::sleep_for(400ms);
        }
        return studio;
    }
    void ClickLayout(const WindowInfo& studio, const QImage& client, int index)
    {
        const int left = MainViewLeft(client);
        Click(studio.client.x + left + 10 + index * kLayoutButtonPitch + 12, studio.client.y + client.height() - 20);
    }

    TestSupport::TestFolder folder;
    fs::path photos;
    fs::path file;
    std::string original;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(Studio, OpensFromThePhotoMenuShowsTheLayoutsAndEscapeClosesItWithTheAlbumUnchanged)
{
    const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
    ASSERT_TRUE(menu) << program->Diagnostics();
    const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
    ASSERT_TRUE(fix);
    ASSERT_TRUE(ClickMenuRow(*fix, kStudioRow));
    std::optional<WindowInfo> studio = WaitForStudio();
    ASSERT_TRUE(studio) << "no studio\n" << program->Diagnostics();
    // Opened for the first time, the studio fills the screen.
    const ScreenRect work = WorkArea();
    EXPECT_GE(studio->client.width, work.width * 9 / 10);
    EXPECT_GE(studio->client.height, work.height * 8 / 10);
    QImage client = Grab(studio->client);
    SaveShot("studio-layout-0", studio->Frame());
    const int left = MainViewLeft(client);
    ASSERT_GT(left, 0);
    // The view area's left edge, its middle, and a quarter in from each side.
    const int areaLeft = left + 10, areaRight = client.width() - 12, middle = (areaLeft + areaRight) / 2;
    const int quarter = areaLeft + (areaRight - areaLeft) / 4, threeQuarters = areaRight - (areaRight - areaLeft) / 4;
    // The photo fitted in the after view alone: in the middle, with the view's grey at its sides.
    EXPECT_TRUE(OrangeAt(client, middle));
    EXPECT_FALSE(OrangeAt(client, areaLeft + 6)) << "the photo is not fitted";

    // Before/After Left/Right: the photo in both views, the gap between them in the middle.
    ClickLayout(*studio, client, 1);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return !OrangeAt(image, middle); });
    SaveShot("studio-layout-1", studio->Frame());
    EXPECT_FALSE(OrangeAt(client, middle)) << "no gap between a before and an after view";
    EXPECT_TRUE(OrangeAt(client, quarter));
    EXPECT_TRUE(OrangeAt(client, threeQuarters));

    // Vertical Split View: one view again, the photo across the middle.
    ClickLayout(*studio, client, 3);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return OrangeAt(image, middle); });
    SaveShot("studio-layout-3", studio->Frame());
    EXPECT_TRUE(OrangeAt(client, middle));

    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(studio->id, 10000ms)) << "Escape did not close the studio";
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(Contents(file), original);
    // Nothing to undo: Ctrl+Z leaves the photo as it is.
    PressKeys({"ctrl+z"});
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(Contents(file), original);
}

// The first row of the column with caption ink (dark grey or black) from the strip's top down
// to the bottom, or -1.
int InkInColumn(const QImage& client, int x, int bottom)
{
    for (int y = 4; y < bottom; ++y)
        if (qGray(client.pixel(x, y)) < 110)
            return y;
    return -1;
}

TEST_F(Studio, TheStepCaptionsStayApartAcrossTheScreensWidth)
{
    StudioOnPhoto opened;
    ASSERT_NO_FATAL_FAILURE(OpenStudioOnPhoto(opened));
    const QImage& client = opened.client;
    ASSERT_GE(client.width(), 1500) << "the studio fills the 1600-pixel screen";
    // Midway between two icons, from the strip's top down to the after view, no caption reaches:
    // the gaps are the runs of the background across the icons' middle row.
    const int left = opened.viewLeft + 10, right = client.width() - 10;
    const int iconRow = 10 + (right - left) / 20;
    const int viewTop = ViewTop(client, opened.viewLeft) - 2;
    ASSERT_GT(viewTop, iconRow) << "no after view below the strip";
    const QRgb background = client.pixel(client.width() - 3, iconRow);
    std::vector<int> gaps;
    for (int x = left, start = -1; x < right; ++x) {
        const bool clear = client.pixel(x, iconRow) == background;
        if (clear && start < 0)
            start = x;
        if (!clear && start >= 0) {
            if (start > left && x - start >= 5)
                gaps.push_back((start + x) / 2);
            start = -1;
        }
    }
    std::string places;
    for (const int x : gaps)
        places += " " + std::to_string(x);
    // The last icon's white eye shows the background too: the gaps are the first eight runs.
    ASSERT_GE(gaps.size(), 8u) << "the gaps between the nine step icons, found at" << places << " in row " << iconRow;
    gaps.resize(8);
    for (const int x : gaps)
        EXPECT_EQ(InkInColumn(client, x, viewTop), -1) << "a caption runs into its neighbour's at x " << x;
    // A caption line is about a sixth of its icon: text beside the icon, not a banner over it.
    int inkTop = -1, inkBottom = -1;
    const int column = left + (right - left) / 18; // the first icon's middle, through "Crop Tool"
    for (int y = 4; y < viewTop; ++y)
        if (qGray(client.pixel(column, y)) < 40) {
            inkTop = inkTop < 0 ? y : inkTop;
            inkBottom = y;
        }
    SaveShot("studio-step-captions", opened.studio->Frame());
    const int icon = (right - left) / 9;
    ASSERT_GT(inkTop, 0) << "no caption under the first icon";
    EXPECT_LT(inkBottom - inkTop, icon * 2 / 3) << "two caption lines of " << inkBottom - inkTop
                                                << " pixels under icons of " << icon;
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(opened.studio->id, 10000ms));
}

TEST_F(Studio, TheEditPagesStudioButtonOpensTheStudioOnTheChosenPhoto)
{
    const ScreenRect frame = sized.Frame();
    Click(frame.x + kFixAndEnhanceX, frame.y + kToolBarY);
    std::this_thread::sleep_for(1000ms);
    SaveShot("studio-edit-page", frame);
    Click(frame.x + kEditStudioX, frame.y + kEditIconY);
    const std::optional<WindowInfo> studio = WaitForStudio();
    ASSERT_TRUE(studio) << "the edit page's Studio button opened nothing\n" << program->Diagnostics();
    SaveShot("studio-from-edit-page", studio->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(studio->id, 10000ms));
    EXPECT_EQ(Contents(file), original);
}

TEST_F(Studio, TheCropFrameIsSizedByItsHandleADoubleClickCropsAndUndoBringsThePhotoBack)
{
    StudioOnPhoto opened;
    ASSERT_NO_FATAL_FAILURE(OpenStudioOnPhoto(opened));
    auto& [studio, client, viewLeft, photo] = opened;
    const int middle = photo.center().y();
    // The photo's first stripe, blue, at its left edge.
    ASSERT_TRUE(IsBlue(client.pixel(photo.left() + 3, middle)));

    ClickStep(*studio, client, kCropStep);
    client = Grab(studio->client);
    SaveShot("studio-crop-frame", studio->Frame());
    // The frame of the crop offered, 5 % in: red, with the surround dimmed.
    const QPoint topLeft = OfferedCropTopLeft(photo);
    EXPECT_TRUE(IsRed(client.pixel(topLeft.x() + 1, middle))) << "no red frame";
    EXPECT_LT(qGray(client.pixel(photo.left() + 3, photo.top() + 3)), qGray(client.pixel(photo.center().x(), middle)));

    // The top-left handle dragged in keeps the photo's ratio; a double-click crops to the frame.
    DragTopLeftHandleIn(*studio, photo);
    SaveShot("studio-crop-sized", studio->Frame());
    Click(studio->client.x + photo.center().x() + 60, studio->client.y + middle + 40, 1, 2);
    client = WaitUntilCropped(*studio, viewLeft);
    SaveShot("studio-cropped", studio->Frame());
    const QRect cropped = PhotoRect(client, viewLeft);
    ASSERT_TRUE(cropped.isValid());
    EXPECT_FALSE(IsBlue(client.pixel(cropped.left() + 3, cropped.center().y()))) << "the left stripe is still there";
    EXPECT_NEAR(static_cast<double>(cropped.width()) / cropped.height(), 1.25, 0.03);

    ClickUndo(*studio, client);
    client = WaitForClientImage(*studio, [&](const QImage& image) {
        const QRect shown = PhotoRect(image, viewLeft);
        return shown.isValid() && IsBlue(image.pixel(shown.left() + 3, shown.center().y()));
    });
    SaveShot("studio-crop-undone", studio->Frame());
    const QRect back = PhotoRect(client, viewLeft);
    EXPECT_TRUE(IsBlue(client.pixel(back.left() + 3, back.center().y()))) << "Undo did not bring the photo back";
    // Back at the zoom the crop was fitted with, the whole photo is wider than the cropped one.
    EXPECT_GT(back.width(), cropped.width());
    PressKeys({"Escape"});
}

TEST_F(Studio, ALineDrawnWithTheStraightenToolTurnsThePhotoOnWhiteAndUndoTurnsItBack)
{
    std::optional<WindowInfo> studio = OpenStudioFromMenu();
    ASSERT_TRUE(studio) << program->Diagnostics();
    QImage client = Grab(studio->client);
    const int viewLeft = MainViewLeft(client);
    const QRect view(viewLeft + 12, 250, client.width() - viewLeft - 24, client.height() - 300);
    ASSERT_EQ(CountWhite(client, view), 0);
    ClickStep(*studio, client, kStraightenStep);
    const QRect photo = PhotoRect(client, viewLeft);
    Drag(studio->client.x + photo.left() + 80, studio->client.y + photo.center().y() + 30,
         studio->client.x + photo.right() - 80, studio->client.y + photo.center().y() - 30);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return CountWhite(image, view) > 200; });
    SaveShot("studio-straightened", studio->Frame());
    EXPECT_GT(CountWhite(client, view), 200) << "no white corners after the turn";

    ClickUndo(*studio, client);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return CountWhite(image, view) == 0; });
    EXPECT_EQ(CountWhite(client, view), 0) << "Undo left the turn";
    PressKeys({"Escape"});
}

TEST_F(Studio, TheSplitLineIsDraggedAcrossThePhotoWithTheCurrentTool)
{
    std::optional<WindowInfo> studio = OpenStudioFromMenu();
    ASSERT_TRUE(studio) << program->Diagnostics();
    QImage client = Grab(studio->client);
    const int viewLeft = MainViewLeft(client);
    ClickStep(*studio, client, kAutoFixStep);
    ClickLayout(*studio, client, 3);
    std::this_thread::sleep_for(800ms);
    client = Grab(studio->client);
    const QRect photo = PhotoRect(client, viewLeft);
    const int line = SplitLineColumn(client, photo.left(), photo.right(), photo.top() + 20, photo.bottom() - 20);
    SaveShot("studio-split-line", studio->Frame());
    ASSERT_GT(line, 0) << "no split line";
    const int areaLeft = viewLeft + 10, areaRight = client.width() - 12;
    EXPECT_NEAR(line, (areaLeft + areaRight) / 2, 8);

    Drag(studio->client.x + line, studio->client.y + photo.center().y(), studio->client.x + line - 200,
         studio->client.y + photo.center().y());
    std::this_thread::sleep_for(800ms);
    client = Grab(studio->client);
    SaveShot("studio-split-moved", studio->Frame());
    EXPECT_NEAR(SplitLineColumn(client, photo.left(), photo.right(), photo.top() + 20, photo.bottom() - 20), line - 200, 3);
    PressKeys({"Escape"});
}

// The first column right of x where a blue stripe begins along the row.
int BlueEdgeAfter(const QImage& image, int x, int y)
{
    for (; x + 1 < image.width(); ++x)
        if (!IsBlue(image.pixel(x, y)) && IsBlue(image.pixel(x + 1, y)))
            return x + 1;
    return -1;
}

// After a click on the photo the arrow keys scroll it, and leave the Sharpen pane's value alone.
TEST_F(Studio, AfterAClickOnThePhotoTheArrowKeysScrollItAndLeaveTheSharpenSliderAlone)
{
    int viewLeft = 0;
    const std::optional<WindowInfo> studio = OpenZoomedOnStep(kSharpenStep, viewLeft);
    ASSERT_TRUE(studio) << program->Diagnostics();
    const int y = 500, from = viewLeft + 40;
    QImage client = WaitForStillClientImage(*studio);
    const int edge = BlueEdgeAfter(client, from, y);
    ASSERT_GT(edge, 0) << "the zoomed photo shows no stripe's edge";
    // The pane's slider and box, left of the views, above the navigator.
    const auto pane = [viewLeft](const QImage& image) {
        return image.copy(0, image.height() / 2, viewLeft - 10, image.height() / 4);
    };
    const QImage paneBefore = pane(client);
    Click(studio->client.x + edge + 100, studio->client.y + y);
    std::this_thread::sleep_for(800ms);
    PressKeys({"Right", "Right", "Right"});
    client = WaitForClientImage(*studio, [&](const QImage& image) { return BlueEdgeAfter(image, from, y) < edge - 20; });
    SaveShot("studio-arrow-scrolled", studio->Frame());
    EXPECT_LT(BlueEdgeAfter(client, from, y), edge - 20) << "the arrow keys did not scroll the photo";
    EXPECT_TRUE(pane(WaitForStillClientImage(*studio)) == paneBefore) << "the arrow keys moved the Sharpen slider";
    PressKeys({"Escape"});
}

TEST_F(Studio, ZoomedInThePhotoIsPannedByDraggingItWithTheHand)
{
    int viewLeft = 0;
    const std::optional<WindowInfo> studio = OpenZoomedOnStep(kAutoFixStep, viewLeft);
    ASSERT_TRUE(studio) << program->Diagnostics();
    QImage client = Grab(studio->client);
    SaveShot("studio-zoomed", studio->Frame());
    EXPECT_TRUE(OrangeAt(client, viewLeft + 16) || IsBlue(client.pixel(viewLeft + 16, 500))) << "the photo does not fill the view";
    const int y = 500, from = viewLeft + 40;
    const int edge = BlueEdgeAfter(client, from, y);
    ASSERT_GT(edge, 0);
    Drag(studio->client.x + edge + 100, studio->client.y + y, studio->client.x + edge + 40, studio->client.y + y);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return std::abs(BlueEdgeAfter(image, from, y) - (edge - 60)) <= 4; });
    SaveShot("studio-panned", studio->Frame());
    EXPECT_NEAR(BlueEdgeAfter(client, from, y), edge - 60, 4) << "the photo did not follow the hand";
    PressKeys({"Escape"});
}

// How tall the dark text across the middle of the view area stands: the studio's notice in place
// of a photo takes two lines, "Loading..." one.
constexpr int kTwoLinesOfText = 34;
int TextHeightInTheViews(const QImage& client, int viewLeft)
{
    const QImage middle = client.copy(viewLeft + 20, client.height() / 2 - 100, client.width() - viewLeft - 40, 300);
    int top = -1, bottom = -1;
    for (int y = 0; y < middle.height(); ++y)
        for (int x = 0; x < middle.width(); ++x)
            if (qGray(middle.pixel(x, y)) < 60) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

class StudioOnADamagedPhoto : public Studio {
protected:
    QImage Photo() const override { return WithGrain(StripedPhoto()); }
};

TEST_F(StudioOnADamagedPhoto, APhotoCutShortIsNotOpenedAndItsFileStaysAsItWas)
{
    ASSERT_GT(fs::file_size(file), 100000u);
    fs::resize_file(file, 60000);
    const std::string cut = Contents(file);
    const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
    ASSERT_TRUE(menu) << program->Diagnostics();
    const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
    ASSERT_TRUE(fix && ClickMenuRow(*fix, kStudioRow));
    const std::optional<WindowInfo> shown = program->WaitForWindow(TitleIs("ZudivOda Studio"), 15000ms);
    ASSERT_TRUE(shown) << "no studio\n" << program->Diagnostics();
    const std::optional<WindowInfo> studio = WaitUntilSettled(shown->id);
    ASSERT_TRUE(studio);
    int viewLeft = -1;
    // "The photo could not be opened:" over the file's name, where the photo would be.
    const QImage client = WaitForClientImage(*studio, [&](const QImage& image) {
        viewLeft = MainViewLeft(image);
        return viewLeft > 0 && TextHeightInTheViews(image, viewLeft) >= kTwoLinesOfText;
    });
    SaveShot("studio-damaged", studio->Frame());
    ASSERT_GT(viewLeft, 0);
    EXPECT_GE(TextHeightInTheViews(client, viewLeft), kTwoLinesOfText)
        << "the studio does not say the photo could not be opened";
    EXPECT_FALSE(ShowsPhoto(client)) << "the damaged photo was opened";
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(studio->id, 10000ms)) << "Escape did not close the studio";
    EXPECT_EQ(Contents(file), cut) << "the damaged photo was written over";
    EXPECT_TRUE(RevertCopiesBelow(folder.Path()).empty()) << "a revert copy was made";
}

class StudioRedEye : public Studio {
protected:
    QImage Photo() const override { return RedEyedPhoto(); }
};

// The studio's command bar: Save As, the second of its buttons, from the client's right edge.
constexpr int kSaveAsFromRight = 126;
// The studio's Redo, right of its Undo.
constexpr int kRedoFromRight = kUndoFromRight - 28;

int CountRed(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += IsRed(image.pixel(x, y));
    return count;
}

// The left and the right half of an area, one eye in each.
std::pair<QRect, QRect> Halves(const QRect& area)
{
    const int middle = area.center().x();
    return {QRect(QPoint(area.left(), area.top()), QPoint(middle, area.bottom())),
            QRect(QPoint(middle + 1, area.top()), area.bottomRight())};
}

// The red pixels of the half: the middle of their extent and half its width.
std::pair<QPoint, int> RedEyeIn(const QImage& image, const QRect& half)
{
    QRect extent;
    for (int y = half.top(); y <= half.bottom(); ++y)
        for (int x = half.left(); x <= half.right(); ++x)
            if (IsRed(image.pixel(x, y)))
                extent |= QRect(x, y, 1, 1);
    return {extent.center(), extent.width() / 2};
}

TEST_F(StudioRedEye, AnAreaDrawnAroundAnEyeAndAClickOnTheOtherTakeTheRedOutAndUndoPutsItBack)
{
    std::optional<WindowInfo> studio = OpenStudioFromMenu();
    ASSERT_TRUE(studio) << program->Diagnostics();
    QImage client = Grab(studio->client);
    const int viewLeft = MainViewLeft(client);
    const QRect photo = PhotoRect(client, viewLeft);
    const double scale = photo.width() / 1000.0;
    auto at = [&](int x, int y) {
        return QPoint(photo.left() + static_cast<int>(x * scale), photo.top() + static_cast<int>(y * scale));
    };
    // The red ring of each eye, 25 pixels out from its middle.
    const QPoint first = at(325, 300), second = at(725, 300);
    ASSERT_TRUE(IsRed(client.pixel(first)));
    ASSERT_TRUE(IsRed(client.pixel(second)));
    ClickStep(*studio, client, kRedEyeStep);

    const QPoint from = at(250, 250), to = at(350, 350);
    Drag(studio->client.x + from.x(), studio->client.y + from.y(), studio->client.x + to.x(), studio->client.y + to.y());
    std::this_thread::sleep_for(300ms);
    SaveShot("studio-red-eye-area", studio->Frame());
    client = WaitForClientImage(*studio, [&](const QImage& image) { return !IsRed(image.pixel(first)); });
    EXPECT_FALSE(IsRed(client.pixel(first))) << "the first eye is still red";
    EXPECT_TRUE(IsRed(client.pixel(second)));

    Click(studio->client.x + second.x(), studio->client.y + second.y());
    client = WaitForClientImage(*studio, [&](const QImage& image) { return !IsRed(image.pixel(second)); });
    SaveShot("studio-red-eye-point", studio->Frame());
    EXPECT_FALSE(IsRed(client.pixel(second))) << "a click did not take the red out";

    ClickUndo(*studio, client);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return IsRed(image.pixel(second)); });
    EXPECT_TRUE(IsRed(client.pixel(second))) << "Undo left the second eye corrected";
    EXPECT_FALSE(IsRed(client.pixel(first)));

    // Delete with the pointer on the first area removes it: that eye is red again.
    MoveMouse(studio->client.x + first.x() + 5, studio->client.y + first.y());
    std::this_thread::sleep_for(300ms);
    MoveMouse(studio->client.x + first.x(), studio->client.y + first.y());
    std::this_thread::sleep_for(300ms);
    PressKeys({"Delete"});
    client = WaitForClientImage(*studio, [&](const QImage& image) { return IsRed(image.pixel(first)); });
    SaveShot("studio-red-eye-deleted", studio->Frame());
    EXPECT_TRUE(IsRed(client.pixel(first))) << "Delete left the area";
    PressKeys({"Escape"});
}


// Small red eyes inside two blue stripes: a click's reach takes in a whole eye and none of the
// orange, so an eye whose click lands beside it stays red.
class StudioSmallRedEyes : public Studio {
protected:
    QImage Photo() const override { return RedEyedPhoto(225, 625, 20); }
};

// Crop, a click on each red eye and a straightening line: both eyes stay corrected on the screen,
// through Undo and Redo of the turn, and in the file Save As writes.
TEST_F(StudioSmallRedEyes, ClickedEyesStayCorrectedThroughACropAndAStraighteningAndInTheSavedFile)
{
    StudioOnPhoto opened;
    ASSERT_NO_FATAL_FAILURE(OpenStudioOnPhoto(opened));
    auto& [studio, client, viewLeft, photo] = opened;
    const QRect view(viewLeft + 12, 250, client.width() - viewLeft - 24, client.height() - 300);

    // The offered frame's top-left handle dragged in; a double-click crops.
    ClickStep(*studio, client, kCropStep);
    DragTopLeftHandleIn(*studio, photo);
    Click(studio->client.x + photo.center().x() + 60, studio->client.y + photo.center().y() + 40, 1, 2);
    client = WaitUntilCropped(*studio, viewLeft);
    ClickStep(*studio, client, kRedEyeStep);
    client = Grab(studio->client);
    SaveShot("studio-red-eye-cropped", studio->Frame());
    photo = PhotoRect(client, viewLeft);
    ASSERT_TRUE(photo.isValid());
    const auto [leftHalf, rightHalf] = Halves(photo);
    const int redLeft = CountRed(client, leftHalf), redRight = CountRed(client, rightHalf);
    ASSERT_GT(redLeft, 300) << "no red eye left of the cropped photo's middle";
    ASSERT_GT(redRight, 300) << "no red eye right of the cropped photo's middle";

    // A click on each eye's red ring, half way out.
    for (const QRect& half : {leftHalf, rightHalf}) {
        const auto [centre, radius] = RedEyeIn(client, half);
        Click(studio->client.x + centre.x() + radius / 2, studio->client.y + centre.y());
        std::this_thread::sleep_for(300ms);
    }
    // Both eyes corrected, each with at most a fiftieth of its red left.
    auto corrected = [&](const QImage& image) {
        const auto [left, right] = Halves(view);
        return CountRed(image, left) * 50 < redLeft && CountRed(image, right) * 50 < redRight;
    };
    client = WaitForClientImage(*studio, corrected);
    SaveShot("studio-red-eye-clicked", studio->Frame());
    ASSERT_TRUE(corrected(client)) << "the clicks did not take the red out";
    ASSERT_EQ(CountWhite(client, view), 0);

    // A line sloping down by one in twenty, drawn across the photo, turns it onto white.
    ClickStep(*studio, client, kStraightenStep);
    const int length = std::min(800, photo.width() - 120);
    const QPoint from(photo.left() + 60, photo.center().y());
    Drag(studio->client.x + from.x(), studio->client.y + from.y(), studio->client.x + from.x() + length,
         studio->client.y + from.y() + length / 20);
    auto straightened = [&](const QImage& image) { return CountWhite(image, view) > 200 && corrected(image); };
    client = WaitForClientImage(*studio, straightened);
    SaveShot("studio-red-eye-straightened", studio->Frame());
    EXPECT_GT(CountWhite(client, view), 200) << "the line did not turn the photo";
    EXPECT_TRUE(corrected(client)) << "an eye is red again after the turn: " << CountRed(client, Halves(view).first)
                                   << " red pixels left, " << CountRed(client, Halves(view).second) << " right";

    ClickUndo(*studio, client);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return CountWhite(image, view) == 0 && corrected(image); });
    SaveShot("studio-red-eye-straighten-undone", studio->Frame());
    EXPECT_EQ(CountWhite(client, view), 0) << "Undo left the turn";
    EXPECT_TRUE(corrected(client)) << "an eye is red again after Undo";
    Click(studio->client.x + client.width() - kRedoFromRight, studio->client.y + client.height() - 20);
    client = WaitForClientImage(*studio, straightened);
    SaveShot("studio-red-eye-straighten-redone", studio->Frame());
    EXPECT_GT(CountWhite(client, view), 200) << "Redo did not turn the photo again";
    EXPECT_TRUE(corrected(client)) << "an eye is red again after Redo";

    // Save As under a new name in the photo's folder.
    Click(studio->client.x + client.width() - kSaveAsFromRight, studio->client.y + client.height() - 20);
    std::optional<WindowInfo> save = program->WaitForWindow(IsNoneOf({sized.id, studio->id}), 10000ms);
    ASSERT_TRUE(save) << "Save As opened no file dialog\n" << program->Diagnostics();
    save = WaitUntilSettled(save->id);
    ASSERT_TRUE(save);
    PressKeys({"ctrl+a"});
    TypeText("straightened");
    // The name's completion list may take the first Return for itself.
    for (int attempt = 0; attempt < 2 && ReadWindow(save->id); ++attempt) {
        std::this_thread::sleep_for(500ms);
        PressKeys({"Return"});
        WaitForWindowGone(save->id, 4000ms);
    }
    ASSERT_TRUE(WaitForWindowGone(studio->id, 20000ms)) << "the studio stayed open\n" << program->Diagnostics();
    if (const std::optional<WindowInfo> notice = program->WaitForWindow(TitleIs("Corrected Photos"), 10000ms)) {
        ASSERT_TRUE(Activate(*notice));
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(notice->id, 5000ms));
    }

    const fs::path saved = photos / "straightened.jpg";
    QImage written;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!written.load(QString::fromStdString(saved.string())) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(written.isNull()) << "Save As wrote no " << saved;
    EXPECT_EQ(Contents(file), original);
    // Turned onto white, and each eye with no more than a fringe of red.
    EXPECT_TRUE(IsWhite(written.pixel(1, 1))) << "the saved photo is not straightened";
    const auto [savedLeft, savedRight] = Halves(written.rect());
    EXPECT_LT(CountRed(written, savedLeft), 100) << "the left eye is red in the saved photo";
    EXPECT_LT(CountRed(written, savedRight), 100) << "the right eye is red in the saved photo";
}

// Save As opens its file dialog centred on the studio, each heading of its list whole.
TEST_F(Studio, SaveAsOpensCentredOnTheStudioWithEachColumnHeadingWhole)
{
    const std::optional<WindowInfo> studio = OpenStudioFromMenu();
    ASSERT_TRUE(studio) << program->Diagnostics();
    const QImage client = Grab(studio->client);
    Click(studio->client.x + client.width() - kSaveAsFromRight, studio->client.y + client.height() - 20);
    const std::optional<WindowInfo> save = program->WaitForWindow(IsNoneOf({sized.id, studio->id}), 10000ms);
    ASSERT_TRUE(save) << "Save As opened no file dialog\n" << program->Diagnostics();
    EXPECT_EQ(FileDialogFaults(*save, *studio), "");
    SaveShot("studio-save-as-columns", save->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(save->id, 10000ms));
}

// Save As after a crop: the file dialog offers a free name in the photo's folder; the album's
// own photo is refused with the album's question, Yes brings the dialog back, a PNG chosen by its
// type replaces a file of that name after the question, and the new item shows in the Album view
// cropped while the original stays as it was.
TEST_F(Studio, SaveAsWritesTheCorrectedPhotoToANewFileThatJoinsTheAlbum)
{
    const fs::path replaced = photos / "copy.png";
    {
        std::ofstream(replaced, std::ios::binary) << "an older file";
    }
    StudioOnPhoto opened;
    ASSERT_NO_FATAL_FAILURE(OpenStudioOnPhoto(opened));
    auto& [studio, client, viewLeft, photo] = opened;
    ClickStep(*studio, client, kCropStep);
    Click(studio->client.x + photo.center().x(), studio->client.y + photo.center().y(), 1, 2);
    client = WaitUntilCropped(*studio, viewLeft);

    Click(studio->client.x + client.width() - kSaveAsFromRight, studio->client.y + client.height() - 20);
    std::optional<WindowInfo> save = program->WaitForWindow(IsNoneOf({sized.id, studio->id}), 10000ms);
    ASSERT_TRUE(save) << "Save As opened no file dialog\n" << program->Diagnostics();
    save = WaitUntilSettled(save->id);
    ASSERT_TRUE(save);
    SaveShot("studio-save-as-dialog", save->Frame());
    // The album's own photo: the file exists, so first the replace question, then the album's.
    PressKeys({"ctrl+a"});
    TypeText("striped.jpg");
    std::optional<WindowInfo> question = ConfirmName({sized.id, studio->id, save->id});
    ASSERT_TRUE(question) << "no replace question";
    SaveShot("studio-save-as-replace", question->Frame());
    ASSERT_TRUE(AnswerYes(*question));
    question = program->WaitForWindow(AllOf({IsNoneOf({sized.id, studio->id, save->id}), TitleIs("Save As")}), 10000ms);
    ASSERT_TRUE(question) << "no question for the album's own photo\n" << program->Diagnostics();
    SaveShot("studio-save-as-in-album", question->Frame());
    ASSERT_TRUE(AnswerYes(*question));

    // Yes: the dialog again. PNG chosen in its list of types, and a name without extension.
    save = program->WaitForWindow(IsNoneOf({sized.id, studio->id, question->id}), 10000ms);
    ASSERT_TRUE(save) << "Yes did not bring the dialog back";
    save = WaitUntilSettled(save->id);
    ASSERT_TRUE(save);
    PressKeys({"ctrl+a"});
    TypeText("copy");
    // The list of types, below the name: JPG is chosen, PNG the next one down.
    Click(save->client.x + 300, save->client.Bottom() - 28);
    std::this_thread::sleep_for(500ms);
    SaveShot("studio-save-as-types", ScreenRect{save->client.x, save->client.y, save->client.width, save->client.height + 120});
    PressKeys({"Down", "Return"});
    std::this_thread::sleep_for(300ms);
    SaveShot("studio-save-as-png", save->Frame());
    question = ConfirmName({sized.id, studio->id, save->id});
    ASSERT_TRUE(question) << "no question before copy.png is replaced";
    SaveShot("studio-save-as-replace-png", question->Frame());
    ASSERT_TRUE(AnswerYes(*question));
    ASSERT_TRUE(WaitForWindowGone(studio->id, 20000ms)) << "the studio stayed open\n" << program->Diagnostics();
    // The first corrected photo brings the notice about the kept original.
    const std::optional<WindowInfo> notice = program->WaitForWindow(TitleIs("Corrected Photos"), 10000ms);
    ASSERT_TRUE(notice) << program->Diagnostics();
    ASSERT_TRUE(Activate(*notice));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(notice->id, 5000ms));

    // The Album view: the original and the new photo.
    std::vector<int> cells;
    const QImage shown = WaitForClientImage(sized, [&](const QImage& image) { return (cells = ThumbnailColumns(image)).size() == 2; });
    SaveShot("studio-save-as-album", sized.Frame());
    EXPECT_EQ(cells.size(), 2u) << program->Diagnostics();
    EXPECT_EQ(Contents(file), original);
    QImage written;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while ((!written.load(QString::fromStdString(replaced.string())) || written.width() >= 1000) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(200ms);
    ASSERT_FALSE(written.isNull()) << "copy.png is no picture";
    // Cropped by the frame offered, 5 % in on every side.
    EXPECT_NEAR(written.width(), 900, 10);
    EXPECT_NEAR(written.height(), 720, 10);
    EXPECT_FALSE(IsBlue(written.pixel(3, written.height() / 2)));
}

} // namespace
} // namespace Desktop
