// The design wizard's canvas in the program, with real clicks and keys: the page title clicked
// opens its editor with the text selected; typing, Ctrl+A, Ctrl+Z, Ctrl+Y, Backspace and
// Ctrl+Return act in the editor; Escape brings the old title back and Return keeps the new one; the
// wheel over the page changes nothing. On a photo album design of the album, opened by a double
// click: resting on the placed photo shows its frame and nudge bar, a click on the bar's zoom
// button zooms the photo and holding it zooms on until it is let go, and an edited title is kept
// by Save and Close and shown when the design is opened again by a double click. The title's
// editor shows its text where and as large as the page drew it, and typed text stays centred as
// the layout aligns the title; a click in another program's window ends the edit and keeps the
// title; a photo panned by its bar stops at the placeholder's edges with no linen showing.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/PrintedPaper.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreateCalendarRow = 11, kCreatePhotoAlbumRow = 13;
// The wizard's bar: 6 pixels in from the client's corner, its buttons centred 30 pixels down.
constexpr int kBarInset = 6, kButtonMiddle = 30, kPrintX = 399, kSaveAndCloseX = 498;
// A calendar's title lies in the top tenth of its page, above its photo.
constexpr int kCalendarTitleShare = 10;
// The page list's first cell, below the list's top edge (a calendar's list has no page buttons).
const QRect kFirstPageCell(6 + 12, 81 + 4, 124, 90);

bool IsBlack(QRgb pixel)
{
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The title's ink; the page's linen and the frames of the photos are far lighter.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The editor's selection shading over the page.
bool IsSelectionBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 50 && qBlue(pixel) > 150;
}

// The nudge bar's dark blue panel.
bool IsBarBlue(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 25 && qRed(pixel) < 150;
}

// The blue disc of the hourglass a preview shows until its page is drawn.
bool IsHourglassBlue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 90 && qGreen(pixel) < 140;
}

// A photo's strong colours, which neither a page's paper nor the print sheet's greys have.
bool IsColourful(QRgb pixel)
{
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return high - low > 60;
}

int Count(const QImage& image, const QRect& within, bool (*test)(QRgb))
{
    int count = 0;
    const QRect inside = within & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Pixels that changed clearly between two pictures of one place.
int Changed(const QImage& before, const QImage& after, const QRect& within)
{
    int changed = 0;
    const QRect inside = within & before.rect() & after.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            changed += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 48;
        }
    return changed;
}

// The page on the canvas, inside its one-pixel black frame: the frame's columns and rows are black
// along most of the page.
std::optional<QRect> FindPage(const QImage& client)
{
    std::vector<int> columns, rows;
    for (int x = 0; x < client.width(); ++x) {
        int black = 0;
        for (int y = 0; y < client.height(); ++y)
            black += IsBlack(client.pixel(x, y)) ? 1 : 0;
        if (black > 300)
            columns.push_back(x);
    }
    for (int y = 0; y < client.height(); ++y) {
        int black = 0;
        for (int x = 0; x < client.width(); ++x)
            black += IsBlack(client.pixel(x, y)) ? 1 : 0;
        if (black > 300)
            rows.push_back(y);
    }
    if (columns.size() < 2 || rows.size() < 2)
        return std::nullopt;
    return QRect(QPoint(columns.front() + 1, rows.front() + 1), QPoint(columns.back() - 1, rows.back() - 1));
}

