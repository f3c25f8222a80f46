/*
 * Answers whether the album still has metadata to write, flushes it on request, and lends out the
 * asynchronous queue; a document without a sync service counts as idle.
 */
#include "src/app/AlbumBackgroundWork.h"

#include "src/archive/MetaDataSync.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/ASyncExecute.h"

AlbumBackgroundWork::AlbumBackgroundWork(LumivaultDoc& doc) : m_doc(doc), m_queue(std::make_unique<ASyncExecute>()) {}

// Defined here because the header only forward-declares ASyncExecute, and unique_ptr needs the
// complete type to delete it.
AlbumBackgroundWork::~AlbumBackgroundWork() = default;

BOOL AlbumBackgroundWork::IsMetaDataBusy()
{
    MetaDataSync* sync = m_doc.GetMetaDataSync();
    return sync != nullptr && (sync->GetQueueCount() > 0 || sync->GetResultCount() > 0);
}

void AlbumBackgroundWork::WriteOutMetaData()
{
    if (MetaDataSync* sync = m_doc.GetMetaDataSync())
        sync->FlushPending(FALSE);
}

ASyncExecute* AlbumBackgroundWork::GetAsyncQueue()
{
    return m_queue.get();
}
