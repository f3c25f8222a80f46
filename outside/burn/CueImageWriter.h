#pragma once
// CueImageWriter: a disc image of raw tracks (a video CD's BIN/CUE) written onto a CD by cdrdao,
// which writes the tracks as the CUE lays them out, in one pass (disc at once). cdrdao is run with
// an argument list and reports on its standard error; the writer turns its "Wrote n of m MB"
// lines into the write's percentage and its first "ERROR:" line into the reason a failed write
// gives. cdrdao takes the BIN beside the CUE by name (the CUE's name with ".bin").
#include "outside/burn/BurnRecords.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ProgramRun;

namespace OrvelBurnAS {

class CueImageWriter {
public:
    static constexpr const char16_t* Program = u"cdrdao";
    // The speed cdrdao takes is a multiple of a CD's single speed, 176.4 kB/s of raw sectors.
    static constexpr double SingleSpeedKilobytes = 176.4;

    CueImageWriter();
    ~CueImageWriter();
    CueImageWriter(const CueImageWriter&) = delete;
    CueImageWriter& operator=(const CueImageWriter&) = delete;

    // cdrdao's arguments: write onto the device at the speed (kB/s; 0 the recorder's fastest),
    // without its pause before writing, ejecting the disc afterwards when asked.
    static std::vector<CString> Arguments(const CString& device, int speedKilobytes, bool eject, const CString& cuePath);
    // What one line of cdrdao's report says of the write: the percentage from a progress line
    // (left as it was by any other line), the first error's text when none was kept before.
    static void ReadLine(const std::string& line, CWriteProgress& progress);
    // Whether cdrdao is there to be started, found as a write finds it; asked before a write's
    // long preparation, which would be for nothing without it.
    static BOOL IsInstalled();
    // What the user is told when it is not.
    static CString NotInstalledMessage();

    // Starts the write; FALSE, with the reason in the progress, when cdrdao cannot be started.
    BOOL Start(const CString& device, int speedKilobytes, bool eject, const CString& cuePath);
    // Running, then done or failed with the reason.
    CWriteProgress GetProgress() const;
    bool IsRunning() const;
    // cdrdao ends a write it is asked to quit (SIGQUIT) as cleanly as the recorder allows.
    void Abort();

private:
    struct Shared {
        mutable std::mutex lock;
        CWriteProgress progress;
        bool aborted = false;
    };
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<ProgramRun> m_run;
};

} // namespace OrvelBurnAS
