/*
 * Runs the operations of one burning engine for a chosen recorder and keeps the media-change
 * watcher out of their way. A scan fills the device list and settles the selection; a write then
 * copies the selected device and speed into a parameter set and hands it to the engine, after
 * which progress is polled or the operation aborted. A scoped guard pauses the watcher around
 * device work. The watcher itself comes to life only when a notify window is set while a device is
 * selected, so the scan should come first.
 */
#pragma once
// CBuildManager<Engine>: the manager of one burning engine. Every device operation runs with
// the media-change watcher paused, unless the watcher itself asks, and resumes it afterwards.
// CLibburnBurningEngine is the engine the program writes with; tests give their own.
#include "outside/burn/BuildManagerBase.h"
#include "outside/burn/ThreadMediaChangeWatcher.h"

#include <memory>
#include <vector>

namespace OrvelBurnAS {

// Engine must offer a static GetInstance that returns a reference, along with the scan, query,
// write, erase and logging calls used below.
template <class Engine>
class CBuildManager : public CBuildManagerBase {
public:
    explicit CBuildManager(HWND window = nullptr) : CBuildManagerBase(window), m_engine(Engine::GetInstance()) {}
    ~CBuildManager() override
    {
        // The watcher holds a reference to this manager, so it goes first. With it gone, the guard
        // inside Uninitialise has nothing to pause.
        m_watcher.reset();
        Uninitialise(0);
    }

    void SetNotifyWindow(HWND window) override
    {
        CBuildManagerBase::SetNotifyWindow(window);
        m_watchEnabled = window != nullptr;
        if (window == nullptr) {
            // Only the first null window pauses the watcher; m_watcherPaused keeps a repeated call
            // from pausing it again.
            if (m_watcher && !m_watcherPaused) {
                m_watcher->Pause();
                m_watcherPaused = true;
            }
            return;
        }
        const CBurnDevice* device = GetSelectedDevice();
        if (device == nullptr)
            return;
        if (!m_watcher) {
            m_watcher = MakeWatcher(*device);
            m_watcher->Start();
        } else if (m_watcherPaused) {
            // Lifts the standing pause left by a null window before the guard below takes its own
            // short one.
            m_watcherPaused = false;
            m_watcher->Unpause();
        }
        // Target window and device are changed together while the watcher is held.
        Paused paused(*this);
        m_watcher->SetTargetWindow(window);
        m_watcher->SetWatchedDevice(*device);
    }

    BOOL Initialise(const CString& appName, const CString& logFolder, int flag) override
    {
        Paused paused(*this);
        // Logging starts before the engine does. Its result is not checked, so a log that cannot
        // be opened does not stop initialisation.
        if (!logFolder.IsEmpty())
            StartLogging(logFolder);
        return m_engine.Initialise(appName, flag);
    }
    BOOL IsInitialised() override { return m_engine.IsInitialised(); }
    BOOL Uninitialise(int flag) override
    {
        Paused paused(*this);
        return m_engine.Shutdown(flag);
    }

