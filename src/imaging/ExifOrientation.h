#pragma once
// The EXIF orientation of a photo, read through the metadata library, and the transform that
// shows the picture upright.
#include "outside/2d/O2DLt.h"
#include "platform/core/CString.h"

// 1 to 8 as EXIF numbers them; 1 when the file has none or cannot be read.
int GetExifOrientation(const CString& path);
// From picture pixels to upright pixels, for a picture of that size stored with that orientation.
O2DLtGeneral ExifOrientationTransform(int orientation, CSize size);
