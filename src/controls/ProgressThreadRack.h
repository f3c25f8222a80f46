#pragma once
// ProgressThreadRack: the one registry of live progress-window threads; it stacks their windows
// in the lower right corner of the album view and hides them while the main window is minimised.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <vector>

class AlbumItem;
class ProgressThreadBar;

// What progress windows need of the main window and the album view; the main frame sets it.
// Every answer may be given on any thread.
class ProgressThreadSite {
public:
    virtual ~ProgressThreadSite() = default;
    // The album view's window, or null when there is none.
    virtual HWND GetAlbumViewWindow() { return nullptr; }
    virtual HWND GetMainFrameWindow() { return nullptr; }
    virtual BOOL IsMainFrameMinimized() { return FALSE; }
    // The bitmap that the album view's current mode shows for the item; empty for an item
    // without a file-type object.
    virtual Kernel::CPtr<Kernel::CBaseBitmap> GetModeItemBitmap(AlbumItem* item)
    {
        (void)item;
        return nullptr;
    }
};

class ProgressThreadRack {
public:
    ProgressThreadRack() = default;
    virtual ~ProgressThreadRack() = default;
    ProgressThreadRack(const ProgressThreadRack&) = delete;
    ProgressThreadRack& operator=(const ProgressThreadRack&) = delete;

    // The application's rack, made on first use and kept for the life of the process.
    static ProgressThreadRack& GetRack();
    // Null puts back a site that knows no album view (windows then stay hidden).
    static void SetSite(ProgressThreadSite* site);
    static ProgressThreadSite& GetSite();

    void Register(ProgressThreadBar* bar);
    void Unregister(ProgressThreadBar* bar);
    // The windows of the registered bars, in registration order.
    void CollectWindows(std::vector<HWND>& windows);
    // Places and shows a new bar's window, avoiding all the others.
    void PlaceNew(ProgressThreadBar* bar);
    // Moves the window to the first free place of the stack and shows it without activation.
    void Place(HWND window, const std::vector<HWND>& avoid);
    // Stacks every window again in registration order, closing gaps.
    void RestackAll();
    void HideAll();
    void ShowAll();

    int GetBarCount();

private:
    CCriticalSection rackLock;
    std::vector<ProgressThreadBar*> bars;
    CSize cornerOffset{25, 25};
};
