#pragma once
// VideoHeader: the frame size, duration and frame count of a movie; a QuickTime/MPEG-4 or AVI
// file's are read from its container boxes without decoding anything.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstddef>

struct VideoHeader {
    int width = 0;
    int height = 0;
    double duration = 0.0;
    int frameCount = 0;
};

// FALSE when the file cannot be opened or is no container it understands; a container other
// than those is asked of the media reader.
BOOL ReadVideoHeader(const CString& path, VideoHeader& header);
// The same over bytes in memory; boxes that reach past the end are ignored.
BOOL ParseVideoHeader(const BYTE* data, std::size_t length, VideoHeader& header);
