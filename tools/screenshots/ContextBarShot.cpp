/*
 * Switches the main window's context bar through three contexts by sending the frame their
 * commands, saving a picture of each, then builds a separate button bar whose buttons are put into
 * fixed states and saves that too. SaveContext checks that the bar really shows the wanted context
 * before it takes a picture. The order matters: a photo is selected between the first and second
 * contexts, so the later pages reflect a selection. A failed picture does not stop the ones after
 * it.
 */
#include "tools/screenshots/ContextBarShot.h"

#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/app/LumivaultApp.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/frame/ContextControlBar.h"
#include "src/frame/MainFrame.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

bool SaveContext(MainFrame& frame, ContextControlBar& bar, UINT command, int key, const std::filesystem::path& path)
{
    // The command is sent only if the bar is in another context; one already showing the wanted
    // key is pictured as it is.
    if (bar.GetCurrentKey() != key)
        frame.SendMessage(WM_COMMAND, command);
    // The layout is settled first, then the command-update message lets handlers enable or disable
    // the buttons, and pumping delivers what is still queued, such as painting. A picture taken
    // earlier could show stale button states.
    frame.RecalcLayout(TRUE);
    frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    TestSupport::PumpMessages();
    const bool shown = bar.GetCurrentKey() == key && bar.IsWindowVisible();
    // If the wrong context is showing or the bar is hidden, no file is written and the path is
    // reported as failed.
    return Report(shown && SaveWindowImage(bar.m_hWnd, path.string().c_str()) != FALSE, path.string());
}

bool SaveButtonStates(const std::filesystem::path& path)
{
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), u"Buttons", WS_POPUP | WS_VISIBLE, 0, 0, 330, 90, nullptr,
                         nullptr))
        return Report(false, path.string());
    ThemeBtnBarWnd bar;
    bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 330, 90}, &parent, 0xFFFF);
    bar.OpenTheme();
    const struct {
        UINT command, image;
        const char16_t* label;
        UINT state;
    } buttons[] = {
        {ID_PHOTO_STUDIO, IDB_CONTEXT_STUDIO, u"Hot", ThemeBtn::StateHot},
        {ID_PHOTO_ROTATE_LEFT, IDB_CONTEXT_ROTATE_LEFT, u"Pressed", ThemeBtn::StatePressed},
        {ID_SEARCH_PHOTOS, IDB_CONTEXT_MEDIA_PHOTOS, u"Checked", ThemeBtn::StateChecked},
        {ID_PHOTO_REVERT_MANAGER, IDB_CONTEXT_REVERT, u"Disabled", ThemeBtn::StateDisabled},
    };
    // Centres fall at 45, 125, 205 and 285, which leaves 45 pixels at both ends of the 330 pixel
    // bar.
    int x = 45;
    for (const auto& entry : buttons) {
        auto* button = new ThemeBtn;
        button->Create(&bar, entry.command, entry.image, u"PNG");
        button->SetCentre(CPoint(x, 35));
        button->SetText(entry.label, u"Arial", 10);
        // The state is set directly, so the picture does not depend on where the pointer is.
        button->SetState(entry.state);
        bar.AddButton(button);
        x += 80;
    }
    bar.Invalidate();
    TestSupport::PumpMessages();
    const bool saved = SaveWindowImage(bar.m_hWnd, path.string().c_str()) != FALSE;
    // Destroying the parent also destroys the bar's window, so this has to follow the save.
    parent.DestroyWindow();
    return Report(saved, path.string());
}

} // namespace

bool SaveContextBarShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    MainFrame* frame = MainFrame::GetMainFrame();
    // Gives null both when there is no frame and when its context bar is of another class; the
    // test below covers the two together.
    auto* bar = frame != nullptr ? dynamic_cast<ContextControlBar*>(frame->GetContextBar()) : nullptr;
    if (bar == nullptr || app.m_pMainWnd == nullptr)
        return Report(false, (folder / "contextbar-edit.png").string());
    bool saved = SaveContext(*frame, *bar, ID_FIX_AND_ENHANCE, ContextBar::FixPages, folder / "contextbar-edit.png");
    // The photowell's first photo is selected: the pages show what applies to photos.
    frame->SendMessageToDescendants(WM_COMMAND, ID_SELECTION_HOME);
    saved = SaveContext(*frame, *bar, ID_CREATE_AND_SHARE, ContextBar::CreatePages,
                        folder / "contextbar-create-share.png") &&
            saved;
    saved = SaveContext(*frame, *bar, ID_PHOTO_SEARCH, ContextBar::SearchPages, folder / "contextbar-search.png") &&
            saved;
    frame->SendMessage(WM_COMMAND, ID_PHOTO_SEARCH);
    saved = SaveButtonStates(folder / "theme-buttons.png") && saved;
    return saved;
}
