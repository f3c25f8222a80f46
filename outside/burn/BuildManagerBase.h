#pragma once
// CBuildManagerBase: what the write-to-disc wizard asks of a burning engine: the recorders, the
// chosen recorder and speed, the medium in it, one disc's write (a data store, or a disc image of
// raw tracks such as a video CD's BIN/CUE) and its progress, eject, erase and abort. CBuildManager binds it to one engine; the wizard knows only this base.
#include "outside/burn/BurnRecords.h"
#include "outside/burn/DataStore.h"
#include "platform/core/WinTypes.h"

namespace OrvelBurnAS {

class CBuildManagerBase {
public:
    enum BUILDMANAGER_RETURN_TYPE { BuildManagerDone = 0, BuildManagerFailed = 1, BuildManagerNotHere = 2 };

    explicit CBuildManagerBase(HWND window = nullptr) : m_window(window) {}
    virtual ~CBuildManagerBase() = default;
    CBuildManagerBase(const CBuildManagerBase&) = delete;
    CBuildManagerBase& operator=(const CBuildManagerBase&) = delete;

    virtual void SetNotifyWindow(HWND window) { m_window = window; }
    virtual BOOL Initialise(const CString& appName, const CString& logFolder, int flag) = 0;
    virtual BOOL IsInitialised() = 0;
    virtual BOOL Uninitialise(int flag) = 0;
    virtual BUILDMANAGER_RETURN_TYPE GetAndDisplayDevices(int firstOption, int secondOption, DWORD& error) = 0;
    // The medium in the device (null: the selected one).
    virtual BUILDMANAGER_RETURN_TYPE GetMediaInfo(CMediaInfo& info, const CBurnDevice* device, int value) = 0;
    virtual BUILDMANAGER_RETURN_TYPE EjectMedia(int firstValue, int secondValue) = 0;
    // Starts writing the store as one disc on the selected recorder at the selected speed.
    virtual BUILDMANAGER_RETURN_TYPE BuildDataStore(const CDataStore& store, HWND window, int firstOption,
                                                    int secondOption, const CDataburnParams* params, int flag) = 0;
    // Starts writing the BIN/CUE image (the CUE's path; its BIN beside it) as one disc on the
    // selected recorder at the selected speed.
    virtual BUILDMANAGER_RETURN_TYPE BuildCueImage(const CString& cuePath, HWND window, int flag) = 0;
    // How far the write BuildDataStore or BuildCueImage started has come.
    virtual BUILDMANAGER_RETURN_TYPE GetWriteProgress(CWriteProgress& progress) = 0;
    virtual BUILDMANAGER_RETURN_TYPE Erase(HWND window, int firstValue, int secondValue) = 0;
    virtual void Abort() = 0;
    // 0 when the log is open, else the system's error code.
    virtual DWORD StartLogging(const CString& folder) = 0;
    virtual int GetDeviceCount() = 0;
    virtual const CBurnDevice* GetDevice(int index) = 0;

    void SetWritingDataStore(CDataStore* store) { m_writingStore = store; }
    CDataStore* GetWritingDataStore() const { return m_writingStore; }
    // The CUE of a raw disc image the wizard writes in place of a data store; empty for none.
    void SetWritingCueImage(const CString& cuePath) { m_writingCueImage = cuePath; }
    const CString& GetWritingCueImage() const { return m_writingCueImage; }

    // The recorder and speed the settings page chose; -1 for none.
    void SelectDevice(int index) { m_selectedDevice = index; }
    int GetSelectedDeviceIndex() const { return m_selectedDevice; }
    const CBurnDevice* GetSelectedDevice() { return GetDevice(m_selectedDevice); }
    void SelectSpeed(int kilobytesPerSecond) { m_selectedSpeed = kilobytesPerSecond; }
    int GetSelectedSpeed() const { return m_selectedSpeed; }

protected:
    HWND GetNotifyWindow() const { return m_window; }

private:
    HWND m_window = nullptr;
    CDataStore* m_writingStore = nullptr;
    CString m_writingCueImage;
    int m_selectedDevice = -1;
    int m_selectedSpeed = 0;
};

} // namespace OrvelBurnAS
