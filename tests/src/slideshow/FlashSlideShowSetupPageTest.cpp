// The Flash slideshow setup page alone in a sheet, over gallery styles and music of the test's own:
// the style a new slideshow starts from (the machine's default, else the first installed, else
// none), the gallery's cells and their drawing, one editor per parameter by its type, laid out in
// rows with check boxes raised, the values the editors store (ints truncated toward zero, music
// only once chosen), a new style resetting the values, the columns as the page grows, and the
// preview written into the wizard's folder.
#include "platform/gdi/DC.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowGallery.h"
#include "src/slideshow/FlashSlideShowSetupPage.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/settings/SettingsFixture.h"
#include "tests/support/TestStills.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Initialised at namespace scope, so the Qt host is asked for while the program starts up, ahead
// of the fixtures that create windows.
const bool g_qt = TestSupport::UseQtHost();

// A placeholder reads type, label, default, minimum, maximum, with the bars kept where a field is
// empty. The order here matters to the tests: colour, music, bool, int, bool gives five
// parameters, and the editors' rows follow the same order.
const std::string FullTemplate = "<gallery titleColour=\"[{colour|Title Colour|#ffffff||}]\" "
                                 "music=\"[{music|Music|tone||}]\">"
                                 "<controlBar visible=\"[{bool|Show Control Bar|true||}]\"/>"
                                 "<player seconds=\"[{int|Seconds per slide|4|1|30}]\" "
                                 "autoPlay=\"[{bool|Auto Play|false||}]\"/></gallery>";
// The range reaches below zero so that rounding can be told apart: -2.9 cut toward zero is -2,
// while rounding down would give -3.
const std::string SignedTemplate = "<gallery shift=\"[{int|Shift|0|-10|10}]\"/>";
// No placeholder, hence no parameters and no editors; used to check that the settings area
// empties.
const std::string PlainTemplate = "<gallery/>";

// Lets the page under test reach the fixture's settings through MainFrame. The pointers are
// borrowed: the fixture owns the objects and must repoint both whenever it replaces them, as
// StartMachine does.
class Seam : public MainFrameAppSeam {
public:
    LocalMachine* machine = nullptr;
    CurrentUser* user = nullptr;
    LocalMachine* GetLocalMachine() override { return machine; }
    CurrentUser* GetCurrentUser() override { return user; }
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, so a search in it fails its expectation instead of throwing.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CString Native(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }

// Puts gallery, music and wizard folders on disk, points the machine settings at them, and hosts
// one page in a real sheet. A test calls Open, acts through the helpers, and then compares three
// views of the same state: the page's preset (Param), the editor windows (Editor) and the written
// desc.xml (Description).
class FlashSetupPage : public SettingsFixture {
protected:
    // The styles and music are on disk before StartMachine creates the settings objects that name
    // their folders, and the seam is installed last, once its pointers are filled.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        app.AttachCurrentThread();
        // The sizes serve the drawing test, where a cell is 85 x 80: 170 x 80 has to be halved to
        // fit, while 8 x 8 fits as it is.
        WriteStyle("Full Style", FullTemplate, 170, 80);
        WriteStyle("Signed", SignedTemplate, 8, 8);
        WriteStyle("Plain", PlainTemplate, 40, 40);
        // Two tracks, which with the "None" entry make the three lines the music list is expected
        // to hold.
        for (const char* music : {"tone", "waves"})
            m_folder.Write(std::string("music/") + music + ".mp3", "ID3");
        // Shares the folder with the tracks but must not show up in the list: with it the count
        // would be four.
        m_folder.Write("music/music.swf", "FWS");
        std::filesystem::create_directories(m_folder / "wizard");
        // Gives slide0.jpg with slide0_t.jpg and slide1.jpg with slide1_t.jpg. Pictures and
        // thumbnails are added in step, since the two arrays are matched by index.
        for (int i = 0; i < 2; ++i) {
            const std::string name = "slide" + std::to_string(i);
            const auto picture = m_folder.Write("wizard/" + name + ".jpg", TestSupport::BitmapFile(8, 6, [](int, int) {
                return 0x808080u;
            }));
            const auto thumbnail = m_folder.Write("wizard/" + name + "_t.jpg", TestSupport::BitmapFile(4, 4, [](int, int) {
                return 0x808080u;
            }));
            m_pictures.Add(Native(picture));
            m_thumbnails.Add(Native(thumbnail));
        }
        // Lower case on purpose: the style on disk is "Full Style", so each test that opens the
        // page without restarting the machine also leans on the name being matched without regard
        // to case.
        StartMachine("full style");
        MainFrame::SetAppSeam(&m_seam);
    }
    // The windows go first, while the seam and the settings they may use are still there. The
    // preset folders are static, so they are emptied here or the next test in the process would
    // inherit this one's paths.
    void TearDown() override
    {
        Close();
        MainFrame::SetAppSeam(nullptr);
        ShockPreset::SetFolders(CString(), CString());
        SettingsFixture::TearDown();
    }

