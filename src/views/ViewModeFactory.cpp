#include "src/views/ViewModeFactory.h"

#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellInfoSwatchMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/timeline/TimelineMode.h"

#include <iterator>

namespace {

template <class Mode>
AlbumViewMode* MakeMode()
{
    return new Mode;
}

struct ModeEntry {
    int modeId;
    ModeConstructor constructor;
};

ModeEntry g_modes[] = {
    {ViewModeId::Photowell, &MakeMode<PhotowellMode>},
    {ViewModeId::Year, nullptr},
    {ViewModeId::Month, nullptr},
    {ViewModeId::Timeline, &MakeMode<TimelineMode>},
    {ViewModeId::TimelineDate, nullptr},
    {ViewModeId::PhotowellInfo, &MakeMode<PhotowellInfoMode>},
    {ViewModeId::PhotowellInfoSwatch, &MakeMode<PhotowellInfoSwatchMode>},
    {ViewModeId::Folder, &MakeMode<FolderMode>},
    {ViewModeId::PhotowellSwatch, nullptr},
    {ViewModeId::USBThumbnail, nullptr},
    {ViewModeId::RevertHistory, nullptr},
    {ViewModeId::SlideShowSwatch, nullptr},
    {ViewModeId::XmlDesignSwatch, nullptr},
    {ViewModeId::PrintJobSwatch, nullptr},
    {ViewModeId::FlashSlideShowSwatch, nullptr},
};

ModeEntry* FindEntry(int modeId)
{
    for (ModeEntry& entry : g_modes)
        if (entry.modeId == modeId)
            return &entry;
    return nullptr;
}

} // namespace

ModeConstructor FindModeConstructor(int modeId)
{
    const ModeEntry* entry = FindEntry(modeId);
    return entry != nullptr ? entry->constructor : nullptr;
}

ModeConstructor SetModeConstructor(int modeId, ModeConstructor constructor)
{
    ModeEntry* entry = FindEntry(modeId);
    if (entry == nullptr)
        return nullptr;
    const ModeConstructor previous = entry->constructor;
    entry->constructor = constructor;
    return previous;
}
