#pragma once
// DZC: writes photos as a Deep Zoom collection into a folder E: a tile pyramid and an image
// descriptor per photo under E/dzc_output_images, the collection levels 0 to 8 with every photo
// in Morton order under E/dzc_output_files, and the collection descriptor E/dzc_output.xml whose
// viewports lay the photos out in rows (DZCLayout).
#include "outside/2d/O2DDblRect.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <vector>

class LtUserMemBitmap;

class DZC {
public:
    static constexpr int kTileSize = 256;
    static constexpr int kOverlap = 1;
    static constexpr int kFormatJpeg = 1;
    static constexpr int kCollectionLevels = 9;

    // The whole export of the album items (AlbumItem*); FALSE at the first failure, with
    // failure (when given) naming the photo or file that failed. Files written so far stay.
    static BOOL Export(const CPtrArray& photos, const CRect& layoutRect, int layoutMode, const CString& folder,
                       int tileFormat, CString* failure = nullptr);

    // The sizes of an image's levels, level 0 (1 x 1) first and the full image last.
    static std::vector<CSize> GetLevelSizes(CSize size);
    // The pixels tile (column, row) of a level covers: 256 a side plus the overlap on each side
    // that has a neighbour, cut to the level.
    static CRect GetTileRect(int column, int row, CSize level, int tileSize, int overlap);

    // One worker a level, all at once; TRUE when every level was written. failure names the file
    // that could not be written.
    static BOOL WriteImagePyramid(LtUserMemBitmap* bitmap, int tileFormat, const CString& folder, const CString& name,
                                  int tileSize, int overlap, CString* failure = nullptr);
    // The level drawn from the whole photo with the area filter, cut into tiles; FALSE when a
    // tile failed (its path in failure) or the stop event was set.
    static BOOL WriteLevelTiles(LtUserMemBitmap* bitmap, int tileFormat, const CString& imageFolder, int tileSize,
                                int overlap, int levelWidth, int levelHeight, int level, HANDLE stopEvent,
                                CString* failure = nullptr);
    // A JPEG at the user's quality, 24 bits.
    static BOOL SaveTile(LtUserMemBitmap* bitmap, const CString& path, int tileFormat);
    static BOOL WriteImageDescriptor(LtUserMemBitmap* bitmap, int tileFormat, const CString& folder,
                                     const CString& name, int tileSize, int overlap, CString& path);
    // FALSE when any of the four is missing or the tile size is not positive.
    static BOOL ReadImageDescriptor(const CString& path, CString& format, int& width, int& height, int& tileSize);
    static BOOL WriteCollectionPyramid(const CStringArray& descriptors, int tileFormat, const CString& folder,
                                       int tileSize, CString* failure = nullptr);
    static BOOL LoadTile(const CString& path, Kernel::CPtr<LtUserMemBitmap>& tile, int tileFormat);
    static BOOL WriteCollectionDescriptor(const CStringArray& descriptors, const CString& folder,
                                          const std::vector<O2DDblRect>& rects, CString& path);
    // Bit 2k of index is bit k of column, bit 2k + 1 bit k of row.
    static void MortonDecode(int index, int& column, int& row);
    // The viewport that shows rect of a picture width wide at position; FALSE for a width or
    // picture width of 0.
    static BOOL ComputeViewport(const CRect& rect, const CPoint& position, int width, const CSize& size,
                                double& viewportWidth, double& x, double& y);
};
