/*
 * Lists event occurrences one per line, the name on the left and the date on the right, with a
 * tooltip for names too long for their column. m_items runs parallel to the strings of the list
 * box, so InsertLine and DeleteLine change both. SetDateRange merges the document's occurrences
 * into the lines and ends in UpdateLines, which sets the tab stop and shortens names to the
 * present width. Mouse moves go through LineAt to ShowToolTip, which ties the mouse capture to the
 * tip's visibility. Clicking the selected line or double-clicking it notifies the parent window.
 */
#include "src/frame/events/AlbumItemEventsListCtrl.h"

#include <cmath>

#include "outside/ui/MouseWheel.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Activation.h"
#include "platform/ui/DocView.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/base/ShortDatePartOrder.h"
#include "src/tags/CmdAlbumEvent.h"

namespace {

constexpr UINT ListBoxDir = 0x018D;
constexpr UINT ListBoxAddFile = 0x0196;

const CString Ellipsis = u"...";

// Cuts off the time of day, so that 5 March 09:00 and 5 March 14:30 compare as equal.
COleDateTime DayOf(const COleDateTime& date)
{
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// Measures texts with the list's own font for as long as it lives.
class ListFontDC {
public:
    explicit ListFontDC(CWnd* list) : m_dc(list)
    {
        // WM_GETFONT returns null when the list uses the system font, which a new device context
        // already has selected.
        if (auto font = reinterpret_cast<HGDIOBJ>(list->SendMessage(WM_GETFONT)))
            m_dc.SelectObject(font);
    }
    CSize Extent(const CString& text) { return m_dc.GetTextExtent(text); }

private:
    CClientDC m_dc;
};

} // namespace

// ---------------------------------------------------------------------------------------------

AlbumItemEventsListCtrlItem::AlbumItemEventsListCtrlItem()
{
    m_date.SetStatus(COleDateTime::invalid);
}

AlbumItemEventsListCtrlItem::~AlbumItemEventsListCtrlItem()
{
    Clear();
}

// Gives back the reference that Set took on the event. A second call finds m_event null and
// releases nothing.
void AlbumItemEventsListCtrlItem::Clear()
{
    if (m_event != nullptr)
        m_event->Release();
    m_event = nullptr;
    m_owner = nullptr;
    m_date.SetStatus(COleDateTime::invalid);
    m_dateTextSize = CSize(0, 0);
    m_nameSize = CSize(0, 0);
    m_name.Empty();
    m_dateText.Empty();
}

// Takes the order of the parts from the short date setting, but the separator is always a slash: 5
// March 2024 in the order day, month, year gives 05/03/2024.
CString AlbumItemEventsListCtrlItem::FormatDate(const COleDateTime& date)
{
    CString text;
    const DatePartOrder& order = ShortDatePartOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        CString part;
        switch (order[i]) {
        case DatePartDay: part.Format(u"%.2li", static_cast<long>(date.GetDay())); break;
        case DatePartMonth: part.Format(u"%.2li", static_cast<long>(date.GetMonth())); break;
        default: part.Format(u"%li", static_cast<long>(date.GetYear())); break;
        }
        text += part;
        if (i + 1 < order.size())
            text += u"/";
    }
    return text;
}

void AlbumItemEventsListCtrlItem::Set(AlbumItemEventsListCtrl* owner, AlbumEvent* event, const COleDateTime& date)
{
    Clear();
    m_owner = owner;
    m_event = event;
    if (m_event != nullptr) {
        m_event->AddRef();
        // The name is kept beside the event so that SetDateRange can notice a renamed event by
        // comparing the two.
        m_name = m_event->GetName();
    }
    m_date = DayOf(date);
    m_dateText = FormatDate(m_date);
    Measure();
}

// The sizes stay 0 without an event or an owner window, so the owner needs its window before Set
// is called if names are to be fitted.
void AlbumItemEventsListCtrlItem::Measure()
{
    if (m_owner == nullptr || m_event == nullptr || m_owner->GetSafeHwnd() == nullptr)
        return;
    ListFontDC dc(m_owner);
    m_dateTextSize = dc.Extent(FormatDate(m_date));
    m_nameSize = dc.Extent(m_event->GetName());
}

