/*
 * Forwards the progress of one filter run to an optional display: a step updates the base class
 * first and then reaches the display through Report, and destruction sends an empty status.
 */
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"

#include "platform/core/Sync.h"
#include "src/base/StatusInfo.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"

FixPhotoDlgProgress::FixPhotoDlgProgress(FixPhotoProgressSink* owner, HANDLE cancelEvent)
    : FixPhotoProgress(cancelEvent), m_owner(owner)
{
}

FixPhotoDlgProgress::~FixPhotoDlgProgress()
{
    if (m_owner)
        m_owner->ShowProgress(StatusInfo());
}

BOOL FixPhotoDlgProgress::IsCancelled()
{
    const HANDLE event = GetCancelEvent();
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

void FixPhotoDlgProgress::StepProgress()
{
    FixPhotoProgress::StepProgress();
    // Once complete, the range itself is sent as the position, so the display ends full.
    Report(nullptr, IsComplete() ? GetRange() : GetPosition(), GetRange());
}

void FixPhotoDlgProgress::Report(LPCTSTR text, int position, int range)
{
    FixPhotoProgress::Report(text, position, range);
    // Without a text of its own, the report repeats the one from GetText.
    if (m_owner)
        m_owner->ShowProgress(StatusInfo(nullptr, 1, 0, range, position, text ? CString(text) : GetText()));
}