    // A style's three files; its picture is a red BMP of the size given.
    void WriteStyle(const std::string& name, const std::string& text, int width, int height)
    {
        m_folder.Write("galleries/" + name + ".xml", text);
        // The explicit length of 8 keeps the zero bytes, which would otherwise end the string
        // early. The length field says 0x0f, and 8 header bytes plus 7 of padding make those 15
        // bytes.
        m_folder.Write("galleries/" + name + ".swf", std::string("FWS\x0a\x0f\0\0\0", 8) + std::string(7, '\0'));
        m_folder.Write("galleries/" + name + ".png", TestSupport::BitmapFile(width, height, [](int, int) {
            return 0xFF0000u;
        }));
    }
    // The machine settings naming the test's folders and default style, read afresh.
    void StartMachine(const std::string& defaultStyle, const std::string& galleries = "galleries")
    {
        m_machine.reset();
        m_user.reset();
        WriteMachineHive(MachineKey("Directories") + "\"Flash Galleries\"=sz:\"" + (m_folder / galleries).string() +
                         "\"\n\"Flash Music\"=sz:\"" + (m_folder / "music").string() + "\"\n" + MachineKey("Defaults") +
                         "\"Default Flash Preset\"=sz:\"" + defaultStyle + "\"\n");
        m_machine = std::make_unique<LocalMachine>();
        m_user = std::make_unique<CurrentUser>();
        m_seam.machine = m_machine.get();
        m_seam.user = m_user.get();
    }
    // Without an argument the page makes a new slideshow; with an item it edits that one. The
    // return type is void because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    void Open(FlashSlideShowItem* edited = nullptr)
    {
        m_page = std::make_unique<FlashSlideShowSetupPage>(edited);
        // Folder and slides are set before the sheet creates its windows, so the page has what it
        // needs for its first preview when it appears.
        m_page->SetWizardFolder(Native(m_folder / "wizard") + u"/");
        m_page->SetSlides(m_pictures, m_thumbnails);
        m_sheet = std::make_unique<CPropertySheet>(u"Flash Slideshow");
        m_sheet->AddPage(m_page.get());
        m_sheet->SetWizardMode();
        ASSERT_TRUE(m_sheet->Create(nullptr));
        // Lets messages posted during creation run, so that the tests see the page after its first
        // layout and preview.
        TestSupport::PumpMessages();
        ASSERT_NE(m_page->GetSafeHwnd(), nullptr);
    }
    // Can be called twice or without an Open, since each step copes with null; TearDown relies on
    // this after tests that close the page themselves. The sheet was given a plain pointer to the
    // page, so the sheet is destroyed first.
    void Close()
    {
        if (m_sheet && m_sheet->GetSafeHwnd() != nullptr)
            m_sheet->DestroyWindow();
        TestSupport::PumpMessages();
        m_sheet.reset();
        m_page.reset();
    }
    // Reads the value from the page's own preset, not from the editor window, so a test can tell
    // what is stored from what is shown. "(none)" means that the style has no such label, which
    // keeps it distinct from an empty value such as music set to "None".
    CString Param(const char16_t* label) const
    {
        const Kernel::CPtr<ShockPreset> preset = m_page->GetCurrentPreset();
        for (int i = 0; i < preset->GetParamCount(); ++i) {
            ShockPresetCustomParam param;
            preset->GetParam(i, param);
            if (param.GetLabel() == label)
                return param.GetValue();
        }
        return u"(none)";
    }
    // The pointer is borrowed from the page's list of controls and is null for an unknown label.
    // Look it up again after choosing another style, because the list then belongs to that style.
    ShockPresetCustomParamCtrl* Editor(const char16_t* label) const
    {
        for (const auto& control : m_page->GetParamControls())
            if (control->GetLabelText() == label)
                return control.GetPtr();
        return nullptr;
    }
    // Goes through screen coordinates because the windows measured may have different parents; the
    // result is in the page's client coordinates, where places can be compared.
    CRect PlaceOf(CWnd* window) const
    {
        CRect rect;
        window->GetWindowRect(&rect);
        m_page->ScreenToClient(&rect);
        return rect;
    }
    // Presses and releases five pixels inside the cell's top left corner, in the gallery's client
    // coordinates. The pump afterwards lets the style change finish before the caller looks at the
    // page. The index must be a real cell, so not the -1 that CellOf gives for an unknown name.
    void ClickCell(int index)
    {
        FlashSlideShowGallery& gallery = m_page->GetGallery();
        const CRect cell = gallery.GetCellRect(index);
        const LPARAM at = MAKELPARAM(cell.left + 5, cell.top + 5);
        gallery.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        gallery.SendMessage(WM_LBUTTONUP, 0, at);
        TestSupport::PumpMessages();
    }
    // Searches the machine's list of styles, yet the result serves as a cell index, because the
    // gallery holds its cells in the machine's order. A test below checks that order.
    int CellOf(const char16_t* name) const
    {
        for (int i = 0; i < m_machine->GetFlashPresetCount(); ++i)
            if (m_machine->GetFlashPreset(i)->GetName() == name)
                return i;
        return -1;
    }
    // Sets the text in one go and then sends Return, the key that makes the box store its value.
    // The key goes straight to the editor, so it needn't have the focus.
    void TypeAndEnter(ShockPresetCustomParamCtrl* control, const CString& text)
    {
        control->GetEditor()->SetWindowText(text);
        control->GetEditor()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        TestSupport::PumpMessages();
    }
    std::string Description() const { return ReadText(m_folder / "wizard" / "desc.xml"); }
    // Builds an existing slideshow for Open: the parameters of an installed style, but with its
    // own music and name. The music need not exist in the music folder, and a style without a
    // "Music" parameter is left as it is.
    Kernel::CPtr<FlashSlideShowItem> EditedItem(const char16_t* style, const CString& music, const CString& name)
    {
        Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
        // The qualified call runs ShockPreset's own Assign even if a derived class overrides it,
        // as the source is a plain style and not a slideshow.
        show->ShockPreset::Assign(m_machine->FindFlashPreset(style).GetPtr());
        int index = -1;
        ShockPresetCustomParam param;
        // GetParam fills a separate object, so the changed parameter has to be handed back with
        // SetParam.
        if (show->FindParam(u"Music", ShockParamMusic, index) && show->GetParam(index, param)) {
            param.SetMusic(music);
            show->SetParam(index, param);
        }
        show->Name = name;
        Kernel::CPtr<FlashSlideShowItem> item(new FlashSlideShowItem);
        item->SetContents(show.GetPtr(), CPtrArray());
        return item;
    }