CString AlbumItemEventsListCtrlItem::GetText() const
{
    // The list box draws what follows the tab at the tab stop that UpdateLines sets.
    return m_name + u"\t" + m_dateText;
}

// Shortens the name until it and the ellipsis are no wider than the given pixels. Each round
// removes the three dots and one letter and puts the dots back, so "Birthday..." becomes
// "Birthda...".
CString AlbumItemEventsListCtrlItem::GetFittedText(int width) const
{
    CString fitted = (m_event != nullptr ? m_event->GetName() : m_name) + Ellipsis;
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) {
        ListFontDC dc(m_owner);
        while (dc.Extent(fitted).cx > width) {
            // With no letters left the ellipsis is dropped too; another round would ask Left for a
            // negative length.
            if (fitted == Ellipsis) {
                fitted.Empty();
                break;
            }
            fitted = fitted.Left(fitted.GetLength() - 4) + Ellipsis;
        }
    }
    return fitted + u"\t" + m_date.Format(u"%d/%m/%Y");
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AlbumItemEventsListCtrlToolTip, ListBoxToolTip)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL AlbumItemEventsListCtrlToolTip::Create(CListBox* list)
{
    return ListBoxToolTip::Create(list);
}

void AlbumItemEventsListCtrlToolTip::OnPaint()
{
    // Made before the early return because its construction validates the window; otherwise
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_list == nullptr || m_list->GetSafeHwnd() == nullptr)
        return;
    const int saved = dc.SaveDC();
    if (auto font = reinterpret_cast<HGDIOBJ>(m_list->SendMessage(WM_GETFONT)))
        dc.SelectObject(font);
    COLORREF background = ::GetSysColor(COLOR_INFOBK);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    // LB_GETSEL answers LB_ERR, a negative value, for a line that does not exist, so only a
    // positive answer counts as selected.
    if (m_list->SendMessage(LB_GETSEL, static_cast<WPARAM>(m_item)) > 0) {
        dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        background = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, background);
    // The cast is unchecked: Create accepts a CListBox, but the list must be an
    // AlbumItemEventsListCtrl.
    auto* owner = static_cast<AlbumItemEventsListCtrl*>(m_list);
    if (AlbumItemEventsListCtrlItem* item = owner->GetItem(m_item)) {
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(1, -1, item->GetName() + u" " + item->GetDateText());
    }
    dc.RestoreDC(saved);
}

// ---------------------------------------------------------------------------------------------

BOOL AlbumItemEventsListCtrlItemSearch::IsLess(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key)
{
    // The items hold whole days, so the key must lose its time of day or a key of 14:30 would
    // match none of them.
    return (*element)->GetDate() < DayOf(key);
}

BOOL AlbumItemEventsListCtrlItemSearch::IsGreater(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key)
{
    return (*element)->GetDate() > DayOf(key);
}

BOOL AlbumItemEventsListCtrlItemInsersionSearch::IsLess(AlbumItemEventsListCtrlItem* const* element,
                                                        const COleDateTime& key)
{
    // The key is compared as given, so the caller has to pass a whole day, as SelectDate does.
    return (*element)->GetDate() < key;
}

BOOL AlbumItemEventsListCtrlItemInsersionSearch::IsGreater(AlbumItemEventsListCtrlItem* const* element,
                                                           const COleDateTime& key)
{
    return (*element)->GetDate() > key;
}

BOOL AlbumEventNameSort::IsLess(AlbumEvent* const* a, AlbumEvent* const* b)
{
    // Compare looks at case, so "Zoo" sorts before "apple".
    return (*a)->GetName().Compare((*b)->GetName()) < 0;
}

BOOL AlbumEventNameSort::IsGreater(AlbumEvent* const* a, AlbumEvent* const* b)
{
    return (*a)->GetName().Compare((*b)->GetName()) > 0;
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AlbumItemEventsListCtrl, CListBox)
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SIZE()
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_OUI_MOUSEWHEELQUERY, OnWheelQuery)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

AlbumItemEventsListCtrl::AlbumItemEventsListCtrl() = default;

AlbumItemEventsListCtrl::~AlbumItemEventsListCtrl()
{
    for (AlbumItemEventsListCtrlItem* item : m_items)
        delete item;
}

