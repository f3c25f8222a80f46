#pragma once
// AlbumItemHistogramComposeRequest: the histogram of one album item's picture, loaded reduced and
// counted on the composer thread. A file that cannot be read yet is tried again while the
// composer lives.
#include "platform/core/CString.h"
#include "platform/gdi/Gdi.h"
#include "src/imaging/HistogramComposeRequest.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <atomic>
#include <optional>

class AlbumItem;

class AlbumItemHistogramComposeRequest : public HistogramComposeRequest {
public:
    enum PrepareResult { Ready = 0, NoHistogram = 1, InUse = 2 };
    static constexpr DWORD kRetryInterval = 500;
    static constexpr int kMaxDim = 500;

    // Takes what Compose needs from the item: the region of the picture to count (null for all)
    // and whether a failed load is tried again. A request prepared once stays as it is.
    int Prepare(const AlbumItem* item, const CRect* region, BOOL retry);
    int Compose(const HANDLE* abortHandles, int count) override;
    Kernel::CPtr<Histogram> GetHistogram() const override { return m_histogram; }

    const CString& GetFileName() const { return m_fileName; }
    BOOL IsPrepared() const { return m_prepared; }
    // How many loads Compose has tried so far.
    int GetLoadAttempts() const { return m_loadAttempts; }

private:
    // The picture alone, reduced; a set cancel event ends the load early.
    BOOL LoadImage(HANDLE cancel);

    BOOL m_retry = FALSE;
    CString m_fileName;
    std::optional<CRect> m_region;
    Kernel::CPtr<Histogram> m_histogram;
    Kernel::CPtr<LtUserMemBitmap> m_image;
    BOOL m_prepared = FALSE;
    std::atomic<int> m_loadAttempts{0};
};
