/*
 * Extends the photowell's hit test to section banners, with two classes of the same shape for two
 * modes. Once bound through AttachSections, a tracker's HitTest asks the cell tests first and
 * looks for a banner only when they report HitNone. OnHitChanged then passes the old and new
 * section and hit kind to the select tool. A cell hit returns early and leaves both section
 * pointers as they were, so GetSection means something only together with a section hit kind.
 */
#include "src/views/tools/SectionHitTestTrackers.h"

#include "src/views/folder/FolderMode.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/tools/FolderModeSelectTool.h"
#include "src/views/tools/TimelineModeSelectTool.h"

IMPLEMENT_DYNAMIC(TimelineModeHitTestTracker, PhotowellModeHitTestTracker)
IMPLEMENT_DYNAMIC(FolderModeHitTestTracker, PhotowellModeHitTestTracker)

namespace {

// Whether the point lies in the owner's client area and over the window itself.
BOOL IsOverClient(HitTestTracker& tracker, HWND owner, const CPoint& point)
{
    if (owner == nullptr)
        return FALSE;
    CRect client;
    ::GetClientRect(owner, &client);
    // The qualified call runs HitTestTracker's own version; a plain virtual call would re-enter
    // the section HitTest that is asking.
    int ignored = 0;
    return client.PtInRect(point) && tracker.HitTestTracker::HitTest(point, ignored) != 0 ? TRUE : FALSE;
}

} // namespace

void TimelineModeHitTestTracker::AttachSections(UINT intervalMs, CWnd* window, TimelineModeSelectTool* tool)
{
    Attach(intervalMs, window, tool);
    m_sectionTool = tool;
}

int TimelineModeHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    const int changed = PhotowellModeHitTestTracker::HitTest(point, kind);
    if (kind != HitNone)
        return changed;
    m_previousSection = m_section;
    m_section = nullptr;
    auto* mode = dynamic_cast<TimelineMode*>(GetShownMode());
    TimelineModeLayout* layout = mode != nullptr ? mode->GetTimelineLayout() : nullptr;
    // GetSection both fetches the section for the banner hit and says whether there was one;
    // otherwise kind stays HitNone.
    if (layout != nullptr && IsOverClient(*this, m_owner, point) &&
        mode->GetSection(layout->HitTestBanner(point), m_section))
        kind = HitTimelineSection;
    // With another kind of mode shown, the remembered section is dropped, so OnHitChanged does not
    // hand it to the tool.
    if (mode == nullptr)
        m_previousSection = nullptr;
    // The section tests run only where the cell tests found nothing: a cell left behind counts too.
    return kind != m_hitKind || m_section != m_previousSection || m_previousItem != nullptr ? 1 : 0;
}

void TimelineModeHitTestTracker::OnHitChanged()
{
    PhotowellModeHitTestTracker::OnHitChanged();
    if (m_sectionTool != nullptr)
        m_sectionTool->OnSectionHoverChanged(m_previousSection, m_section, m_previousHitKind, m_hitKind);
}

void FolderModeHitTestTracker::AttachSections(UINT intervalMs, CWnd* window, FolderModeSelectTool* tool)
{
    Attach(intervalMs, window, tool);
    m_sectionTool = tool;
}

int FolderModeHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    const int changed = PhotowellModeHitTestTracker::HitTest(point, kind);
    if (kind != HitNone)
        return changed;
    m_previousSection = m_section;
    m_section = nullptr;
    auto* mode = dynamic_cast<FolderMode*>(GetShownMode());
    FolderModeLayout* layout = mode != nullptr ? mode->GetFolderLayout() : nullptr;
    if (layout != nullptr && IsOverClient(*this, m_owner, point) &&
        mode->GetSection(layout->HitTestBanner(point), m_section)) {
        // The header is the fallback; a button counts only if it belongs to the section just
        // found. Moving from the header to its button keeps m_section but changes kind, so the
        // result is still 1.
        kind = HitFolderHeader;
        FolderModeSection* button = nullptr;
        if (mode->GetSection(layout->HitTestAutoTagButton(point), button) && button == m_section)
            kind = HitFolderAutoTag;
        else if (mode->GetSection(layout->HitTestSelectAllButton(point), button) && button == m_section)
            kind = HitFolderSelectAll;
    }
    if (mode == nullptr)
        m_previousSection = nullptr;
    // The section tests run only where the cell tests found nothing: a cell left behind counts too.
    return kind != m_hitKind || m_section != m_previousSection || m_previousItem != nullptr ? 1 : 0;
}

void FolderModeHitTestTracker::OnHitChanged()
{
    PhotowellModeHitTestTracker::OnHitChanged();
    if (m_sectionTool != nullptr)
        m_sectionTool->OnSectionHoverChanged(m_previousSection, m_section, m_previousHitKind, m_hitKind);
}
