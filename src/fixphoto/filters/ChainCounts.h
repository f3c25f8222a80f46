#pragma once
// ChainCounts: the channel counts of the chain's working copy while its first steps change the
// part it corrects, so that a run counts each pixel at most once: those of the whole copy for
// auto contrast and auto levels, those of the part for equalisation. A step that maps the part
// through curves maps the part's counts through them too; outside the part the copy keeps the
// photo's pixels, so the whole is the photo's counts there plus the part's. PhotoCounts keeps a
// whole photo's counts from one run to the next.
#include "outside/raster/CurveFilter.h"
#include "platform/core/Sync.h"
#include "src/base/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

// Counts of each channel's values: red, green, blue.
struct ChannelCounts {
    unsigned values[3][256] = {};
};

// The counts of one whole photo, made by the first run that needs them and kept by the studio's
// main view while it shows that photo; the runs on other threads read and fill them.
class PhotoCounts : public RefCount {
public:
    // Whether the counts of photo are known, and then they.
    bool Get(const LtUserMemBitmap* photo, ChannelCounts& counts);
    void Set(const Kernel::CPtr<LtUserMemBitmap>& photo, const ChannelCounts& counts);

private:
    CCriticalSection m_lock;
    Kernel::CPtr<LtUserMemBitmap> m_photo;
    ChannelCounts m_counts;
};

class ChainCounts {
public:
    // bitmap is the working copy of photo, clipped to the part the run corrects, its pixels still
    // the photo's; kept, which may be null, holds the photo's counts once they are known.
    ChainCounts(Kernel::CBaseBitmap& bitmap, const Kernel::CPtr<LtUserMemBitmap>& photo,
                const Kernel::CPtr<PhotoCounts>& kept);

    // The counts of the whole copy, or of the part, as it is now; what is not known is counted
    // with the counter's look at the cancel. False, with counts incomplete, once cancelled.
    bool Whole(const CCurveFilter& counter, ChannelCounts& counts);
    bool Part(const CCurveFilter& counter, ChannelCounts& counts);

    // Each step of the chain is bracketed by these: a step that ran and changed the part other
    // than through Map leaves nothing known.
    void BeginStep() { m_mapped = false; }
    void EndStep(bool ran);
    // The part has been mapped through curves (indexed as the counts) since Part or Whole.
    void Map(const CCurveFilter::Curves& curves);

private:
    bool CountWhole(const CCurveFilter& counter, ChannelCounts& counts) const;
    void Forget() { m_forgotten = true; }

    Kernel::CBaseBitmap& m_bitmap;
    const Kernel::CPtr<LtUserMemBitmap> m_photo;
    const Kernel::CPtr<PhotoCounts> m_kept;
    const CRect m_part;
    const bool m_partIsWhole;
    ChannelCounts m_partCounts;
    ChannelCounts m_outsideCounts;
    bool m_partKnown = false;
    bool m_outsideKnown = false;
    // Whether the part's pixels are no longer the photo's.
    bool m_partChanged = false;
    bool m_forgotten = false;
    bool m_mapped = false;
};
