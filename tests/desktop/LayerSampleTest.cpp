// The layer's owned windows on a real display, through the sample frame: a property sheet and a
// wizard the frame owns, and pop-up menus over the frame and over a dialog it owns.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Runs the sample in one mode and checks the lines it prints against what a test did to its
// windows. The calls follow the order in which the sample acts: its window takes the focus, then
// the reports are read, then input is sent and the next report awaited.
class LayerSample {
public:
    explicit LayerSample(const std::string& mode) : m_program(LayerSamplePath(), {mode}, true) {}

    RunningProgram& Program() { return m_program; }

    // An empty result has already recorded its own failure, which tells a window that did not
    // appear from one that came up without the focus. The caller still has to stop, as keys
    // pressed without the focus would go elsewhere.
    std::optional<WindowInfo> WaitForFocusedWindow(const std::string& title)
    {
        std::optional<WindowInfo> window = m_program.WaitForWindow(TitleIs(title));
        if (!window)
            ADD_FAILURE() << "no window \"" << title << "\" came up\n" << m_program.Diagnostics();
        else if (!WaitForFocus(window->id))
            ADD_FAILURE() << window->Describe() << " did not take the focus\n" << m_program.Diagnostics();
        else
            return window;
        return std::nullopt;
    }

    // Waits for the sample to report this line; a failure names what it reported instead.
    bool ExpectReport(const std::string& line, const std::string& after)
    {
        // The pattern also lets through any command or closed line, so a wrong outcome fails at
        // once instead of running out the five seconds: waiting for "command 103", a "command 0"
        // is returned and named in the failure. The expected line enters the pattern as it stands,
        // so it must hold no characters special to a regex.
        const std::optional<std::string> got =
            m_program.Process().WaitForLine(std::regex("^(" + line + "|command .*|closed .*)$"), 5000ms);
        if (got == line)
            return true;
        ADD_FAILURE() << "after " << after << " the sample reported " << (got ? "\"" + *got + "\"" : "nothing")
                      << " instead of \"" << line << "\"\n" << m_program.Diagnostics();
        return false;
    }

    // The sheet's buttons by name, in its client area, as the sample reports them once it is up.
    std::map<std::string, ScreenRect> ReadButtons()
    {
        std::map<std::string, ScreenRect> buttons;
        // Each line has five seconds of its own. A timeout ends the loop like the closing line
        // does and returns the buttons read so far, so a lost one shows up only when ClickButton
        // looks for it.
        for (;;) {
            const std::optional<std::string> line =
                m_program.Process().WaitForLine(std::regex("^button |^buttons reported$"), 5000ms);
            if (!line || *line == "buttons reported")
                break;
            // Skips the seven characters of "button ", so "button next 150 180 50 14" leaves the
            // name and the four numbers to read.
            std::istringstream fields(line->substr(7));
            std::string name;
            ScreenRect rect;
            fields >> name >> rect.x >> rect.y >> rect.width >> rect.height;
            buttons[name] = rect;
        }
        return buttons;
    }

private:
    RunningProgram m_program;
};

void ClickCentre(const ScreenRect& rect)
{
    Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

struct SheetCase {
    const char* name;
    const char* mode;
    // Each step acts on the sheet (and its buttons, in screen coordinates).
    std::function<void(const std::map<std::string, ScreenRect>&)> toSecondPage;
    std::function<void(const std::map<std::string, ScreenRect>&)> cancel;
};

// GoogleTest finds this by argument type and prints the name for the parameter.
void PrintTo(const SheetCase& sheetCase, std::ostream* out)
{
    *out << sheetCase.name;
}

std::function<void(const std::map<std::string, ScreenRect>&)> Keys(std::vector<std::string> keys)
{
    // The keys are captured by value because the step runs long after this function has returned.
    return [keys](const std::map<std::string, ScreenRect>&) { PressKeys(keys); };
}

std::function<void(const std::map<std::string, ScreenRect>&)> ClickButton(std::string name)
{
    return [name](const std::map<std::string, ScreenRect>& buttons) {
        const auto button = buttons.find(name);
        // A failed assertion leaves only this step, not the test; the ExpectReport that follows it
        // then fails as well.
        ASSERT_NE(button, buttons.end()) << "the sheet reported no " << name << " button";
        ClickCentre(button->second);
    };
}

class OwnedSheet : public ::testing::TestWithParam<SheetCase> {};

TEST_P(OwnedSheet, GoesToTheSecondPageAndClosesWithCancel)
{
    LayerSample sample(GetParam().mode);
    const std::optional<WindowInfo> sheet = sample.WaitForFocusedWindow("Sample Sheet");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sample.ExpectReport("page General", "opening the sheet"));
    std::map<std::string, ScreenRect> buttons = sample.ReadButtons();
    // The reported places are relative to the sheet's client area, while clicks need screen
    // coordinates: with the client area at 300, 200, a button at 150, 180 moves to 450, 380. This
    // holds as long as the sheet stays where it was when its window was read.
    for (auto& [name, rect] : buttons) {
        rect.x += sheet->client.x;
        rect.y += sheet->client.y;
    }
    GetParam().toSecondPage(buttons);
    ASSERT_TRUE(sample.ExpectReport("page Layout", "the step to the second page"));
    GetParam().cancel(buttons);
    EXPECT_TRUE(sample.ExpectReport("closed 2", "Cancel")); // IDCANCEL
    EXPECT_TRUE(WaitForWindowGone(sheet->id)) << "the sheet stayed on the screen";
}

