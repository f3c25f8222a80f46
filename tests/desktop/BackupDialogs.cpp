/*
 * Drives dialogs by synthetic clicks: template points are scaled to the window's real client area,
 * and windows that a click brings up are told from earlier ones by their ids.
 */
#include "tests/desktop/BackupDialogs.h"

#include "tests/desktop/AlbumProgram.h"

namespace Desktop {

void ClickInDialog(const WindowInfo& dialog, int x, int y, int templateWidth, int templateHeight)
{
    // Multiplying before dividing keeps integer precision: x 50 of a 200-wide template in a
    // 300-pixel client gives 75, whereas 50 / 200 first would give 0.
    Click(dialog.client.x + dialog.client.width * x / templateWidth,
          dialog.client.y + dialog.client.height * y / templateHeight);
}

::testing::AssertionResult BrowseLocation(RunningProgram& program, const WindowInfo& dialog, int x, int y,
                                          int templateWidth, int templateHeight, const std::filesystem::path& folder,
                                          const std::string& shot)
{
    ClickInDialog(dialog, x, y, templateWidth, templateHeight);
    // The dropped list is awaited as a separate window, recognised only by an id other than the
    // dialog's.
    const std::optional<WindowInfo> list = program.WaitForWindow(IsNoneOf({dialog.id}), 5000ms);
    if (!list)
        return ::testing::AssertionFailure() << "the location list did not drop down";
    // Measuring up from the bottom edge hits the last row however many locations are listed.
    Click(list->client.x + list->client.width / 2, list->client.y + list->client.height - 9);
    return PickFolder(program, "Choose the location of your archive.", folder, shot);
}

std::optional<WindowInfo> NewWindowTitled(RunningProgram& program, const std::string& title,
                                          std::vector<unsigned long> known, Milliseconds timeout)
{
    const std::optional<WindowInfo> window =
        program.WaitForWindow(AllOf({TitleIs(title), IsNoneOf(std::move(known))}), timeout);
    // An empty result means either that no new window came in time or that it could not be
    // activated.
    if (!window || !Activate(*window))
        return std::nullopt;
    return WaitUntilSettled(window->id);
}

} // namespace Desktop
