/*
 * Fills new and existing repair filters through one path, SetIntoFilter.
 */
#include "src/drawengine/CBlemishRemovalParams.h"

#include "platform/archive/Archive.h"
#include "src/drawengine/CBlemishRemovalFilter.h"

IMPLEMENT_SERIAL(CBlemishRemovalParams, CFilterParams, 1)

CEffectFilter* CBlemishRemovalParams::CreateFilter() const
{
    auto* filter = new CBlemishRemovalFilter;
    SetIntoFilter(filter);
    return filter;
}

void CBlemishRemovalParams::SetIntoFilter(CEffectFilter* filter) const
{
    // A null filter or one of another class is left as it is, base settings included.
    auto* blemish = dynamic_cast<CBlemishRemovalFilter*>(filter);
    if (!blemish)
        return;
    CFilterParams::SetIntoFilter(filter);
    blemish->SetSpots(m_spots);
}
