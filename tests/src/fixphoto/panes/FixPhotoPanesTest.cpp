// The studio's settings panes on a photo of an album the tests write, driven by the messages
// their controls send: undo steps of drags, keys and typing, clamping and bad text, the button
// panes, the crop pane's aspect list, and the How-To pane's pages and commands.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/controls/HowToCtrl.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/panes/FixPhotoAdjustmentPanes.h"
#include "src/fixphoto/panes/FixPhotoCropDlg.h"
#include "src/fixphoto/panes/FixPhotoHelpDlg.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoStudio.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/panes/PaneDriving.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();
namespace fs = std::filesystem;
using Type = FixPhotoFilterType::Type;

using namespace PaneDriving;

class FixPhotoPanesTest : public ActionsTest {
protected:
    FixPhotoPanesTest()
    {
        // The machine's print sizes and How-To pages are the test's own.
        hive.Write("machine.reg", std::string("LumivaultRegistry 1\n") +
                                      "[Software\\Orvel\\Lumivault\\6.0\\FixPhoto]\n\"Crop Aspects\"=sz:\"6x4;7x5\"\n" +
                                      "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n\"HowToDir\"=sz:\"" +
                                      (hive.Path() / "howto").string() + "\"\n" +
                                      "[Software\\Orvel\\Lumivault\\6.0\\Misc]\n\"FixPhoto HowTo Home\"=sz:\"home.htm\"\n");
        hive.Write("howto/home.htm", "<html><body><a id=\"next\" href=\"next.htm\">Next</a> <button id=\"run\" "
                                     "onclick=\"window.external.DoIt('a x;;b;c')\">Run</button></body></html>");
        hive.Write("howto/next.htm", "<html><body>Next page</body></html>");
        Registry::Reload({hive.Path() / "user.reg", hive.Path() / "classes.reg", hive.Path() / "machine.reg", {}});
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0", u"Misc");
        FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; });
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    }
    ~FixPhotoPanesTest() override
    {
        SetMessageBoxAnswer(nullptr);
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        FixPhotoDlg::SetQuestionRunner(nullptr);
        Registry::Reload(Registry::DefaultHiveFiles());
    }
    // The studio made; `wait` for its photo.
    FixPhotoDlg& Open(BOOL wait = TRUE)
    {
        AlbumItem* item = AddItem("photo.png", PhotoBytes(300, 200));
        studio = std::make_unique<FixPhotoDlg>(item);
        EXPECT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        if (wait)
            TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        return *studio;
    }
    FixPhotoToolPropertiesDlg& Properties() { return *studio->GetStudio()->GetToolProperties(); }
    template <class Pane>
    Pane& Show(Type type)
    {
        studio->SetCurrentType(type);
        TestSupport::PumpMessages();
        return *dynamic_cast<Pane*>(Properties().GetPane(type));
    }
    int Steps() { return studio->GetCmdStack(FALSE)->GetCount(); }
    Kernel::CPtr<FixPhotoFilter> Filter() { return studio->GetFilter(); }
    static void KeyUp(CWnd& pane, UINT slider, UINT key)
    {
        MSG msg{};
        msg.hwnd = Control(pane, slider);
        msg.message = WM_KEYUP;
        msg.wParam = key;
        pane.PreTranslateMessage(&msg);
    }

    TestSupport::TestFolder hive;
    std::vector<CString> boxes;
    std::unique_ptr<FixPhotoDlg> studio;
};

TEST_F(FixPhotoPanesTest, TheDescriptorMakesOnePaneForEachFixPhotoStepAndNoneForAnother)
{
    FixPhotoFilterType types;
    for (int i = 0; i < types.GetCount(); ++i) {
        Type type{};
        ASSERT_TRUE(types.GetAt(i, type));
        std::unique_ptr<FixPhotoFilterDialog> pane(types.CreateFilterDialog(type, nullptr));
        EXPECT_NE(pane, nullptr) << type;
    }
    EXPECT_EQ(types.CreateFilterDialog(FixPhotoFilterType::TypeStainedGlass, nullptr), nullptr);
    EXPECT_NE(dynamic_cast<FixPhotoCropDlg*>(std::unique_ptr<FixPhotoFilterDialog>(
                  types.CreateFilterDialog(FixPhotoFilterType::TypeCrop, nullptr)).get()),
              nullptr);
}

