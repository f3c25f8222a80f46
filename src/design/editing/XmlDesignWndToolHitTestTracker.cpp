/*
 * Works out which part of a design page lies under the pointer: the title, or the photo area, box,
 * gap, bar or button of one layout item. HitTest compares the result with the previous one and
 * reports whether kind, item or button changed; OnHitChanged passes both states to the tool. The
 * item already hovered is kept while the pointer stays on any of its areas, so overlapping photos
 * don't flicker. Otherwise candidates compete by Score. CycleCandidates bypasses that stickiness
 * and moves the hover to the next filled photo under the pointer.
 */
#include "src/design/editing/XmlDesignWndToolHitTestTracker.h"

#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(XmlDesignWndToolHitTestTracker, HitTestTracker)

namespace {

bool Holds(const std::vector<int>& list, int item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// True for the kinds that belong to a layout item. After the title or no hit at all there is no
// item to hold on to, so the search starts afresh.
bool IsPlaceholderArea(int kind)
{
    return kind == HitPlaceholder || kind == HitPlaceholderBox || kind == HitNudgeGap || kind == HitNudgeBar ||
           kind == HitNudgeButton;
}

} // namespace

// A null tool or canvas gives SetWindow a null window. The tool owns this tracker, so m_tool is
// just a pointer back to it.
void XmlDesignWndToolHitTestTracker::Attach(XmlDesignWndTool* tool, int intervalMs)
{
    SetWindow(tool && tool->GetCanvas() ? tool->GetCanvas()->GetCanvasHwnd() : nullptr, static_cast<UINT>(intervalMs));
    m_tool = tool;
}

CPoint XmlDesignWndToolHitTestTracker::GetPointerPosition()
{
    return CWnd::GetCurrentMessage() ? GetMessagePointInOwner() : m_lastPoint;
}

XmlDesignWizardPage* XmlDesignWndToolHitTestTracker::GetPage() const
{
    return m_tool && m_tool->GetCanvas() ? m_tool->GetCanvas()->GetPage() : nullptr;
}

// Rates an item from 0 to 2: one point if its placeholder index has a photo ID that isn't
// GUID_NULL, one if its image item names a photo placeholder. A page without a layout gives 0.
int XmlDesignWndToolHitTestTracker::Score(XmlDesignWizardPage* page, int item)
{
    const XmlDesignLayout* layout = page ? page->GetLayoutObject() : nullptr;
    if (!layout)
        return 0;
    int score = 0;
    int placeholder = -1;
    GUID photo = GUID_NULL;
    if (layout->GetPlaceholderIndex(item, &placeholder) && placeholder < page->GetNumPhotoItemIDs() &&
        page->GetPhotoItemID(placeholder, &photo) && photo != GUID_NULL)
        ++score;
    if (const XmlDesignImageItem* image = layout->GetImageItem(item); image && image->GetPhotoPlaceholder() != 0)
        ++score;
    return score;
}

// Keeps the items that earn both points, in their old order; the list may end up empty.
void XmlDesignWndToolHitTestTracker::KeepFilledCandidates(XmlDesignWizardPage* page, std::vector<int>& candidates)
{
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [page](int item) { return Score(page, item) != 2; }),
                     candidates.end());
}

// Replaces item and bestScore only on a strictly higher score, so on a tie the list asked earlier
// wins. On false both are left untouched, which lets the caller chain lists with the same
// variables.
bool XmlDesignWndToolHitTestTracker::PickBestCandidate(XmlDesignWizardPage* page, const std::vector<int>& candidates,
                                                       int* item, int* bestScore)
{
    if (candidates.empty())
        return false;
    std::vector<IntPair> pairs;
    for (int candidate : candidates)
        pairs.emplace_back(candidate, Score(page, candidate));
    IntPairSort sort;
    sort.SortBySecond(false, pairs.data(), static_cast<int>(pairs.size()));
    if (*bestScore >= pairs.front().second)
        return false;
    *bestScore = pairs.front().second;
    *item = pairs.front().first;
    return true;
}

// Tests one item against all five areas independently. Several flags may be set at once; the
// callers decide which one takes precedence.
XmlDesignWndToolHitTestTracker::PlaceholderFlags XmlDesignWndToolHitTestTracker::TestItem(XmlDesignWizardPage* page,
                                                                                        const CPoint& point,
                                                                                        int item) const
{
    PlaceholderFlags flags;
    std::vector<int> list;
    page->HitTestPlaceholders(point, list, true, false);
    flags.inQuad = Holds(list, item);
    page->HitTestPlaceholderBoxes(point, list, true, false);
    flags.inBox = Holds(list, item);
    page->HitTestNudgeGaps(point, list, true, false);
    flags.onGap = Holds(list, item);
    page->HitTestNudgeBars(point, list, true, false);
    flags.onBar = Holds(list, item);
    flags.onButton = page->HitTestNudgeButton(point, item, &flags.button, true, false);
    return flags;
}