    // Declared first and so destroyed last, after the page, the sheet and the settings.
    CWinApp app;
    Seam m_seam;
    std::unique_ptr<LocalMachine> m_machine;
    std::unique_ptr<CurrentUser> m_user;
    // The page stands before the sheet, so the sheet, which points to it, is destroyed first even
    // if Close was never reached.
    std::unique_ptr<FlashSlideShowSetupPage> m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
    CStringArray m_pictures;
    CStringArray m_thumbnails;
};

TEST_F(FlashSetupPage, ANewSlideshowStartsFromTheDefaultStyleElseTheFirstInstalledElseAnEmptyOne)
{
    struct Case {
        const char* defaultStyle;
        const char* galleries;
        // Set where the expected name has to be read from the machine, because the test doesn't
        // fix the order in which styles are listed; `expected` is then null and never turned into
        // a string.
        bool firstInstalled;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"FULL STYLE", "galleries", false, u"Full Style"}, // found without regard to case
        {"Signed", "galleries", false, u"Signed"},
        {"Not Installed", "galleries", true, nullptr},
        {"Full Style", "no-galleries", false, u""},
    };
    for (const Case& c : cases) {
        // Each round needs a fresh machine, since the default style and the gallery folder are
        // machine settings. The Close at the end of the round makes this possible.
        StartMachine(c.defaultStyle, c.galleries);
        Open();
        const CString expected = c.firstInstalled ? m_machine->GetFlashPreset(0)->GetName() : CString(c.expected);
        EXPECT_EQ(m_page->GetCurrentPreset()->GetName(), expected) << c.defaultStyle;
        // With no style installed there is no cell to select, which the gallery reports as -1.
        EXPECT_EQ(m_page->GetGallery().GetCurSel(), expected.IsEmpty() ? -1 : CellOf(expected)) << c.defaultStyle;
        // If the page shared the machine's object, edits would change the installed style's
        // defaults, and choosing the style again could not bring them back.
        EXPECT_NE(m_page->GetCurrentPreset().GetPtr(), m_machine->FindFlashPreset(expected).GetPtr())
            << "the page edits a copy of its own";
        EXPECT_EQ(m_page->GetName(), CString(u"My Flash SlideShow"));
        // Both buttons exist on the page; which of them shows depends on whether Open was given an
        // item. The test of an edited slideshow checks the opposite pair.
        EXPECT_TRUE(m_page->GetDlgItem(IDC_SLIDESHOW_CREATE_PROJECT)->IsWindowVisible());
        EXPECT_FALSE(m_page->GetDlgItem(IDC_SLIDESHOW_UPDATE_PROJECT)->IsWindowVisible());
        Close();
    }
}

