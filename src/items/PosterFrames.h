#pragma once
// The stacked picture of several items' thumbnails (the album file's preview, a month's cell).
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <vector>

class AlbumItem;

// For equally long, non-empty lists of items (AlbumItem pointers) and their thumbnails: the
// first nine drawn one over another, each a little further right and down, on a new 32-bit
// picture 1.5 times the thumbnail size filled with the colour. Otherwise out stays null.
void ComposePosterFrames(Kernel::CPtr<LtUserMemBitmap>& out, const CPtrArray& items,
                         const std::vector<Kernel::CPtr<LtUserMemBitmap>>& thumbnails, COLORREF background,
                         CSize thumbnailSize);

// Loads the first picture of a file scaled down to fit the thumbnail size; FALSE when none can
// be made or the stop event is set.
BOOL LoadPosterFrameThumbnails(const CString& path, CSize thumbnailSize, HANDLE stopEvent,
                               LtUserMemBitmapArray& bitmaps);

// The poster frames' own builder: the checksum of the loaded thumbnail's pixels, and with a
// thumbnail cache a load request through it whose key the poster frame adopts; without a
// cache a new key, so that the album rebuilds the thumbnail once it has one. With wholeOnly a
// file whose data ends before its picture does gives none; without it such a file's thumbnail is
// the torn page of a file that cannot be read, with no checksum.
BOOL BuildPosterFrameThumbnail(const AlbumItem& item, BOOL direct, BOOL wholeOnly, GUID& key, DWORD& crc);
// The same for an item whose file the program has just written from the picture: the thumbnail
// and its checksum are made from the picture as a decode of the file would give it, without
// reading the file (any picture other than a 24-bit one is read from the file).
BOOL BuildPosterFrameThumbnailFromPicture(const AlbumItem& item, const Kernel::CPtr<LtUserMemBitmap>& picture,
                                          GUID& key, DWORD& crc);