TEST_F(FixPhotoPanesTest, BeforeThePhotoArrivesEveryValueControlIsDisabledAndAfterItIsEnabled)
{
    Open(FALSE);
    auto& pane = *dynamic_cast<FixPhotoValuePane*>(Properties().GetPane(FixPhotoFilterType::TypeBrightnessContrast));
    for (UINT id : {1131u, 1132u, 1089u, 1129u, 1130u, 1091u})
        EXPECT_FALSE(::IsWindowEnabled(Control(pane, id))) << id;
    TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded(); });
    for (UINT id : {1131u, 1132u, 1089u, 1129u, 1130u, 1091u})
        EXPECT_TRUE(::IsWindowEnabled(Control(pane, id))) << id;
}

TEST_F(FixPhotoPanesTest, ShowPaneShowsTheStepsPaneOnlyAndTheSameStepAgainChangesNothing)
{
    Open();
    EXPECT_EQ(Properties().GetPaneCount(), 9);
    FixPhotoFilterDialog* sharpen = &Show<FixPhotoFilterDialog>(FixPhotoFilterType::TypeSharpen);
    EXPECT_EQ(Properties().GetCurrentPane(), sharpen);
    EXPECT_TRUE(sharpen->IsWindowVisible());
    EXPECT_FALSE(Properties().GetPane(FixPhotoFilterType::TypeCrop)->IsWindowVisible());
    // A pane hidden behind the studio's back stays hidden when its step is shown again.
    Properties().GetPane(FixPhotoFilterType::TypeCrop)->ShowWindow(SW_SHOW);
    Properties().ShowPane(FixPhotoFilterType::TypeSharpen);
    EXPECT_TRUE(Properties().GetPane(FixPhotoFilterType::TypeCrop)->IsWindowVisible());
    CRect area, pane;
    Properties().GetClientRect(&area);
    sharpen->GetClientRect(&pane);
    EXPECT_EQ(pane.Size(), area.Size());
}

TEST_F(FixPhotoPanesTest, ADragIsOneUndoStepAndTheChangeAfterItsEndStartsAnother)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeBrightnessContrast);
    for (int position = 0; position <= 200; position += 20)
        SlideTo(pane, 1132, position);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Filter()->GetBrightness(), 100);
    EXPECT_EQ(Text(pane, 1131), CString(u"100"));
    EndSlide(pane, 1132);
    SlideTo(pane, 1132, 70);
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Filter()->GetBrightness(), -30);
    // Undo brings the numbers back into the controls without a command of its own.
    UndoFixPhotoCmd(studio.get());
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Filter()->GetBrightness(), 100);
    EXPECT_EQ(SliderPos(pane, 1132), 200);
    EXPECT_EQ(static_cast<int>(::SendMessage(Control(pane, 1089), UDM_GETPOS32, 0, 0)), 200);
    EXPECT_EQ(Text(pane, 1131), CString(u"100"));
    UndoFixPhotoCmd(studio.get());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(SliderPos(pane, 1132), 100);
    EXPECT_EQ(Text(pane, 1131), CString(u"0"));
}

TEST_F(FixPhotoPanesTest, EachReleasedArrowKeyIsAStepAndAHeldOneIsOne)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeBrightnessContrast);
    auto& sharpen = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeSharpen);
    SlideTo(sharpen, 1136, 10);
    EndSlide(sharpen, 1136);
    Show<FixPhotoValuePane>(FixPhotoFilterType::TypeBrightnessContrast);
    ASSERT_EQ(Steps(), 1);
    for (int i = 1; i <= 3; ++i) {
        SlideTo(pane, 1132, 100 + i, TB_LINEDOWN);
        KeyUp(pane, 1132, VK_RIGHT);
    }
    EXPECT_EQ(Steps(), 4);
    for (int i = 1; i <= 5; ++i)
        SlideTo(pane, 1132, 103 + i, TB_LINEDOWN);
    KeyUp(pane, 1132, VK_RIGHT);
    EXPECT_EQ(Steps(), 5);
    EXPECT_EQ(Filter()->GetBrightness(), 8);
    EXPECT_EQ(Filter()->GetSharpenAmount(), 10);
}

