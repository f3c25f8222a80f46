// WM_DEVICECHANGE reaches every top-level window (and no child) when the mount table the watcher
// reads gains or loses a mount.
#include <gtest/gtest.h>

#include "platform/ui/DeviceChange.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Notices by window, in order of arrival. Looking up a window that got none yields an empty list,
// which is how the child is checked.
std::map<HWND, std::vector<WPARAM>>& Received()
{
    static std::map<HWND, std::vector<WPARAM>> received;
    return received;
}

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DEVICECHANGE)
        Received()[hwnd].push_back(wParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Registers the class on first use and hands back its name, so creating a window through this call
// can't come before the registration.
LPCTSTR RecordingClass()
{
    static LPCTSTR name = [] {
        WNDCLASS info;
        info.lpfnWndProc = &RecordingProc;
        info.lpszClassName = u"DeviceChangeTestWindow";
        RegisterClass(&info);
        return u"DeviceChangeTestWindow";
    }();
    return name;
}

// Builds one line in the format of /proc/self/mountinfo. Line(20, "/", "ext4", "8:1") gives "20 1
// 8:1 / / rw shared:1 - ext4 /dev/x rw".
std::string Line(int id, const std::string& point, const std::string& type, const std::string& device)
{
    return std::to_string(id) + " 1 " + device + " / " + point + " rw shared:1 - " + type + " /dev/x rw\n";
}

// Runs the thread's messages until the window has `count` notices, for at most ten seconds.
bool PumpUntil(HWND window, size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Received()[window].size() < count && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Counts again after the loop, so a notice handled in the last round before the deadline still
    // succeeds.
    return Received()[window].size() >= count;
}

TEST(DeviceChangeTest, MountChangesReachTopLevelWindowsOnly)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/devicechange-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path table = root / "mountinfo";
    const std::string base = Line(20, "/", "ext4", "8:1");
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before the watcher starts.
    std::ofstream(table) << base;

    HWND first = CreateWindowEx(0, RecordingClass(), u"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    HWND second = CreateWindowEx(0, RecordingClass(), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
    HWND child = CreateWindowEx(0, RecordingClass(), u"", WS_CHILD, 0, 0, 5, 5, first, nullptr, nullptr, nullptr);
    ASSERT_TRUE(first && second && child);
    Received().clear();

    ASSERT_TRUE(StartDeviceChangeNotices(table.string(), 20));
    // A second start is refused while the first watcher is running.
    EXPECT_FALSE(StartDeviceChangeNotices(table.string(), 20));
    // Writes beside the table and renames over it. The rename is atomic, so the watcher reads
    // either the old table or the new one, not a half-written file.
    auto replace = [&](const std::string& text) {
        std::ofstream(root / "next") << text;
        fs::rename(root / "next", table);
    };
    replace(base + Line(22, "/media/u/A", "iso9660", "11:0"));
    // Waiting between the two changes matters: if both fell between two readings, the table would
    // look unchanged and no notice would come.
    ASSERT_TRUE(PumpUntil(first, 1));
    replace(base);
    ASSERT_TRUE(PumpUntil(first, 2));
    // The notice to first does not prove that second has had its own, so it is awaited separately.
    ASSERT_TRUE(PumpUntil(second, 2));
    // Stopped before the windows are destroyed and the table is removed; losing the file must not
    // count as a change.
    StopDeviceChangeNotices();

    const std::vector<WPARAM> expected = {DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE};
    EXPECT_EQ(Received()[first], expected);
    EXPECT_EQ(Received()[second], expected);
    EXPECT_TRUE(Received()[child].empty());
    DestroyWindow(first);
    DestroyWindow(second);
    fs::remove_all(root);
}

} // namespace