// The box of the title's ink in the top part of the page (a sixth, or the given share), above the
// photos.
std::optional<QRect> FindTitle(const QImage& client, const QRect& page, int share = 6)
{
    QRect box;
    for (int y = page.top(); y < page.top() + page.height() / share; ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            if (IsInk(client.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? std::nullopt : std::optional<QRect>(box);
}

// The rows of ink in a band of the picture, as runs of consecutive rows.
int InkLines(const QImage& client, const QRect& band)
{
    int lines = 0;
    bool inLine = false;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        const bool ink = Count(client, QRect(band.left(), y, band.width(), 1), IsInk) > 2;
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    return lines;
}

class DesignCanvasDesktop : public ::testing::Test {
protected:
    std::optional<WindowInfo> WaitForWizard(const std::string& title)
    {
        std::optional<WindowInfo> wizard = m_program->Program().WaitForWindow(
            [&](const WindowInfo& window) { return window.title == title && window.client.width >= 640; }, 20000ms);
        if (!wizard)
            return std::nullopt;
        wizard = WaitUntilSettled(wizard->id);
        std::this_thread::sleep_for(2500ms);
        return wizard ? ReadWindow(wizard->id) : std::nullopt;
    }
    // A new design may first ask for its theme in "Choose Theme": its OK keeps the one selected.
    void AcceptThemeChooser(const std::string& title)
    {
        if (std::optional<WindowInfo> chooser = m_program->Program().WaitForWindow(TitleIs(title), 4000ms)) {
            WaitUntilSettled(chooser->id);
            std::this_thread::sleep_for(800ms);
            PressKeys({"Return"});
            WaitForWindowGone(chooser->id, 5000ms);
        }
    }
    // The wizard's client, the page on it and the title on the page, found once the page shows.
    bool FindPageAndTitle(const WindowInfo& wizard, int share = 6)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QImage client = Grab(wizard.client);
            if (const auto page = FindPage(client))
                if (const auto title = FindTitle(client, *page, share)) {
                    m_page = *page;
                    m_title = *title;
                    m_titleBand = QRect(m_page.left(), m_title.top() - 12, m_page.width(), m_title.height() * 3 + 24);
                    return true;
                }
            std::this_thread::sleep_for(500ms);
        }
        return false;
    }
    QPoint OnScreen(const WindowInfo& wizard, const QPoint& client) const
    {
        return {wizard.client.x + client.x(), wizard.client.y + client.y()};
    }
    void ClickAt(const WindowInfo& wizard, const QPoint& client)
    {
        const QPoint at = OnScreen(wizard, client);
        Click(at.x(), at.y());
    }
    // The client once what the last input changed has been painted.
    static QImage Settled(const WindowInfo& wizard)
    {
        std::this_thread::sleep_for(700ms);
        return Grab(wizard.client);
    }
    // The client once it passes the test, or after 8 seconds the last picture: a loaded machine
    // may take its time over the input.
    static QImage WaitFor(const WindowInfo& wizard, const std::function<bool(const QImage&)>& test)
    {
        QImage client;
        for (int attempt = 0; attempt < 32; ++attempt) {
            std::this_thread::sleep_for(250ms);
            client = Grab(wizard.client);
            if (test(client))
                break;
        }
        return client;
    }
    // Whether the band shows the same for a second and a half, longer than a caret's blink.
    static bool StaysStill(const WindowInfo& wizard, const QRect& band)
    {
        const QImage first = Grab(wizard.client);
        for (int look = 0; look < 6; ++look) {
            std::this_thread::sleep_for(250ms);
            if (Changed(first, Grab(wizard.client), band) >= 20)
                return false;
        }
        return true;
    }
    int Selected(const QImage& client) const { return Count(client, m_titleBand, IsSelectionBlue); }
    int Ink(const QImage& client) const { return Count(client, m_titleBand, IsInk); }
    // Clicks the title and waits for its editor, which opens once the double-click time is out
    // with the whole text selected.
    QImage ClickTitle(const WindowInfo& wizard)
    {
        ClickAt(wizard, m_title.center());
        return WaitFor(wizard, [&](const QImage& client) {
            return Count(client, m_title, IsSelectionBlue) > m_title.width() * m_title.height() / 3;
        });
    }
    // The close box at the right end of the window manager's title bar; a question whether to save
    // is answered No.
    void CloseWithoutSaving(const WindowInfo& wizard)
    {
        const ScreenRect frame = wizard.Frame();
        const int top = wizard.frame ? wizard.frame->top : 20;
        Click(frame.x + frame.width - top / 2 - 2, frame.y + top / 2);
        if (std::optional<WindowInfo> question = m_program->Program().WaitForWindow(
                AllOf({TitleIs(wizard.title), IsNoneOf({wizard.id}), [](const WindowInfo& w) { return !w.IsMenu(); }}),
                4000ms)) {
            WaitUntilSettled(question->id);
            std::this_thread::sleep_for(800ms);
            PressKeys({"n"});
        }
        EXPECT_TRUE(WaitForWindowGone(wizard.id, 10000ms)) << "the wizard did not close";
    }

    // The program on an album, its Album view showing its photos and that many items more.
    bool Start(const AlbumProgram::MakeAlbum& make, int more)
    {
        m_program = std::make_unique<AlbumProgram>(make);
        if (!m_program->Start(1400, 800))
            return false;
        const int items = m_program->Album().photos + more;
        m_program->ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= items;
        });
        return static_cast<int>(m_cells.size()) >= items;
    }
    // Create & Share > Create Calendar over the album's first photo, its months as offered and
    // its first theme: the calendar wizard with its page and title found.
    std::optional<WindowInfo> CreateCalendar()
    {
        if (!Start(MakePhotoAlbum, 0))
            return std::nullopt;
        Click(m_program->Client().x + m_cells[0], m_program->Client().y + kThumbnailMiddle);
        std::this_thread::sleep_for(600ms);
        if (!m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateCalendarRow))
            return std::nullopt;
        const std::optional<WindowInfo> properties =
            m_program->Program().WaitForWindow(TitleIs("Calendar Properties"), 10000ms);
        if (!properties)
            return std::nullopt;
        WaitUntilSettled(properties->id);
        std::this_thread::sleep_for(800ms);
        PressKeys({"Return"});
        AcceptThemeChooser("Calendar Theme");
        std::optional<WindowInfo> wizard = WaitForWizard("Calendar");
        return wizard && FindPageAndTitle(*wizard, kCalendarTitleShare) ? wizard : std::nullopt;
    }
    // The album's saved design, the last of its items, opened by a double click.
    std::optional<WindowInfo> OpenLastDesign(const std::string& title)
    {
        Click(m_program->Client().x + m_cells.back(), m_program->Client().y + kThumbnailMiddle, 1, 2);
        return WaitForWizard(title);
    }
    // Print on the wizard's bar; once the sheet's preview shows the page (its photo's colours),
    // OK prints it to a PDF file of that name: the first page of the file.
    std::optional<InkOnPaper> PrintFirstPage(const WindowInfo& wizard, const std::string& name)
    {
        Click(wizard.client.x + kBarInset + kPrintX, wizard.client.y + kBarInset + kButtonMiddle);
        std::optional<WindowInfo> sheet = m_program->Program().WaitForWindow(
            AllOf({TitleIs("Print Photos"), IsNoneOf({wizard.id}), [](const WindowInfo& w) { return !w.IsMenu(); }}),
            15000ms);
        if (!sheet || !(sheet = WaitUntilSettled(sheet->id))) {
            ADD_FAILURE() << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid());
            return std::nullopt;
        }
        // The preview stands in the sheet's right part, above its page buttons.
        const QRect preview(sheet->client.width * 6 / 10, 0, sheet->client.width * 4 / 10, sheet->client.height * 8 / 10);
        const auto drawn = [&](const QImage& c) {
            return Count(c, preview, IsHourglassBlue) < 100 && Count(c, preview, IsColourful) > 1500;
        };
        const QImage shown = WaitFor(*sheet, drawn);
        SaveShot("design-print-preview-" + name, sheet->Frame());
        EXPECT_TRUE(drawn(shown)) << "the preview never showed the page's photo in place of its hourglass";
        const std::filesystem::path pdf = std::filesystem::canonical(m_program->Album().path.parent_path()) / name;
        if (PrintSheetToPdf(m_program->Program(), *sheet, {m_program->Frame().id, wizard.id}, pdf) < 1) {
            ADD_FAILURE() << "nothing was printed\n" << m_program->Diagnostics();
            return std::nullopt;
        }
        WaitForWindowGone(sheet->id, 10000ms);
        return ReadInk(pdf, 1, 50);
    }

    // The program on the design album, its design opened by a double click: the wizard with its
    // page and title found, or nothing (the failure told).
    std::optional<WindowInfo> OpenDesignAlbum()
    {
        if (!Start(MakeDesignAlbum, 1)) {
            ADD_FAILURE() << "the photos and the design do not show\n" << (m_program ? m_program->Diagnostics() : "");
            return std::nullopt;
        }
        const std::optional<WindowInfo> wizard = OpenLastDesign("Photo Album");
        if (!wizard)
            ADD_FAILURE() << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
        else if (!FindPageAndTitle(*wizard))
            ADD_FAILURE() << "no page with a title on the canvas";
        else
            return wizard;
        return std::nullopt;
    }
    // The photo of the design album's page, somewhat below its middle.
    QPoint Photo() const { return {m_page.center().x(), m_page.top() + m_page.height() * 55 / 100}; }
    // Rests the pointer on the photo and finds the nudge bar it shows: the lowest band of rows that
    // changed about as wide as the bar is (the frame's lower edge, wider, lies above it), as far as
    // its dark blue goes. Empty when none shows; `shown` is the client with it.
    QRect ShowNudgeBar(const WindowInfo& wizard, const QImage& plain, QImage& shown)
    {
        const QPoint photo = OnScreen(wizard, Photo());
        MoveMouse(photo.x(), photo.y());
        shown = WaitFor(wizard, [&](const QImage& c) { return Changed(plain, c, m_page) > 5000; });
        int top = -1, bottom = -1;
        for (int y = Photo().y(); y < m_page.bottom(); ++y) {
            const int changed = Changed(plain, shown, QRect(m_page.left(), y, m_page.width(), 1));
            if (changed < 150 || changed > 260)
                continue;
            if (y != bottom + 1)
                top = y;
            bottom = y;
        }
        if (top < 0)
            return QRect();
        int left = m_page.right(), right = m_page.left();
        for (int x = m_page.left(); x <= m_page.right(); ++x)
            if (IsBarBlue(shown.pixel(x, (top + bottom) / 2))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    // The middle of a button of the bar: zoom in, zoom out, left, right, up, down, reset; 20 pixels
    // square, 7 in from the bar's left and 4 down, 4 apart within a group and 16 between groups.
    static QPoint NudgeButton(const QRect& bar, int button)
    {
        static constexpr int lefts[] = {7, 31, 67, 91, 115, 139, 175};
        return {bar.left() + lefts[button] + 10, bar.top() + 4 + 10};
    }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
    QRect m_page, m_title, m_titleBand;
};

TEST_F(DesignCanvasDesktop, TheTitleIsEditedInPlaceWithTheEditorsKeysAndTheWheelOverThePageChangesNothing)
{
    m_program = std::make_unique<AlbumProgram>(MakePhotoAlbum);
    ASSERT_TRUE(m_program->Start(1400, 800));
    std::vector<int> cells;
    m_program->ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= m_program->Album().photos;
    });
    ASSERT_FALSE(cells.empty()) << m_program->Diagnostics();
    Click(m_program->Client().x + cells[0], m_program->Client().y + kThumbnailMiddle);
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    AcceptThemeChooser("Photo Album Theme");
    const std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "Create Photo Album opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    ASSERT_TRUE(FindPageAndTitle(*wizard, kCalendarTitleShare)) << "no page with a title on the canvas";
    const QImage before = Grab(wizard->client);
    const int titleInk = Count(before, m_titleBand, IsInk);

    // The click opens the editor over the title with all of it selected.
    QImage now = ClickTitle(*wizard);
    SaveShot("design-title-selected", wizard->client);
    EXPECT_GT(Count(now, m_title, IsSelectionBlue), m_title.width() * m_title.height() / 3)
        << "the title's text is not shown selected";

    // Typing replaces the selection.
    TypeText("Lakeside");
    now = WaitFor(*wizard, [&](const QImage& c) { return Selected(c) < 20 && Changed(before, c, m_titleBand) > 100; });
    SaveShot("design-title-typed", wizard->client);
    EXPECT_LT(Selected(now), 20);
    const int typedInk = Ink(now);
    EXPECT_GT(Changed(before, now, m_titleBand), 100) << "the typed text does not show";

    // Ctrl+A selects it all, a letter typed replaces it, Ctrl+Z brings the selected text back and
    // Ctrl+Y the letter again; Backspace removes it.
    PressKeys({"ctrl+a"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Selected(c) > 200; });
    EXPECT_GT(Selected(now), 200) << "Ctrl+A selected nothing";
    TypeText("X");
    now = WaitFor(*wizard, [&](const QImage& c) { return Selected(c) < 20 && Ink(c) < typedInk / 3; });
    const int letterInk = Ink(now);
    EXPECT_LT(letterInk, typedInk / 3) << "the letter did not replace the text";
    PressKeys({"ctrl+z"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Selected(c) > 200; });
    EXPECT_GT(Selected(now), 200) << "Ctrl+Z did not bring the selected text back";
    PressKeys({"ctrl+y"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Selected(c) < 20 && Ink(c) < typedInk / 3; });
    EXPECT_LT(Selected(now), 20);
    EXPECT_LT(Ink(now), typedInk / 3) << "Ctrl+Y did not bring the letter back";
    PressKeys({"BackSpace"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Ink(c) < letterInk; });
    EXPECT_LT(Ink(now), letterInk) << "Backspace left the letter";

    // Escape: the old title is back as the page drew it, and the editor is gone.
    PressKeys({"Escape"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Changed(before, c, m_titleBand) < 20; });
    EXPECT_LT(Changed(before, now, m_titleBand), 20) << "Escape did not bring the old title back";
    EXPECT_NEAR(Ink(now), titleInk, titleInk / 20);

    // A new title of two lines, Ctrl+Return between them, kept by Return.
    ClickTitle(*wizard);
    TypeText("Lakeside");
    PressKeys({"ctrl+Return"});
    TypeText("Summer");
    PressKeys({"Return"});
    const QRect titleColumns(m_title.left(), m_page.top(), m_title.width(), m_page.height() / 3);
    now = WaitFor(*wizard, [&](const QImage& c) { return InkLines(c, titleColumns) == 2 && Selected(c) < 20; });
    SaveShot("design-title-two-lines", wizard->Frame());
    EXPECT_EQ(InkLines(now, titleColumns), 2) << "the page does not show the title's two lines";
    EXPECT_LT(Selected(now), 20);
    ASSERT_TRUE(ReadWindow(wizard->id)) << "Return closed the wizard";
    const QImage edited = now;
    std::this_thread::sleep_for(1200ms);
    EXPECT_LT(Changed(edited, Grab(wizard->client), m_page), 20) << "a caret still blinks: the editor is open";

    // The wheel over the page, either way, changes nothing there.
    const QPoint middle = OnScreen(*wizard, m_page.center());
    MoveMouse(middle.x(), middle.y());
    const QImage still = Settled(*wizard);
    for (const int button : {5, 5, 4})
        Click(middle.x(), middle.y(), button);
    EXPECT_LT(Changed(still, Settled(*wizard), QRect(QPoint(0, 0), QSize(wizard->client.width, wizard->client.height))), 20)
        << "the wheel changed the wizard";

    CloseWithoutSaving(*wizard);
}

