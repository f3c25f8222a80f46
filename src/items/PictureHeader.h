#pragma once
// PictureHeader: the size and format of a picture file read from its first bytes, for the
// status until the imaging library's file information takes over this one job.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

struct PictureHeader {
    int fileInfoCode = -2;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int xResolution = 96;
    int yResolution = 96;
    int frameCount = 0;
};

// FALSE when the file cannot be opened or is no JPEG, PNG, GIF or BMP it understands.
BOOL ReadPictureHeader(const CString& path, PictureHeader& header);
// The same over bytes in memory (at most the first 1 MiB of a file is ever read).
BOOL ParsePictureHeader(const BYTE* data, std::size_t length, PictureHeader& header);
