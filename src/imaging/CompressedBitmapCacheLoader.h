#pragma once
// The thread side of the thumbnail cache: load requests that store their thumbnail in the
// cache, the loader that makes them, and the hidden window that hears of finished loads.
#include "src/imaging/AsyncImageLoader.h"
// After the loader's header: the window's header names the same message.
#include "src/base/NotifyWnd.h"

class CompressedBitmapCache;

// A load whose result is compressed and stored in the cache on the loader thread.
class CompressedBitmapCacheLoaderItem : public AsyncImageLoaderItem {
public:
    explicit CompressedBitmapCacheLoaderItem(CompressedBitmapCache* cache) : m_cache(cache) {}
    BOOL Load(HANDLE cancelEvent) override;

private:
    CompressedBitmapCache* m_cache;
};

class CompressedBitmapCacheLoader : public AsyncImageLoader {
public:
    AsyncImageLoaderItemPtr CreateItem() override;
    virtual BOOL Start(CompressedBitmapCache* cache, HWND window, BOOL throttle, UINT intervalMs);

private:
    CompressedBitmapCache* m_cache = nullptr;
};

// Hands the loader's WM_ASYNCIMAGELOADED to its cache on the UI thread.
class CompressedBitmapCacheNotify : public NotifyWnd {
public:
    explicit CompressedBitmapCacheNotify(CompressedBitmapCache* cache) : m_cache(cache) {}

protected:
    LRESULT OnAsyncImageLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CompressedBitmapCache* m_cache;
};
