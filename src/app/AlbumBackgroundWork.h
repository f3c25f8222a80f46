#pragma once
// AlbumBackgroundWork: what the application asks before an album closes: the album's pending
// metadata writes (its write-back service) and the queue of asynchronous item actions, which it
// makes and owns.
#include "src/app/AppSeams.h"

#include <memory>

class LumivaultDoc;

class AlbumBackgroundWork : public BackgroundWorkSeam {
public:
    explicit AlbumBackgroundWork(LumivaultDoc& doc);
    ~AlbumBackgroundWork() override;
    AlbumBackgroundWork(const AlbumBackgroundWork&) = delete;
    AlbumBackgroundWork& operator=(const AlbumBackgroundWork&) = delete;

    // Records queued for writing or written and not yet reported.
    BOOL IsMetaDataBusy() override;
    // Writes what is queued now behind "Writing Metadata".
    void WriteOutMetaData() override;
    ASyncExecute* GetAsyncQueue() override;

private:
    LumivaultDoc& m_doc;
    std::unique_ptr<ASyncExecute> m_queue;
};
