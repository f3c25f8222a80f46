#pragma once
// CComicBookParams: the comic-book effect's tone levels (3); it makes and loads the
// CComicBookFilter.
#include "outside/raster/FilterParams.h"

class CComicBookParams : public CFilterParams {
    DECLARE_SERIAL(CComicBookParams)
public:
    CComicBookParams() = default;
    CComicBookParams(const CComicBookParams&) = default;
    CComicBookParams& operator=(const CComicBookParams&) = default;

    CFilterParams* Clone() const override { return new CComicBookParams(*this); }
    CEffectFilter* CreateFilter() const override;
    void SetIntoFilter(CEffectFilter* filter) const override;
    // Schema 10, the base part, then the tone levels as a DWORD.
    void Serialize(CArchive& ar) override;

    void SetLevels(int levels) { m_toneLevels = levels; }

    int m_toneLevels = 3;
};
