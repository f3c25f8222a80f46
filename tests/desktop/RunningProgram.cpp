#include "tests/desktop/RunningProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

namespace Desktop {

namespace {

// Every per-user folder points into the test's folder, so each start is a first start.
std::map<std::string, std::string> PrivateUserEnvironment(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> environment{{"HOME", (folder / "home").string()},
                                                   {"QT_QPA_PLATFORM", "xcb"},
                                                   {"TMPDIR", (folder / "tmp").string()},
                                                   {"XDG_RUNTIME_DIR", (folder / "runtime").string()}};
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment[name] = (folder / "home" / name).string();
    for (const auto& [name, path] : environment) {
        if (name != "QT_QPA_PLATFORM")
            std::filesystem::create_directories(path);
    }
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    return environment;
}

// The menu bar is one system menu height (20 pixels) along the top of the client area; its texts
// lie well inside that band.
constexpr int kMenuBarTextTop = 2;
constexpr int kMenuBarTextHeight = 16;
// Items of the bar stand 16 pixels apart, words within an item one space.
constexpr int kMenuBarItemGap = 10;
// A menu's border and margin, and the least height of a row of text (separators are thinner).
constexpr int kMenuInset = 3;
constexpr int kMenuRowHeight = 5;

} // namespace

std::string ProgramPath()
{
    return LUMIVAULT_PROGRAM;
}

std::string LayerSamplePath()
{
    return LUMIVAULT_LAYER_SAMPLE;
}

std::string EditorSamplePath()
{
    return LUMIVAULT_EDITOR_SAMPLE;
}

std::string ImportSamplePath()
{
    return LUMIVAULT_IMPORT_SAMPLE;
}

std::string RepairSamplePath()
{
    return LUMIVAULT_REPAIR_SAMPLE;
}

std::string AlbumSamplePath()
{
    return LUMIVAULT_ALBUM_SAMPLE;
}

std::string DragSourcePath()
{
    return LUMIVAULT_DRAG_SOURCE;
}

std::string ViewSamplePath()
{
    return LUMIVAULT_VIEW_SAMPLE;
}

std::string NavigatorSamplePath()
{
    return LUMIVAULT_NAVIGATOR_SAMPLE;
}

std::string ContextSamplePath()
{
    return LUMIVAULT_CONTEXT_SAMPLE;
}

std::string SelectSamplePath()
{
    return LUMIVAULT_SELECT_SAMPLE;
}

std::string TagTreeSamplePath()
{
    return LUMIVAULT_TAG_TREE_SAMPLE;
}

std::string PickerSamplePath()
{
    return LUMIVAULT_PICKER_SAMPLE;
}

std::string SwatchSamplePath()
{
    return LUMIVAULT_SWATCH_SAMPLE;
}

std::string FolderTreeSamplePath()
{
    return LUMIVAULT_FOLDERTREE_SAMPLE;
}

std::map<int, ScreenRect> ReadCellPlaces(RunningProgram& program, int count)
{
    std::map<int, ScreenRect> cells;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> line = program.Process().WaitForLine(std::regex("^cell "), 5000ms);
        if (!line)
            break;
        std::istringstream fields(line->substr(5));
        int index = 0;
        ScreenRect cell;
        fields >> index >> cell.x >> cell.y >> cell.width >> cell.height;
        cells[index] = cell;
    }
    return cells;
}

RunningProgram::RunningProgram(const std::string& executable, const std::vector<std::string>& arguments,
                               bool readOutput, std::map<std::string, std::string> environment)
    : m_executable(executable), m_readOutput(readOutput), m_environment(std::move(environment))
{
    Start(arguments);
}

void RunningProgram::Start(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{m_executable};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::map<std::string, std::string> environment = PrivateUserEnvironment(m_folder.Path());
    for (const auto& [name, value] : m_environment)
        environment[name] = value;
    m_process = std::make_unique<ChildProcess>(command, environment, m_folder / "program.log", m_readOutput);
}

void RunningProgram::Restart(const std::vector<std::string>& arguments)
{
    m_process.reset();
    Start(arguments);
}

