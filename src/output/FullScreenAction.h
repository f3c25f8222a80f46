#pragma once
// FullScreenAction: one viewing of the full-screen viewer on the monitor of the main frame. The
// main frame waits disabled while the viewer runs; once it closes, every edit made in it
// becomes one undoable "Full Screen Edit", and none when nothing changed.
#include "platform/core/Collections.h"

class AlbumItem;

class FullScreenAction {
public:
    // FALSE when the viewer could not be opened; nothing was recorded then.
    static BOOL Run(AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    // The form the photowell's command calls.
    static void View(AlbumItem* start, CTypedPtrArray<CPtrArray, AlbumItem*>& items) { Run(start, items); }
};