TEST_F(DesignCanvasDesktop, ThePlacedPhotoIsNudgedByItsBarAndAnEditedTitleIsKeptBySaveAndCloseWhenOpenedAgain)
{
    m_program = std::make_unique<AlbumProgram>(MakeDesignAlbum);
    ASSERT_TRUE(m_program->Start(1400, 800));
    ASSERT_EQ(AlbumReportLines(m_program->Album().path, "designtitles "), std::vector<std::string>{"Our Family"});
    const int photos = m_program->Album().photos;
    std::vector<int> cells;
    m_program->ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos + 1;
    });
    ASSERT_GE(static_cast<int>(cells.size()), photos + 1) << "the photos and the design\n" << m_program->Diagnostics();
    // The design, dated when it was made, comes after the photos.
    const auto openDesign = [&] {
        Click(m_program->Client().x + cells.back(), m_program->Client().y + kThumbnailMiddle, 1, 2);
        return WaitForWizard("Photo Album");
    };
    std::optional<WindowInfo> wizard = openDesign();
    ASSERT_TRUE(wizard) << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    ASSERT_TRUE(FindPageAndTitle(*wizard));

    // Resting on the photo: its frame and, below it, the nudge bar of 202 x 31 pixels.
    const QImage plain = Grab(wizard->client);
    QImage now;
    const QRect bar = ShowNudgeBar(*wizard, plain, now);
    SaveShot("design-nudge-bar", wizard->Frame());
    ASSERT_FALSE(bar.isEmpty()) << "no nudge bar below the photo";
    EXPECT_NEAR(bar.height(), 31, 2);
    EXPECT_NEAR(bar.width(), 202, 4);
    const int top = bar.top();

    // Its first button zooms the photo in.
    const QImage hovered = now;
    const QRect photoArea(m_page.left(), m_title.bottom() + 30, m_page.width(), top - m_title.bottom() - 50);
    ClickAt(*wizard, NudgeButton(bar, 0));
    now = WaitFor(*wizard, [&](const QImage& c) { return Changed(hovered, c, photoArea) > 2000; });
    SaveShot("design-nudged", wizard->Frame());
    EXPECT_GT(Changed(hovered, now, photoArea), 2000) << "the zoom button did not change the photo";
    // Held down, it zooms on until it is let go.
    const QImage clicked = now;
    PressButton();
    std::this_thread::sleep_for(1500ms);
    ReleaseButton();
    now = Settled(*wizard);
    EXPECT_GT(Changed(clicked, now, photoArea), 2000) << "holding the zoom button did not zoom on";
    const QImage held = now;
    std::this_thread::sleep_for(1000ms);
    EXPECT_LT(Changed(held, Grab(wizard->client), photoArea), 100) << "the zoom went on after the release";
    const QPoint aside(wizard->client.x + 2, wizard->client.y + wizard->client.height / 2);
    MoveMouse(aside.x(), aside.y());
    const QImage zoomed = Settled(*wizard);

    // A new title, kept by Return and then by Save and Close.
    ClickTitle(*wizard);
    TypeText("Lakeside Days");
    PressKeys({"Return"});
    now = WaitFor(*wizard, [&](const QImage& c) { return Changed(plain, c, m_titleBand) > 100 && Selected(c) < 20; });
    EXPECT_GT(Changed(plain, now, m_titleBand), 100) << "the new title does not show";
    ASSERT_TRUE(ReadWindow(wizard->id)) << "Return closed the wizard";
    const QImage titled = now;
    Click(wizard->client.x + kBarInset + kSaveAndCloseX, wizard->client.y + kBarInset + kButtonMiddle);
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
    std::this_thread::sleep_for(1500ms);

    // Opened again by a double click: the page shows the new title and the zoomed photo.
    wizard = openDesign();
    ASSERT_TRUE(wizard) << "the second double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    MoveMouse(aside.x(), aside.y());
    now = WaitFor(*wizard, [&](const QImage& c) { return Changed(titled, c, m_titleBand) < 30; });
    SaveShot("design-reopened", wizard->Frame());
    EXPECT_LT(Changed(titled, now, m_titleBand), 30) << "the saved title is not the one shown";
    EXPECT_LT(Changed(zoomed, now, photoArea), 300) << "the photo's zoom was not kept";
    CloseWithoutSaving(*wizard);

    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(m_program->Album().path, "designtitles "), std::vector<std::string>{"Lakeside Days"});
}