bool RunningProgram::WaitForLog(const std::string& text, Milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + Scaled(timeout);
    do {
        std::ifstream in(m_folder / "program.log", std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::optional<WindowInfo> RunningProgram::WaitForWindow(const WindowTest& test, Milliseconds timeout) const
{
    const std::optional<WindowInfo> found = Desktop::WaitForWindow(Pid(), test, timeout);
    return found ? WaitUntilSettled(found->id) : found;
}

std::optional<WindowInfo> RunningProgram::WaitForMainWindow(bool focus)
{
    const WindowTest isFrame = [](const WindowInfo& window) {
        return window.type == "NORMAL" && TitleEndsWith(" - Lumivault")(window);
    };
    // A first start opens the start-up wizard before the frame: Escape ends it, and the program
    // goes on with an untitled album.
    const WindowTest isFrameOrWizard = [&](const WindowInfo& window) {
        return isFrame(window) || TitleIs(StartupWizardTitle)(window);
    };
    std::optional<WindowInfo> frame = WaitForWindow(isFrameOrWizard, 20000ms);
    if (frame && !isFrame(*frame)) {
        if (Activate(*frame))
            PressKeys({"Escape"});
        frame = WaitForWindow(isFrame, 20000ms);
    }
    if (frame && focus && !Activate(*frame))
        return std::nullopt;
    return frame;
}

std::string RunningProgram::Diagnostics()
{
    std::string text = m_process->IsRunning() ? DescribeWindows(Pid()) : "the program has ended";
    return text + "\nits log:\n" + m_process->LogTail();
}

std::string RunningProgram::ThreadStacks()
{
    if (!m_process->IsRunning())
        return {};
    const std::string command = "gdb -p " + std::to_string(Pid()) +
                                " -batch -nx -ex 'thread apply all bt 30' 2>/dev/null | grep -E '^(Thread|#)'";
    return "\nits threads:\n" + CommandOutput(command);
}

std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, read);
        ::pclose(pipe);
    }
    return text;
}

std::vector<Span> MenuBarItems(const WindowInfo& frame)
{
    const QImage bar =
        Grab(ScreenRect{frame.client.x, frame.client.y + kMenuBarTextTop, frame.client.width, kMenuBarTextHeight});
    return FindColumns(bar, kMenuBarItemGap);
}

std::vector<Span> MenuItemRows(const WindowInfo& menu)
{
    std::vector<Span> rows;
    for (const Span& row : FindRows(Grab(menu.client), 2, kMenuInset)) {
        if (row.Length() >= kMenuRowHeight)
            rows.push_back(row);
    }
    return rows;
}

std::optional<WindowInfo> OpenMenuBarItem(const RunningProgram& program, const WindowInfo& frame, int index)
{
    // The bar is read where the frame is now, once it shows the same items twice, the wanted one
    // among them: a frame that has just come up may still be placed or maximised, and a slow
    // program's frame being repainted may not have painted it all.
    std::vector<Span> items;
    ScreenRect client = frame.client;
    const auto wanted = [&] {
        const int count = static_cast<int>(items.size());
        return index < 0 ? count + index : index;
    };
    PollUntil(
        [&] {
            const std::optional<WindowInfo> placed = ReadWindow(frame.id);
            if (!placed)
                return false;
            WindowInfo current = frame;
            current.client = placed->client;
            std::vector<Span> now = MenuBarItems(current);
            const bool same = current.client == client && !now.empty() && now.size() == items.size() &&
                              std::equal(now.begin(), now.end(), items.begin(), [](const Span& a, const Span& b) {
                                  return a.begin == b.begin && a.end == b.end;
                              });
            items = std::move(now);
            client = current.client;
            return same && wanted() >= 0 && wanted() < static_cast<int>(items.size());
        },
        3000ms);
    const int at = wanted();
    if (at < 0 || at >= static_cast<int>(items.size()))
        return std::nullopt;
    Click(client.x + items[static_cast<size_t>(at)].Middle(), client.y + kMenuBarTextTop + kMenuBarTextHeight / 2);
    return program.WaitForWindow(IsMenuWindow(), 5000ms);
}

