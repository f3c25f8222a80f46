/*
 * Reads a photo's orientation tag and turns the number into an affine transform that sets the
 * picture upright.
 */
#include "src/imaging/ExifOrientation.h"

#include "src/metadata/ExivMetaData.h"

int GetExifOrientation(const CString& path)
{
    ImageMetaData::ExifMetaData exif;
    exif.Create(path);
    ImageMetaData::ExifRecord record;
    long value = 1;
    // A missing tag, an unreadable value and a number outside 1 to 8 all count as upright.
    if (!exif.GetRecord(CString(u"Exif.Image.Orientation"), record) || !record.GetDatum() ||
        !record.GetDatum()->GetValue(value) || value < 1 || value > 8)
        return 1;
    return static_cast<int>(value);
}

O2DLtGeneral ExifOrientationTransform(int orientation, CSize size)
{
    const double w = size.cx, h = size.cy;
    switch (orientation) {
    case 2: return O2DLtGeneral(-1, 0, w, 0, 1, 0);
    case 3: return O2DLtGeneral(-1, 0, w, 0, -1, h);
    case 4: return O2DLtGeneral(1, 0, 0, 0, -1, h);
    case 5: return O2DLtGeneral(0, 1, 0, 1, 0, 0);
    // A quarter turn: in a 400 x 300 picture (0, 300) goes to (0, 0) and (0, 0) to (300, 0).
    case 6: return O2DLtGeneral(0, -1, h, 1, 0, 0);
    case 7: return O2DLtGeneral(0, -1, h, -1, 0, w);
    case 8: return O2DLtGeneral(0, 1, 0, -1, 0, w);
    default: return O2DLtGeneral();
    }
}