    BUILDMANAGER_RETURN_TYPE GetAndDisplayDevices(int, int, DWORD& error) override
    {
        Paused paused(*this);
        error = 0;
        // Pointers handed out earlier by GetDevice point into this list and are invalid from here
        // on.
        m_devices.clear();
        if (!m_engine.ScanDevices(m_devices))
            error = 1;
        // The selection is kept by index, not by drive: with index 2 selected, a scan that finds
        // two devices falls back to 0, while one that finds three keeps index 2, whichever drive
        // now stands there. An empty list selects -1.
        if (m_devices.empty())
            SelectDevice(-1);
        else if (GetSelectedDeviceIndex() < 0 || GetSelectedDeviceIndex() >= GetDeviceCount())
            SelectDevice(0);
        // The watcher follows the selection, which may now mean another drive.
        if (m_watcher && GetSelectedDevice() != nullptr)
            m_watcher->SetWatchedDevice(*GetSelectedDevice());
        return error == 0 ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE GetMediaInfo(CMediaInfo& info, const CBurnDevice* device, int) override
    {
        Paused paused(*this);
        // A null device means the selected one.
        if (device == nullptr)
            device = GetSelectedDevice();
        if (device == nullptr)
            return BuildManagerFailed;
        info.Clear();
        return m_engine.QueryMedia(*device, info) ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE EjectMedia(int, int) override
    {
        Paused paused(*this);
        const CBurnDevice* device = GetSelectedDevice();
        if (device == nullptr)
            return BuildManagerFailed;
        return m_engine.Eject(*device) ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE BuildDataStore(const CDataStore& store, HWND window, int, int,
                                            const CDataburnParams* params, int) override
    {
        Paused paused(*this);
        // A cleared or missing recorder or speed ends the write here, before the engine is
        // touched.
        if (!MakeParameters(params))
            return BuildManagerFailed;
        return m_engine.BuildDataStoreToDisc(store, *m_parameters, window) ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE BuildCueImage(const CString& cuePath, HWND window, int) override
    {
        Paused paused(*this);
        if (!MakeParameters(nullptr))
            return BuildManagerFailed;
        return m_engine.BuildCueImageToDisc(cuePath, *m_parameters, window) ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE GetWriteProgress(CWriteProgress& progress) override
    {
        // Polling leaves the watcher alone, as does Abort; neither takes the guard.
        return m_engine.PollWrite(progress) ? BuildManagerDone : BuildManagerFailed;
    }

    BUILDMANAGER_RETURN_TYPE Erase(HWND window, int firstValue, int) override
    {
        Paused paused(*this);
        const CBurnDevice* device = GetSelectedDevice();
        if (device == nullptr)
            return BuildManagerFailed;
        return m_engine.EraseDisc(*device, firstValue, window) ? BuildManagerDone : BuildManagerFailed;
    }

    void Abort() override { m_engine.AbortOperation(4); }

    // A location that names a log file of its own (the program's "ArchiveLog.txt") is that file;
    // a folder gets the library's log in it.
    DWORD StartLogging(const CString& folder) override
    {
        CString path = folder;
        // "/tmp/logs" becomes "/tmp/logs/OrvelBurnASLog.txt", and a trailing slash is not doubled.
        // The ending is compared without regard to case, and a bare ".txt" counts as a folder. An
        // empty path gives the file name alone.
        if (path.GetLength() <= 4 || path.Right(4).CompareNoCase(u".txt") != 0) {
            if (!path.IsEmpty() && path[path.GetLength() - 1] != u'/')
                path += u"/";
            path += u"OrvelBurnASLog.txt";
        }
        // Returns 0 on success, otherwise the engine's last error.
        return m_engine.StartLogging(path) ? 0 : m_engine.GetLastError();
    }

    int GetDeviceCount() override { return static_cast<int>(m_devices.size()); }
    const CBurnDevice* GetDevice(int index) override
    {
        return index >= 0 && index < GetDeviceCount() ? &m_devices[static_cast<size_t>(index)] : nullptr;
    }

    CThreadMediaChangeWatcher* GetWatcher() const { return m_watcher.get(); }

protected:
    // Called from SetNotifyWindow and not from the constructor, so a derived class's override
    // takes effect.
    virtual std::unique_ptr<CThreadMediaChangeWatcher> MakeWatcher(const CBurnDevice& device)
    {
        return std::make_unique<CThreadMediaChangeWatcher>(*this, device);
    }

private:
    // A write's parameters from the chosen recorder and speed; false without them.
    bool MakeParameters(const CDataburnParams* params)
    {
        // The old set is dropped first, so a refusal leaves no stale parameters behind.
        m_parameters.reset();
        const CBurnDevice* device = GetSelectedDevice();
        if (device == nullptr || GetSelectedSpeed() < 0)
            return false;
        m_parameters = std::make_unique<CBurnParameters>();
        m_parameters->speed = GetSelectedSpeed();
        // The device is copied, so a later scan that rebuilds the list does not change this set.
        m_parameters->device = *device;
        if (params != nullptr)
            m_parameters->data = *params;
        return true;
    }

    // The watcher held still for one operation, unless the operation is the watcher's own poll or
    // the watcher stands paused already because no window takes its news.
    class Paused {
    public:
        // The decision is stored once, so the destructor undoes exactly what was done here even if
        // m_watchEnabled changes in between. The watcher must not be replaced while a guard that
        // holds it is alive.
        explicit Paused(CBuildManager& manager)
            : m_manager(manager),
              m_held(manager.m_watcher && manager.m_watchEnabled && !manager.m_watcher->IsWatcherThread())
        {
            if (m_held)
                m_manager.m_watcher->Pause();
        }
        ~Paused()
        {
            if (m_held)
                m_manager.m_watcher->Unpause();
        }
        // A copy would unpause the watcher a second time.
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        CBuildManager& m_manager;
        bool m_held;
    };

    Engine& m_engine;
    // Kept in a member so that the reference given to the engine stays valid after the call
    // returns, until the next write is prepared.
    std::unique_ptr<CBurnParameters> m_parameters;
    std::unique_ptr<CThreadMediaChangeWatcher> m_watcher;
    std::vector<CBurnDevice> m_devices;
    bool m_watchEnabled = true;
    // True while the watcher stands paused for want of a window, as opposed to the guard's short
    // pauses.
    bool m_watcherPaused = false;
};

} // namespace OrvelBurnAS
