/*
 * Maps a view mode id to a function that makes a mode of the matching class. Both public functions
 * go through FindEntry, one reading the constructor and the other replacing it in place, so later
 * lookups return the replacement. Ids cannot be added at run time; only their constructors change.
 */
#include "src/views/ViewModeFactory.h"

#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellInfoSwatchMode.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/swatch/PhotowellInfoMode.h"
#include "src/views/folder/FolderMode.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/YearMode.h"
#include "src/views/timeline/TimelineDateMode.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/swatch/PhotowellSwatchMode.h"
#include "src/views/swatch/RevertHistoryMode.h"
#include "src/views/swatch/SelectItemSwatchMode.h"
#include "src/views/swatch/USBThumbnailMode.h"

#include <iterator>

namespace {

template <class Mode>
AlbumViewMode* MakeMode()
{
    // Each call makes a new object and hands it over as a bare pointer. Mode needs a default
    // constructor and AlbumViewMode as a base.
    return new Mode;
}

struct ModeEntry {
    int modeId;
    ModeConstructor constructor;
};

// Not const, because SetModeConstructor writes into it. An id belongs here once, as FindEntry
// stops at the first match.
ModeEntry g_modes[] = {
    {ViewModeId::Photowell, &MakeMode<PhotowellMode>},
    {ViewModeId::Year, &MakeMode<YearMode>},
    {ViewModeId::Month, &MakeMode<MonthMode>},
    {ViewModeId::Timeline, &MakeMode<TimelineMode>},
    {ViewModeId::TimelineDate, &MakeMode<TimelineDateMode>},
    {ViewModeId::PhotowellInfo, &MakeMode<PhotowellInfoMode>},
    {ViewModeId::PhotowellInfoSwatch, &MakeMode<PhotowellInfoSwatchMode>},
    {ViewModeId::Folder, &MakeMode<FolderMode>},
    {ViewModeId::PhotowellSwatch, &MakeMode<PhotowellSwatchMode>},
    {ViewModeId::USBThumbnail, &MakeMode<USBThumbnailMode>},
    {ViewModeId::RevertHistory, &MakeMode<RevertHistoryMode>},
    {ViewModeId::SlideShowSwatch, &MakeMode<SlideShowSwatchMode>},
    {ViewModeId::XmlDesignSwatch, &MakeMode<XmlDesignSwatchMode>},
    {ViewModeId::PrintJobSwatch, &MakeMode<PrintJobSwatchMode>},
    {ViewModeId::FlashSlideShowSwatch, &MakeMode<FlashSlideShowSwatchMode>},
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
    // Read before the overwrite, so that the caller can put it back later. A null result means
    // either an unknown id or an entry that held null.
    const ModeConstructor previous = entry->constructor;
    entry->constructor = constructor;
    return previous;
}
