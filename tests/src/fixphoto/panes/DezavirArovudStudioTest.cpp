// The effects studio on a photo of an album the tests write: the effect applied at once and
// never as an undo step, the views' pan tool, which previews render at the view's scale, and
// its panes driven by the messages their controls send: values ignored while typed out of
// range, the black and white modes with the hue strip, and the mode following Undo.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "resources/ResourceIds.h"
#include "src/controls/ColourModeWnd.h"
#include "src/controls/ThemeBtn.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoView.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/panes/DezavirArovudPanes.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"
#include "src/fixphoto/studio/DezavirArovudDlg.h"
#include "src/items/AlbumItem.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/actions/ActionsFixture.h"
#include "tests/src/fixphoto/panes/PaneDriving.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();
using Type = FixPhotoFilterType::Type;
using namespace PaneDriving;

int SpinPos(CWnd& pane, UINT id) { return static_cast<int>(::SendMessage(Control(pane, id), UDM_GETPOS32, 0, 0)); }

class DezavirArovudStudioTest : public ActionsTest {
protected:
    DezavirArovudStudioTest()
    {
        hive.Write("machine.reg", std::string("LumivaultRegistry 1\n") +
                                      "[Software\\Orvel\\Lumivault\\6.0\\Misc]\n\"DezavirArovud HowTo Home\"=sz:\"effects.htm\"\n");
        Registry::Reload({hive.Path() / "user.reg", hive.Path() / "classes.reg", hive.Path() / "machine.reg", {}});
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0", u"Misc");
        FixPhotoDlg::SetQuestionRunner([](FixPhotoDlg&, BOOL&) -> INT_PTR { return IDNO; });
    }
    ~DezavirArovudStudioTest() override
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
        FixPhotoDlg::SetQuestionRunner(nullptr);
        Registry::Reload(Registry::DefaultHiveFiles());
    }
    DezavirArovudDlg& Open(int width = 300, int height = 200)
    {
        AlbumItem* item = AddItem("photo.png", PhotoBytes(width, height));
        studio = std::make_unique<DezavirArovudDlg>(item);
        EXPECT_TRUE(studio->Create(FixPhotoDlg::IDD, nullptr));
        studio->ShowWindow(SW_SHOW);
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); });
        return *studio;
    }
    template <class Pane>
    Pane& Show(Type type)
    {
        studio->SetCurrentType(type);
        TestSupport::PumpMessages();
        return *dynamic_cast<Pane*>(studio->GetStudio()->GetToolProperties()->GetPane(type));
    }
    int Steps() { return studio->GetCmdStack(FALSE)->GetCount(); }
    DezavirArovudFilter& Filter() { return *dynamic_cast<DezavirArovudFilter*>(studio->GetFilter().GetPtr()); }
    // The numbers the value's commands carried while the text is typed into the emptied box.
    std::vector<int> Typing(CWnd& pane, UINT edit, const std::u16string& text, int (DezavirArovudFilter::*get)() const)
    {
        Clear(pane, edit);
        std::vector<int> issued;
        for (char16_t c : text) {
            const Kernel::CPtr<FixPhotoFilter> before = studio->GetFilter();
            Keys(pane, edit, std::u16string(1, c));
            if (studio->GetFilter() != before)
                issued.push_back((Filter().*get)());
        }
        return issued;
    }

    TestSupport::TestFolder hive;
    std::unique_ptr<DezavirArovudDlg> studio;
};

TEST_F(DezavirArovudStudioTest, OpensOnWaterColourAppliedAtOnceWithPanningViewsAndNoUndoStep)
{
    Open();
    CString title;
    studio->GetWindowText(title);
    EXPECT_EQ(title, CString(u"Dezavir Arovud Studio"));
    EXPECT_EQ(studio->GetHowToPage(), CString(u"effects.htm"));
    EXPECT_EQ(studio->GetCurrentType(), FixPhotoFilterType::TypeWaterColour);
    EXPECT_EQ(Filter().GetType(), FixPhotoFilterType::TypeWaterColour);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(studio->IsModified());
    EXPECT_FALSE(studio->GetOpenedBitmap());
    EXPECT_EQ(studio->GetStudio()->GetToolProperties()->GetPaneCount(), 10);
    FixPhotoBitmapWnd* after = studio->GetMainWnd()->GetAfterWnd();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsKindOf(RUNTIME_CLASS(DezavirArovudBitmapWnd)));
    ASSERT_EQ(after->GetTools().size(), 1u);
    EXPECT_EQ(after->GetCurrentTool(), after->GetPanTool());
    EXPECT_EQ(after->GetCropTool(), nullptr);
    EXPECT_TRUE(Filter().GetCrop().IsRectEmpty() || Filter().GetCrop() == after->GetBitmapRect());
}

