#pragma once
// The wizard's slideshow display: the chosen items in play order, the monitor's rectangle and a
// slideshow whose settings (timing, transition, sound, player options) the show takes, queued on
// the album's actions as the slideshow display action (40), which plays it at once.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class AlbumItem;
class SlideShow;

struct SlideShowDisplayRequest {
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CRect monitor;
    const SlideShow* settings = nullptr;
};

// What carries out a display request; tests install theirs. Without one the display action is
// queued.
using SlideShowDisplayQueuer = void (*)(const SlideShowDisplayRequest& request);
void SetSlideShowDisplayQueuer(SlideShowDisplayQueuer queuer);
void QueueSlideShowDisplay(const SlideShowDisplayRequest& request);
