#pragma once
// AlbumItemHistogramComposer: the worker thread that runs one histogram compose request (the photo
// page makes one for the album item it describes). Stopping it ends the request's work and waits
// for the thread; the object is not deleted when its thread ends.
#include "src/imaging/HistogramComposeRequest.h"
#include "src/settings/StoppableThread.h"

class AlbumItemHistogramComposer : public StoppableThread {
public:
    AlbumItemHistogramComposer();
    ~AlbumItemHistogramComposer() override;

    // Stops the work before, then composes the request on a new thread below normal priority.
    // Returns the result of setting the priority.
    virtual BOOL Start(HistogramComposeRequest* request);
    // Signals the stop, waits for the thread without limit and lets the request go.
    virtual void Stop();
    virtual Kernel::CPtr<HistogramComposeRequest> GetRequest() const { return m_request; }

    // No thread was started, or the one started has ended.
    BOOL HasEnded() const;

protected:
    BOOL InitInstance() override;

private:
    Kernel::CPtr<HistogramComposeRequest> m_request;
};
