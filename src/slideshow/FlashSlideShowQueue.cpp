/*
 * Sends the Flash slideshow's preview and display work to the application's asynchronous queue,
 * and lets other code take over through function pointers. A queuer that is set receives the whole
 * request, before any check is made here; otherwise the request is checked, wrapped in an action
 * and queued together with its link paths command. The pointers are plain globals shared by all
 * callers.
 */
#include "src/slideshow/FlashSlideShowQueue.h"

#include "src/actions/ActionState.h"
#include "src/document/Cmd.h"
#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/ASyncExecute.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowDisplayAction.h"

namespace {

FlashPreviewQueuer g_previewQueuer = nullptr;
FlashDisplayQueuer g_displayQueuer = nullptr;
FlashItemResolver g_resolver = nullptr;

ASyncExecute* Queue() { return MainFrame::GetAppSeam().GetAsyncQueue(); }

} // namespace

void SetFlashSlideShowQueuers(FlashPreviewQueuer preview, FlashDisplayQueuer display)
{
    // Both are replaced together; null for either one brings back the queue route for it.
    g_previewQueuer = preview;
    g_displayQueuer = display;
}

void QueueFlashPreviewFiles(const FlashPreviewRequest& request)
{
    if (g_previewQueuer != nullptr) {
        g_previewQueuer(request);
        return;
    }
    ASyncExecute* queue = Queue();
    // Without a queue or any items, nothing is queued and the caller gets no sign of it.
    if (queue == nullptr || request.items.GetSize() == 0)
        return;
    Kernel::CPtr<Cmd> action(new CreateFlashSlideShowPreviewFilesAction(request.receiver, request.items));
    new ExecuteRequest(queue, action.GetPtr(), ActionFlashSlideShowPreviewFiles, request.linkPaths);
}

void QueueFlashSlideShowDisplay(const FlashDisplayRequest& request)
{
    if (g_displayQueuer != nullptr) {
        g_displayQueuer(request);
        return;
    }
    ASyncExecute* queue = Queue();
    // The definition must be checked here, because it is dereferenced when the action is made.
    if (queue == nullptr || request.show == nullptr || request.items.GetSize() == 0)
        return;
    // The wizard keeps the main window disabled: the show starts without waiting for it.
    Kernel::CPtr<Cmd> action(new FlashSlideShowDisplayAction(request.items, request.monitor, *request.show, FALSE));
    new ExecuteRequest(queue, action.GetPtr(), ActionViewFlashSlideShow, request.linkPaths);
}

void CancelQueuedFlashActions(int actionId)
{
    ASyncExecute* queue = Queue();
    if (queue == nullptr)
        return;
    CArray<int> ids;
    ids.Add(actionId);
    queue->CancelActions(ids);
}

void SetFlashItemResolver(FlashItemResolver resolver) { g_resolver = resolver; }

BOOL ResolveFlashItems(int actionId, CPtrArray& items, Kernel::CPtr<Cmd>& linkPaths)
{
    // Cleared before anything else, so a command left from an earlier call never survives. Without
    // a resolver the items stay as they are, and only an empty list gives FALSE.
    linkPaths = nullptr;
    if (g_resolver == nullptr)
        return items.GetSize() > 0 ? TRUE : FALSE;
    return g_resolver(actionId, items, linkPaths);
}
