#pragma once
// RiffChunks: whether a RIFF file (AVI, WAV...) holds the bytes its chunks claim. Exiv2's RIFF
// reader walks a cut file without end, so such a file is refused before Exiv2 sees it.
#include <exiv2/basicio.hpp>

namespace ImageMetaData {

class RiffChunks {
public:
    // TRUE for a file that does not start with a RIFF chunk, and for one whose every chunk, down
    // through the nested lists to the media data, fits inside its list and the file. The io must
    // be open; it is left at the start.
    static bool FitFile(Exiv2::BasicIo& io);
};

} // namespace ImageMetaData