TEST_F(DezavirArovudStudioTest, SwitchingEffectsAddsNoStepAndUndoAfterASwitchUndoesTheLastValueChange)
{
    Open();
    auto& oil = Show<DezavirArovudOilDlg>(FixPhotoFilterType::TypeOil);
    EXPECT_EQ(Filter().GetType(), FixPhotoFilterType::TypeOil);
    SlideTo(oil, 1628, 50);
    ASSERT_EQ(Steps(), 1);
    Show<DezavirArovudPencilDlg>(FixPhotoFilterType::TypePencil);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Filter().GetType(), FixPhotoFilterType::TypePencil);
    EXPECT_EQ(Filter().GetOilAccuracy(), 50);
    UndoFixPhotoCmd(studio.get());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Filter().GetOilAccuracy(), 96);
    EXPECT_EQ(Filter().GetType(), FixPhotoFilterType::TypeOil);
    // The effect shown again still runs its command: a filter showing another effect is put right.
    Kernel::CPtr<FixPhotoFilter> other = studio->GetFilter()->Clone();
    dynamic_cast<DezavirArovudFilter*>(other.GetPtr())->SetType(FixPhotoFilterType::TypeComicBook);
    studio->SetFilter(other, FALSE);
    studio->SetCurrentType(studio->GetCurrentType());
    EXPECT_EQ(Filter().GetType(), studio->GetCurrentType());
}

TEST_F(DezavirArovudStudioTest, BelowFullSizeOnlyBlackAndWhiteComposesAtFullResolution)
{
    Open(1200, 900);
    DezavirArovudMainBitmapWnd& main = *dynamic_cast<DezavirArovudMainBitmapWnd*>(studio->GetMainWnd());
    struct Case {
        float zoom;
        Type type;
        BOOL scaled;
    } const cases[] = {
        {0.25f, FixPhotoFilterType::TypeWaterColour, TRUE}, {0.25f, FixPhotoFilterType::TypeStainedGlass, TRUE},
        {0.25f, FixPhotoFilterType::TypeBlackAndWhite, FALSE}, {1.0f, FixPhotoFilterType::TypeOil, FALSE},
        {2.0f, FixPhotoFilterType::TypeComicBook, FALSE},
    };
    for (const Case& c : cases) {
        studio->SetCurrentType(c.type);
        RunFixPhotoCmd(new CmdFixPhotoBitmapWndZoom(studio.get(), IDS_ZOOM, FALSE, c.zoom, TRUE));
        TestSupport::PumpMessages();
        EXPECT_EQ(main.IsScaleToView(), c.scaled) << c.zoom << " " << c.type;
    }
}

TEST_F(DezavirArovudStudioTest, PainterlyBoxesIgnoreNumbersOutOfRangeUntilTheyLoseTheFocus)
{
    Open();
    auto& oil = Show<DezavirArovudOilDlg>(FixPhotoFilterType::TypeOil);
    EXPECT_EQ(Text(oil, 1629), CString(u"96"));
    const int slider = SliderPos(oil, 1628);
    EXPECT_TRUE(Typing(oil, 1629, u"0", &DezavirArovudFilter::GetOilAccuracy).empty());
    EXPECT_EQ(SliderPos(oil, 1628), slider);
    EXPECT_EQ(Steps(), 0);
    LoseFocus(oil, 1629);
    EXPECT_EQ(Text(oil, 1629), CString(u"1"));
    EXPECT_EQ(SliderPos(oil, 1628), 1);
    EXPECT_EQ(Filter().GetOilAccuracy(), 1);

    auto& water = Show<DezavirArovudWaterColour1Dlg>(FixPhotoFilterType::TypeWaterColour);
    EXPECT_EQ(Typing(water, 1591, u"450", &DezavirArovudFilter::GetWaterColour1Detail), (std::vector<int>{4, 45}));
    EXPECT_EQ(Filter().GetWaterColour1Detail(), 45);

    auto& glass = Show<EffectStainGlassDlg>(FixPhotoFilterType::TypeStainedGlass);
    EXPECT_TRUE(Typing(glass, 1685, u"1", &DezavirArovudFilter::GetStainGlassCellSize).empty());
    EXPECT_EQ(Filter().GetStainGlassCellSize(), 40);
    LoseFocus(glass, 1685);
    EXPECT_EQ(Text(glass, 1685), CString(u"5"));
    EXPECT_EQ(Filter().GetStainGlassCellSize(), 5);
    EXPECT_EQ(Filter().GetType(), FixPhotoFilterType::TypeStainedGlass);
}

