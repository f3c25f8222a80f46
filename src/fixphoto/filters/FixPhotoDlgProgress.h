#pragma once
// FixPhotoDlgProgress: the progress object of one filter run that reports every step to a
// studio's progress display and is cancelled by the run's cancel event. Its destruction clears
// the display's status.
#include "src/fixphoto/filters/FixPhotoProgress.h"

class FixPhotoProgressSink;

class FixPhotoDlgProgress : public FixPhotoProgress {
public:
    // Neither the owner nor the event is owned; either may be null.
    FixPhotoDlgProgress(FixPhotoProgressSink* owner, HANDLE cancelEvent);
    ~FixPhotoDlgProgress() override;

    // Whether the cancel event is signalled, without waiting.
    BOOL IsCancelled() override;
    HANDLE GetCancel() override { return GetCancelEvent(); }
    // Steps, then reports the position (100 once complete) and the range.
    void StepProgress() override;
    void Report(LPCTSTR text, int position, int range) override;

private:
    FixPhotoProgressSink* m_owner;
};
