// Start-up of the library inside its host: Exiv2's XMP toolkit gets a lock before any thread
// uses it, and Exiv2's own messages stay off the console.
#include <mutex>

#include <exiv2/exiv2.hpp>

namespace {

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
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    Exiv2::XmpParser::initialize(LockXmpToolkit, &xmpToolkitMutex);
}

} // namespace
