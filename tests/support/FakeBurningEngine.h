#pragma once
// A burning engine of the tests' own for CBuildManager: the recorders it is given, a medium it is
// told of, and the calls it was asked, in order.
#include "outside/burn/BuildManagerBase.h"

#include <string>
#include <vector>

namespace TestSupport {

// What the manager asked of the engine, and what the engine answers.
class FakeEngine {
public:
    static FakeEngine& GetInstance()
    {
        static FakeEngine engine;
        return engine;
    }
    void Reset() { *this = FakeEngine(); }

    BOOL Initialise(const CString&, int) { return Note("initialise"); }
    BOOL IsInitialised() { return TRUE; }
    BOOL Shutdown(int) { return Note("shutdown"); }
    BOOL ScanDevices(std::vector<OrvelBurnAS::CBurnDevice>& found)
    {
        found = devices;
        return Note("scan");
    }
    BOOL QueryMedia(const OrvelBurnAS::CBurnDevice& device, OrvelBurnAS::CMediaInfo& info)
    {
        info = media;
        return Note("media " + device.devicePath.ToUtf8());
    }
    BOOL Eject(const OrvelBurnAS::CBurnDevice&) { return Note("eject"); }
    BOOL BuildDataStoreToDisc(const OrvelBurnAS::CDataStore&, const OrvelBurnAS::CBurnParameters& parameters, HWND)
    {
        written = parameters;
        return Note("build");
    }
    BOOL BuildCueImageToDisc(const CString& cuePath, const OrvelBurnAS::CBurnParameters& parameters, HWND)
    {
        written = parameters;
        return Note("build image " + cuePath.ToUtf8());
    }
    BOOL PollWrite(OrvelBurnAS::CWriteProgress& progress)
    {
        progress.state = OrvelBurnAS::WriteDone;
        return TRUE;
    }
    BOOL EraseDisc(const OrvelBurnAS::CBurnDevice&, int, HWND) { return Note("erase"); }
    void AbortOperation(int) { Note("abort"); }
    BOOL StartLogging(const CString& path)
    {
        logPath = path;
        return TRUE;
    }
    DWORD GetLastError() const { return 0; }

    BOOL Note(const std::string& what)
    {
        calls.push_back(what);
        return TRUE;
    }

    std::vector<OrvelBurnAS::CBurnDevice> devices;
    OrvelBurnAS::CMediaInfo media;
    OrvelBurnAS::CBurnParameters written;
    CString logPath;
    std::vector<std::string> calls;
};

} // namespace TestSupport