bool RestartWithDeveloperMenu(RunningProgram& program, const WindowInfo& frame,
                              const std::vector<std::string>& arguments)
{
    const std::optional<WindowInfo> file = OpenMenuBarItem(program, frame, 0);
    // A loaded machine can take its time over the album's save and the threads' ends.
    if (!file || !ClickMenuRow(*file, -1) || !program.Process().WaitForExit(60000ms)) {
        ADD_FAILURE() << "File > Exit did not end the program\n" << program.Diagnostics() << program.ThreadStacks();
        return false;
    }
    const auto hive = program.Folder().Path() / "home" / "XDG_CONFIG_HOME" / "Orvel" / "user.reg";
    std::string settings;
    {
        std::ifstream in(hive, std::ios::binary);
        settings.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string off = "\"DevMode\"=dword:0";
    const std::size_t at = settings.find(off);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the settings hold no developer setting:\n" << settings.substr(0, 2000);
        return false;
    }
    settings.replace(at, off.size(), "\"DevMode\"=dword:1");
    std::ofstream(hive, std::ios::binary) << settings;
    program.Restart(arguments);
    return true;
}

bool ClickMenuRow(const WindowInfo& menu, int index)
{
    // A menu opened a moment ago may not have painted yet.
    std::vector<Span> rows;
    PollUntil([&] { return !(rows = MenuItemRows(menu)).empty(); }, 3000ms);
    const int count = static_cast<int>(rows.size());
    const int at = index < 0 ? count + index : index;
    if (at < 0 || at >= count)
        return false;
    Click(menu.client.x + menu.client.width / 2, menu.client.y + rows[static_cast<size_t>(at)].Middle());
    return true;
}

std::optional<WindowInfo> OpenSubmenu(const RunningProgram& program, const WindowInfo& menu, int index)
{
    std::vector<Span> rows;
    PollUntil([&] { return !(rows = MenuItemRows(menu)).empty(); }, 3000ms);
    const int count = static_cast<int>(rows.size());
    const int at = index < 0 ? count + index : index;
    if (at < 0 || at >= count)
        return std::nullopt;
    MoveMouse(menu.client.x + 40, menu.client.y + rows[static_cast<size_t>(at)].Middle());
    return program.WaitForWindow(AllOf({IsMenuWindow(), IsNoneOf({menu.id})}), 5000ms);
}

void SaveShot(const std::string& name, const ScreenRect& rect)
{
    const char* folder = std::getenv("LUMIVAULT_DESKTOP_SHOTS");
    if (folder == nullptr || *folder == 0)
        return;
    std::filesystem::create_directories(folder);
    const std::string path = (std::filesystem::path(folder) / ("desktop-" + name + ".png")).string();
    // A window partly off the screen is taken as far as it shows.
    const ScreenRect screen = ScreenBounds();
    const int left = std::max(rect.x, screen.x);
    const int top = std::max(rect.y, screen.y);
    const ScreenRect shown{left, top, std::min(rect.Right(), screen.Right()) - left, std::min(rect.Bottom(), screen.Bottom()) - top};
    if (shown.width > 0 && shown.height > 0)
        Grab(shown).save(QString::fromStdString(path), "PNG");
}

FileDrop DropFilesFromAnotherProgram(const std::vector<std::string>& paths, int x, int y)
{
    FileDrop drop{std::make_unique<RunningProgram>(DragSourcePath(), paths, true), {}};
    const std::optional<WindowInfo> window = drop.source->WaitForWindow(TitleIs("Drag source"));
    if (!window) {
        drop.ended = "the other program showed no window\n" + drop.source->Diagnostics();
        return drop;
    }
    // The press must reach the other program's window, which may have come up behind the
    // program under test.
    if (!Activate(*window)) {
        drop.ended = "the other program's window took no focus\n" + drop.source->Diagnostics();
        return drop;
    }
    const int startX = window->client.x + window->client.width / 2;
    const int startY = window->client.y + window->client.height / 2;
    MoveMouse(startX, startY);
    PressButton();
    // A few pixels within its window start the drag; then one move to the drop point, so that
    // the target is asked about that point alone: the drag sends no new point while it waits
    // for the target's answer to the last one.
    MoveMouse(startX + 10, startY);
    MoveMouse(x, y);
    // A release before the target has answered cancels the drop, and a busy target answers late.
    ChildProcess& output = drop.source->Process();
    std::optional<std::string> line = output.WaitForLine(std::regex("^(accepts copy|dragged)"), 10000ms);
    ReleaseButton();
    if (!line || line->rfind("dragged", 0) != 0)
        line = output.WaitForLine(std::regex("^dragged"), 10000ms);
    drop.ended = line ? *line : "the drag did not end\n" + drop.source->Diagnostics();
    return drop;
}

} // namespace Desktop
