#pragma once
// The rotations, flips and orientations of an item's display transform.
#include "outside/2d/O2DLt.h"
#include "platform/core/Geometry.h"

namespace ImageMetaData {
class MetaDataCollection;
}

// Turns the matrix by exactly 90, 180 or 270 degrees to the left on screen (other angles leave it).
void RotateTransform(int angle, O2DLtGeneral& transform);
// The EXIF orientation 1-8 as a transform of the picture; identity for other values.
void OrientationToTransform(O2DLtGeneral& transform, int orientation);
// The "Exif.Image.Orientation" value of the metadata as it is stored; 1 when it has none.
int ReadExifOrientation(const ImageMetaData::MetaDataCollection& metaData);
// The size replaced by the bounding box of (0,0)-(size) mapped through the transform.
void TransformSize(CSize& size, const O2DLtBase& transform);
// Whether any coefficient differs by more than 1e-6.
bool TransformsDiffer(const O2DLtBase& first, const O2DLtBase& second);