// A calendar's title says it is centred in its box, which spans the page but for even margins:
// it stands in the middle of the page across, and so does a shorter title typed over it.
TEST_F(DesignCanvasDesktop, ACalendarsTitleStandsCentredAcrossItsPageAndSoDoesAShorterOneTypedOverIt)
{
    const std::optional<WindowInfo> wizard = CreateCalendar();
    ASSERT_TRUE(wizard) << "no calendar wizard with a titled page\n" << (m_program ? m_program->Diagnostics() : "");
    SaveShot("design-title-centred", wizard->Frame());
    EXPECT_NEAR(m_title.center().x(), m_page.center().x(), 3)
        << "the title spans " << m_title.left() << " to " << m_title.right() << " on a page of " << m_page.left()
        << " to " << m_page.right();
    const QImage before = Grab(wizard->client);

    ClickTitle(*wizard);
    TypeText("Ann");
    PressKeys({"Return"});
    const QImage now = WaitFor(*wizard, [&](const QImage& c) { return Changed(before, c, m_titleBand) > 100 && Selected(c) < 20; });
    const std::optional<QRect> shorter = FindTitle(now, m_page, kCalendarTitleShare);
    ASSERT_TRUE(shorter) << "the new title does not show";
    EXPECT_LT(shorter->width(), m_title.width());
    EXPECT_NEAR(shorter->center().x(), m_page.center().x(), 3)
        << "the new title spans " << shorter->left() << " to " << shorter->right();
    CloseWithoutSaving(*wizard);
}

