#pragma once
// SlideShowPreparedAction: an action over the members of slideshows, for the player or the movie
// and disc engines. A member those read as it is goes as it is; any other becomes a copy they can
// read, in its own kind when that kind can be written again.
#include "outside/kernel/RefCount.h"
#include "src/actions/Action.h"

class BurnSlideShowUISlideConverter;

class SlideShowPreparedAction : public PlainAction {
public:
    using PlainAction::PlainAction;

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;

    // Whether the player and the render engine read the item's file as it is.
    static BOOL IsShownUnchanged(const AlbumItem* item);

protected:
    // On the worker once the members are prepared: a converter that knows each prepared member's
    // file (its copy, or its own file when it went as it is).
    Kernel::CPtr<BurnSlideShowUISlideConverter> MakeSlideConverter();
};
