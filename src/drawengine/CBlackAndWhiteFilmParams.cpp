/*
 * Holds the film effect's settings, stores them in an archive and copies them into a filter,
 * either a new one or one that already exists.
 */
#include "src/drawengine/CBlackAndWhiteFilmParams.h"

#include "outside/common/SerializeSchema.h"
#include "src/drawengine/CBlackAndWhiteFilmFilter.h"

IMPLEMENT_SERIAL(CBlackAndWhiteFilmParams, CFilterParams, 10)

CEffectFilter* CBlackAndWhiteFilmParams::CreateFilter() const
{
    auto* filter = new CBlackAndWhiteFilmFilter;
    SetIntoFilter(filter);
    return filter;
}

void CBlackAndWhiteFilmParams::SetIntoFilter(CEffectFilter* filter) const
{
    // A null filter or one of another class is left wholly untouched, the base settings included.
    auto* film = dynamic_cast<CBlackAndWhiteFilmFilter*>(filter);
    if (!film)
        return;
    CFilterParams::SetIntoFilter(filter);
    for (int i = 0; i < kWeightCount; ++i)
        film->SetWeight(i, m_weights[i]);
    film->SetTint(m_tint, m_tintHue, m_tintSaturation);
}

void CBlackAndWhiteFilmParams::Reset()
{
    // In the order of the filter's hue families, which is also the archive order; moving a value
    // here gives it to another family.
    static constexpr int kDefaults[kWeightCount] = {30, 60, 89, 59, 70, 11, 41};
    for (int i = 0; i < kWeightCount; ++i)
        m_weights[i] = kDefaults[i];
    m_tint = false;
    m_tintHue = 40;
    m_tintSaturation = 25;
}

void CBlackAndWhiteFilmParams::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, 10);
    CFilterParams::Serialize(ar);
    if (ar.IsStoring()) {
        for (int weight : m_weights)
            ar << weight;
        ar << BYTE(m_tint ? 1 : 0) << m_tintHue << m_tintSaturation;
        return;
    }
    for (int& weight : m_weights)
        ar >> weight;
    // The flag is stored as a byte, so it is read through one; any value but zero means on.
    BYTE tint = 0;
    ar >> tint >> m_tintHue >> m_tintSaturation;
    m_tint = tint != 0;
}