TEST_F(FlashSetupPage, TheGalleryHoldsOneCellPerInstalledStyleInTheMachinesOrder)
{
    Open();
    FlashSlideShowGallery& gallery = m_page->GetGallery();
    ASSERT_EQ(gallery.GetCellCount(), 3);
    EXPECT_EQ(gallery.GetDlgCtrlID(), 219);
    EXPECT_FALSE(gallery.GetMultipleSelection());
    // The drawing test paints into a bitmap of this same size, so its pixel positions have to move
    // if this changes.
    EXPECT_EQ(gallery.GetCellRect(0).Size(), CSize(85, 80));
    for (int i = 0; i < 3; ++i) {
        CString hint;
        EXPECT_TRUE(gallery.GetCell(i)->StatusHint(hint));
        EXPECT_EQ(hint, m_machine->GetFlashPreset(i)->GetName());
    }
    CString hint;
    EXPECT_FALSE(FlashSlideShowGalleryItem(nullptr).StatusHint(hint)) << "no style, no text";
    const CRect area = PlaceOf(&gallery);
    const CRect group = PlaceOf(m_page->GetDlgItem(IDC_FLASH_GALLERY_GROUP));
    EXPECT_TRUE(group.PtInRect(area.TopLeft()) && area.right < group.right) << "inside its group";
}

