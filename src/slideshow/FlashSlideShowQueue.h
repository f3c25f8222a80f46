#pragma once
// The Flash slideshow wizard's background work on the album's action queue: the slides'
// preview files made by the preview action (47), the full-screen show by the display action
// (48), each queued with the link-path command of its run, and the check that lets the user find
// unavailable files before either runs. Tests install their own queuers; the program installs the
// availability check at start.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/slideshow/CreateFlashSlideShowFilesAction.h"

class Cmd;
class FlashSlideShow;

struct FlashPreviewRequest {
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CreateFlashSlideShowPreviewFilesAction::Receiver receiver;
    Cmd* linkPaths = nullptr;
};

struct FlashDisplayRequest {
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    CRect monitor;
    const FlashSlideShow* show = nullptr;
    Cmd* linkPaths = nullptr;
};

using FlashPreviewQueuer = void (*)(const FlashPreviewRequest& request);
using FlashDisplayQueuer = void (*)(const FlashDisplayRequest& request);
// Null puts back the real queueing.
void SetFlashSlideShowQueuers(FlashPreviewQueuer preview, FlashDisplayQueuer display);
void QueueFlashPreviewFiles(const FlashPreviewRequest& request);
void QueueFlashSlideShowDisplay(const FlashDisplayRequest& request);
// Withdraws the requests of the action still waiting in the album's queue.
void CancelQueuedFlashActions(int actionId);

// The availability check of an action's items: the user may be asked to find the files that
// are not at hand. FALSE when none can be used; otherwise items holds those that can, and
// linkPaths the command (already run) that points items at temporary copies, or null.
using FlashItemResolver = BOOL (*)(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>& linkPaths);
void SetFlashItemResolver(FlashItemResolver resolver);
BOOL ResolveFlashItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>& linkPaths);