// The calendar's title emptied with real keys (a click on it, Ctrl+A, Delete, Return): the
// title's place is empty on the canvas and in the page list, the print preview shows the page and
// the PDF's first page holds the rest of it; Save and Close, and the design opened again by a
// double click shows the page as it was left.
TEST_F(DesignCanvasDesktop, AnEmptiedTitleLeavesTheRestOfThePageOnTheCanvasThePageListThePrintAndTheSavedDesign)
{
    ASSERT_TRUE(Start(MakeCalendarAlbum, 1)) << (m_program ? m_program->Diagnostics() : "");
    const std::optional<WindowInfo> wizard = OpenLastDesign("Calendar");
    ASSERT_TRUE(wizard) << "the double click opened no calendar\n" << DescribeWindows(m_program->Program().Pid());
    ASSERT_TRUE(FindPageAndTitle(*wizard, kCalendarTitleShare)) << "no page with a title on the canvas";
    const QImage before = Grab(wizard->client);
    // The title's own place: the band below it holds the photo, whose darks look like ink.
    const QRect title = m_title.adjusted(-4, -4, 4, 4);
    const auto titleInk = [&](const QImage& c) { return Count(c, title, IsInk); };

    ClickTitle(*wizard);
    PressKeys({"ctrl+a"});
    PressKeys({"Delete"});
    PressKeys({"Return"});
    QImage now = WaitFor(*wizard, [&](const QImage& c) {
        return titleInk(c) == 0 && Selected(c) < 20 && Changed(before, c, kFirstPageCell) > 10;
    });
    SaveShot("design-title-emptied", wizard->Frame());
    EXPECT_EQ(titleInk(now), 0) << "the title still shows on the canvas";
    EXPECT_GT(Changed(before, now, kFirstPageCell), 10) << "the page list keeps the old title";
    EXPECT_LT(Changed(before, now, QRect(m_page.left(), title.bottom() + 1, m_page.width(), m_page.bottom() - title.bottom())),
              50)
        << "the rest of the page changed";
    const QImage emptied = now;

    const std::optional<InkOnPaper> printed = PrintFirstPage(*wizard, "emptied.pdf");
    ASSERT_TRUE(printed);
    EXPECT_GT(printed->ink.height(), printed->paper.height() / 2) << "page 1 of the PDF is blank or nearly";
    EXPECT_GT(printed->ink.width(), printed->paper.width() / 2) << "page 1 of the PDF is blank or nearly";

    Click(wizard->client.x + kBarInset + kSaveAndCloseX, wizard->client.y + kBarInset + kButtonMiddle);
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
    std::this_thread::sleep_for(1500ms);
    const std::optional<WindowInfo> reopened = OpenLastDesign("Calendar");
    ASSERT_TRUE(reopened) << "the second double click opened no calendar\n" << DescribeWindows(m_program->Program().Pid());
    MoveMouse(reopened->client.x + 2, reopened->client.y + reopened->client.height / 2);
    now = WaitFor(*reopened, [&](const QImage& c) { return Changed(emptied, c, m_page) < 50; });
    SaveShot("design-title-emptied-reopened", reopened->Frame());
    EXPECT_LT(Changed(emptied, now, m_page), 50) << "the reopened page is not the one saved";
    EXPECT_EQ(titleInk(now), 0);
    CloseWithoutSaving(*reopened);
}