TEST_F(FlashSetupPage, ACellDrawsItsPictureFittedNeverEnlargedAndFramedWhileSelected)
{
    // Full Style's picture (170 x 80, red) shrinks to 85 x 40 in the middle of its cell;
    // Signed's (8 x 8) keeps its size.
    Open();
    // Draws one cell into a bitmap of its own and reads back the pixels asked for, so the result
    // doesn't depend on what covers the window on screen.
    const auto pixelsOf = [](OUISwatchCell* cell, std::initializer_list<CPoint> points) {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        // Made compatible with the screen and not with `dc`: a new memory DC holds a one-pixel
        // monochrome bitmap, and a bitmap compatible with that would lose the colours.
        bitmap.CreateCompatibleBitmap(&screen, 85, 80);
        CBitmap* old = dc.SelectObject(&bitmap);
        cell->Draw(&dc, CRect(0, 0, 85, 80));
        std::vector<COLORREF> pixels;
        for (const CPoint& point : points)
            pixels.push_back(dc.GetPixel(point.x, point.y));
        // The pixels are read before this, while the bitmap is still selected. Putting the old one
        // back lets the bitmap be deleted when it goes out of scope.
        dc.SelectObject(old);
        return pixels;
    };
    FlashSlideShowGallery& gallery = m_page->GetGallery();
    OUISwatchCell* full = gallery.GetCell(CellOf(u"Full Style"));
    OUISwatchCell* small = gallery.GetCell(CellOf(u"Signed"));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_TRUE(full->IsSelected());
    // The fitted picture covers rows 20 to 59, as (80 - 40) / 2 = 20. The points are thus its
    // middle, the bare face above it, the left frame over the picture and the bottom frame over
    // the face.
    const std::vector<COLORREF> selected = pixelsOf(full, {{42, 40}, {42, 10}, {1, 40}, {83, 79}});
    EXPECT_EQ(selected[0], RGB(255, 0, 0));
    // Mixes one channel with the frame's opacity of 0x66, or 102 of 255; the 127 rounds to
    // nearest. Red 255 under the frame's 49 gives (39015 + 4998 + 127) / 255 = 173.
    const auto blended = [](int under, int over) { return (under * (255 - 0x66) + over * 0x66 + 127) / 255; };
    const COLORREF faceFramed = RGB(blended(GetRValue(face), 49), blended(GetGValue(face), 106), blended(GetBValue(face), 197));
    EXPECT_EQ(selected[1], face) << "the button face above the fitted picture";
    // One step of tolerance per channel allows for a blend that rounds differently from the
    // formula above.
    EXPECT_NEAR(GetRValue(selected[3]), GetRValue(faceFramed), 1) << "the frame blends over the face";
    EXPECT_NEAR(GetGValue(selected[3]), GetGValue(faceFramed), 1);
    EXPECT_NEAR(GetBValue(selected[3]), GetBValue(faceFramed), 1);
    EXPECT_NEAR(GetRValue(selected[2]), blended(255, 49), 1) << "the frame blends over the picture";
    EXPECT_NEAR(GetBValue(selected[2]), blended(0, 197), 1);

    // An 8 x 8 picture centred in the cell starts at x = 38 and y = 36. So (38, 36) is its corner
    // pixel, and (37, 40) lies just outside and would turn red if the picture were enlarged.
    const std::vector<COLORREF> plain = pixelsOf(small, {{42, 40}, {37, 40}, {38, 36}, {1, 40}});
    EXPECT_EQ(plain[0], RGB(255, 0, 0));
    EXPECT_EQ(plain[1], face) << "an 8 x 8 picture is not enlarged";
    EXPECT_EQ(plain[2], RGB(255, 0, 0));
    EXPECT_EQ(plain[3], face) << "no frame while not selected";
    ASSERT_NE(FlashSlideShowGalleryItem::GetSharedBuffer(), nullptr);
    // One buffer serves the cells, so it must be at least as wide as a cell.
    EXPECT_GE(FlashSlideShowGalleryItem::GetSharedBuffer()->GetWidth(), 85);
    // Closed here and not left to TearDown, so that the buffer's release can be checked within the
    // test.
    Close();
    EXPECT_EQ(FlashSlideShowGalleryItem::GetSharedBuffer(), nullptr) << "released with the last cell";
}

