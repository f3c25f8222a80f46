/*
 * Hands a display request either to an installed function or to the application's asynchronous
 * queue, where it becomes a display action. An installed function gets the request unchecked.
 */
#include "src/slideshow/SlideShowDisplay.h"

#include "src/frame/MainFrame.h"
#include "src/frame/MainFrameSeams.h"
#include "src/items/ASyncExecute.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowDisplayAction.h"

namespace {

SlideShowDisplayQueuer g_queuer = nullptr;
constexpr int DisplayActionId = 40;

} // namespace

void SetSlideShowDisplayQueuer(SlideShowDisplayQueuer queuer) { g_queuer = queuer; }

void QueueSlideShowDisplay(const SlideShowDisplayRequest& request)
{
    if (g_queuer != nullptr) {
        g_queuer(request);
        return;
    }
    ASyncExecute* queue = MainFrame::GetAppSeam().GetAsyncQueue();
    // A request without a queue, settings or items is dropped silently. The action copies the
    // settings, so the caller's slideshow need not outlive this call.
    if (queue == nullptr || request.settings == nullptr || request.items.GetSize() == 0)
        return;
    // A preview of the wizard plays at once, over the wizard that keeps the main window disabled.
    Kernel::CPtr<Cmd> action(new SlideShowDisplayAction(request.items, request.monitor, *request.settings, FALSE));
    new ExecuteRequest(queue, action.GetPtr(), DisplayActionId);
}
