#pragma once
// The shrinking that the actions sending pictures out share: which items can be written again in
// their own format, and the loader of a picture told to fit it into a square limit.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

class AlbumItem;
class CmdAlbumItemPrepare;
class ImageLoader;

// A photo other than camera raw and picture-editor projects, or an animated GIF, can be
// written again in its own format.
BOOL CanRewriteInOwnFormat(const AlbumItem* item);

// Fits size (the picture's size as the caller measures it) into limit x limit without enlarging;
// when the fitted picture reaches the limit on a side, the loader is told to resize to it,
// measured on the untransformed picture when the flags apply the item's transform. TRUE when
// the loader was told so: the copy then differs from what a commit writes.
BOOL ShrinkLoaderToFit(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& size, DWORD flags,
                       int limit, ImageLoader& loader);
// Fits size into limit x limit, enlarging a smaller picture too; the loader is told to resize
// to it unless the picture already has that size. TRUE when it was told so.
BOOL FitLoaderToSquare(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& size, DWORD flags,
                       int limit, ImageLoader& loader);
// Tells the loader to resize to fitted (as the album shows the item), measured on the
// untransformed picture when the flags apply the item's transform; TRUE.
BOOL ResizeLoaderTo(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& fitted, DWORD flags,
                    ImageLoader& loader);