TEST_F(FlashSetupPage, EachParameterGetsTheEditorOfItsTypeShowingItsValue)
{
    Open();
    const auto& controls = m_page->GetParamControls();
    // The colour counts as a control too, although it has no editor window.
    ASSERT_EQ(controls.size(), 5u);
    EXPECT_EQ(Editor(u"Title Colour")->GetEditor(), nullptr) << "a colour has no editor";
    ShockPresetCustomParamCtrl* music = Editor(u"Music");
    ASSERT_NE(music->GetEditor(), nullptr);
    EXPECT_EQ(music->GetEditor()->GetDlgCtrlID(), 5732);
    const auto* list = static_cast<OUIComboBox*>(music->GetEditor());
    ASSERT_EQ(list->GetCount(), 3);
    CString entry;
    list->GetLBText(0, entry);
    EXPECT_EQ(entry, CString(u"None"));
    EXPECT_EQ(list->GetTheText(), CString(u"tone"));
    ShockPresetCustomParamCtrl* bar = Editor(u"Show Control Bar");
    EXPECT_EQ(bar->GetEditor()->GetDlgCtrlID(), 5735);
    EXPECT_EQ(static_cast<CButton*>(bar->GetEditor())->GetCheck(), BST_CHECKED);
    CString text;
    bar->GetEditor()->GetWindowText(text);
    EXPECT_EQ(text, CString(u"Show Control Bar"));
    // Showing the label as well would repeat the text that the check box already displays.
    EXPECT_FALSE(bar->GetLabel()->IsWindowVisible()) << "the box carries its own label";
    EXPECT_EQ(static_cast<CButton*>(Editor(u"Auto Play")->GetEditor())->GetCheck(), BST_UNCHECKED);
    ShockPresetCustomParamCtrl* seconds = Editor(u"Seconds per slide");
    EXPECT_EQ(seconds->GetEditor()->GetDlgCtrlID(), 5734);
    seconds->GetEditor()->GetWindowText(text);
    EXPECT_EQ(text, CString(u"4"));
    seconds->GetLabel()->GetWindowText(text);
    EXPECT_EQ(text, CString(u"Seconds per slide"));
    EXPECT_TRUE(seconds->GetLabel()->IsWindowVisible());

    ClickCell(CellOf(u"Plain"));
    EXPECT_TRUE(m_page->GetParamControls().empty()) << "a style without parameters leaves the area empty";
}

TEST_F(FlashSetupPage, EditorsStandInRowsAndACheckBoxRisesIntoItsLabelsPlace)
{
    Open();
    const CRect area = PlaceOf(m_page->GetDlgItem(IDC_FLASH_PARAM_AREA));
    struct Row {
        const char16_t* label;
        int editorTop; // below the area's top
    };
    // Music, then a check box 13 higher than a row would be, then every later row 13 higher too.
    const Row rows[] = {{u"Music", 16}, {u"Show Control Bar", 40 - 13 + 16}, {u"Seconds per slide", 80 - 13 + 16},
                        {u"Auto Play", 120 - 26 + 16}};
    for (const Row& row : rows) {
        ShockPresetCustomParamCtrl* control = Editor(row.label);
        const CRect editor = PlaceOf(control->GetEditor());
        EXPECT_EQ(editor.top, area.top + row.editorTop) << CString(row.label).ToUtf8();
        EXPECT_EQ(editor.left, area.left);
        EXPECT_EQ(editor.right, area.right);
        EXPECT_EQ(editor.Height(), 20);
    }
    // The label starts at the row's top, 80 - 13 = 67, and ends at 81, which leaves two pixels
    // before the editor at 83.
    const CRect secondsLabel = PlaceOf(Editor(u"Seconds per slide")->GetLabel());
    EXPECT_EQ(secondsLabel, CRect(area.left, area.top + 67, area.right, area.top + 67 + 14));
}

