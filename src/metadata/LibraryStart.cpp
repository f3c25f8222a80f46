// Start-up of the library inside its host: Exiv2's XMP toolkit gets a lock before any thread
// uses it, and Exiv2's own messages go to the library's log instead of the console.
#include <mutex>
#include <string>

#include <exiv2/exiv2.hpp>

#include "src/metadata/MetaDataLog.h"

namespace {

void LogExiv2Message(int, const char* message)
{
    std::string text = message ? message : "";
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    ImageMetaData::WriteMetaDataLog("Exiv2: " + text);
}

std::mutex xmpToolkitMutex;

void LockXmpToolkit(void* data, bool lock)
{
    auto* mutex = static_cast<std::mutex*>(data);
    if (lock)
        mutex->lock();
    else
        mutex->unlock();
}

__attribute__((constructor)) void StartLibrary()
{
    Exiv2::LogMsg::setHandler(LogExiv2Message);
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::warn);
    Exiv2::XmpParser::initialize(LockXmpToolkit, &xmpToolkitMutex);
}

} // namespace
