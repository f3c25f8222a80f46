#pragma once
// CLibburnBurningEngine: the process's one burning engine over libburn and libisofs. Each disc
// is an ISO 9660 image with Joliet and Rock Ridge names, built by libisofs while libburn writes
// it, then ejected. Recorders are the ones libburn finds; when LUMIVAULT_DISC_IMAGES names a
// folder, a recorder of disc images is offered as well, which writes disc-1.iso, disc-2.iso...
// into it (a medium of LUMIVAULT_DISC_MEDIUM_BYTES when that is set): the test machines have
// no recorder. A disc image of raw tracks (a video CD's BIN/CUE) is written by cdrdao instead
// (CueImageWriter); onto the recorder of disc images cdrdao is given the next image's file,
// disc-1.bin..., as its device, which only a stand-in for cdrdao writes.
#include "outside/burn/BurnRecords.h"
#include "outside/burn/CueImageWriter.h"
#include "outside/burn/DataStore.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// libburn declares its C interface in this namespace when it is compiled as C++.
namespace burn {
struct burn_drive_info;
struct burn_disc;
struct burn_source;
struct burn_write_opts;
} // namespace burn
struct Iso_Image;

namespace OrvelBurnAS {

using burn::burn_disc;
using burn::burn_drive_info;
using burn::burn_source;
using burn::burn_write_opts;

class CLibburnBurningEngine {
public:
    static CLibburnBurningEngine& GetInstance();

    BOOL Initialise(const CString& appName, int flag);
    BOOL IsInitialised();
    BOOL Shutdown(int flag);
    BOOL ScanDevices(std::vector<CBurnDevice>& devices);
    BOOL QueryMedia(const CBurnDevice& device, CMediaInfo& info);
    BOOL Eject(const CBurnDevice& device);
    // Builds the store's image and starts writing it; FALSE when the image cannot be made, is
    // larger than the medium's room, or the recorder refuses it.
    BOOL BuildDataStoreToDisc(const CDataStore& store, const CBurnParameters& parameters, HWND window);
    // Starts writing the BIN/CUE image at the CUE's path; FALSE, with the reason in the write's
    // progress, when cdrdao cannot be started or another write is under way.
    BOOL BuildCueImageToDisc(const CString& cuePath, const CBurnParameters& parameters, HWND window);
    // The device cdrdao is given for the recorder.
    CString CueWriteDeviceOf(const CBurnDevice& device) const;
    BOOL PollWrite(CWriteProgress& progress);
    BOOL EraseDisc(const CBurnDevice& device, int fast, HWND window);
    void AbortOperation(int reason);
    BOOL StartLogging(const CString& path);
    DWORD GetLastError() const { return m_lastError; }

    // The image an ISO 9660 writer makes of the store, in bytes: what BuildDataStoreToDisc
    // would write. FALSE when a file cannot be read.
    BOOL MeasureImage(const CDataStore& store, const CString& volumeName, ULONGLONG& bytes);

    static constexpr const char* ImageFolderVariable = "LUMIVAULT_DISC_IMAGES";
    static constexpr const char* MediumBytesVariable = "LUMIVAULT_DISC_MEDIUM_BYTES";

private:
    CLibburnBurningEngine() = default;
    ~CLibburnBurningEngine();

    std::string AddressOf(const CBurnDevice& device) const;
    bool IsWriting() const { return m_writeDrive != nullptr || m_cueWriter.IsRunning(); }
    bool IsImageRecorder(const CBurnDevice& device) const;
    // The drive grabbed; FALSE when it cannot be had.
    bool Grab(const std::string& address, burn_drive_info*& info);
    void Release(burn_drive_info*& info, bool eject);
    // The image of the store, made by libisofs; null on failure.
    Iso_Image* MakeImage(const CDataStore& store, const CString& volumeName);
    burn_source* MakeSource(Iso_Image* image, ULONGLONG& bytes);
    void FinishWrite();
    void Log(const std::string& line);

    std::mutex m_lock;
    bool m_initialised = false;
    FILE* m_log = nullptr;
    DWORD m_lastError = 0;
    int m_imagesTaken = 0; // disc images of this wizard ejected so far
    // The write under way.
    burn_drive_info* m_writeDrive = nullptr;
    burn_disc* m_disc = nullptr;
    burn_source* m_source = nullptr;
    burn_write_opts* m_options = nullptr;
    bool m_writeEject = false;
    CWriteProgress m_progress;
    // The raw image's write, while it is the one under way.
    CueImageWriter m_cueWriter;
    bool m_cueWriting = false;
};

} // namespace OrvelBurnAS
