#pragma once
// ProcessorInfo: the process-wide facts about the processor that choose the codecs' code paths.
#include "platform/core/WinTypes.h"

#include <mutex>

class ProcessorInfo {
public:
    static ProcessorInfo& Instance();

    // The recorded JPEG code-path choice: 1 selects the fast implementation; -1 while none
    // was made.
    int GetJpegCodePath() const;
    int GetProcessorCount() const { return m_processorCount; }
    // Records a choice once: for the named maker, or any maker when anyVendor is set.
    void ChooseIppCodePath(BOOL anyVendor);

private:
    ProcessorInfo();

    mutable std::mutex m_lock;
    int m_codePath = -1;
    int m_processorCount = 1;
};