TEST_F(FixPhotoPanesTest, TypedNumbersAreClampedAndTheBoxKeepsTheTypingUntilItLosesTheFocus)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeBrightnessContrast);
    Clear(pane, 1131);
    std::vector<int> issued;
    for (char16_t digit : std::u16string(u"500")) {
        Keys(pane, 1131, std::u16string(1, digit == u'5' ? u'5' : u'0'));
        issued.push_back(Filter()->GetBrightness());
    }
    EXPECT_EQ(issued, (std::vector<int>{5, 50, 100}));
    EXPECT_EQ(Text(pane, 1131), CString(u"500"));
    EXPECT_EQ(SliderPos(pane, 1132), 200);
    LoseFocus(pane, 1131);
    EXPECT_EQ(Text(pane, 1131), CString(u"100"));
    EXPECT_EQ(Filter()->GetBrightness(), 100);

    struct Case {
        std::u16string typed;
        int issued;       // what the filter holds after the typing
        const char16_t* afterFocus;
        int finally;
    } const cases[] = {
        {u"-", 100, u"0", 0},            // a lone minus issues nothing; leaving the box reads it as 0
        {u"-3", -3, u"-3", -3},
        {u"99999999999", 100, u"100", 100}, // too long for 32 bits: the top of the range, not a wrapped number
        {u"-99999999999", -100, u"-100", -100},
        {u"12ab", 12, u"12", 12},          // the letters issue nothing; leaving the box keeps the 12
    };
    for (const Case& c : cases) {
        Clear(pane, 1131);
        Kernel::CPtr<FixPhotoFilter> before = Filter();
        Keys(pane, 1131, c.typed);
        EXPECT_EQ(Filter()->GetBrightness(), c.typed == u"-" ? before->GetBrightness() : c.issued)
            << CString(c.typed.c_str()).ToUtf8();
        LoseFocus(pane, 1131);
        EXPECT_EQ(Text(pane, 1131), CString(c.afterFocus)) << CString(c.typed.c_str()).ToUtf8();
        EXPECT_EQ(Filter()->GetBrightness(), c.finally) << CString(c.typed.c_str()).ToUtf8();
    }
}

TEST_F(FixPhotoPanesTest, AnUnsignedBoxRefusesAMinusSignAndClampsToItsRange)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeSharpen);
    Clear(pane, 1135);
    Keys(pane, 1135, u"-5");
    EXPECT_EQ(Filter()->GetSharpenAmount(), 0);
    EXPECT_EQ(Steps(), 0) << "neither the empty box nor a minus sign is a number";
    Clear(pane, 1135);
    Keys(pane, 1135, u"150");
    EXPECT_EQ(Filter()->GetSharpenAmount(), 100);
    SlideTo(pane, 1136, 30);
    EXPECT_EQ(Filter()->GetSharpenAmount(), 30);
    EXPECT_EQ(static_cast<int>(::SendMessage(Control(pane, 1092), UDM_GETPOS32, 0, 0)), 30);
}

TEST_F(FixPhotoPanesTest, ASpinClickIsAStepOfItsOwnAndMovesTheSlider)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeSaturation);
    for (int position : {101, 102}) {
        pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(Control(pane, 1099)));
        pane.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, position), reinterpret_cast<LPARAM>(Control(pane, 1099)));
    }
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Filter()->GetSaturation(), 2);
    EXPECT_EQ(SliderPos(pane, 1085), 102);
    EXPECT_EQ(Text(pane, 1098), CString(u"2"));
}

TEST_F(FixPhotoPanesTest, TheButtonPanesMakeOneStepAClick)
{
    Open();
    auto& automatic = Show<FixPhotoAutoDlg>(FixPhotoFilterType::TypeAuto);
    for (int i = 0; i < 4; ++i)
        ::SendMessage(Control(automatic, IDC_FIX_AUTO_ENABLE), BM_CLICK, 0, 0);
    EXPECT_EQ(Steps(), 4);
    EXPECT_FALSE(Filter()->GetAutoContrast());
    UndoFixPhotoCmd(studio.get());
    EXPECT_TRUE(Filter()->GetAutoContrast());
    EXPECT_EQ(::SendMessage(Control(automatic, IDC_FIX_AUTO_ENABLE), BM_GETCHECK, 0, 0), BST_CHECKED);

    auto& straighten = Show<FixPhotoStraightenDlg>(FixPhotoFilterType::TypeStraighten);
    const O2DLtGeneral first = studio->GetTransform();
    ::SendMessage(Control(straighten, IDC_FIX_ROTATE_LEFT), BM_CLICK, 0, 0);
    EXPECT_FALSE(studio->GetTransform().IsAlmostEqual(first, 1e-6));
    ::SendMessage(Control(straighten, IDC_FIX_ROTATE_RIGHT), BM_CLICK, 0, 0);
    EXPECT_EQ(Steps(), 5);
    EXPECT_TRUE(studio->GetTransform().IsAlmostEqual(first, 1e-6));

    auto& redEye = Show<FixPhotoRedEyeDlg>(FixPhotoFilterType::TypeRedEye);
    ASSERT_EQ(Filter()->GetRedEyeAreaCount(), 0);
    ::SendMessage(Control(redEye, IDC_FIX_RED_EYE_RESET), BM_CLICK, 0, 0);
    EXPECT_EQ(Steps(), 6);
    ::SendMessage(Control(redEye, IDC_FIX_RED_EYE_AUTO_HIDE), BM_CLICK, 0, 0);
    EXPECT_FALSE(redEye.GetAutoHide());
    EXPECT_EQ(Steps(), 6) << "Auto Hide is the view's, not the photo's";
}