TEST_F(FlashSetupPage, AnIntIsStoredTruncatedTowardZeroAndKeptInItsRange)
{
    struct Case {
        const char16_t* style;
        const char16_t* label;
        const char16_t* typed;
        const char16_t* stored;
    };
    // The rows run in order on one page and the last depends on the one before: 99 is held to 10,
    // and "seven" then leaves that 10. It also shows that clicking the style already chosen
    // doesn't reset its values.
    const Case cases[] = {
        {u"Full Style", u"Seconds per slide", u"2.9", u"2"},
        {u"Signed", u"Shift", u"-2.9", u"-2"},
        {u"Signed", u"Shift", u"99", u"10"},
        {u"Signed", u"Shift", u"seven", u"10"}, // no number keeps the value before
    };
    Open();
    for (const Case& c : cases) {
        ClickCell(CellOf(c.style));
        TypeAndEnter(Editor(c.label), c.typed);
        EXPECT_EQ(Param(c.label), CString(c.stored)) << CString(c.typed).ToUtf8();
        CString shown;
        Editor(c.label)->GetEditor()->GetWindowText(shown);
        EXPECT_EQ(shown, CString(c.stored)) << "the box shows what the slideshow gets";
    }
    // Leaving the box and its arrows store the value too, each rewriting the preview.
    ClickCell(CellOf(u"Full Style"));
    ShockPresetCustomParamCtrl* seconds = Editor(u"Seconds per slide");
    seconds->GetEditor()->SetFocus();
    seconds->GetEditor()->SetWindowText(u"7");
    // Moving the focus to the name box is what stores the 7 here; no Return is sent.
    m_page->GetDlgItem(IDC_SLIDESHOW_NAME)->SetFocus();
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Seconds per slide"), CString(u"7"));
    EXPECT_NE(Description().find("seconds=\"7\""), std::string::npos);
    CSpinButtonCtrl& arrows = static_cast<OUIUnitSpinningEdit*>(seconds->GetEditor())->GetArrows();
    // The point lies near the top of the arrows, so it hits the upper one and steps the value just
    // stored from 7 to 8.
    arrows.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 1));
    arrows.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 1));
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Seconds per slide"), CString(u"8"));
    EXPECT_NE(Description().find("seconds=\"8\""), std::string::npos);
}

TEST_F(FlashSetupPage, ChoosingAnotherStyleResetsEveryParameterToThatStylesDefaults)
{
    Open();
    TypeAndEnter(Editor(u"Seconds per slide"), u"12");
    static_cast<CButton*>(Editor(u"Auto Play")->GetEditor())->Click();
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Seconds per slide"), CString(u"12"));
    EXPECT_EQ(Param(u"Auto Play"), CString(u"true"));
    // Leaves the style and returns to it, as clicking the current one again would keep the edits.
    // The 12 typed above must be gone afterwards from the preset, the box and the preview.
    ClickCell(CellOf(u"Signed"));
    EXPECT_EQ(m_page->GetCurrentPreset()->GetName(), CString(u"Signed"));
    EXPECT_EQ(Param(u"Shift"), CString(u"0"));
    ClickCell(CellOf(u"Full Style"));
    EXPECT_EQ(Param(u"Seconds per slide"), CString(u"4"));
    EXPECT_EQ(Param(u"Auto Play"), CString(u"false"));
    CString shown;
    Editor(u"Seconds per slide")->GetEditor()->GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"4"));
    EXPECT_NE(Description().find("seconds=\"4\""), std::string::npos);
}

TEST_F(FlashSetupPage, AnEditedSlideshowsMusicNotInTheFolderShowsNoneAndChangesOnlyByAChoice)
{
    // "jazz" is not among the tracks on disk, so the list has no entry for it and can't show the
    // stored value.
    const Kernel::CPtr<FlashSlideShowItem> item = EditedItem(u"Full Style", u"jazz", u"Our trip");
    Open(item.GetPtr());
    EXPECT_EQ(m_page->GetName(), CString(u"Our trip"));
    CString typed;
    m_page->GetDlgItem(IDC_SLIDESHOW_NAME)->GetWindowText(typed);
    EXPECT_EQ(typed, CString(u"Our trip"));
    EXPECT_FALSE(m_page->GetDlgItem(IDC_SLIDESHOW_CREATE_PROJECT)->IsWindowVisible());
    EXPECT_TRUE(m_page->GetDlgItem(IDC_SLIDESHOW_UPDATE_PROJECT)->IsWindowVisible());
    auto* list = static_cast<OUIComboBox*>(Editor(u"Music")->GetEditor());
    EXPECT_EQ(list->GetCurSel(), 0);
    // Changes a different parameter while the music list shows "None". The page must not write
    // back what the list merely displays, or the music would be lost without a choice.
    static_cast<CButton*>(Editor(u"Show Control Bar")->GetEditor())->Click();
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Show Control Bar"), CString(u"false"));
    EXPECT_EQ(Param(u"Music"), CString(u"jazz")) << "another editor's change leaves the music";
    // The key moves from "None" at index 0 to the first track and counts as a choice. Going back
    // up is a choice too, so this time "None" does empty the music that "jazz" survived before.
    list->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Music"), CString(u"tone"));
    list->SendMessage(WM_KEYDOWN, VK_UP, 0);
    TestSupport::PumpMessages();
    EXPECT_EQ(Param(u"Music"), CString()) << "\"None\" is no music";
}

