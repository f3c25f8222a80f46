// The burn manager over an engine of the test's: every device operation pauses the media-change
// watcher and resumes it afterwards, except when the watcher itself asks; without a window the
// watcher stays paused; operations without a device give 1; the write's parameters come from the
// chosen recorder and speed; the log goes to OrvelBurnASLog.txt in the folder given, or into the
// log file named.
#include <gtest/gtest.h>

#include "outside/burn/BuildManager.h"
#include "tests/support/FakeBurningEngine.h"
#include "tests/support/TestFolder.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace OrvelBurnAS;
using TestSupport::FakeEngine;

// Pauses and resumes as they come, and whether each came on the watcher's thread.
class RecordingWatcher : public CThreadMediaChangeWatcher {
public:
    // The log belongs to the manager that makes the watcher and is held by reference, so calls
    // that reach the watcher land in the list the test reads, in the order they came.
    RecordingWatcher(CBuildManagerBase& manager, const CBurnDevice& device, std::vector<std::string>& log)
        : CThreadMediaChangeWatcher(manager, device), m_log(log)
    {
    }
    // Reports success without starting a thread, so the entries in the log come from the manager's
    // calls alone.
    BOOL Start() override { return TRUE; }
    void Pause() override { m_log.push_back("pause"); }
    void Unpause() override { m_log.push_back("resume"); }
    void SetTargetWindow(HWND) override {}
    void SetWatchedDevice(const CBurnDevice& device) override { m_log.push_back("watch " + device.devicePath.ToUtf8()); }
    BOOL IsWatcherThread() const override { return onWatcherThread ? TRUE : FALSE; }

    // The test sets this to choose which side of the manager's check it sees: true makes the next
    // operations look as if the watcher had asked for them.
    bool onWatcherThread = false;

private:
    std::vector<std::string>& m_log;
};

// Runs the manager's own code over the fake engine and swaps in the recording watcher through the
// MakeWatcher hook.
class TestManager : public CBuildManager<FakeEngine> {
public:
    std::vector<std::string> log;
    // Null until the manager calls MakeWatcher. It does not own the watcher, which goes to the
    // caller as a unique_ptr.
    RecordingWatcher* watcher = nullptr;

protected:
    std::unique_ptr<CThreadMediaChangeWatcher> MakeWatcher(const CBurnDevice& device) override
    {
        auto made = std::make_unique<RecordingWatcher>(*this, device, log);
        // The plain pointer has to be taken before the return, which moves ownership out of this
        // function.
        watcher = made.get();
        return made;
    }
};

// Address and path are the same text, so a test tells recorders apart by path alone; vendor,
// product and speeds are equal for all of them.
CBurnDevice Recorder(const char16_t* path)
{
    CBurnDevice device;
    device.address = device.devicePath = path;
    device.vendor = u"TEST";
    device.product = u"WRITER";
    device.speeds = {5540, 2770};
    return device;
}

class BuildManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is a single instance shared by the tests. Reset comes first, so that calls
        // left by an earlier test are gone before the two recorders are put in.
        FakeEngine::GetInstance().Reset();
        FakeEngine::GetInstance().devices = {Recorder(u"/dev/sr0"), Recorder(u"/dev/sr1")};
    }
    // A handle that is merely not null, made from the address of a member. The recording watcher
    // ignores the window it is given.
    HWND Window() { return reinterpret_cast<HWND>(&m_window); }
    int m_window = 0;
};

TEST_F(BuildManagerTest, OperationsWithoutADeviceGiveOneAndDoNothing)
{
    TestManager manager;
    CMediaInfo media;
    CDataStore store;
    // The engine has two recorders, but GetAndDisplayDevices has not run, so the manager has none
    // selected to use in place of the null device.
    EXPECT_EQ(manager.GetMediaInfo(media, nullptr, 0), CBuildManagerBase::BuildManagerFailed);
    EXPECT_EQ(manager.EjectMedia(0, 0), CBuildManagerBase::BuildManagerFailed);
    EXPECT_EQ(manager.Erase(nullptr, 1, 0), CBuildManagerBase::BuildManagerFailed);
    EXPECT_EQ(manager.BuildDataStore(store, nullptr, 0, 0, nullptr, 0), CBuildManagerBase::BuildManagerFailed);
    // The manager itself turned the operations down; none of them reached the engine.
    EXPECT_TRUE(FakeEngine::GetInstance().calls.empty());
}

