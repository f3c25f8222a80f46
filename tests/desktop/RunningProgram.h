#pragma once
// A program under test on the X display, started as a new user starts it: with a home, settings,
// albums, caches and lock of its own, all empty, removed when the test ends.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XDisplay.h"
#include "tests/support/TestFolder.h"

namespace Desktop {

// The program built with this suite.
std::string ProgramPath();
// The small program that shows the layer's sheets, wizards and pop-up menus on request.
std::string LayerSamplePath();
// The small program that opens the in-place editors over a page.
std::string EditorSamplePath();
std::string ImportSamplePath();
std::string RepairSamplePath();
// The start-up wizard's window title (it shows no caption).
inline constexpr const char* StartupWizardTitle = "Lumivault Start-up";
// The small program that makes an album from a folder of photos by the add command and saves it.
std::string AlbumSamplePath();
// Another program that drags the files named on its command line, as a file manager does.
std::string DragSourcePath();
// The small program that shows the album view over a mode of its own and reports its input.
std::string ViewSamplePath();
// The small program that shows the status navigator over a stand-in for the photowell.
std::string NavigatorSamplePath();
// The small program that shows the context bar's edit pages and reports their buttons' states.
std::string ContextSamplePath();
// The Album view's real mode over an album made in memory; it reports its cells and selection.
std::string SelectSamplePath();
// The tag tree beside the Date view over an album made in memory; it reports rows and moves.
std::string TagTreeSamplePath();

// An item picker's swatch over an album made in memory; it reports its check boxes and checks.
std::string PickerSamplePath();
// A plain swatch in a dialog beside an edit control and the album view; it reports both selections.
std::string SwatchSamplePath();
// The folder tree beside a Folder view over a folder the test made; it reports a row and its state.
std::string FolderTreeSamplePath();

class RunningProgram {
public:
    // `readOutput`: the test reads what the program prints (the layer sample reports through it).
    // `environment` replaces variables of the new user's, as a display or a runtime folder that
    // other programs of the same user share.
    RunningProgram(const std::string& executable, const std::vector<std::string>& arguments, bool readOutput = false,
                   std::map<std::string, std::string> environment = {});

    pid_t Pid() const { return m_process->Pid(); }
    ChildProcess& Process() { return *m_process; }
    const TestSupport::TestFolder& Folder() const { return m_folder; }

    // Waits for a window of the program to pass the test and then to stand still.
    std::optional<WindowInfo> WaitForWindow(const WindowTest& test, Milliseconds timeout = 5000ms) const;
    // The program's main frame ("<album> - Lumivault"), waited for and, when asked, given the focus.
    std::optional<WindowInfo> WaitForMainWindow(bool focus = true);
    // The program's windows and the end of its log, for a failure message.
    std::string Diagnostics();
    // Where each thread of the program waits, when it still runs: for a program that did not end.
    std::string ThreadStacks();
    // Polls the program's log until it holds the text.
    bool WaitForLog(const std::string& text, Milliseconds timeout = 20000ms) const;
    // Starts the program again, once it has ended, as the same user: with the settings, albums
    // and caches its last run left.
    void Restart(const std::vector<std::string>& arguments);

private:
    void Start(const std::vector<std::string>& arguments);

    std::string m_executable;
    bool m_readOutput = false;
    std::map<std::string, std::string> m_environment;
    TestSupport::TestFolder m_folder;
    std::unique_ptr<ChildProcess> m_process;
};

// The screen places of the cells a sample reports, one line "cell <index> <x> <y> <width>
// <height>" each, for the next count such lines; fewer when the sample stops reporting.
std::map<int, ScreenRect> ReadCellPlaces(RunningProgram& program, int count);

// The first-level menu of a pop-up menu window and of a frame's menu bar, found from what they
// show: each item is a run of drawn pixels.
std::vector<Span> MenuBarItems(const WindowInfo& frame);
std::vector<Span> MenuItemRows(const WindowInfo& menu);
// Clicks an item of the frame's menu bar (negative counts from the end) and waits for its menu.
std::optional<WindowInfo> OpenMenuBarItem(const RunningProgram& program, const WindowInfo& frame, int index);
// Clicks a row of an open menu (negative counts from the end); false when it has no such row.
bool ClickMenuRow(const WindowInfo& menu, int index);
// Rests the pointer on a row of an open menu and waits for the sub-menu it opens.
std::optional<WindowInfo> OpenSubmenu(const RunningProgram& program, const WindowInfo& menu, int index);

// Ends the program by File > Exit, which stores the user's settings, turns the developer setting
// on in them and starts the program again as the same user, now with its DEBUG menu; false, with
// a failure added, when the program did not end or its settings hold no developer setting.
bool RestartWithDeveloperMenu(RunningProgram& program, const WindowInfo& frame,
                              const std::vector<std::string>& arguments);

// Files dragged from another program, as from a file manager, and dropped at a screen point once
// the target has accepted them there: what that program reported when the drag ended ("dragged
// copy"), else why it did not. The program stays until this goes, since the drop's receiver may
// still read the files from it.
struct FileDrop {
    std::unique_ptr<RunningProgram> source;
    std::string ended;
};
FileDrop DropFilesFromAnotherProgram(const std::vector<std::string>& paths, int x, int y);

// What a shell command prints on its standard output, once it has ended.
std::string CommandOutput(const std::string& command);

// Saves a picture of the rectangle as desktop-<name>.png in the folder named by
// LUMIVAULT_DESKTOP_SHOTS, when that is set.
void SaveShot(const std::string& name, const ScreenRect& rect);

} // namespace Desktop