TEST_F(DesignCanvasDesktop, TheTitlesEditorLiesOverTheTitleAtItsSizeAndItsTextKeepsTheLayoutsAlignment)
{
    std::optional<WindowInfo> wizard = OpenDesignAlbum();
    ASSERT_TRUE(wizard);
    const QRect title = m_title;
    // The editor's text as it shows between two blinks of its caret: the smallest box of its ink.
    const auto editorInk = [&] {
        QRect smallest;
        for (int look = 0; look < 8; ++look) {
            std::this_thread::sleep_for(250ms);
            const std::optional<QRect> ink = FindTitle(Grab(wizard->client), m_page);
            if (ink && (smallest.isEmpty() || ink->width() * ink->height() < smallest.width() * smallest.height()))
                smallest = *ink;
        }
        return smallest;
    };

    // Opened, the editor shows the title's text where the page drew it, at its size.
    ClickTitle(*wizard);
    SaveShot("design-title-editor", wizard->Frame());
    const QRect opened = editorInk();
    EXPECT_NEAR(opened.left(), title.left(), 2);
    EXPECT_NEAR(opened.right(), title.right(), 2);
    EXPECT_NEAR(opened.top(), title.top(), 2);
    EXPECT_NEAR(opened.bottom(), title.bottom(), 2);

    // A shorter text stays centred where the title was, as the layout's "Centre" aligns it.
    TypeText("Summer");
    const QRect typed = editorInk();
    SaveShot("design-title-editor-typed", wizard->Frame());
    EXPECT_LT(typed.width(), title.width() * 3 / 4);
    EXPECT_NEAR(typed.center().x(), title.center().x(), 3) << "the editor's text is not centred on the title";

    // Kept, the title is as large as the editor showed it.
    PressKeys({"Return"});
    const QImage kept = WaitFor(*wizard, [&](const QImage& c) { return StaysStill(*wizard, m_titleBand) && Selected(c) < 20; });
    const std::optional<QRect> committed = FindTitle(kept, m_page);
    ASSERT_TRUE(committed);
    EXPECT_NEAR(committed->width(), typed.width(), 3);
    EXPECT_NEAR(committed->height(), typed.height(), 2);
    CloseWithoutSaving(*wizard);
}

