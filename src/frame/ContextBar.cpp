/*
 * Keeps lists of page dialogs under context keys and shows one list at a time. SetContext drives a
 * switch: a hook, the layout of the new pages, showing them, hiding the old ones, then a second
 * hook. LayoutPages gives the pages their least widths from left to right, and DistributeSpace
 * then shares out what is left of the bar. Hints arrive through OnBroadcast and go to the pages of
 * every key, shown or not.
 */
#include "src/frame/ContextBar.h"

#include <algorithm>

#include "platform/ui/Window.h"
#include "src/controls/ThemeBtn.h"
#include "src/document/Hint.h"
#include "src/frame/ContextDlg.h"
#include "src/views/ViewModeId.h"

ContextBar::~ContextBar()
{
    for (auto& [key, pages] : m_pages)
        for (ContextDlg* page : pages)
            delete page;
    m_pages.clear();
}

BOOL ContextBar::IsContextAllowed(int modeId, int key)
{
    if (key == SearchPages)
        return modeId == ViewModeId::PhotowellInfo ? TRUE : FALSE;
    // The range test rests on the enum's order: keys 0 to 2 pass for any view, while 4 and unknown
    // keys are refused.
    return key >= NoPages && key <= CreatePages ? TRUE : FALSE;
}

BOOL ContextBar::GetPages(int key, std::vector<ContextDlg*>& pages) const
{
    const auto found = m_pages.find(key);
    if (found == m_pages.end())
        return FALSE;
    // Only the pointers are copied; the pages still belong to the bar. For an unknown key the
    // caller's vector stays as it was.
    pages = found->second;
    return TRUE;
}

void ContextBar::SetPages(int key, std::vector<ContextDlg*> pages)
{
    // The old pages are deleted before the new list is stored, so the new list must not hold any
    // of them. Indexing also creates the key, so GetPages returns TRUE afterwards even for an
    // empty list.
    for (ContextDlg* old : m_pages[key])
        delete old;
    m_pages[key] = std::move(pages);
}

ContextDlg* ContextBar::FindPage(int key, UINT templateId) const
{
    std::vector<ContextDlg*> pages;
    GetPages(key, pages);
    for (ContextDlg* page : pages)
        if (page->GetTemplateId() == templateId)
            return page;
    return nullptr;
}

void ContextBar::ShowPages(int key, BOOL show)
{
    std::vector<ContextDlg*> pages;
    GetPages(key, pages);
    for (ContextDlg* page : pages)
        if (page->m_hWnd != nullptr)
            page->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void ContextBar::SetContext(int key)
{
    if (key == m_currentKey)
        return;
    OnBeforeContextChange(key);
    // The new pages are placed before they are shown, so they appear where they belong. Until both
    // lists are switched, GetCurrentKey still gives the old key.
    LayoutPages(key);
    const int old = m_currentKey;
    ShowPages(key, TRUE);
    ShowPages(old, FALSE);
    m_currentKey = key;
    OnAfterContextChange(key);
}

void ContextBar::OnBroadcast(UINT code, Hint* hint)
{
    if (code == HintBroadcastCode)
        UpdatePages(hint);
}

BOOL ContextBar::UpdatePages(Hint* hint)
{
    for (auto& [key, pages] : m_pages)
        for (ContextDlg* page : pages)
            page->OnHint(hint);
    return TRUE;
}

// Widens pages in rounds until the spare width is used up or every page is at its maximum. With
// 100 spare, three growable pages and room for only 10 in the first, round one adds 10, 33 and 33;
// the remaining 24 goes to the other two in later rounds.
void ContextBar::DistributeSpace(std::vector<CRect>& places, const std::vector<int>& minimums,
                                 const std::vector<int>& maximums, int spare, int growable)
{
    bool widened = true;
    while (widened && growable > 0 && spare > 0) {
        widened = false;
        // At least one pixel, so a remainder smaller than the page count is still handed out.
        const int share = std::max(1, spare / growable);
        for (size_t i = 0; i < places.size() && spare > 0; ++i) {
            if (minimums[i] == maximums[i])
                continue;
            const int room = maximums[i] - places[i].Width();
            const int grow = std::min({share, room, spare});
            if (grow <= 0)
                continue;
            places[i].right += grow;
            // The pages to the right move along, which keeps the row free of gaps and overlaps.
            for (size_t j = i + 1; j < places.size(); ++j)
                places[j].OffsetRect(grow, 0);
            spare -= grow;
            widened = true;
        }
    }
}

void ContextBar::LayoutPages(int key)
{
    CRect bar;
    GetBarRect(bar);
    bar.DeflateRect(m_horizontalMargin, m_verticalMargin);
    std::vector<ContextDlg*> pages;
    if (!GetPages(key, pages))
        return;
    std::vector<int> minimums, maximums;
    std::vector<CRect> places;
    int growable = 0, x = bar.left, used = 0;
    for (ContextDlg* page : pages) {
        const int minimum = page->GetMinWidth(), maximum = page->GetMaxWidth();
        minimums.push_back(minimum);
        maximums.push_back(maximum);
        if (minimum < maximum && page->GetButtonCount() > 0)
            ++growable;
        places.emplace_back(x, bar.top, x + minimum, bar.bottom);
        x += minimum;
        used += minimum;
    }
    // When the least widths exceed the bar, the spare width is negative, nothing grows and the row
    // runs past the right edge.
    DistributeSpace(places, minimums, maximums, bar.Width() - used, growable);
    constexpr UINT flags = SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE;
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(pages.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        const CRect& place = places[i];
        if (pages[i]->m_hWnd == nullptr)
            continue;
        if (batch != nullptr)
            batch = ::DeferWindowPos(batch, pages[i]->m_hWnd, nullptr, place.left, place.top, place.Width(),
                                     place.Height(), flags);
        else
            ::SetWindowPos(pages[i]->m_hWnd, nullptr, place.left, place.top, place.Width(), place.Height(), flags);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}
