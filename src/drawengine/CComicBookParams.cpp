/*
 * Carries the tone levels to the comic-book filter and to the archive.
 */
#include "src/drawengine/CComicBookParams.h"

#include "outside/common/SerializeSchema.h"
#include "src/drawengine/CComicBookFilter.h"

IMPLEMENT_SERIAL(CComicBookParams, CFilterParams, 10)

CEffectFilter* CComicBookParams::CreateFilter() const
{
    auto* filter = new CComicBookFilter;
    SetIntoFilter(filter);
    return filter;
}

void CComicBookParams::SetIntoFilter(CEffectFilter* filter) const
{
    // A null filter or one of another class keeps its settings.
    auto* comic = dynamic_cast<CComicBookFilter*>(filter);
    if (!comic)
        return;
    CFilterParams::SetIntoFilter(filter);
    comic->SetToneLevels(m_toneLevels);
}

void CComicBookParams::Serialize(CArchive& ar)
{
    // The order of these calls is the stored layout for both directions.
    OCFF::SerializeSchema(ar, 10);
    CFilterParams::Serialize(ar);
    OCFF::SerializeAsDWord(ar, m_toneLevels);
}
