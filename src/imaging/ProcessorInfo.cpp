/*
 * Keeps one process-wide record of the processor count and the JPEG code path, which is settled at
 * most once under a mutex.
 */
#include "src/imaging/ProcessorInfo.h"

#include "platform/imaging/Processor.h"

#include <thread>

namespace {
// The dispatch answers this when it runs, but on a processor it was not tuned for.
constexpr int kStatusNotTuned = 20;
} // namespace

ProcessorInfo& ProcessorInfo::Instance()
{
    static ProcessorInfo instance;
    return instance;
}

ProcessorInfo::ProcessorInfo()
{
    const unsigned count = std::thread::hardware_concurrency();
    // The library may report 0 when the count is unknown.
    m_processorCount = count > 0 ? static_cast<int>(count) : 1;
}

int ProcessorInfo::GetJpegCodePath() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_codePath;
}

void ProcessorInfo::ChooseIppCodePath(BOOL anyVendor)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_codePath != -1)
        return;
    // Returning here leaves -1, so a later call with anyVendor can still choose.
    if (!Imaging::IsIntelProcessor() && !anyVendor)
        return;
    const int status = Imaging::InitialiseFastJpeg();
    // Other statuses store 0, which also counts as a made choice and prevents another attempt.
    m_codePath = status == 0 ? 1 : (status == kStatusNotTuned ? 2 : 0);
}