TEST_F(FixPhotoPanesTest, TheAspectListHoldsThePrintSizesAndNoRestrictionKeepsTheFrame)
{
    Open();
    auto& crop = Show<FixPhotoCropDlg>(FixPhotoFilterType::TypeCrop);
    std::vector<std::u16string> entries;
    for (int i = 0; i < crop.GetRatioList().GetCount(); ++i) {
        CString text;
        crop.GetRatioList().GetLBText(i, text);
        entries.push_back(text.Str());
    }
    EXPECT_EQ(entries, (std::vector<std::u16string>{u"No Restriction", u"Use Photo Ratio", u"6.0 x 4.0", u"7.0 x 5.0"}));
    ASSERT_EQ(crop.GetRatios().GetSize(), 2);
    EXPECT_DOUBLE_EQ(crop.GetRatios()[0], 1.5);
    EXPECT_DOUBLE_EQ(crop.GetRatios()[1], 1.4);

    auto choose = [&](int entry) {
        crop.GetRatioList().SetCurSel(entry);
        crop.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIX_CROP_RATIO, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(crop.GetRatioList().GetSafeHwnd()));
    };
    // The studio opens with the photo's own ratio.
    EXPECT_EQ(crop.GetRatioList().GetCurSel(), 1);
    choose(2);
    const CRect sixByFour = Filter()->GetCrop();
    EXPECT_NEAR(static_cast<double>(sixByFour.Width()) / sixByFour.Height(), 1.5, 0.01);
    EXPECT_EQ(crop.GetMatchingEntry(), 2);
    const int steps = Steps();
    choose(0);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Filter()->GetCrop(), sixByFour) << "No Restriction only frees the frame";
    EXPECT_EQ(crop.GetMatchingEntry(), 0);
    choose(0);
    EXPECT_EQ(Steps(), steps + 1) << "the entry in force again issues nothing";

    // Turned by a quarter, the photo's own ratio is that of the photo as shown.
    auto& straighten = Show<FixPhotoStraightenDlg>(FixPhotoFilterType::TypeStraighten);
    ::SendMessage(Control(straighten, IDC_FIX_ROTATE_LEFT), BM_CLICK, 0, 0);
    Show<FixPhotoCropDlg>(FixPhotoFilterType::TypeCrop);
    choose(1);
    int mode = 0;
    double ratio = 0.0;
    dynamic_cast<FixPhotoBitmapWndCropTool*>(studio->GetMainWnd()->GetAfterWnd()->GetCropTool())->GetFixedRatio(mode, ratio);
    EXPECT_EQ(mode, 1);
    EXPECT_DOUBLE_EQ(ratio, 200.0 / 300.0);
    const CRect shown = studio->GetTransform().ApplyTo(Filter()->GetCrop());
    EXPECT_NEAR(static_cast<double>(std::abs(shown.Width())) / std::abs(shown.Height()), 200.0 / 300.0, 0.02);
}

TEST_F(FixPhotoPanesTest, CropCutsThePhotoToTheFrameAndResetBringsItBack)
{
    Open();
    auto& crop = Show<FixPhotoCropDlg>(FixPhotoFilterType::TypeCrop);
    const CRect frame = Filter()->GetCrop();
    ::SendMessage(Control(crop, IDC_FIX_CROP), BM_CLICK, 0, 0);
    TestSupport::PumpMessages();
    ASSERT_TRUE(studio->GetWorkingBitmap());
    EXPECT_EQ(studio->GetWorkingBitmap()->GetWidth(), frame.Width());
    EXPECT_EQ(Filter()->GetCrop(), CRect(0, 0, frame.Width(), frame.Height()));
    ::SendMessage(Control(crop, IDC_FIX_CROP_RESET), BM_CLICK, 0, 0);
    TestSupport::PumpMessages();
    EXPECT_EQ(studio->GetWorkingBitmap()->GetWidth(), 300);
    EXPECT_EQ(Filter()->GetCrop(), CRect(15, 10, 285, 190));
    UndoFixPhotoCmd(studio.get());
    TestSupport::PumpMessagesUntil([&] { return studio->GetWorkingBitmap()->GetWidth() == frame.Width(); });
    EXPECT_EQ(studio->GetWorkingBitmap()->GetWidth(), frame.Width());
}