// Returns null for the LB_ERR that GetCurSel gives without a selection. Both counts are checked
// because they differ for a moment inside InsertLine and DeleteLine.
AlbumItemEventsListCtrlItem* AlbumItemEventsListCtrl::GetItem(int line) const
{
    if (line < 0 || GetSafeHwnd() == nullptr || line >= GetCount() || line >= GetItemCount())
        return nullptr;
    return m_items[static_cast<size_t>(line)];
}

// Sorts by name within each run of equal dates, which must stand next to each other. Only the
// events move; the dates still match them because a run has one date throughout. For the dates 3,
// 3, 5 the first two events are sorted and the third is left alone.
void AlbumItemEventsListCtrl::SortEventsOfEachDay(CArray<COleDateTime, const COleDateTime&>& dates,
                                                  CPtrArray& events)
{
    AlbumEventNameSort sort;
    sort.Reserve(1000);
    const int count = static_cast<int>(events.GetSize());
    for (int start = 0; start < count;) {
        int end = start + 1;
        while (end < count && dates[end] == dates[start])
            ++end;
        if (end - start > 1)
            sort.Sort(TRUE, reinterpret_cast<AlbumEvent**>(events.GetData()) + start, end - start);
        start = end;
    }
}

void AlbumItemEventsListCtrl::DeleteLine(int line)
{
    delete m_items[static_cast<size_t>(line)];
    m_items.erase(m_items.begin() + line);
    DeleteString(static_cast<UINT>(line));
}

void AlbumItemEventsListCtrl::InsertLine(int line, AlbumEvent* event, const COleDateTime& date)
{
    auto* item = new AlbumItemEventsListCtrlItem;
    item->Set(this, event, date);
    m_items.insert(m_items.begin() + line, item);
    // LB_INSERTSTRING does not sort, even in a sorted list box, so the string gets the same index
    // as its item.
    InsertString(line, item->GetText());
}

// Compares the wanted occurrences with the present lines index by index, so lines that already
// show the right event, name and day are not touched. It then restores the selection and fits the
// texts. Without a window it does nothing.
void AlbumItemEventsListCtrl::SetDateRange(const COleDateTime& first, const COleDateTime& last)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The selected occurrence is known by its event and how many lines of that event stand above it.
    AlbumItemEventsListCtrlItem* selected = GetItem(GetCurSel());
    AlbumEvent* remembered = selected != nullptr ? selected->GetEvent() : nullptr;
    int above = 0;
    for (int i = 0; remembered != nullptr && i < GetCurSel(); ++i)
        if (m_items[static_cast<size_t>(i)]->GetEvent() == remembered)
            ++above;
    // The remembered event may lose its last line below; keep it alive until the end.
    if (remembered != nullptr)
        remembered->AddRef();

    CArray<COleDateTime, const COleDateTime&> dates;
    CPtrArray events;
    if (AlbumEvents* albumEvents = GetDocumentEvents())
        albumEvents->GetOccurrences(first, last, dates, events);
    SortEventsOfEachDay(dates, events);

    const int count = static_cast<int>(events.GetSize());
    for (int i = 0; i < count; ++i) {
        auto* event = static_cast<AlbumEvent*>(events[i]);
        const COleDateTime day = DayOf(dates[i]);
        if (i < GetItemCount()) {
            AlbumItemEventsListCtrlItem* item = m_items[static_cast<size_t>(i)];
            if (item->GetEvent() == event && item->GetName().Compare(event->GetName()) == 0 && item->GetDate() == day)
                continue;
            // For the lines A, B, C and the wanted A, C, line B is replaced by C here and the old
            // C is removed by the loop below.
            DeleteLine(i);
        }
        InsertLine(i, event, day);
    }
    // Going backwards keeps the indexes of the lines still to be deleted valid.
    for (int line = GetItemCount() - 1; line >= count; --line)
        DeleteLine(line);

    if (remembered != nullptr) {
        int candidate = NoLine;
        for (int i = 0; i < GetItemCount(); ++i) {
            if (m_items[static_cast<size_t>(i)]->GetEvent() != remembered)
                continue;
            if (candidate == NoLine) {
                candidate = i;
            } else if (above > 0) {
                --above;
                candidate = i;
            }
        }
        if (candidate != NoLine)
            SetCurSel(candidate);
        remembered->Release();
    }
    UpdateLines();
}

