// The design wizard's canvas in the program, with real clicks and keys: the page title clicked
// opens its editor with the text selected; typing, Ctrl+A, Ctrl+Z, Ctrl+Y, Backspace and
// Ctrl+Return act in the editor; Escape brings the old title back and Return keeps the new one; the
// wheel over the page changes nothing. On a photo album design of the album, opened by a double
// click: resting on the placed photo shows its frame and nudge bar, a click on the bar's zoom
// button zooms the photo and holding it zooms on until it is let go, and an edited title is kept
// by Save and Close and shown when the design is opened again by a double click.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreatePhotoAlbumRow = 13;
// The wizard's bar: 6 pixels in from the client's corner, its buttons centred 30 pixels down.
constexpr int kBarInset = 6, kButtonMiddle = 30, kSaveAndCloseX = 498;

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

// The box of the title's ink in the top sixth of the page, above the photos.
std::optional<QRect> FindTitle(const QImage& client, const QRect& page)
{
    QRect box;
    for (int y = page.top(); y < page.top() + page.height() / 6; ++y)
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
    bool FindPageAndTitle(const WindowInfo& wizard)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QImage client = Grab(wizard.client);
            if (const auto page = FindPage(client))
                if (const auto title = FindTitle(client, *page)) {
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

    std::unique_ptr<AlbumProgram> m_program;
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
    ASSERT_TRUE(FindPageAndTitle(*wizard)) << "no page with a title on the canvas";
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
    const QPoint photo(m_page.center().x(), m_page.top() + m_page.height() * 55 / 100);
    const QImage plain = Grab(wizard->client);
    const QPoint photoOnScreen = OnScreen(*wizard, photo);
    MoveMouse(photoOnScreen.x(), photoOnScreen.y());
    QImage now = WaitFor(*wizard, [&](const QImage& c) { return Changed(plain, c, m_page) > 5000; });
    SaveShot("design-nudge-bar", wizard->Frame());
    // The bar is the lowest band of rows that changed about as wide as it is; the frame's lower edge,
    // wider, lies above it.
    int top = -1, bottom = -1;
    for (int y = photo.y(); y < m_page.bottom(); ++y) {
        const int changed = Changed(plain, now, QRect(m_page.left(), y, m_page.width(), 1));
        if (changed < 150 || changed > 260)
            continue;
        if (y != bottom + 1)
            top = y;
        bottom = y;
    }
    ASSERT_GE(top, 0) << "no nudge bar below the photo";
    int left = m_page.right(), right = m_page.left();
    for (int x = m_page.left(); x <= m_page.right(); ++x)
        if (IsBarBlue(now.pixel(x, (top + bottom) / 2))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_NEAR(bottom - top + 1, 31, 2);
    EXPECT_NEAR(right - left + 1, 202, 4);

    // Its first button zooms the photo in.
    const QImage hovered = now;
    const QRect photoArea(m_page.left(), m_title.bottom() + 30, m_page.width(), top - m_title.bottom() - 50);
    ClickAt(*wizard, QPoint(left + 7 + 10, top + 4 + 10));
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

} // namespace
} // namespace Desktop