TEST_F(DezavirArovudStudioTest, BlackAndWhiteValueFollowsTheModeWithItsRangeTitleAndHueStrip)
{
    Open();
    auto& pane = Show<EffectBlackWhiteDlg>(FixPhotoFilterType::TypeBlackAndWhite);
    EXPECT_EQ(pane.GetMode(), 0);
    EXPECT_EQ(Text(pane, 1720), CString(u"Contrast"));
    SlideTo(pane, 1705, 0);
    EXPECT_EQ(Filter().GetBlackWhiteBWContrast(), -100);
    EXPECT_EQ(Text(pane, 1706), CString(u"-100"));
    EXPECT_EQ(SpinPos(pane, 1707), 0);
    // 150 is beyond contrast's 100: nothing until the box loses the focus.
    EXPECT_EQ(Typing(pane, 1706, u"150", &DezavirArovudFilter::GetBlackWhiteBWContrast), (std::vector<int>{1, 15}));
    EXPECT_EQ(Filter().GetBlackWhiteBWContrast(), 15);
    LoseFocus(pane, 1706);
    EXPECT_EQ(Text(pane, 1706), CString(u"100"));
    EXPECT_EQ(SliderPos(pane, 1705), 200);
    EXPECT_EQ(Filter().GetBlackWhiteBWContrast(), 100);
    ASSERT_NE(pane.GetHueStrip(), nullptr);
    EXPECT_FALSE(pane.GetHueStrip()->IsWindowVisible());

    const int steps = Steps();
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(1725, 0), 0);
    EXPECT_EQ(pane.GetMode(), 2);
    EXPECT_EQ(Filter().GetBlackWhiteType(), 2);
    EXPECT_EQ(Text(pane, 1720), CString(u"Hue"));
    EXPECT_EQ(Text(pane, 1706), CString(u"40"));
    EXPECT_EQ(static_cast<int>(::SendMessage(Control(pane, 1705), TBM_GETRANGEMAX, 0, 0)), 359);
    EXPECT_TRUE(pane.GetHueStrip()->IsWindowVisible());
    CRect strip, slider;
    pane.GetHueStrip()->GetWindowRect(&strip);
    ::GetWindowRect(Control(pane, 1705), &slider);
    EXPECT_EQ(strip.bottom + 8, slider.top);
    ThemeBtn* sepia = pane.GetModeBar().ThemeBtnBar::GetButton(1725);
    ASSERT_NE(sepia, nullptr);
    EXPECT_NE(sepia->GetState() & ThemeBtn::StateChecked, 0u);
    EXPECT_EQ(pane.GetModeBar().ThemeBtnBar::GetButton(1723)->GetState() & ThemeBtn::StateChecked, 0u);
    // The shown mode's button again still issues a command.
    const Kernel::CPtr<FixPhotoFilter> before = studio->GetFilter();
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(1725, 0), 0);
    EXPECT_NE(studio->GetFilter(), before);
    EXPECT_GT(Steps(), steps);
}

TEST_F(DezavirArovudStudioTest, ADragOverTheHueStripIsOneStepRoundedHalvesToEven)
{
    Open();
    auto& pane = Show<EffectBlackWhiteDlg>(FixPhotoFilterType::TypeBlackAndWhite);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(1725, 0), 0);
    // The mode's command ends its own run, so the drag starts a new step.
    EndSlide(pane, 1705);
    const int steps = Steps();
    struct Point {
        double fraction;
        int hue;
    } const drag[] = {{0.0, 0}, {100.0 / 199.0, 180}, {0.5, 180}, {1.0, 359}, {181.5 / 359.0, 182}, {180.5 / 359.0, 180}};
    for (const Point& p : drag) {
        double fraction = p.fraction;
        pane.SendMessage(WM_COLOURMODE_POSITION, 0, reinterpret_cast<LPARAM>(&fraction));
        EXPECT_EQ(Filter().GetBlackWhiteSepiaHue(), p.hue) << p.fraction;
    }
    double end = 0.25;
    pane.SendMessage(WM_COLOURMODE_POSITION, 1, reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(Filter().GetBlackWhiteSepiaHue(), 180);
    EXPECT_EQ(Steps(), steps + 1);
    double next = 0.0;
    pane.SendMessage(WM_COLOURMODE_POSITION, 0, reinterpret_cast<LPARAM>(&next));
    EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(DezavirArovudStudioTest, AfterAnUndoOfAModeChangeThePaneEditsTheModeInForce)
{
    Open();
    auto& pane = Show<EffectBlackWhiteDlg>(FixPhotoFilterType::TypeBlackAndWhite);
    EndSlide(pane, 1705);
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(1724, 0), 0);
    ASSERT_EQ(pane.GetMode(), 1);
    UndoFixPhotoCmd(studio.get());
    EXPECT_EQ(Filter().GetBlackWhiteType(), 0);
    EXPECT_EQ(pane.GetMode(), 0);
    EXPECT_EQ(Text(pane, 1720), CString(u"Contrast"));
    EXPECT_EQ(pane.GetModeBar().ThemeBtnBar::GetButton(1723)->GetState() & ThemeBtn::StateChecked, ThemeBtn::StateChecked);
    SlideTo(pane, 1705, 150);
    EXPECT_EQ(Filter().GetBlackWhiteBWContrast(), 50);
    EXPECT_EQ(Filter().GetBlackWhiteColourSaturation(), 0);
}

} // namespace
