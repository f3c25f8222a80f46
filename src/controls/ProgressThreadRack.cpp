#include "src/controls/ProgressThreadRack.h"

#include <algorithm>

namespace {
ProgressThreadSite g_defaultSite;
ProgressThreadSite* g_site = nullptr;
} // namespace

ProgressThreadRack& ProgressThreadRack::GetRack()
{
    static ProgressThreadRack rack;
    return rack;
}

void ProgressThreadRack::SetSite(ProgressThreadSite* site)
{
    g_site = site;
}

ProgressThreadSite& ProgressThreadRack::GetSite()
{
    return g_site != nullptr ? *g_site : g_defaultSite;
}

void ProgressThreadRack::Register(ProgressThreadBar* bar)
{
    CSingleLock lock(&rackLock, TRUE);
    bars.push_back(bar);
}

void ProgressThreadRack::Unregister(ProgressThreadBar* bar)
{
    CSingleLock lock(&rackLock, TRUE);
    bars.erase(std::remove(bars.begin(), bars.end(), bar), bars.end());
}

int ProgressThreadRack::GetBarCount()
{
    CSingleLock lock(&rackLock, TRUE);
    return static_cast<int>(bars.size());
}

void ProgressThreadRack::CollectWindows(std::vector<HWND>&) {}
void ProgressThreadRack::PlaceNew(ProgressThreadBar*) {}
void ProgressThreadRack::Place(HWND, const std::vector<HWND>&) {}
void ProgressThreadRack::RestackAll() {}
void ProgressThreadRack::HideAll() {}
void ProgressThreadRack::ShowAll() {}
