/*
 * Drives the program under test through its real windows: an album is written into a folder of the
 * case's own, the program is started on it, and keys and clicks then go to its main frame. Start
 * must have succeeded before a view, a menu or the frame is asked for, since these use the process
 * and window it stores. The frame's last known state is shared by the steps and read again as they
 * go, so clicks follow a moved window. Steps that fail add a test failure and return false, while
 * PickFolder hands its result to the caller to assert.
 */
#include "tests/desktop/AlbumProgram.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {

// The album is written into m_folder, which works because m_folder is declared before m_album and
// so is built first.
AlbumProgram::AlbumProgram(const MakeAlbum& make) : m_album(make(m_folder)) {}

bool AlbumProgram::Start(int width, int height, const std::function<void(RunningProgram&)>& started)
{
    if (m_album.path.empty()) {
        ADD_FAILURE() << "the album was not made\n" << m_album.diagnostics;
        return false;
    }
    m_program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{m_album.path.string()});
    if (started)
        started(*m_program);
    m_frame = m_program->WaitForMainWindow();
    if (!m_frame) {
        ADD_FAILURE() << "the main frame did not come up\n" << m_program->Diagnostics();
        return false;
    }
    ResizeWindow(*m_frame, width, height);
    // The size asked for may not be the size given, so the frame is read back; if that fails, the
    // earlier reading stays.
    if (std::optional<WindowInfo> sized = ReadWindow(m_frame->id))
        m_frame = sized;
    if (!Activate(*m_frame)) {
        ADD_FAILURE() << "the main frame did not take the focus\n" << m_program->Diagnostics();
        return false;
    }
    return true;
}

QImage AlbumProgram::ShowView(const std::string& key, const std::function<bool(const QImage&)>& shown)
{
    PressKeys({key});
    return WaitForClientImage(Frame(), shown);
}

bool AlbumProgram::ChooseFromMenuBar(int menu, int row)
{
    const std::optional<WindowInfo> opened = OpenMenuBarItem(*m_program, Frame(), menu);
    if (!opened) {
        ADD_FAILURE() << "menu " << menu << " of the menu bar did not open\n" << m_program->Diagnostics();
        return false;
    }
    if (!ClickMenuRow(*opened, row)) {
        ADD_FAILURE() << "menu " << menu << " has no row " << row;
        return false;
    }
    return true;
}

bool AlbumProgram::ChooseFromPhotoMenu(int row, int submenuRow, const std::string& submenuShot, int cell)
{
    std::vector<int> cells;
    // The test keeps the columns of the last picture it saw, so if no thumbnail shows in time,
    // cells is empty and the range check below fails.
    ShowView("F2", [&](const QImage& image) { return !(cells = ThumbnailColumns(image)).empty(); });
    // With 4 cells, -1 gives index 3, while -5 gives -1 and is refused.
    const int index = cell < 0 ? static_cast<int>(cells.size()) + cell : cell;
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        ADD_FAILURE() << "the Album view shows no cell " << cell;
        return false;
    }
    Click(Frame().client.x + cells[static_cast<std::size_t>(index)], Frame().client.y + kThumbnailMiddle, 3);
    std::optional<WindowInfo> menu = m_program->WaitForWindow(IsMenuWindow(), 5000ms);
    if (!menu) {
        ADD_FAILURE() << "no menu over the photo";
        return false;
    }
    if (submenuRow >= 0) {
        menu = OpenSubmenu(*m_program, *menu, row);
        if (!menu) {
            ADD_FAILURE() << "row " << row << " opened no submenu";
            return false;
        }
        if (!submenuShot.empty())
            SaveShot(submenuShot, menu->Frame());
        // From here menu is the submenu, so one click below serves both cases.
        row = submenuRow;
    }
    if (!ClickMenuRow(*menu, row)) {
        ADD_FAILURE() << "the menu has no row " << row;
        return false;
    }
    return true;
}

ScreenRect AlbumProgram::Client() const
{
    const std::optional<WindowInfo> now = ReadWindow(m_frame->id);
    return now ? now->client : m_frame->client;
}

// The reference is to m_frame, which a later call overwrites; copy it to keep an earlier state.
const WindowInfo& AlbumProgram::Frame()
{
    if (std::optional<WindowInfo> now = ReadWindow(m_frame->id))
        m_frame = now;
    return *m_frame;
}

::testing::AssertionResult PickFolder(RunningProgram& program, const std::string& title,
                                      const std::filesystem::path& folder, const std::string& shot)
{
    const std::optional<WindowInfo> picker = program.WaitForWindow(TitleIs(title), 8000ms);
    if (!picker)
        return ::testing::AssertionFailure() << "no folder picker \"" << title << "\"";
    if (!Activate(*picker) || !WaitUntilSettled(picker->id))
        return ::testing::AssertionFailure() << "the folder picker did not settle";
    std::this_thread::sleep_for(500ms);
    // Selecting all first lets the typed path replace any text already in the field.
    PressKeys({"ctrl+a"});
    TypeText(folder.string());
    std::this_thread::sleep_for(300ms);
    SaveShot(shot, picker->Frame());
    PressKeys({"Return"});
    if (!WaitForWindowGone(picker->id, 8000ms))
        return ::testing::AssertionFailure() << "the folder picker stayed";
    return ::testing::AssertionSuccess();
}

} // namespace Desktop