// SheetByClicks still changes page with ctrl+Tab, since tabs are not among the buttons the sample
// reports.
INSTANTIATE_TEST_SUITE_P(
    Desktop, OwnedSheet,
    ::testing::Values(SheetCase{"SheetByKeys", "sheet", Keys({"ctrl+Tab"}), Keys({"Escape"})},
                      SheetCase{"SheetByClicks", "sheet", Keys({"ctrl+Tab"}), ClickButton("cancel")},
                      SheetCase{"WizardByKeys", "wizard", Keys({"Return"}), Keys({"Escape"})},
                      SheetCase{"WizardByClicks", "wizard", ClickButton("next"), ClickButton("cancel")}),
    [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

struct PopupCase {
    const char* name;
    const char* mode;
    const char* owner; // the window that is right-clicked
    // Runs once the menu is open; the picks by keyboard ignore the window they are given.
    std::function<void(const WindowInfo& menu)> pick;
    int command;
};

void PrintTo(const PopupCase& popupCase, std::ostream* out)
{
    *out << popupCase.name;
}

// The menu holds Grid (102), Details (103) and Slide Show (104).
void ClickMiddleRow(const WindowInfo& menu)
{
    // Rows count from 0, so row 1 is Details.
    ASSERT_TRUE(ClickMenuRow(menu, 1)) << "the menu shows fewer than three rows";
}

class PopupMenu : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupMenu, PicksAnItem)
{
    LayerSample sample(GetParam().mode);
    const std::optional<WindowInfo> owner = sample.WaitForFocusedWindow(GetParam().owner);
    ASSERT_TRUE(owner);
    // Button 3 is the right one. A third of the way down keeps the click clear of the sample
    // dialog's Cancel button, which sits near the bottom.
    Click(owner->client.x + owner->client.width / 2, owner->client.y + owner->client.height / 3, 3);
    const std::optional<WindowInfo> menu = sample.Program().WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "a right click opened no menu\n" << sample.Program().Diagnostics();
    GetParam().pick(*menu);
    // A menu closed without a choice reports "command 0", which fails here without waiting for the
    // timeout.
    EXPECT_TRUE(sample.ExpectReport("command " + std::to_string(GetParam().command), GetParam().name));
    EXPECT_TRUE(WaitForWindowGone(menu->id)) << "the menu stayed open";
}

// The first Down selects Grid and the second Details, hence 103; the letter s is the mnemonic of
// Slide Show, hence 104.
INSTANTIATE_TEST_SUITE_P(
    Desktop, PopupMenu,
    ::testing::Values(
        PopupCase{"FrameByClick", "popup", "Layer Sample", ClickMiddleRow, 103},
        PopupCase{"FrameByArrowKeys", "popup", "Layer Sample",
                  [](const WindowInfo&) { PressKeys({"Down", "Down", "Return"}); }, 103},
        PopupCase{"FrameByMnemonic", "popup", "Layer Sample", [](const WindowInfo&) { PressKeys({"s"}); }, 104},
        PopupCase{"OwnedDialogByClick", "dialog-popup", "Sample Dialog", ClickMiddleRow, 103},
        PopupCase{"OwnedDialogByArrowKeys", "dialog-popup", "Sample Dialog",
                  [](const WindowInfo&) { PressKeys({"Down", "Down", "Return"}); }, 103},
        PopupCase{"OwnedDialogByMnemonic", "dialog-popup", "Sample Dialog", [](const WindowInfo&) { PressKeys({"s"}); },
                  104}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Desktop