TEST_F(FixPhotoPanesTest, EscapeInAPaneCancelsTheStudio)
{
    Open();
    auto& pane = Show<FixPhotoValuePane>(FixPhotoFilterType::TypeColourCast);
    MSG msg{};
    msg.hwnd = Control(pane, 1086);
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    pane.PreTranslateMessage(&msg);
    TestSupport::PumpMessages();
    EXPECT_TRUE(studio->GetSafeHwnd() == nullptr || !studio->IsWindowVisible());
}

TEST_F(FixPhotoPanesTest, TheHowToPaneOpensTheStudiosPageWalksItsHistoryAndRunsThePagesCommands)
{
    Open();
    HowToCtrl* howTo = studio->GetStudio()->GetHelpPane()->GetHowTo();
    ASSERT_NE(howTo, nullptr);
    TestSupport::PumpMessagesUntil([&] { return howTo->GetBrowser() != nullptr; });
    CHelpBrowserCtrl* browser = howTo->GetBrowser();
    ASSERT_NE(browser, nullptr);
    const CString home = CString::FromUtf8((hive.Path() / "howto" / "home.htm").string());
    const CString next = CString::FromUtf8((hive.Path() / "howto" / "next.htm").string());
    const auto shows = [&](const CString& page) {
        TestSupport::PumpMessagesUntil([&] { return browser->GetLocation() == page && browser->IsPageLoaded(); });
        return browser->GetLocation() == page;
    };
    EXPECT_TRUE(shows(home));
    browser->ExecScript(u"document.getElementById('next').click();");
    EXPECT_TRUE(shows(next));
    howTo->SendMessage(WM_COMMAND, ID_HOWTO_BACK, 0);
    EXPECT_TRUE(shows(home)) << "Back";
    howTo->SendMessage(WM_COMMAND, ID_HOWTO_FORWARD, 0);
    EXPECT_TRUE(shows(next)) << "Forward";
    howTo->SendMessage(WM_COMMAND, ID_HOWTO_HOME, 0);
    EXPECT_TRUE(shows(home)) << "Home";

    browser->ExecScript(u"document.getElementById('run').click();");
    TestSupport::PumpMessagesUntil([&] { return boxes.size() == 3; });
    EXPECT_EQ(boxes, (std::vector<CString>{u"Command \"a\" not recognised", u"Command \"b\" not recognised",
                                           u"Command \"c\" not recognised"}));
    EXPECT_EQ(browser->GetLocation(), home) << "a page's command opens no page";

    // The bar keeps its 30 pixels across the whole width at any size, the browser the rest.
    for (CSize size : {CSize(300, 200), CSize(180, 90)}) {
        howTo->MoveWindow(0, 0, size.cx, size.cy, TRUE);
        CRect bar, shown;
        howTo->GetButtonBar().GetWindowRect(&bar);
        browser->GetWindowRect(&shown);
        EXPECT_EQ(bar.Height(), 30);
        EXPECT_EQ(bar.Width(), size.cx);
        EXPECT_EQ(shown.top, bar.bottom);
        EXPECT_EQ(shown.Height(), size.cy - 30);
        EXPECT_EQ(shown.Width(), size.cx);
    }
}

TEST(HelpCommands, EachPieceNamesItsCommandByItsFirstWord)
{
    std::vector<CString> boxes;
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT type) {
        boxes.push_back(text);
        EXPECT_EQ(type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
        return IDOK;
    });
    RunHelpCommands(u"  open this;;;close;");
    RunHelpCommands(u"");
    SetMessageBoxAnswer(nullptr);
    EXPECT_EQ(boxes, (std::vector<CString>{u"Command \"open\" not recognised", u"Command \"close\" not recognised"}));
}

TEST(HelpOptionKey, IsTheProgramsKeyFollowedByIEOverridesWhileItFitsTheBrowsersBuffer)
{
    // "\IE Overrides" adds 13 characters to the program's key.
    struct Case {
        int keyLength;
        bool handed;
    } const cases[] = {{0, false}, {28, true}, {626, true}, {627, false}};
    for (const Case& test : cases) {
        const CString key(std::u16string(static_cast<std::size_t>(test.keyLength), u'k').c_str());
        EXPECT_EQ(GetOptionKeyPath(key), test.handed ? key + u"\\IE Overrides" : CString()) << test.keyLength;
    }
}

} // namespace
