/*
 * Runs cdrdao as a separate process and keeps a progress record fed by its output lines and its
 * exit status. Start makes a fresh record for each write, and both callbacks hold it by
 * shared_ptr, so it stays valid even if the writer goes first. The record's mutex guards it
 * between the callbacks and callers polling GetProgress. Abort only asks for the end; the exit
 * callback records the outcome.
 */
#include "outside/burn/CueImageWriter.h"

#include "platform/core/DesktopLaunch.h"
#include "platform/core/ProgramRun.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

namespace OrvelBurnAS {

namespace {

constexpr const char* ErrorPrefix = "ERROR: ";

CString Number(long long value) { return CString::FromUtf8(std::to_string(value)); }

} // namespace

CueImageWriter::CueImageWriter() : m_shared(std::make_shared<Shared>()) {}

CueImageWriter::~CueImageWriter() = default;

std::vector<CString> CueImageWriter::Arguments(const CString& device, int speedKilobytes, bool eject,
                                               const CString& cuePath)
{
    std::vector<CString> arguments = {u"write", u"--device", device};
    if (speedKilobytes > 0) {
        // Rounds to the nearest multiple: 1411 kB/s / 176.4 is about 7.999 and gives 8. Anything
        // that would round to 0, such as 50 kB/s, becomes 1.
        const long long multiple = std::max(1LL, std::llround(speedKilobytes / SingleSpeedKilobytes));
        arguments.push_back(u"--speed");
        arguments.push_back(Number(multiple));
    }
    if (eject)
        arguments.push_back(u"--eject");
    // The wizard has asked already; cdrdao would wait ten seconds for a change of mind.
    arguments.push_back(u"-n");
    arguments.push_back(cuePath);
    return arguments;
}

void CueImageWriter::ReadLine(const std::string& line, CWriteProgress& progress)
{
    long written = 0, total = 0;
    // "Wrote 350 of 700 MB" gives 50, and 700 of 700 gives 99. A total of 0 is refused, which
    // keeps the division valid.
    if (std::sscanf(line.c_str(), "Wrote %ld of %ld MB", &written, &total) == 2 && total > 0 && written >= 0) {
        // 100 only once cdrdao has ended well: the lead-out and the cache follow the last track.
        progress.percent = static_cast<int>(std::min(99.0, 100.0 * static_cast<double>(written) / static_cast<double>(total)));
        return;
    }
    // Searching backwards from position 0 matches only at the line's start. Later errors do not
    // replace the first.
    if (line.rfind(ErrorPrefix, 0) == 0 && progress.detail.IsEmpty())
        progress.detail = CString::FromUtf8(line.substr(std::char_traits<char>::length(ErrorPrefix)));
}

BOOL CueImageWriter::IsInstalled() { return FindProgram(Program).IsEmpty() ? FALSE : TRUE; }

CString CueImageWriter::NotInstalledMessage()
{
    return CString(u"The program \"") + Program + u"\", which writes video CDs, is not installed.";
}

BOOL CueImageWriter::Start(const CString& device, int speedKilobytes, bool eject, const CString& cuePath)
{
    if (IsRunning())
        return FALSE;
    m_run.reset();
    m_shared = std::make_shared<Shared>();
    m_shared->progress.state = WriteRunning;
    m_run = std::make_unique<ProgramRun>();
    // The callbacks capture this copy rather than the writer itself, so they keep to their own
    // run's record.
    const std::shared_ptr<Shared> shared = m_shared;
    const BOOL started = m_run->Start(
        Program, Arguments(device, speedKilobytes, eject, cuePath),
        [shared](const std::string& line) {
            std::lock_guard guard(shared->lock);
            ReadLine(line, shared->progress);
        },
        [shared](DWORD exitCode) {
            std::lock_guard guard(shared->lock);
            CWriteProgress& progress = shared->progress;
            // A write that ended well before the quit reached cdrdao is a written disc.
            if (exitCode == 0) {
                progress.state = WriteDone;
                progress.percent = 100;
                // Drops any error line kept from a run that succeeded in the end.
                progress.detail.Empty();
                return;
            }
            progress.state = WriteFailedState;
            // Tested first, so a cancelled write says so even if cdrdao reported an error on its
            // way out.
            if (shared->aborted)
                progress.detail = u"The write was cancelled.";
            else if (progress.detail.IsEmpty())
                progress.detail = CString(Program) + u" ended with exit status " + Number(exitCode) + u".";
        });
    if (!started) {
        // The record was marked running before the attempt; left so, IsRunning would stay true and
        // refuse every later Start.
        std::lock_guard guard(m_shared->lock);
        m_shared->progress.state = WriteFailedState;
        m_shared->progress.detail = NotInstalledMessage();
    }
    return started;
}

CWriteProgress CueImageWriter::GetProgress() const
{
    std::lock_guard guard(m_shared->lock);
    return m_shared->progress;
}

bool CueImageWriter::IsRunning() const
{
    std::lock_guard guard(m_shared->lock);
    return m_shared->progress.state == WriteRunning;
}

void CueImageWriter::Abort()
{
    {
        std::lock_guard guard(m_shared->lock);
        if (m_shared->progress.state != WriteRunning)
            return;
        m_shared->aborted = true;
    }
    // The flag is set before the signal, so the exit callback finds it, and the lock is already
    // released, so that callback can take it.
    if (m_run)
        m_run->Signal(SIGQUIT);
}

} // namespace OrvelBurnAS
