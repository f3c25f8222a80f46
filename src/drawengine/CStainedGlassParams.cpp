/*
 * Carries the two settings between an archive and a filter; CreateFilter goes through
 * SetIntoFilter, so new and existing filters are loaded alike.
 */
#include "src/drawengine/CStainedGlassParams.h"

#include "outside/common/SerializeSchema.h"
#include "src/drawengine/CStainedGlassFilter.h"

IMPLEMENT_SERIAL(CStainedGlassParams, CFilterParams, 10)

CEffectFilter* CStainedGlassParams::CreateFilter() const
{
    auto* filter = new CStainedGlassFilter;
    SetIntoFilter(filter);
    return filter;
}

void CStainedGlassParams::SetIntoFilter(CEffectFilter* filter) const
{
    // The type test comes before the base settings are passed on, so null or a filter of another
    // class is left untouched.
    auto* glass = dynamic_cast<CStainedGlassFilter*>(filter);
    if (!glass)
        return;
    CFilterParams::SetIntoFilter(filter);
    glass->SetCellSize(m_cellSize);
    glass->SetLeadWidth(m_leadWidth);
}

void CStainedGlassParams::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 10);
    CFilterParams::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_cellSize);
    OCFF::SerializeAsDWord(ar, m_leadWidth);
}
