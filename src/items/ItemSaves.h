#pragma once
// Saving edited pictures with their metadata, and the metadata change that goes with turning
// a picture's pixels upright.
#include "platform/core/CString.h"
#include "src/imaging/LtUserMemBitmap.h"

namespace ImageMetaData {
class MetaDataCollection;
}

// Sets "Exif.Image.Orientation" to 1, adding the entry when the collection has none; FALSE
// when the collection holds no EXIF part to change.
BOOL ResetExifOrientation(ImageMetaData::MetaDataCollection& collection);

// Saves the bitmap in the raster format (10 and 98 JPEG, 75 PNG; quality factor 2 best to 255
// smallest), then writes the collection, when given, into the saved file. The result is the
// save's. The resolution is the bitmap's own; xDpi and yDpi are accepted for the callers.
BOOL SaveBitmapWithMetaData(const CString& path, LtUserMemBitmap* bitmap, ImageMetaData::MetaDataCollection* collection,
                            int bitsPerPixel, int format, int qualityFactor, int xDpi, int yDpi, int flags);
