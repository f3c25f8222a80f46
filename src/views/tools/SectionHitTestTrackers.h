#pragma once
// The trackers of the sectioned photowell modes: the photowell's cell tests first, and where they
// find nothing the section banner under the pointer. TimelineModeHitTestTracker reports a Date
// view's banner; FolderModeHitTestTracker a Folder view's header and its two buttons. Each tells
// its select tool when the banner or its part under the pointer changed.
#include "src/views/tools/PhotowellModeHitTestTracker.h"

class FolderModeSection;
class FolderModeSelectTool;
class TimelineModeDateSection;
class TimelineModeSelectTool;

class TimelineModeHitTestTracker : public PhotowellModeHitTestTracker {
    DECLARE_DYNAMIC(TimelineModeHitTestTracker)
public:
    void AttachSections(UINT intervalMs, CWnd* window, TimelineModeSelectTool* tool);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;

    TimelineModeDateSection* GetSection() const { return m_section; }
    TimelineModeDateSection* GetPreviousSection() const { return m_previousSection; }
    void ForgetSections() { m_section = m_previousSection = nullptr; }

private:
    TimelineModeSelectTool* m_sectionTool = nullptr;
    TimelineModeDateSection* m_section = nullptr;
    TimelineModeDateSection* m_previousSection = nullptr;
};

class FolderModeHitTestTracker : public PhotowellModeHitTestTracker {
    DECLARE_DYNAMIC(FolderModeHitTestTracker)
public:
    void AttachSections(UINT intervalMs, CWnd* window, FolderModeSelectTool* tool);
    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;

    FolderModeSection* GetSection() const { return m_section; }
    FolderModeSection* GetPreviousSection() const { return m_previousSection; }
    void ForgetSections() { m_section = m_previousSection = nullptr; }

private:
    FolderModeSelectTool* m_sectionTool = nullptr;
    FolderModeSection* m_section = nullptr;
    FolderModeSection* m_previousSection = nullptr;
};
