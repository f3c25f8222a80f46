#pragma once
// ProgressSplit: hands each stage of a filter an equal part of the progress window its caller
// gave, and puts the window back when the filter is done.
#include "outside/raster/EffectFilterProgress.h"

class ProgressSplit {
public:
    ProgressSplit(CEffectFilterProgress* progress, int parts)
        : m_progress(progress), m_parts(parts), m_low(progress ? progress->GetDesiredRangeMin() : 0),
          m_high(progress ? progress->GetDesiredRangeMax() : 0)
    {
    }
    ~ProgressSplit()
    {
        if (m_progress)
            m_progress->SetProgressDesiredRange(m_low, m_high);
    }
    ProgressSplit(const ProgressSplit&) = delete;
    ProgressSplit& operator=(const ProgressSplit&) = delete;

    // Stage part (0 up to parts - 1) fills its share of the window from now on.
    void Stage(int part) const
    {
        if (m_progress)
            m_progress->SetProgressDesiredRange(m_low + (m_high - m_low) * part / m_parts,
                                                m_low + (m_high - m_low) * (part + 1) / m_parts);
    }

private:
    CEffectFilterProgress* m_progress;
    int m_parts, m_low, m_high;
};