// A WM_SIZE that arrives while a line is being inserted or deleted finds unequal counts and is
// ignored; SetDateRange calls this again when both sides match.
void AlbumItemEventsListCtrl::UpdateLines()
{
    if (GetSafeHwnd() == nullptr || GetItemCount() != GetCount())
        return;
    int widestDate = 0;
    for (AlbumItemEventsListCtrlItem* item : m_items)
        widestDate = std::max(widestDate, static_cast<int>(item->GetDateTextSize().cx));
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // Tab stops are in dialog units of the parent dialog.
    double pixelsToUnits = 1.0;
    if (CWnd* parent = GetParent()) {
        // MapDialogRect turns units into pixels, so mapping the width as if it were units gives
        // the ratio. If 200 maps to 350, the factor is 200/350; with a widest date of 60 pixels
        // the name column is 140 pixels and the tab stop 80 units.
        CRect units(0, 0, width, 0);
        ::MapDialogRect(parent->GetSafeHwnd(), &units);
        if (units.Width() > 0)
            pixelsToUnits = static_cast<double>(width) / units.Width();
    }
    m_nameColumnWidth = width - widestDate;
    int tabStop = static_cast<int>(std::lround(m_nameColumnWidth * pixelsToUnits));
    SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));

    const int available = width - widestDate - NameMargin;
    const int selection = GetCurSel();
    for (int line = 0; line < GetItemCount(); ++line) {
        AlbumItemEventsListCtrlItem* item = m_items[static_cast<size_t>(line)];
        // Fitting starts from the full name each time, so names grow back when the list is
        // widened.
        const CString wanted = available < item->GetNameSize().cx ? item->GetFittedText(available) : item->GetText();
        CString current;
        GetText(line, current);
        if (current.Compare(wanted) == 0)
            continue;
        // A list box cannot change a string in place. The new string goes in first and pushes the
        // old one down to line + 1, where it is deleted. This can lose or shift the selection,
        // which is why it is restored after the loop.
        InsertString(line, wanted);
        DeleteString(static_cast<UINT>(line + 1));
    }
    if (GetCurSel() != selection)
        SetCurSel(selection);
}

void AlbumItemEventsListCtrl::SelectDate(const COleDateTime& day)
{
    if (m_hold != 0 || GetSafeHwnd() == nullptr)
        return;
    AlbumItemEventsListCtrlItem** items = m_items.data();
    const int count = GetItemCount();
    int found = NoLine;
    AlbumItemEventsListCtrlItemSearch search;
    // The search needs the items in ascending date order. It may hit any line of the day, so the
    // loop steps back to the first one.
    if (search.Find(TRUE, items, day, count, &found)) {
        while (found > 0 && items[found - 1]->GetDate() == items[found]->GetDate())
            --found;
        SetCurSel(found);
    } else {
        SetCurSel(NoLine);
        if (count > 0) {
            int place = 0;
            AlbumItemEventsListCtrlItemInsersionSearch insertion;
            insertion.Find(TRUE, items, DayOf(day), count, &place);
            // A day without events scrolls to where it would stand. A place past the end is pulled
            // back: 5 in a list of 5 lines becomes 4.
            SetTopIndex(std::clamp(place, 0, count - 1));
        }
    }
    ShowSelectionToolTip();
}

void AlbumItemEventsListCtrl::ShowSelectionToolTip()
{
    const BOOL multiple = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // In a multiple-selection list GetCurSel does not tell which line is selected, so the caret
    // line stands in for it.
    ShowToolTip(multiple ? GetCaretIndex() : GetCurSel());
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        // The tip may already stand on this line in its former colours, so it is redrawn at once.
        m_toolTip.Invalidate();
        m_toolTip.UpdateWindow();
    }
}

void AlbumItemEventsListCtrl::CreateToolTip()
{
    if (m_toolTip.GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr)
        m_toolTip.Create(this);
}

// Hides the window but keeps the mouse capture; the next ShowToolTip that leaves the tip hidden
// gives it back.
void AlbumItemEventsListCtrl::HideToolTip()
{
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.Hide();
}