TEST_F(FlashSetupPage, AWiderPageGrowsThePreviewWhileTheGalleryAndSettingsKeepTheirWidths)
{
    Open();
    const CRect gallery = PlaceOf(&m_page->GetGallery());
    const CRect settings = PlaceOf(m_page->GetDlgItem(IDC_FLASH_SETTINGS_GROUP));
    const CRect preview = PlaceOf(&m_page->GetPreview());
    CRect page;
    m_page->GetWindowRect(&page);
    // MoveWindow takes coordinates relative to the parent, here the sheet, so the page's screen
    // rectangle is converted first.
    m_sheet->ScreenToClient(&page);
    m_page->MoveWindow(CRect(page.left, page.top, page.right + 200, page.bottom + 100));
    TestSupport::PumpMessages();
    CRect client;
    m_page->GetClientRect(&client);
    const CRect galleryAfter = PlaceOf(&m_page->GetGallery());
    const CRect settingsAfter = PlaceOf(m_page->GetDlgItem(IDC_FLASH_SETTINGS_GROUP));
    const CRect previewAfter = PlaceOf(&m_page->GetPreview());
    const CRect previewGroup = PlaceOf(m_page->GetDlgItem(IDC_FLASH_PREVIEW_GROUP));
    EXPECT_EQ(galleryAfter.Width(), gallery.Width());
    EXPECT_EQ(settingsAfter.Width(), settings.Width());
    EXPECT_EQ(settingsAfter.bottom, client.bottom) << "the groups reach the bottom edge";
    EXPECT_EQ(previewGroup.right, client.right);
    EXPECT_EQ(previewAfter.left, preview.left);
    // The whole 200 pixels go to the preview, because the two columns to its left keep their
    // widths.
    EXPECT_EQ(previewAfter.Width(), preview.Width() + 200);
    EXPECT_EQ(previewGroup.right - previewAfter.right, previewAfter.left - previewGroup.left)
        << "the player keeps its left offset as its right margin";
    EXPECT_GT(previewAfter.Height(), preview.Height());
}

TEST_F(FlashSetupPage, ThePreviewPlaysTheSlidesAsWrittenIntoTheWizardsFolder)
{
    Open();
    // Held until the end of the test, so that the last line compares against the very same object.
    const Kernel::CPtr<ShockObject> movie = m_page->GetPreview().GetShockObject();
    ASSERT_NE(movie, nullptr);
    // The style's movie is copied under a fixed name, next to the description it reads.
    EXPECT_EQ(movie->GetMovie(), Native(m_folder / "wizard" / "desc.swf"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "wizard" / "desc.swf"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "wizard" / "tone.mp3")) << "the chosen music beside it";
    const std::string description = Description();
    EXPECT_NE(description.find("slide0.jpg"), std::string::npos);
    EXPECT_NE(description.find("slide1_t.jpg"), std::string::npos);
    EXPECT_NE(description.find("seconds=\"4\""), std::string::npos);

    // A folder that cannot be written keeps the movie shown before.
    m_page->SetWizardFolder(Native(m_folder / "missing" / "wizard") + u"/");
    CStringArray one;
    one.Add(m_pictures[0]);
    m_page->SetSlides(one, one);
    EXPECT_EQ(m_page->GetPreview().GetShockObject(), movie);
}

} // namespace