TEST_F(DesignCanvasDesktop, AClickInAnotherProgramsWindowEndsTheTitleEditAndKeepsTheTypedTitle)
{
    std::optional<WindowInfo> wizard = OpenDesignAlbum();
    ASSERT_TRUE(wizard);
    const QImage plain = Grab(wizard->client);
    ClickTitle(*wizard);
    TypeText("Lakeside");

    // Another program's window, clicked: the editor closes with the typed title on the page, and
    // no caret blinks there any more.
    RunningProgram other(DragSourcePath(), {"/tmp/none.jpg"}, true);
    const std::optional<WindowInfo> window = other.WaitForWindow(TitleIs("Drag source"));
    ASSERT_TRUE(window) << "the other program showed no window\n" << other.Diagnostics();
    ASSERT_TRUE(WaitUntilSettled(window->id));
    Click(window->client.x + window->client.width / 2, window->client.y + window->client.height / 2);
    ASSERT_TRUE(WaitForFocus(window->id)) << "the click did not take the focus to the other program";
    QImage now = WaitFor(*wizard, [&](const QImage& c) { return Changed(plain, c, m_titleBand) > 100 && Selected(c) < 20; });
    SaveShot("design-title-left-for-another-program", ScreenBounds());
    EXPECT_LT(Selected(now), 20) << "the editor is still open";
    EXPECT_GT(Changed(plain, now, m_titleBand), 100) << "the typed title does not show";
    EXPECT_TRUE(StaysStill(*wizard, m_titleBand)) << "a caret still blinks: the editor is open";

    // Back in the wizard, Save and Close keeps it.
    wizard = ReadWindow(wizard->id);
    ASSERT_TRUE(wizard && Activate(*wizard));
    Click(wizard->client.x + kBarInset + kSaveAndCloseX, wizard->client.y + kBarInset + kButtonMiddle);
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(m_program->Album().path, "designtitles "), std::vector<std::string>{"Lakeside"});
}

