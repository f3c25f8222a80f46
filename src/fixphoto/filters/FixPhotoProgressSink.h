#pragma once
// FixPhotoProgressSink: what shows the progress of a studio's filter runs (the studio dialog's
// progress display). Reports come from the thread that runs the filter.
class StatusInfo;

class FixPhotoProgressSink {
public:
    virtual ~FixPhotoProgressSink() = default;
    virtual void ShowProgress(const StatusInfo& status) = 0;
};
