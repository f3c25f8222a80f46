#pragma once
// AlbumItemEventsListCtrl: the Events pane's list, one line an occurrence of an album event in
// the days the Month view shows, by day and then by name: the name, a tab and the date. Names
// too long for the pane end in "...", and a small tooltip shows the whole line of such a name
// while the pointer rests on it or while the Month view selected it. A second click on the
// selected line, or a double click, asks its parent to edit that event (LBN_ACTIVATEEVENT).
#include "platform/core/OleDateTime.h"
#include "platform/uihost/controls/ListBox.h"
#include "src/base/ArraySort.h"
#include "src/controls/ListBoxToolTip.h"
#include "src/tags/AlbumEvent.h"

#define LBN_ACTIVATEEVENT 1284

class AlbumItemEventsListCtrl;

// One line of the list: an event, the day it occurs on and the texts measured with the list's
// font. It holds a reference on the event while bound.
class AlbumItemEventsListCtrlItem {
public:
    AlbumItemEventsListCtrlItem();
    virtual ~AlbumItemEventsListCtrlItem();
    AlbumItemEventsListCtrlItem(const AlbumItemEventsListCtrlItem&) = delete;
    AlbumItemEventsListCtrlItem& operator=(const AlbumItemEventsListCtrlItem&) = delete;

    void Set(AlbumItemEventsListCtrl* owner, AlbumEvent* event, const COleDateTime& date);
    void Clear();
    void Measure();

    // The name, a tab and the date in the user's order of the parts.
    CString GetText() const;
    // The name shortened with "..." to fit the width, a tab and the date as day/month/year.
    CString GetFittedText(int width) const;
    CString GetName() const { return m_name; }
    CString GetDateText() const { return m_dateText; }
    AlbumEvent* GetEvent() const { return m_event; }
    const COleDateTime& GetDate() const { return m_date; }
    CSize GetDateTextSize() const { return m_dateTextSize; }
    CSize GetNameSize() const { return m_nameSize; }

    // The day in the user's order of the date parts, day and month with two digits, joined by "/".
    static CString FormatDate(const COleDateTime& date);

private:
    AlbumEvent* m_event = nullptr;
    COleDateTime m_date;
    AlbumItemEventsListCtrl* m_owner = nullptr;
    CSize m_dateTextSize{0, 0};
    CSize m_nameSize{0, 0};
    CString m_name;
    CString m_dateText;
};

// The whole line of a shortened name over the list: the name, a space and the date.
class AlbumItemEventsListCtrlToolTip : public ListBoxToolTip {
public:
    BOOL Create(CListBox* list) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class AlbumItemEventsListCtrlItemSearch : public ArraySearch<AlbumItemEventsListCtrlItem*, COleDateTime> {
public:
    BOOL IsLess(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key) override;
    BOOL IsGreater(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key) override;
};

class AlbumItemEventsListCtrlItemInsersionSearch
    : public ArrayInsertionSearch<AlbumItemEventsListCtrlItem*, COleDateTime> {
public:
    BOOL IsLess(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key) override;
    BOOL IsGreater(AlbumItemEventsListCtrlItem* const* element, const COleDateTime& key) override;
};

// Case-sensitive, in code-unit order, so capitals come before small letters.
class AlbumEventNameSort : public ArraySort<AlbumEvent*> {
public:
    BOOL IsLess(AlbumEvent* const* a, AlbumEvent* const* b) override;
    BOOL IsGreater(AlbumEvent* const* a, AlbumEvent* const* b) override;
};

class AlbumItemEventsListCtrl : public CListBox {
public:
    static constexpr int NoLine = -1;
    // Between the fitted name and the date.
    static constexpr int NameMargin = 10;

    AlbumItemEventsListCtrl();
    ~AlbumItemEventsListCtrl() override;

    // Refills the list with the occurrences of the album's events from the first to the last day,
    // keeping the lines that did not change and the selected occurrence.
    void SetDateRange(const COleDateTime& first, const COleDateTime& last);
    // Selects the first line of the day, or clears the selection and scrolls to where the day
    // would stand; nothing while held.
    void SelectDate(const COleDateTime& day);
    // Null out of range.
    AlbumItemEventsListCtrlItem* GetItem(int line) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // While the Month view follows the list's selection, the list keeps it.
    void SetHold() { m_hold = 1; }
    void ClearHold() { m_hold = 0; }
    BOOL IsHeld() const { return m_hold != 0; }

    void UpdateLines();
    void ShowToolTip(int line);
    void ShowSelectionToolTip();
    CRect GetToolTipRect(int line);
    int GetNameColumnWidth() const { return m_nameColumnWidth; }
    AlbumItemEventsListCtrlToolTip& GetToolTip() { return m_toolTip; }
    // The line whose rectangle holds the client point; NoLine for none.
    int LineAt(CPoint point) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnKillFocus(CWnd* newWnd);
    void OnDestroy();
    void OnCaptureChanged(CWnd* wnd);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnWheelQuery(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SortEventsOfEachDay(CArray<COleDateTime, const COleDateTime&>& dates, CPtrArray& events);
    void DeleteLine(int line);
    void InsertLine(int line, AlbumEvent* event, const COleDateTime& date);
    void CaptureMouse();
    void ActivateIfSelected(int line);
    BOOL IsOwnerActive() const;
    void HideToolTip();
    void CreateToolTip();

    std::vector<AlbumItemEventsListCtrlItem*> m_items; // owned, parallel to the strings
    int m_pressedLine = NoLine;
    int m_nameColumnWidth = 0;
    AlbumItemEventsListCtrlToolTip m_toolTip;
    CPoint m_lastPoint{0, 0};
    int m_capture = 0;
    int m_hold = 0;
};
