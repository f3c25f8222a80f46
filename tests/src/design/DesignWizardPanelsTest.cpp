// The design wizard's side panels: where the photo strip puts its button bar and swatch, what its
// "Add Photos" offers and adds, and that erasing a panel leaves its children alone.
#include "platform/gdi/DC.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardItemsDlg.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignCanvasFrame.h"
#include "tests/support/DeviceCanvas.h"

namespace {

// Being a namespace-scope initialiser, the call runs during static initialisation, before any
// fixture is built.
const bool g_qt = TestSupport::UseQtHost();

// Takes the window's screen rectangle and maps it to the parent's client coordinates, so expected
// values don't depend on where the frame lies on the desktop.
CRect WindowRectIn(CWnd& window, CWnd& parent)
{
    CRect rect;
    window.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

} // namespace

class DesignWizardPanelsTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        // The first and last photos name the same file yet are separate items: the picker test
        // expects the fourth still on offer while the first is in the strip.
        frame = std::make_unique<TestSupport::DesignCanvasFrame>(std::vector<const char*>{
            "Bloated-Hero.jpg", "Bush-dog.jpg", "DSCN0614_small.jpg", "Bloated-Hero.jpg"});
        // The first photo is the design's; all four are the album's, the last two shown in it.
        CPtrArray chosen, displayed, album;
        chosen.Add(frame->photos[0].GetPtr());
        for (int i = 0; i < 4; ++i)
            album.Add(frame->photos[static_cast<size_t>(i)].GetPtr());
        displayed.Add(frame->photos[2].GetPtr());
        displayed.Add(frame->photos[3].GetPtr());
        // The old wizard goes first; assignment alone would build the new one while the old was
        // still alive.
        frame->wizard.reset();
        frame->wizard = std::make_unique<XmlDesignWizard>(u"Album", DesignKindPhotoAlbum, chosen, displayed, album);
        ASSERT_TRUE(frame->wizard->Prepare());
    }
    void TearDown() override
    {
        // The runner is set through a static call and would outlive this test, so it is cleared
        // even when the body stopped at a failed assertion.
        XmlDesignWizardItemSwatch::SetPickerRunner(nullptr);
        // The strip is null when SetUp failed before ShowStrip. It must go before the frame, which
        // holds its parent window and its photos.
        if (strip && strip->GetSafeHwnd() != nullptr)
            strip->DestroyWindow();
        strip.reset();
        frame.reset();
    }
    void ShowStrip(CSize size)
    {
        strip = std::make_unique<XmlDesignWizardItemSwatch>();
        ASSERT_TRUE(strip->Create(&frame->parent, CRect(CPoint(10, 10), size), 347));
        SelectItemDlg::ItemArray items;
        items.Add(frame->photos[0].GetPtr());
        strip->SetItems(items);
        // Handles queued messages, so tests measure a strip that has settled.
        TestSupport::PumpMessages();
    }

    std::unique_ptr<TestSupport::DesignCanvasFrame> frame;
    std::unique_ptr<XmlDesignWizardItemSwatch> strip;
};

TEST_F(DesignWizardPanelsTest, AStrip120HighHasASquareBarAt6And6AndItsSwatchOf82PixelCellsFrom120)
{
    ShowStrip(CSize(700, 120));
    // A margin of 6 on each side of 120 leaves a 108 square; the swatch starts 6 after it, at 120,
    // and ends at 700 - 6 = 694.
    EXPECT_EQ(WindowRectIn(strip->GetButtonBar(), *strip), CRect(6, 6, 114, 114));
    ASSERT_NE(strip->GetSwatch(), nullptr);
    EXPECT_EQ(WindowRectIn(*strip->GetSwatch(), *strip), CRect(120, 6, 694, 114));
    PhotowellMode* mode = strip->GetSwatch()->GetPhotowellMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetLayout()->GetCellSize(), CSize(82, 82));
    EXPECT_EQ(strip->GetButtonBar().GetButtonCount(), 1);
    strip->MoveWindow(10, 10, 500, 200);
    // The side follows the height: 200 - 12 = 188, so the bar runs from 6 to 194.
    EXPECT_EQ(WindowRectIn(strip->GetButtonBar(), *strip), CRect(6, 6, 194, 194)) << "the bar stays square";
}

TEST_F(DesignWizardPanelsTest, AddPhotosOffersOnlyPhotosTheStripLacksAndCancelAddsNothing)
{
    ShowStrip(CSize(700, 120));
    // Static, because the lambda captures nothing; cleared, because statics keep their contents if
    // the test is repeated in one process.
    static std::vector<AlbumItem*> album, displayed;
    album.clear();
    displayed.clear();
    XmlDesignWizardItemSwatch::SetPickerRunner([](SelectItemDlg& picker) -> INT_PTR {
        CString title, button;
        picker.GetTitle(title);
        picker.GetAddButtonText(button);
        EXPECT_EQ(title, CString(u"Select Design Photo(s)"));
        EXPECT_EQ(button, CString(u"&Add photos"));
        EXPECT_NE(dynamic_cast<XmlDesignWizardItemsDlg*>(&picker), nullptr);
        for (INT_PTR i = 0; i < picker.GetWholeAlbum().GetSize(); ++i)
            album.push_back(picker.GetWholeAlbum()[i]);
        for (INT_PTR i = 0; i < picker.GetSearchResults().GetSize(); ++i)
            displayed.push_back(picker.GetSearchResults()[i]);
        // Stands for the user's choice, which makes AddPhotos return false.
        return IDCANCEL;
    });
    EXPECT_FALSE(strip->AddPhotos());
    const auto& photos = frame->photos;
    // Only photos[0] is in the strip, so it alone drops out of the album of four.
    EXPECT_EQ(album, (std::vector<AlbumItem*>{photos[1].GetPtr(), photos[2].GetPtr(), photos[3].GetPtr()}));
    EXPECT_EQ(displayed, (std::vector<AlbumItem*>{photos[2].GetPtr(), photos[3].GetPtr()}));
    SelectItemDlg::ItemArray shown;
    strip->GetShownItems(shown);
    ASSERT_EQ(shown.GetSize(), 1);
    EXPECT_EQ(shown[0], photos[0].GetPtr());
}

TEST_F(DesignWizardPanelsTest, ErasingThePanelPaintsTheButtonFaceAroundItsChildrenOnly)
{
    ShowStrip(CSize(700, 120));
    const COLORREF marker = RGB(1, 2, 3);
    // The canvas starts in a marker colour, so a pixel the erase skips still shows it.
    TestSupport::DeviceCanvas canvas(700, 120, marker);
    strip->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc), 0);
    // Lifts any clipping left on the DC, since GetPixel gives CLR_INVALID outside the clip region.
    SelectClipRgn(canvas.dc, nullptr);
    EXPECT_EQ(GetPixel(canvas.dc, 60, 60), marker) << "inside the bar";
    EXPECT_EQ(GetPixel(canvas.dc, 300, 60), marker) << "inside the swatch";
    EXPECT_EQ(GetPixel(canvas.dc, 2, 2), GetSysColor(COLOR_BTNFACE)) << "the margin";
    // x = 117 falls between the bar's right edge at 114 and the swatch's left edge at 120.
    EXPECT_EQ(GetPixel(canvas.dc, 117, 60), GetSysColor(COLOR_BTNFACE)) << "the gap";
}
