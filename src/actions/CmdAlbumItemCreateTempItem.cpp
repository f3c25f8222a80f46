#include "src/actions/CmdAlbumItemCreateTempItem.h"

#include "resources/ResourceIds.h"
#include "src/base/AppHelpers.h"
#include "src/controls/ProgressThreadBar.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ImageLoader.h"
#include "src/import/CmdNotifyWnd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CmdAlbumItemCreateTempItem, CmdAlbumDocument)

CmdAlbumItemCreateTempItem::CmdAlbumItemCreateTempItem(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    m_items.Append(items);
}

CmdAlbumItemCreateTempItem::~CmdAlbumItemCreateTempItem()
{
    CmdAlbumItemCreateTempItem::ReleaseWorker();
    m_items.RemoveAll();
    ReleaseTempItems(m_createdItems);
    m_notifyWnd.reset();
    CmdAlbumItemCreateTempItem::UnlockItems();
}

void CmdAlbumItemCreateTempItem::Do()
{
    CmdAlbumDocument::Do();
    m_step = StepDo;
    LockItems();
    StartWorker();
}

void CmdAlbumItemCreateTempItem::Undo()
{
    if (IsRunning())
        return;
    m_step = StepUndo;
    LockItems();
    StartWorker();
}

void CmdAlbumItemCreateTempItem::Redo()
{
    if (IsRunning())
        return;
    m_step = StepRedo;
    LockItems();
    StartWorker();
}

BOOL CmdAlbumItemCreateTempItem::IsRunning()
{
    return IsWorkerRunning(m_worker.get()) || m_notifyWnd ? TRUE : FALSE;
}

BOOL CmdAlbumItemCreateTempItem::CanUndo()
{
    return IsWorkerRunning(m_worker.get()) ? FALSE : AreItemsFree();
}

BOOL CmdAlbumItemCreateTempItem::CanRedo()
{
    return CmdAlbumItemCreateTempItem::CanUndo();
}

void CmdAlbumItemCreateTempItem::ReleaseWorker()
{
    m_worker.reset();
}

void CmdAlbumItemCreateTempItem::OnTimer(UINT key)
{
    if (key != TempItemTimerKey)
        return;
    if (!m_worker) {
        OnWorkerFinished(FALSE);
        return;
    }
    if (IsWorkerRunning(m_worker.get()))
        return;
    const BOOL succeeded = !m_worker->IsCancelled();
    if (succeeded && WaitsForFrame() && IsMainFrameDisabled())
        return;
    if (m_notifyWnd)
        m_notifyWnd->StopTimer(TempItemTimerKey);
    TakeCreatedItems();
    if (succeeded) {
        BOOL keepRunning = FALSE;
        CommitCreatedItems(keepRunning);
        if (keepRunning)
            return;
        m_notifyWnd.reset();
    }
    OnWorkerFinished(succeeded);
}

CmdAlbumItemCreateTempItemThread* CmdAlbumItemCreateTempItem::CreateWorker()
{
    return new CmdAlbumItemCreateTempItemThread(this);
}

void CmdAlbumItemCreateTempItem::StartWorker()
{
    LaunchWorker(m_step != StepDo);
}

void CmdAlbumItemCreateTempItem::LaunchWorker(BOOL reuse)
{
    CPtrArray locked;
    GetLockedItems(locked);
    ReleaseWorker();
    m_worker.reset(CreateWorker());
    if (!reuse)
        m_worker->Start(locked, m_step);
    else
        m_worker->Restart(locked, m_step, m_createdItems);
    if (m_notifyWnd)
        m_notifyWnd->StopTimer(TempItemTimerKey);
    else
        m_notifyWnd = std::make_unique<CmdNotifyWnd>(this);
    m_notifyWnd->StartTimer(TempItemTimerMs, TempItemTimerKey);
}

void CmdAlbumItemCreateTempItem::OnWorkerFinished(BOOL succeeded)
{
    AddRef();
    ReleaseWorker();
    UnlockItems();
    if (!succeeded) {
        m_notifyWnd.reset();
        // A stopped step leaves no undo entry.
        RemoveFromStacks();
    }
    Release();
}

void CmdAlbumItemCreateTempItem::LockItems()
{
    if (m_step == StepDo)
        AddLock(LockItemsForRead(m_items.Items()));
}

void CmdAlbumItemCreateTempItem::AddLock(CmdItemLock* lock)
{
    if (lock)
        m_itemLocks.Add(lock);
}

