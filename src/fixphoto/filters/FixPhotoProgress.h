#pragma once
// FixPhotoProgress: the progress object of a studio's filter runs, with the status text of the
// step that runs; it reports nowhere and is never cancelled. FixPhotoDlgProgress reports.
#include "outside/raster/EffectFilterProgress.h"
#include "platform/core/CString.h"

class FixPhotoProgress : public CEffectFilterProgress {
public:
    // The event is kept, not owned; it may be null.
    explicit FixPhotoProgress(HANDLE cancelEvent = nullptr) : m_cancelEvent(cancelEvent) {}

    virtual void SetText(const CString& text) { m_text = text; }
    // Hands one report on: text (null for the step's own), position and range. Nowhere here.
    virtual void Report(LPCTSTR /*text*/, int /*position*/, int /*range*/) {}

    const CString& GetText() const { return m_text; }
    HANDLE GetCancelEvent() const { return m_cancelEvent; }

private:
    CString m_text;
    HANDLE m_cancelEvent;
};