TEST_F(BuildManagerTest, EveryDeviceOperationPausesTheWatcherAndResumesIt)
{
    TestManager manager;
    // Starts at 1, so the 0 expected below must have been written by the call.
    DWORD error = 1;
    ASSERT_EQ(manager.GetAndDisplayDevices(0, 0, error), CBuildManagerBase::BuildManagerDone);
    EXPECT_EQ(error, 0u);
    ASSERT_EQ(manager.GetDeviceCount(), 2);
    // Listing the devices also selects the first one, with no call to SelectDevice.
    EXPECT_EQ(manager.GetSelectedDevice()->devicePath, CString(u"/dev/sr0"));
    manager.SelectDevice(1);
    // With a window set, pauses are matched by resumes; the end of this test covers the case
    // without one.
    manager.SetNotifyWindow(Window());
    ASSERT_NE(manager.watcher, nullptr);
    manager.log.clear();

    CMediaInfo media;
    CDataStore store;
    // The null devices here stand for the selected recorder, /dev/sr1. Uninitialise is last, after
    // the operations that work on a device.
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"initialise", [&] { manager.Initialise(u"Lumivault", CString(), 0); }},
        {"devices", [&] { manager.GetAndDisplayDevices(0, 0, error); }},
        {"media", [&] { manager.GetMediaInfo(media, nullptr, 0); }},
        {"eject", [&] { manager.EjectMedia(0, 0); }},
        {"build", [&] { manager.BuildDataStore(store, nullptr, 0, 0, nullptr, 0); }},
        {"erase", [&] { manager.Erase(nullptr, 1, 0); }},
        {"uninitialise", [&] { manager.Uninitialise(0); }},
    };
    for (const auto& [name, operation] : operations) {
        manager.log.clear();
        operation();
        // An assertion that stops the test, because front() and back() on an empty vector are
        // undefined.
        ASSERT_FALSE(manager.log.empty()) << name;
        EXPECT_EQ(manager.log.front(), "pause") << name;
        EXPECT_EQ(manager.log.back(), "resume") << name;
        // Entries in between are allowed: pause, "watch /dev/sr0", resume passes with one of each,
        // while a second pause without its resume fails.
        EXPECT_EQ(std::count(manager.log.begin(), manager.log.end(), "pause"),
                  std::count(manager.log.begin(), manager.log.end(), "resume"))
            << name;
    }

    // The watcher's own question does not pause it.
    manager.watcher->onWatcherThread = true;
    manager.log.clear();
    EXPECT_EQ(manager.GetMediaInfo(media, manager.GetDevice(0), 0), CBuildManagerBase::BuildManagerDone);
    EXPECT_TRUE(manager.log.empty());
    manager.watcher->onWatcherThread = false;

    // Without a window the watcher is paused once and stays so through the operations.
    manager.log.clear();
    manager.SetNotifyWindow(nullptr);
    manager.GetMediaInfo(media, nullptr, 0);
    manager.EjectMedia(0, 0);
    // The single pause comes from SetNotifyWindow(nullptr); the two operations after it add
    // neither a pause nor a resume.
    EXPECT_EQ(manager.log, (std::vector<std::string>{"pause"}));
    manager.log.clear();
    manager.SetNotifyWindow(Window());
    EXPECT_EQ(manager.log.front(), "resume");
}

TEST_F(BuildManagerTest, TheWriteTakesTheChosenRecorderSpeedAndDiscName)
{
    TestManager manager;
    DWORD error = 0;
    manager.GetAndDisplayDevices(0, 0, error);
    manager.SelectDevice(1);
    // Picks the second of the recorder's two speeds, as the second recorder was picked, so a write
    // that fell back to the first entries would show in both checks.
    manager.SelectSpeed(2770);
    CDataburnParams params;
    params.volumeText = u"Holiday";
    CDataStore store;
    ASSERT_EQ(manager.BuildDataStore(store, nullptr, 0, 0, &params, 0), CBuildManagerBase::BuildManagerDone);
    const CBurnParameters& written = FakeEngine::GetInstance().written;
    EXPECT_EQ(written.device.devicePath, CString(u"/dev/sr1"));
    EXPECT_EQ(written.speed, 2770);
    EXPECT_EQ(written.data.volumeText, CString(u"Holiday"));
    // Two recorders make 0 and 1 the valid indexes; one past the end and a negative index give
    // null.
    EXPECT_EQ(manager.GetDevice(2), nullptr);
    EXPECT_EQ(manager.GetDevice(-1), nullptr);
    EXPECT_EQ(manager.GetDevice(1)->GetDisplayText(), CString(u"/dev/sr1 TEST WRITER"));
}

TEST_F(BuildManagerTest, TheLogGoesIntoTheFolderGivenOrTheLogFileNamed)
{
    TestManager manager;
    EXPECT_EQ(manager.StartLogging(u"/home/user/Documents"), 0u);
    // The folder was given without a closing slash, so one is put in before the file name. The
    // next case ends in a slash and gets no second one.
    EXPECT_EQ(FakeEngine::GetInstance().logPath, CString(u"/home/user/Documents/OrvelBurnASLog.txt"));
    manager.Initialise(u"Lumivault", u"/var/log/burn/", 0);
    EXPECT_EQ(FakeEngine::GetInstance().logPath, CString(u"/var/log/burn/OrvelBurnASLog.txt"));
    // A path ending in .txt is taken as the log file itself, whatever the case of the extension,
    // and nothing is appended to it.
    for (const char16_t* file : {u"/home/user/Documents/ArchiveLog.txt", u"/home/user/Documents/QuickDiscLog.TXT"}) {
        manager.Initialise(u"Lumivault", file, 0);
        EXPECT_EQ(FakeEngine::GetInstance().logPath, CString(file));
    }
}

} // namespace
