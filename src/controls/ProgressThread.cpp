/*
 * Holds a worker's progress state and passes its changes to the thread that owns the progress
 * window. A setter stores the new value under the state lock, releases the lock and then notifies
 * the bar, whose window reads the values back through GetState. ShowBar and HideBar create and
 * destroy the bar, and without one the setters still keep the state for a window shown later. The
 * due checks let a worker limit how often it sends updates.
 */
#include "src/controls/ProgressThread.h"

#include "src/controls/ProgressThreadBar.h"
#include "src/controls/ProgressThreadRack.h"

#include <utility>

ProgressThread::ProgressThread()
{
    // The object must outlive its thread, since its state and its bar are still used and cleaned
    // up afterwards; CWinThread would otherwise delete it when the thread ends.
    m_bAutoDelete = FALSE;
}

ProgressThread::~ProgressThread()
{
    DeleteBar();
}

BOOL ProgressThread::ShowBar(BOOL showThumbnail)
{
    if (bar != nullptr)
        return TRUE;
    bar = CreateBar();
    if (bar == nullptr)
        return FALSE;
    bar->Start(showThumbnail);
    // Waiting here means that the next setter finds the window handle, if a window could be made
    // at all.
    bar->WaitUntilReady();
    return TRUE;
}

BOOL ProgressThread::HideBar()
{
    if (bar == nullptr)
        return FALSE;
    DeleteBar();
    return TRUE;
}

void ProgressThread::DeleteBar()
{
    // The member is cleared before the bar is stopped, so GetBar no longer returns an object that
    // is being torn down.
    ProgressThreadBar* gone = std::exchange(bar, nullptr);
    // The window thread calls the bar's virtual functions until it ends: stop it while the
    // bar is still whole, not from the base destructor with the derived part already gone.
    if (gone != nullptr)
        gone->Stop();
    delete gone;
}

BOOL ProgressThread::GetState(int* lower, int* upper, int* pos, Kernel::CPtr<Kernel::CBaseBitmap>* bitmap,
                              CString* text)
{
    // All requested values are copied under one lock, so they belong to the same moment; a null
    // pointer skips its value.
    CSingleLock lock(&stateLock);
    if (!lock.Lock(StateLockTimeout))
        return FALSE;
    if (lower != nullptr)
        *lower = rangeLower;
    if (upper != nullptr)
        *upper = rangeUpper;
    if (pos != nullptr)
        *pos = position;
    if (bitmap != nullptr)
        *bitmap = thumbnail;
    if (text != nullptr)
        *text = statusText;
    return TRUE;
}

template <typename Change> BOOL ProgressThread::ChangeState(Change change)
{
    CSingleLock lock(&stateLock);
    if (!lock.Lock(StateLockTimeout))
        return FALSE;
    // The change runs under the lock and reports whether it altered anything, which decides about
    // the notification.
    const bool changed = change();
    lock.Unlock();
    // Never notify under the lock: the window thread takes it to read the state.
    if (changed && bar != nullptr)
        bar->NotifyChanged();
    return TRUE;
}

BOOL ProgressThread::SetRange(int lower, int upper)
{
    return ChangeState([&] {
        if (rangeLower == lower && rangeUpper == upper)
            return false;
        rangeLower = lower;
        rangeUpper = upper;
        return true;
    });
}

BOOL ProgressThread::SetPos(int newPosition)
{
    // The exchange stores and compares in one step: at position 40, SetPos(40) gets 40 back and
    // stays quiet, while SetPos(41) gets 40 back and notifies.
    return ChangeState([&] { return std::exchange(position, newPosition) != newPosition; });
}

BOOL ProgressThread::SetText(CString text)
{
    return ChangeState([&] {
        if (statusText == text)
            return false;
        statusText = std::move(text);
        return true;
    });
}

BOOL ProgressThread::SetBitmap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap)
{
    return ChangeState([&] {
        // Bitmaps are not compared, so setting the same one again still causes a refresh.
        thumbnail = std::move(bitmap);
        return true;
    });
}

// With a stamp of 0xFFFFFFF0 and a tick of 0x10 the difference is 32 ms, so an interval of 100 is
// not yet due.
BOOL ProgressThread::IsDue(DWORD& stamp, DWORD intervalMs)
{
    const DWORD now = GetTickCount();
    // Unsigned difference, so the tick counter's wrap does no harm.
    if (stamp != 0 && now - stamp < intervalMs)
        return FALSE;
    // Zero is reserved for "never stamped", so a tick count of exactly 0 is stored as 1.
    stamp = now != 0 ? now : 1;
    return TRUE;
}

BOOL ProgressThread::IsBitmapUpdateDue(DWORD intervalMs)
{
    return IsDue(lastBitmapTick, intervalMs);
}

BOOL ProgressThread::IsTextUpdateDue(DWORD intervalMs)
{
    return IsDue(lastTextTick, intervalMs);
}

BOOL ProgressThread::IsPosUpdateDue(DWORD intervalMs)
{
    return IsDue(lastPosTick, intervalMs);
}

Kernel::CPtr<Kernel::CBaseBitmap> ProgressThread::GetItemThumbnail(AlbumItem* item)
{
    ProgressThreadSite& site = ProgressThreadRack::GetSite();
    if (item == nullptr || site.GetAlbumViewWindow() == nullptr)
        return nullptr;
    return site.GetModeItemBitmap(item);
}
