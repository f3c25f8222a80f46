/*
 * Works out the size at which a loader should deliver a picture so that it fits a square limit.
 * ShrinkLoaderToFit and FitLoaderToSquare differ in whether they enlarge, and both pass the fitted
 * size to ResizeLoaderTo, which converts it to the untransformed picture's axes when needed. Their
 * FALSE means the loader was left alone.
 */
#include "src/actions/ShrinkToFit.h"

#include "src/actions/CmdAlbumItemPrepare.h"
#include "src/actions/PrepareFlags.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/FileType.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The size of the rectangle mapped through the transform: its bounding box.
CSize MappedSize(const CSize& size, const O2DLtGeneral& transform)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    // The box starts from the first mapped corner; starting from zero would wrongly include the
    // origin when the transform has an offset.
    bool first = true;
    // A rotation can make any corner the outermost. A quarter turn (x' = -y, y' = x) maps 400 x
    // 300 to x from -300 to 0 and y from 0 to 400, which gives 300 x 400.
    for (const auto& [x, y] : {std::pair<double, double>{0, 0}, {double(size.cx), 0}, {0, double(size.cy)},
                               {double(size.cx), double(size.cy)}}) {
        const double mappedX = transform.GetM11() * x + transform.GetM12() * y + transform.GetM13();
        const double mappedY = transform.GetM21() * x + transform.GetM22() * y + transform.GetM23();
        left = first ? mappedX : std::min(left, mappedX);
        right = first ? mappedX : std::max(right, mappedX);
        top = first ? mappedY : std::min(top, mappedY);
        bottom = first ? mappedY : std::max(bottom, mappedY);
        first = false;
    }
    return CSize(static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top)));
}

} // namespace

BOOL CanRewriteInOwnFormat(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (status == nullptr)
        return FALSE;
    const int code = status->GetFileInfoCode();
    // Tested before the kind, so a project is refused even when its photo bit is set.
    if (code == FileInfoCode::EditorProject)
        return FALSE;
    if (status->GetKind() & AlbumItemKind::Photo)
        return code != FileInfoCode::CameraRaw ? TRUE : FALSE;
    if (status->GetKind() & AlbumItemKind::Video)
        return code == FileInfoCode::Gif ? TRUE : FALSE;
    return FALSE;
}

BOOL ShrinkLoaderToFit(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& size, DWORD flags,
                       int limit, ImageLoader& loader)
{
    if (limit <= 0 || item == nullptr)
        return FALSE;
    const CRect fitted = FitRectInRect(CRect(0, 0, size.cx, size.cy), CRect(0, 0, limit, limit), FALSE);
    // With a limit of 100, 400 x 300 becomes 100 x 75 and is resized, while 80 x 60 stays below on
    // both sides and is left alone.
    if (fitted.Width() < limit && fitted.Height() < limit)
        return FALSE;
    return ResizeLoaderTo(command, item, fitted.Size(), flags, loader);
}

BOOL FitLoaderToSquare(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& size, DWORD flags,
                       int limit, ImageLoader& loader)
{
    if (limit <= 0 || item == nullptr || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    const CRect fitted = FitRectInRect(CRect(0, 0, size.cx, size.cy), CRect(0, 0, limit, limit), TRUE);
    if (fitted.Width() == size.cx && fitted.Height() == size.cy)
        return FALSE;
    return ResizeLoaderTo(command, item, fitted.Size(), flags, loader);
}

BOOL ResizeLoaderTo(const CmdAlbumItemPrepare& command, const AlbumItem* item, const CSize& fitted, DWORD flags,
                    ImageLoader& loader)
{
    CSize target = fitted;
    O2DLtGeneral transform;
    // The loader resizes before the transform applies. For a quarter-turned item to be shown at
    // 100 x 75, the inverse gives a target of 75 x 100.
    if ((flags & (PrepareTransformsDiffer | PrepareTransform)) && command.GetTransform(item, transform))
        target = MappedSize(target, transform.GetInverse());
    loader.SetResizeOptions(TRUE, 0).SetTargetSize(target);
    return TRUE;
}
