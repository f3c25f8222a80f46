// Opens arbitrary bytes as a clip file and decodes what it holds, as the clip window does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/media/MediaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("clip", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data, size) == static_cast<ssize_t>(size)) {
        Media::MediaReader reader;
        if (reader.Open("/proc/self/fd/" + std::to_string(fd))) {
            Media::VideoFrame video;
            Media::AudioBlock audio;
            for (int step = 0; step < 64 && reader.Next(video, audio) != Media::MediaReader::Result::End; ++step) {
            }
            reader.Rewind();
            reader.Next(video, audio);
        }
    }
    ::close(fd);
    return 0;
}
