#include "src/dialogs/properties/AlbumItemHistogramComposeRequest.h"

#include "src/imaging/ImageLoader.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/EventHandleWrapper.h"
#include "src/settings/RetryPacer.h"

namespace {

bool IsSignalled(HANDLE event, DWORD timeout) { return WaitForSingleObject(event, timeout) == WAIT_OBJECT_0; }

} // namespace

int AlbumItemHistogramComposeRequest::Prepare(const AlbumItem* item, const CRect* region, BOOL retry)
{
    if (m_prepared)
        return Ready;
    // A read lock leaves the file as it is; a write lock means it is being rewritten.
    if (!item || (item->GetLockFlags() & ~AlbumItem::ReadLock) != 0)
        return InUse;
    const AlbumItemStatus* status = item->GetStatus();
    if (!status || !status->IsAvailable() ||
        (status->GetKind() != AlbumItemKind::Photo && (status->GetKind() & AlbumItemKind::Video) == 0))
        return NoHistogram;
    m_retry = retry;
    if (region)
        m_region = *region;
    m_fileName = status->GetFileName(FALSE);
    m_prepared = TRUE;
    return Ready;
}

int AlbumItemHistogramComposeRequest::Compose(const HANDLE* abortHandles, int count)
{
    EventHandleWrapper abort;
    abort.Start(abortHandles, count);
    const HANDLE fired = abort.GetMergedEvent();
    RetryPacer pacer(kRetryInterval);
    for (;;) {
        if (!pacer.WaitForTurn(fired))
            return 0;
        if (LoadImage(fired))
            break;
        pacer.Failed();
        if (!m_retry)
            return 0;
    }
    if (IsSignalled(fired, 0)) {
        m_image = nullptr;
        return 0;
    }
    Kernel::CPtr<Histogram> histogram(new Histogram);
    histogram->Compute(m_image, m_region ? &*m_region : nullptr, fired);
    m_image = nullptr;
    // Counts that a stop cut short would show a wrong picture.
    if (histogram->IsIncomplete())
        return 0;
    m_histogram = histogram;
    return 1;
}

BOOL AlbumItemHistogramComposeRequest::LoadImage(HANDLE cancel)
{
    ++m_loadAttempts;
    ImageLoader loader;
    loader.SetFileName(m_fileName)
        .SetUseFile(TRUE)
        .SetScaleToMaxDim(TRUE)
        .SetMaxDim(kMaxDim)
        .SetPageLimit(TRUE, 1)
        .SetKeepAlpha(FALSE)
        .SetCancelEvent(TRUE, cancel);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.GetSize() != 1 || !bitmaps[0])
        return FALSE;
    m_image = bitmaps[0];
    return TRUE;
}
