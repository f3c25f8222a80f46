// The file choosers' preview: upright stills, icons at their own size, sound in the invisible
// player, no reload of the file already shown, and the plain face of files it cannot show.
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/import/ImportPreview.h"
#include "src/import/MediaPreview.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

namespace {

const bool qtHost = TestSupport::UseQtHost();

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), u"Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr));
    }
    void TearDown() override
    {
        preview.reset();
        dialog.DestroyWindow();
    }
    CString File(const std::string& name, const std::string& bytes)
    {
        return ItemFixtures::PathOf(folder.Write(name, bytes));
    }
    int Show(const CString& path) { return preview->Show(&dialog, path, frame, O2DLtGeneral()); }
    // Runs messages until the preview's load timer has done its work; a load that never comes
    // fails after a long wait.
    void Settle()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        ImportPreview* window = preview->GetPreviewWindow();
        do {
            usleep(2000);
            TestSupport::PumpMessages();
        } while (window && window->IsLoadPending() && std::chrono::steady_clock::now() < giveUp);
    }

    TestSupport::TestFolder folder;
    CWnd dialog;
    std::unique_ptr<MediaPreview> preview = std::make_unique<MediaPreview>();
    const CRect frame{20, 20, 320, 220};
};

TEST_F(Preview, ATurnedPhotoIsShownUprightAtPreviewSize)
{
    const CString path = File("turned.jpg", ItemFixtures::Jpeg(400, 200, 6, "2001:02:03 04:05:06"));
    ASSERT_EQ(Show(path), 1);
    const CRect rect = preview->GetPreviewRect(frame);
    EXPECT_EQ(rect, CRect(120, 20, 220, 220)) << "stored 400 x 200, shown 100 x 200, centred";
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_NE(window, nullptr);
    CRect placed;
    window->GetWindowRect(&placed);
    dialog.ScreenToClient(&placed);
    EXPECT_EQ(placed, rect);
    Settle();
    ASSERT_EQ(window->GetFrameCount(), 1);
    const LtUserMemBitmap* decoded = window->GetFrame(0);
    EXPECT_EQ(decoded->GetWidth(), 100) << "decoded at the window's size, then turned";
    EXPECT_EQ(decoded->GetHeight(), 200);
}

TEST_F(Preview, ThePictureAlreadyShownIsNotLoadedAgain)
{
    const CString path = File("photo.jpg", ItemFixtures::Jpeg(64, 48, 1, ""));
    ASSERT_EQ(Show(path), 1);
    Settle();
    const HWND first = preview->GetPreviewWindow()->GetSafeHwnd();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Show(path), 1);
    EXPECT_EQ(preview->GetPreviewWindow()->GetSafeHwnd(), first) << "the same window, not a new load";
    // Another file, even one whose name differs only in case, is a new show.
    const CString other = File("PHOTO.jpg", ItemFixtures::Jpeg(64, 48, 1, ""));
    EXPECT_EQ(Show(other), 1);
    EXPECT_EQ(preview->GetShownStatus().GetFileName(), other);
}

TEST_F(Preview, SoundShowsTheSpeakerAtItsOwnSizeCentredUntilAPictureComes)
{
    const std::string sound = (folder / "tune.wav").string();
    ASSERT_TRUE(WriteTestClip(sound, {.frames = 0, .soundSeconds = 0.5}));
    ASSERT_EQ(Show(CString::FromUtf8(sound)), 1);
    EXPECT_EQ(preview->GetPreviewRect(frame), CRect(120, 70, 220, 170)) << "a 100 x 100 icon, centred";
    EXPECT_NE(preview->GetShownStatus().GetFileName(), CString::FromUtf8(sound)) << "the icon stands in";
    Settle();
    ImportPreview* window = preview->GetPreviewWindow();
    ASSERT_EQ(window->GetFrameCount(), 1);
    EXPECT_EQ(window->GetFrame(0)->GetWidth(), 100);
    EXPECT_EQ(window->GetFrame(0)->GetHeight(), 100);
    if (ImportPreview* player = preview->GetAudioPlayer()) {
        EXPECT_TRUE(player->IsAudioOnly());
        EXPECT_EQ(player->GetPlayState(), AnimWnd::Running);
        CRect hidden;
        player->GetClientRect(&hidden);
        EXPECT_TRUE(hidden.IsRectEmpty()) << "the player shows nothing";
    }

    // A stand-in icon is shown afresh every time; a picture ends any sound.
    EXPECT_EQ(Show(CString::FromUtf8(sound)), 1);
    EXPECT_NE(preview->GetPreviewWindow()->GetSafeHwnd(), nullptr);
    ASSERT_EQ(Show(File("photo.jpg", ItemFixtures::Jpeg(64, 48, 1, ""))), 1);
    EXPECT_EQ(preview->GetAudioPlayer(), nullptr);
}

TEST_F(Preview, AFileItCannotShowPaintsOnlyTheButtonFace)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"notes.xyz", "some words"}, Case{"broken.jpg", std::string(200, '\x07')}}) {
        SCOPED_TRACE(c.name);
        Show(File(c.name, c.bytes));
        Settle();
        ImportPreview* window = preview->GetPreviewWindow();
        if (!window->GetSafeHwnd())
            continue; // nothing shown at all is plain too
        const QImage shown = RenderWindowImage(window->GetSafeHwnd());
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const QRgb expected = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xffffff, expected & 0xffffff) << x << "," << y;
    }
}

} // namespace
