#pragma once
// The picture of a bitmap fill or transparency: its name in the bitmap table, whether it is
// recoloured and whether its tiles are mirrored, and how it is laid over a target.
#include "src/drawengine/CBitmapTable.h"

class CArchive;
class FillPoints;
class LockedBitmap;

class FillTexture {
public:
    CRefBitmap& GetBitmap() { return m_bitmap; }
    const CRefBitmap& GetBitmap() const { return m_bitmap; }
    int GetColourise() const { return m_colourise; }
    void SetColourise(int colourise) { m_colourise = colourise; }
    void SetMirrored(int mirrored) { m_mirrored = mirrored; }

    // The picture tiled over the frame of points (own geometry) or fitted to the target; false
    // when the table holds no picture.
    bool Map(LockedBitmap& target, const FillPoints& points, BOOL ownGeometry) const;
    // Colourise, mirrored and the picture's name.
    bool IsEqual(const FillTexture& other) const;
    void CopyFrom(const FillTexture& other);
    // The picture's name, the points, colourise where the kind has it, mirrored.
    void Serialize(CArchive& ar, FillPoints& points, bool withColourise);

private:
    int m_colourise = 0;
    int m_mirrored = 0;
    CRefBitmap m_bitmap;
};

// Where a texture's frame lies on a target without own geometry: the picture's aspect fitted
// and centred.
void DefaultTextureFrame(const LockedBitmap& target, const LockedBitmap& picture, CPoint& p0, CPoint& p1, CPoint& p2);
