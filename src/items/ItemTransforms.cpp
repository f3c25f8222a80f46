/*
 * Builds and compares the matrices that turn or mirror a picture, and reads the stored EXIF
 * orientation they can start from. The matrices carry no offset, so a turned picture can land at
 * negative coordinates; TransformSize therefore uses only the width and height of the mapped box.
 */
#include "src/items/ItemTransforms.h"

#include "src/metadata/ExivMetaData.h"
#include "src/metadata/MetaDataCollection.h"

#include <cmath>

// Exact 0, 1 and -1 are used instead of computed sines, so repeated turns gather no rounding
// error. The matrix for 90 equals that of orientation 8, and the one for 270 that of orientation
// 6.
void RotateTransform(int angle, O2DLtGeneral& transform)
{
    double cosine = 0.0, sine = 0.0;
    switch (angle) {
    case 90: cosine = 0.0; sine = 1.0; break;
    case 180: cosine = -1.0; sine = 0.0; break;
    case 270: cosine = 0.0; sine = -1.0; break;
    default: return;
    }
    // Rows run down the screen: a positive angle turns the picture to the left, as "Rotate -90º"
    // (which stores 90) shows it.
    transform += O2DLtGeneral(cosine, sine, 0.0, -sine, cosine, 0.0);
}

void OrientationToTransform(O2DLtGeneral& transform, int orientation)
{
    switch (orientation) {
    case 2: transform = O2DLtGeneral(-1, 0, 0, 0, 1, 0); break;  // mirror
    case 3: transform = O2DLtGeneral(-1, 0, 0, 0, -1, 0); break; // rotate 180
    case 4: transform = O2DLtGeneral(1, 0, 0, 0, -1, 0); break;  // flip
    case 5: transform = O2DLtGeneral(0, 1, 0, 1, 0, 0); break;   // transpose
    case 6: transform = O2DLtGeneral(0, -1, 0, 1, 0, 0); break;  // rotate 90 clockwise
    case 7: transform = O2DLtGeneral(0, -1, 0, -1, 0, 0); break; // transverse
    case 8: transform = O2DLtGeneral(0, 1, 0, -1, 0, 0); break;  // rotate 270
    default: transform = O2DLtGeneral(); break;
    }
}

void TransformSize(CSize& size, const O2DLtBase& transform)
{
    // Under orientation 6, a 400 x 300 picture covers x from -300 to 0 and y from 0 to 400, so the
    // size becomes 300 x 400.
    const CRect box = transform.ApplyTo(CRect(0, 0, size.cx, size.cy));
    size = CSize(box.Width(), box.Height());
}

bool TransformsDiffer(const O2DLtBase& first, const O2DLtBase& second)
{
    const double a[6] = {first.GetM11(), first.GetM12(), first.GetM13(), first.GetM21(), first.GetM22(), first.GetM23()};
    const double b[6] = {second.GetM11(), second.GetM12(), second.GetM13(), second.GetM21(), second.GetM22(),
                         second.GetM23()};
    for (int i = 0; i < 6; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-6)
            return true;
    return false;
}

int ReadExifOrientation(const ImageMetaData::MetaDataCollection& metaData)
{
    ImageMetaData::ExifRecord record;
    long orientation = 1;
    // The value is not limited to 1-8 here; OrientationToTransform turns other values into the
    // identity.
    if (!metaData.GetExifMetaData().GetRecord(CString(u"Exif.Image.Orientation"), record) || !record.GetDatum() ||
        !record.GetDatum()->GetValue(orientation))
        return 1;
    return static_cast<int>(orientation);
}