// The result is in client coordinates of the list, and a width of 0 means that the name fits.
CRect AlbumItemEventsListCtrl::GetToolTipRect(int line)
{
    CRect rect;
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return rect;
    // The line's own rectangle leads to no tip, as ShowToolTip wants one wider than the line.
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0)
        return rect;
    AlbumItemEventsListCtrlItem* item = GetItem(line);
    // This is the test by which UpdateLines shortens a name. A name of 150 pixels in a column of
    // 140 gives a tip of 150 plus the date's width and NameMargin.
    if (item != nullptr && m_nameColumnWidth < item->GetNameSize().cx + NameMargin)
        rect.right = rect.left + item->GetNameSize().cx + item->GetDateTextSize().cx + NameMargin;
    else
        rect.right = rect.left;
    return rect;
}

void AlbumItemEventsListCtrl::ShowToolTip(int line)
{
    CreateToolTip();
    if (m_toolTip.GetSafeHwnd() != nullptr) {
        CRect lineRect;
        const CRect tip = line == NoLine ? CRect() : GetToolTipRect(line);
        if (line == NoLine ||
            SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&lineRect)) == LB_ERR ||
            lineRect.Width() >= tip.Width()) {
            HideToolTip();
        } else {
            CRect screen = tip;
            ClientToScreen(&screen);
            // A right edge at 1950 on a screen 1920 wide moves the tip left by 30. The left edge
            // is corrected last, so a tip wider than the screen still shows its beginning.
            const int overRight = screen.right - ::GetSystemMetrics(SM_CXFULLSCREEN);
            if (overRight > 0)
                screen.OffsetRect(-overRight, 0);
            if (screen.left < 0)
                screen.OffsetRect(-screen.left, 0);
            m_toolTip.Show(screen, line);
        }
    }
    const BOOL visible = m_toolTip.GetSafeHwnd() != nullptr && m_toolTip.IsWindowVisible();
    // With the capture the list also gets mouse moves from outside its window. LineAt answers
    // NoLine for them, and so the tip disappears when the mouse leaves.
    if (visible && m_capture == 0) {
        if (CWnd::GetCapture() != this)
            CaptureMouse();
    } else if (!visible && m_capture != 0) {
        // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED, which runs
        // OnCaptureChanged before it returns.
        m_capture = 0;
        ::ReleaseCapture();
    }
}

void AlbumItemEventsListCtrl::CaptureMouse()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Windows can send WM_MOUSEMOVE although the mouse has not moved; OnMouseMove ignores a point
    // equal to this one.
    m_lastPoint = CPoint(cursor);
    SetCapture();
    m_capture = 1;
}

int AlbumItemEventsListCtrl::LineAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return NoLine;
    // Only lines from the top index down to the lower edge are tested. The empty space below the
    // last line gives NoLine, not the nearest line.
    for (int line = GetTopIndex(); line >= 0 && line < GetCount(); ++line) {
        CRect rect;
        if (GetItemRect(line, &rect) == LB_ERR || rect.top > client.bottom)
            break;
        if (rect.PtInRect(point))
            return line;
    }
    return NoLine;
}

// Accepts the list's top-level window, a window inside it or a popup it owns. GetActiveWindow
// gives null while another program is in front, so mouse moves then bring up no tip.
BOOL AlbumItemEventsListCtrl::IsOwnerActive() const
{
    CWnd* top = GetTopLevelParent();
    HWND active = ::GetActiveWindow();
    if (top == nullptr || active == nullptr)
        return FALSE;
    return active == top->GetSafeHwnd() || ::IsChild(top->GetSafeHwnd(), active) ||
           ::GetWindow(active, GW_OWNER) == top->GetSafeHwnd();
}

void AlbumItemEventsListCtrl::ActivateIfSelected(int line)
{
    if (line == NoLine || line != GetCurSel())
        return;
    // SendMessage returns only after the parent has handled the notification, so callers must have
    // their own state in order before they come here.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_ACTIVATEEVENT), reinterpret_cast<LPARAM>(m_hWnd));
}

void AlbumItemEventsListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    (void)flags;
    Default();
    if (point == m_lastPoint || !IsOwnerActive())
        return;
    m_lastPoint = point;
    ShowToolTip(LineAt(point));
}

void AlbumItemEventsListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    const int line = LineAt(point);
    // Must be read before Default, which moves the selection: a first click only selects a line,
    // and a press on the line already selected lets OnLButtonUp activate it.
    m_pressedLine = line != NoLine && line == GetCurSel() ? line : NoLine;
    // The list box takes the capture itself while the button is down, so the one held for the tip
    // is given back first.
    if (m_capture != 0) {
        m_capture = 0;
        ::ReleaseCapture();
    }
    Default();
    if (m_toolTip.GetSafeHwnd() != nullptr && m_toolTip.IsWindowVisible()) {
        m_toolTip.Invalidate();
        if (CWnd::GetCapture() != this)
            CaptureMouse();
    }
}

void AlbumItemEventsListCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    Default();
    if (CWnd::GetCapture() != this && m_toolTip.GetSafeHwnd() != nullptr && m_toolTip.IsWindowVisible())
        CaptureMouse();
    const int pressed = m_pressedLine;
    // Cleared before the notification, because the parent may open a dialog in it and further
    // mouse messages can then arrive. After a drag to another line the selection differs and
    // nothing is activated.
    m_pressedLine = NoLine;
    ActivateIfSelected(pressed);
}

void AlbumItemEventsListCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    Default();
    ActivateIfSelected(LineAt(point));
}

void AlbumItemEventsListCtrl::OnSize(UINT type, int cx, int cy)
{
    (void)type;
    (void)cx;
    (void)cy;
    Default();
    UpdateLines();
}

int AlbumItemEventsListCtrl::OnCreate(LPCREATESTRUCT lpcs)
{
    (void)lpcs;
    const int result = static_cast<int>(Default());
    CreateToolTip();
    return result;
}

void AlbumItemEventsListCtrl::OnKillFocus(CWnd* newWnd)
{
    Default();
    // The tip stays if the focus goes to the tip itself.
    if (newWnd == nullptr || newWnd->GetSafeHwnd() != m_toolTip.GetSafeHwnd())
        HideToolTip();
}

void AlbumItemEventsListCtrl::OnDestroy()
{
    // The tip reads the list's font and items when it paints, so it goes while the list's window
    // still exists.
    HideToolTip();
    if (m_toolTip.GetSafeHwnd() != nullptr)
        m_toolTip.DestroyWindow();
    Default();
}

void AlbumItemEventsListCtrl::OnCaptureChanged(CWnd* wnd)
{
    (void)wnd;
    Default();
    // The capture is already lost here. Only the flag is cleared, since ReleaseCapture could take
    // the capture from its new holder.
    m_capture = 0;
    HideToolTip();
}

LRESULT AlbumItemEventsListCtrl::OnWheelQuery(WPARAM, LPARAM)
{
    return 1;
}

BOOL AlbumItemEventsListCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // A wheel message goes to the shared handler first; one that arrives while the handler is at
    // work gets the list box's own scrolling. Without the test, a message passed back here by the
    // handler would go round again.
    if (!OUIMouseWheel::Instance().IsHandling())
        return OUIMouseWheel::HandleMessage(flags, delta, point, *this);
    return static_cast<BOOL>(Default());
}

void AlbumItemEventsListCtrl::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A list attached to an existing dialog control does not get WM_CREATE through OnCreate, so
    // the tip is made here as well; CreateToolTip does nothing if it already exists.
    CreateToolTip();
}

LRESULT AlbumItemEventsListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tip remembers a line number, which may mean another line once strings come or go, so it
    // is hidden before the list box handles the message.
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case ListBoxAddFile:
    case ListBoxDir:
    case LB_RESETCONTENT:
    case LB_SETCARETINDEX: HideToolTip(); break;
    default: break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

BOOL AlbumItemEventsListCtrl::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: {
        HideToolTip();
        CView* view = nullptr;
        // Walks up to the nearest frame window and remembers the innermost view on the way, which
        // then becomes the frame's active view. If the list is not inside a view, the active view
        // stays as it is. The message itself still goes on to the list.
        for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
            if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
                if (view != nullptr)
                    frame->SetActiveView(view);
                break;
            }
            if (view == nullptr)
                view = dynamic_cast<CView*>(parent);
        }
        break;
    }
    default: break;
    }
    return CListBox::PreTranslateMessage(pMsg);
}