int XmlDesignWndToolHitTestTracker::HitTest(const CPoint& point, int& kind)
{
    const bool inside = HitTestTracker::HitTest(point, kind) != 0;
    m_lastPoint = point;
    // Must come before the reset below: HitPlaceholderAreas reads the old item from
    // m_previousItem, and m_hitKind still holds the old kind at this point.
    m_previousItem = m_currentItem;
    m_previousButton = m_currentButton;
    m_currentItem = m_currentButton = -1;
    kind = HitNone;
    XmlDesignWizardPage* page = GetPage();
    if (!page)
        return 0;
    if (inside) {
        // The title takes precedence over any photo beneath it, and leaves item and button at -1.
        if (page->HitTestTitle(point, false))
            kind = HitPageTitle;
        else
            HitPlaceholderAreas(page, point, IsPlaceholderArea(m_hitKind), &kind);
    }
    // Moving from button 2 to button 3 of the same item keeps the kind but still counts as a
    // change.
    return !(kind == m_hitKind && m_previousItem == m_currentItem && m_previousButton == m_currentButton);
}

void XmlDesignWndToolHitTestTracker::HitPlaceholderAreas(XmlDesignWizardPage* page, const CPoint& point,
                                                         bool keepCurrent, int* kind)
{
    const int previous = m_previousItem;
    if (keepCurrent && previous >= 0) {
        const PlaceholderFlags at = TestItem(page, point, previous);
        const int current = m_hitKind;
        // Photo and box give way to a bar or button on top of them, and the bar gives way to a
        // button. Gap and button hold as long as the pointer is on them, whatever else overlaps.
        const bool stays = (current == HitPlaceholder && at.inQuad && !at.onBar && !at.onButton) ||
                           (current == HitPlaceholderBox && at.inBox && !at.onBar && !at.onButton) ||
                           (current == HitNudgeGap && at.onGap) || (current == HitNudgeBar && at.onBar && !at.onButton) ||
                           (current == HitNudgeButton && at.onButton);
        if (stays) {
            *kind = current;
        } else if (at.Any()) {
            if (current == HitPlaceholderBox)
                *kind = at.onButton ? HitNudgeButton : at.onBar ? HitNudgeBar : at.onGap ? HitNudgeGap
                                                               : at.inQuad ? HitPlaceholder : HitNone;
            else if (current == HitNudgeBar && at.onButton)
                *kind = HitNudgeButton;
            // Here the bar is asked before the button. Coming from the photo onto a spot that is
            // both bar and button therefore gives HitNudgeBar, and a later test that starts from
            // the bar gives HitNudgeButton.
            if (*kind == HitNone)
                *kind = at.onBar ? HitNudgeBar : at.onButton ? HitNudgeButton : at.onGap ? HitNudgeGap
                                                               : at.inBox ? HitPlaceholderBox : HitPlaceholder;
        }
        // Any area of the old item ends the search, even if another item under the pointer would
        // score higher.
        if (*kind != HitNone) {
            m_currentItem = previous;
            m_currentButton = at.button;
            return;
        }
    }
    // Afresh: a later list takes over only with a strictly better candidate.
    int best = -1;
    // Starting at -1 lets even a candidate with score 0 win. If the gaps give a 1, bars with a 1
    // change nothing, but a placeholder with a 2 takes over; after a 2 no later list can.
    std::vector<int> list;
    if (page->HitTestNudgeGaps(point, list, true, false) && PickBestCandidate(page, list, &m_currentItem, &best))
        *kind = HitNudgeGap;
    if (page->HitTestNudgeBars(point, list, true, false) && PickBestCandidate(page, list, &m_currentItem, &best))
        *kind = HitNudgeBar;
    int button = -1;
    if (previous >= 0 && page->HitTestNudgeButton(point, previous, &button, true, false)) {
        *kind = HitNudgeButton;
        m_currentButton = button;
    }
    if (page->HitTestPlaceholders(point, list, true, false) && PickBestCandidate(page, list, &m_currentItem, &best))
        *kind = HitPlaceholder;
    if (page->HitTestPlaceholderBoxes(point, list, true, false) && PickBestCandidate(page, list, &m_currentItem, &best))
        *kind = HitPlaceholderBox;
}

void XmlDesignWndToolHitTestTracker::OnHitChanged()
{
    if (m_tool)
        m_tool->OnHoverChanged(m_previousHitKind, m_hitKind, m_previousItem, m_currentItem, m_previousButton,
                               m_currentButton);
}

// Steps through filled photos stacked under the pointer. It does nothing with fewer than two, or
// when the hovered item isn't among them.
void XmlDesignWndToolHitTestTracker::CycleCandidates()
{
    XmlDesignWizardPage* page = GetPage();
    if (!page)
        return;
    const CPoint point = GetPointerPosition();
    std::vector<int> candidates;
    if (!page->HitTestPlaceholders(point, candidates, true, false))
        return;
    KeepFilledCandidates(page, candidates);
    if (candidates.size() < 2)
        return;
    const auto at = std::find(candidates.begin(), candidates.end(), m_currentItem);
    if (at == candidates.end())
        return;
    // Wraps at the end: with candidates 4, 7 and 9, item 9 is followed by 4.
    const int next = std::next(at) == candidates.end() ? candidates.front() : *std::next(at);
    const PlaceholderFlags flags = TestItem(page, point, next);
    const int kind = flags.onButton ? HitNudgeButton : flags.onBar ? HitNudgeBar : flags.onGap ? HitNudgeGap
                                                     : flags.inQuad ? HitPlaceholder : flags.inBox ? HitPlaceholderBox
                                                                                                   : HitNone;
    if (kind == HitNone)
        return;
    // The new state has to be stored before OnHitChanged, which reads it from the members. The
    // next HitTest then holds on to this item as the hovered one.
    m_hitKind = kind;
    m_currentItem = next;
    m_currentButton = kind == HitNudgeButton ? flags.button : -1;
    OnHitChanged();
}
