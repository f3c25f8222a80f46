/*
 * Keeps the channel histograms of a working bitmap in step with a chain of corrections. Part
 * counts the clipped part on first use, Map carries those counts through a step's curves, and
 * Whole adds the counts of the pixels outside the part, worked out once. When a step changes
 * pixels without Map, the tables are given up and later calls count the bitmap itself.
 * PhotoCounts, behind its lock, hands a photo's totals from one run to the next.
 */
#include "src/fixphoto/filters/ChainCounts.h"

bool PhotoCounts::Get(const LtUserMemBitmap* photo, ChannelCounts& counts)
{
    CSingleLock lock(&m_lock, TRUE);
    if (!photo || m_photo.GetPtr() != photo)
        return false;
    counts = m_counts;
    return true;
}

void PhotoCounts::Set(const Kernel::CPtr<LtUserMemBitmap>& photo, const ChannelCounts& counts)
{
    CSingleLock lock(&m_lock, TRUE);
    // Photo and counts change under one lock, so a reader never gets one photo's counts under
    // another's pointer.
    m_photo = photo;
    m_counts = counts;
}

ChainCounts::ChainCounts(Kernel::CBaseBitmap& bitmap, const Kernel::CPtr<LtUserMemBitmap>& photo,
                         const Kernel::CPtr<PhotoCounts>& kept)
    : m_bitmap(bitmap), m_photo(photo), m_kept(kept),
      m_part(bitmap.GetEffectiveBBox() & CRect(0, 0, bitmap.Width(), bitmap.Height())),
      m_partIsWhole(m_part == CRect(0, 0, bitmap.Width(), bitmap.Height()))
{
}

bool ChainCounts::CountWhole(const CCurveFilter& counter, ChannelCounts& counts) const
{
    counts = ChannelCounts();
    return counter.CountChannels(m_bitmap, CRect(0, 0, m_bitmap.Width(), m_bitmap.Height()), counts.values);
}

bool ChainCounts::Part(const CCurveFilter& counter, ChannelCounts& counts)
{
    if (m_forgotten) {
        counts = ChannelCounts();
        return counter.CountChannels(m_bitmap, m_part, counts.values);
    }
    // Not known and not forgotten means no step has changed the part yet, since Map and EndStep
    // forget whatever they can't carry on. Only for that reason may the fresh counts be stored as
    // the photo's.
    if (!m_partKnown) {
        const bool kept = m_partIsWhole && m_kept && m_kept->Get(m_photo.GetPtr(), m_partCounts);
        if (!kept) {
            m_partCounts = ChannelCounts();
            if (!counter.CountChannels(m_bitmap, m_part, m_partCounts.values))
                return false;
            if (m_partIsWhole && m_kept)
                m_kept->Set(m_photo, m_partCounts);
        }
        m_partKnown = true;
    }
    counts = m_partCounts;
    return true;
}

bool ChainCounts::Whole(const CCurveFilter& counter, ChannelCounts& counts)
{
    if (m_forgotten)
        return CountWhole(counter, counts);
    ChannelCounts part;
    if (!Part(counter, part))
        return false;
    if (!m_outsideKnown && !m_partIsWhole) {
        // The photo's counts less those of its part, which the copy still holds or held.
        ChannelCounts whole;
        // Once the part has changed, the stored photo counts no longer fit it, so the copy is
        // counted as it stands. The difference is the same either way: 900 in the whole less 300
        // in the part leaves 600 outside.
        const bool photoCounts = !m_partChanged && m_kept && m_kept->Get(m_photo.GetPtr(), whole);
        if (!photoCounts) {
            if (!CountWhole(counter, whole))
                return false;
            if (!m_partChanged && m_kept)
                m_kept->Set(m_photo, whole);
        }
        for (int channel = 0; channel < 3; ++channel)
            for (int v = 0; v < 256; ++v)
                m_outsideCounts.values[channel][v] = whole.values[channel][v] - part.values[channel][v];
    }
    m_outsideKnown = true;
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            counts.values[channel][v] = m_outsideCounts.values[channel][v] + part.values[channel][v];
    return true;
}

void ChainCounts::Map(const CCurveFilter::Curves& curves)
{
    m_mapped = true;
    m_partChanged = true;
    if (m_forgotten || !m_partKnown) {
        Forget();
        return;
    }
    // Several values may land on one, so counts are added: if 10 and 11 both become 20, counts of
    // 5 and 7 give 12. A second table keeps a moved count from being mapped again.
    ChannelCounts mapped;
    for (int channel = 0; channel < 3; ++channel)
        for (int v = 0; v < 256; ++v)
            mapped.values[channel][curves[channel][v]] += m_partCounts.values[channel][v];
    m_partCounts = mapped;
}

void ChainCounts::EndStep(bool ran)
{
    // A step that did not run leaves the counts valid.
    if (ran && !m_mapped) {
        m_partChanged = true;
        Forget();
    }
}
