#pragma once
// GaussianBlur: makes the blurred copy of a photo that the smooth-skin brush mixes in. It blurs
// a private clone on a lowest-priority thread while the user is still choosing where to paint;
// the owner waits on the thread handle (or asks IsFinished) and then takes the result.
#include "outside/kernel/RefCount.h"
#include "src/fixphoto/retouch/StoppableThread.h"
#include "src/imaging/LtUserMemBitmap.h"

class FixPhotoProgressSink;

class GaussianBlur : public StoppableThread, public Kernel::CRefCount {
public:
    GaussianBlur() = default;
    ~GaussianBlur() override;

    // Cancels a running blur, then blurs a clone of source with the radius (pixels); the
    // dialog, which may be null, is shown the progress.
    virtual BOOL Start(FixPhotoProgressSink* dialog, double radius, LtUserMemBitmap* source);
    // Cancels and waits for the thread, then forgets the bitmap; the radius is 1 again.
    virtual void Stop();

    // The blurred copy, moved out; none while the thread runs and after a failed or cancelled run.
    Kernel::CPtr<LtUserMemBitmap> TakeResult();
    double GetRadius() const { return m_radius; }
    // Whether a started blur has ended.
    BOOL IsFinished() const { return HasEnded(); }
    HANDLE GetCancelEvent() const { return GetStopEvent(); }

    BOOL InitInstance() override;

private:
    FixPhotoProgressSink* m_dialog = nullptr;
    double m_radius = 1.0;
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
};