void CmdAlbumItemCreateTempItem::UnlockItems()
{
    CTypedPtrArray<CPtrArray, CmdItemLock*> locks;
    locks.Copy(m_itemLocks);
    m_itemLocks.RemoveAll();
    for (INT_PTR i = 0; i < locks.GetSize(); ++i) {
        locks[i]->Undo();
        locks[i]->Release();
    }
}

void CmdAlbumItemCreateTempItem::GetLockedItems(CPtrArray& out)
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_itemLocks.GetSize(); ++i)
        m_itemLocks[i]->GetLockedItems(out);
}

void CmdAlbumItemCreateTempItem::TakeCreatedItems()
{
    if ((m_step != StepDo && m_step != StepRedo) || !m_worker)
        return;
    ReleaseTempItems(m_createdItems);
    CreatedTempItemMap taken;
    m_worker->CopyTempItemsTo(taken);
    CopyTempItems(taken, m_createdItems, TRUE);
}

void CmdAlbumItemCreateTempItem::CommitCreatedItems(BOOL& keepRunning)
{
    keepRunning = FALSE;
}

CreatedTempItem* CmdAlbumItemCreateTempItem::GetCreatedTempItem(AlbumItem* item) const
{
    CreatedTempItem* tempItem = nullptr;
    return m_createdItems.Lookup(item, tempItem) ? tempItem : nullptr;
}

AlbumItem* CmdAlbumItemCreateTempItem::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}

void CmdAlbumItemCreateTempItem::RemoveFromStacks()
{
    RemoveFromAlbumStacks(this);
}

CmdAlbumItemCreateTempItemThread::CmdAlbumItemCreateTempItemThread(CmdAlbumItemCreateTempItem* owner)
    : m_stopEvent(std::make_unique<CEvent>(FALSE, TRUE)), m_owner(owner)
{
    if (m_owner)
        m_owner->AddRef();
}

CmdAlbumItemCreateTempItemThread::~CmdAlbumItemCreateTempItemThread()
{
    Stop();
    HideBar();
    m_stopEvent.reset();
    if (m_owner)
        m_owner->Release();
}

BOOL CmdAlbumItemCreateTempItemThread::InitInstance()
{
    CoInit apartment;
    ShowBar(ShowsItemThumbnail());
    if (ProcessItems(TempItemTextIntervalMs, TempItemPositionIntervalMs) >= GetItemCount())
        AfterItems(TempItemTextIntervalMs, TempItemPositionIntervalMs);
    HideBar();
    return FALSE;
}

void CmdAlbumItemCreateTempItemThread::Stop()
{
    if (m_stopEvent) {
        m_stopEvent->SetEvent();
        if (m_hThread)
            WaitForSingleObject(m_hThread, INFINITE);
        m_stopEvent->ResetEvent();
    }
    m_items.RemoveAll();
    ReleaseTempItems(m_tempItems);
    m_step = 0;
}

void CmdAlbumItemCreateTempItemThread::Cancel()
{
    if (m_stopEvent)
        m_stopEvent->SetEvent();
}

BOOL CmdAlbumItemCreateTempItemThread::IsCancelled()
{
    const HANDLE event = GetCancelEvent();
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

HANDLE CmdAlbumItemCreateTempItemThread::GetCancelEvent()
{
    return m_stopEvent ? static_cast<HANDLE>(*m_stopEvent) : nullptr;
}

ProgressThreadBar* CmdAlbumItemCreateTempItemThread::CreateBar()
{
    return new CommonProgressThreadBar(this);
}

BOOL CmdAlbumItemCreateTempItemThread::Launch()
{
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(THREAD_PRIORITY_BELOW_NORMAL);
    return TRUE;
}

BOOL CmdAlbumItemCreateTempItemThread::Start(const CPtrArray& items, int step)
{
    Stop();
    m_items.Append(items);
    m_step = step;
    return Launch();
}

BOOL CmdAlbumItemCreateTempItemThread::Restart(const CPtrArray& items, int step, const CreatedTempItemMap& tempItems)
{
    Stop();
    m_step = step;
    std::vector<void*> sorted(items.GetData(), items.GetData() + items.GetSize());
    std::sort(sorted.begin(), sorted.end());
    ForEachTempItem(tempItems, [this, &sorted](AlbumItem* item, CreatedTempItem* tempItem) {
        if (!tempItem || !std::binary_search(sorted.begin(), sorted.end(), static_cast<void*>(item)))
            return;
        tempItem->AddRef();
        tempItem->SetThread(this);
        m_tempItems.SetAt(item, tempItem);
        m_items.Add(item);
    });
    return Launch();
}

CString CmdAlbumItemCreateTempItemThread::GetProgressText(long number, long count)
{
    CString text;
    text.Format(IDS_CREATE_TEMP_ITEM, number, count);
    return text;
}

CString CmdAlbumItemCreateTempItemThread::GetItemPath(int index)
{
    AlbumItem* item = GetItem(index);
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status || status->GetFileInfoCode() == FileInfoCode::CameraRaw)
        return CString();
    return status->GetFileName(TRUE);
}