// The colours of the page's linen, as a strip of it shows them.
std::set<QRgb> ColoursIn(const QImage& client, const QRect& strip)
{
    std::set<QRgb> colours;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            colours.insert(client.pixel(x, y));
    return colours;
}

int CountColours(const QImage& client, const QRect& within, const std::set<QRgb>& colours)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            count += colours.count(client.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(DesignCanvasDesktop, APhotoPannedByItsBarStopsAtThePlaceholdersEdgesAndThePageNeverShowsThrough)
{
    const std::optional<WindowInfo> wizard = OpenDesignAlbum();
    ASSERT_TRUE(wizard);

    // "Album One Photo": the placeholder spans 150 to 1050 of the page's 1200 units across and
    // 210 to 1110 down, its mat about 57 units wide; the linen shows between it and the title.
    const auto onPage = [&](int left, int top, int right, int bottom) {
        return QRect(QPoint(m_page.left() + m_page.width() * left / 1200, m_page.top() + m_page.height() * top / 1200),
                     QPoint(m_page.left() + m_page.width() * right / 1200, m_page.top() + m_page.height() * bottom / 1200));
    };
    const QRect inside = onPage(240, 300, 960, 1020);
    const QImage plain = Grab(wizard->client);
    const std::set<QRgb> linen = ColoursIn(plain, onPage(150, 180, 1050, 200));
    // The edge of the mat's opening that a photo moved by each button leaves first: for left,
    // right, up and down its right, left, bottom and top edge.
    const std::map<int, QRect> edges = {{2, onPage(978, 300, 988, 1020)},
                                        {3, onPage(212, 300, 222, 1020)},
                                        {4, onPage(240, 1038, 960, 1048)},
                                        {5, onPage(240, 272, 960, 282)}};

    QImage shown;
    const QRect bar = ShowNudgeBar(*wizard, plain, shown);
    ASSERT_FALSE(bar.isEmpty()) << "no nudge bar below the photo";
    // Each move button is held until the photo no longer moves: it stops where its edge meets the
    // placeholder's, with no linen inside the mat.
    for (const int button : {3, 2, 4, 5}) {
        const QPoint at = OnScreen(*wizard, NudgeButton(bar, button));
        MoveMouse(at.x(), at.y());
        QImage before = Settled(*wizard);
        const QImage start = before;
        bool stopped = false;
        for (int hold = 0; hold < 12 && !stopped; ++hold) {
            PressButton();
            std::this_thread::sleep_for(1500ms);
            ReleaseButton();
            const QImage after = Settled(*wizard);
            stopped = Changed(before, after, inside) < 50;
            before = after;
        }
        SaveShot("design-panned-" + std::to_string(button), wizard->Frame());
        EXPECT_TRUE(stopped) << "the photo went on moving, button " << button;
        const QRect edge = edges.at(button);
        const int linenAtEdge = CountColours(before, edge, linen);
        EXPECT_LT(linenAtEdge, edge.width() * edge.height() / 10)
            << "the page shows through at the placeholder's edge after button " << button << ": " << linenAtEdge
            << " of " << edge.width() * edge.height() << " pixels";
        if (button == 3) {
            EXPECT_GT(Changed(start, before, inside), 2000) << "the photo did not move right";
        }
    }
    CloseWithoutSaving(*wizard);
}

} // namespace
} // namespace Desktop