int CmdAlbumItemCreateTempItemThread::ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    const int count = GetItemCount();
    SetRange(0, count);
    int index = 0;
    for (; index < count; ++index) {
        ProcessItem(index);
        if (IsCancelled())
            break;
        ShowProgress(index, thumbnailIntervalMs, positionIntervalMs,
                     [this](long number, long all) { return GetProgressText(number, all); });
        Sleep(0);
    }
    EndItemLoop();
    if (index == count)
        SetPos(count);
    return index;
}

void CmdAlbumItemCreateTempItemThread::ShowProgress(int index, DWORD thumbnailIntervalMs, DWORD positionIntervalMs,
                                                    const std::function<CString(long, long)>& text)
{
    const int number = index + 1;
    if (ShowsItemThumbnail() && IsBitmapUpdateDue(thumbnailIntervalMs) && !m_tempItems.IsEmpty()) {
        Kernel::CPtr<Kernel::CBaseBitmap> thumbnail = LoadThumbnail(GetItemPath(index));
        if (thumbnail)
            SetBitmap(thumbnail);
    }
    if (IsTextUpdateDue(thumbnailIntervalMs))
        SetText(text(number, GetItemCount()));
    if (IsPosUpdateDue(positionIntervalMs))
        SetPos(number);
}

void CmdAlbumItemCreateTempItemThread::AfterItems(DWORD, DWORD) {}

void CmdAlbumItemCreateTempItemThread::ProcessItem(int index)
{
    if (m_step != CmdAlbumItemCreateTempItem::StepDo)
        return;
    if (CreatedTempItem* tempItem = GetTempItem(index))
        m_tempItems.SetAt(GetItem(index), tempItem);
}

CreatedTempItem* CmdAlbumItemCreateTempItemThread::CreateTempItem(AlbumItem* item)
{
    return NewTempItem<CreatedTempItem>(item);
}

CreatedTempItem* CmdAlbumItemCreateTempItemThread::Initialised(CreatedTempItem* tempItem, AlbumItem* item)
{
    tempItem->AddRef();
    if (tempItem->Init(item))
        return tempItem;
    tempItem->Release();
    return nullptr;
}

CreatedTempItem* CmdAlbumItemCreateTempItemThread::GetTempItem(int index)
{
    AlbumItem* item = GetItem(index);
    if (!item)
        return nullptr;
    CreatedTempItem* tempItem = nullptr;
    if (m_tempItems.Lookup(item, tempItem))
        return tempItem;
    const AlbumItemStatus* status = item->GetStatus();
    if (status && (status->GetKind() & AlbumItemKind::Collection))
        return nullptr;
    return CreateTempItem(item);
}

Kernel::CPtr<Kernel::CBaseBitmap> CmdAlbumItemCreateTempItemThread::LoadThumbnail(const CString& path)
{
    if (!IsOnFixedOrNetworkDrive(path))
        return {};
    ImageFileInfo info;
    if (!GetImageFileInfo(path, info, nullptr, GetCancelEvent()))
        return {};
    const int edge = ProgressThumbnailSize();
    const CRect fitted = FitRectInRect(CRect(0, 0, info.width, info.height), CRect(0, 0, edge, edge), FALSE);
    ImageLoader loader;
    loader.SetFileName(path).SetUseFile(TRUE).SetTargetSize(fitted.Size()).SetResizeOptions(TRUE, 0);
    loader.SetPageLimit(TRUE, 1).SetCancelEvent(TRUE, GetCancelEvent());
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty() || !bitmaps[0])
        return {};
    return bitmaps[0]->CreateKernelBitmap();
}

BOOL CmdAlbumItemCreateTempItemThread::FindItem(AlbumItem* item, int& index) const
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        if (m_items[i] == item) {
            index = static_cast<int>(i);
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

AlbumItem* CmdAlbumItemCreateTempItemThread::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}
