#pragma once
// FullScreenDlg: the heart of the full-screen viewer, a borderless child dialog over the whole
// frame holding one photo window, or two side by side or one above the other. The user steps
// through the viewing list, zooms and pans (both windows together when asked), turns, rates,
// tags and deletes; the edits wait in the session until the viewer closes.
#include "outside/ui/Dialog.h"
#include "src/output/FullScreenSession.h"
#include "src/tags/menu/TagMenu.h"

#include <memory>
#include <vector>

class AlbumItem;
class FullScreenBitmapWnd;
class FullScreenFrame;
class FullScreenLayoutDlg;
class FullScreenRatingsDlg;
class FullScreenZoomDlg;

// wParam: the layout, 0 to 2; 1294.
constexpr UINT WM_FULLSCREEN_SETLAYOUT = WM_USER + 270;

class FullScreenDlg : public OUIDialog {
public:
    static constexpr UINT IDD = 952;
    enum Layout { LayoutSingle = 0, LayoutSideBySide = 1, LayoutAboveBelow = 2 };

    // frame may be null for a dialog on a window of another kind: it then has no bar.
    explicit FullScreenDlg(FullScreenFrame* frame);
    ~FullScreenDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void SetItems(AlbumItem* start, const CTypedPtrArray<CPtrArray, AlbumItem*>* items);
    // FALSE, changing nothing, for an unknown layout or one that needs more photos than remain.
    BOOL SetLayout(int layout);
    // 0 next, 1 previous.
    void Step(int direction);
    void DeleteCurrent();
    void SetRating(int rating);
    void ApplyTransform(const O2DLtGeneral& transform);
    void ShowActionMenu(POINT point, UINT flags);
    void ZoomToFit();
    void SetZoomIndex(int index, BOOL keepCentre, BOOL refresh);
    int GetZoomIndexForPercent(float percent) const;
    int GetCurrentZoomIndex() const;
    void SetPanZoomSync(BOOL sync);
    void SyncWindows();
    void SetCurrentWindow(int index);

    FullScreenBitmapWnd* GetWindow(int index) const;
    int GetWindowIndex(const FullScreenBitmapWnd* window) const;
    int GetWindowCount() const { return static_cast<int>(m_windows.size()); }
    int GetCurrentWindowIndex() const { return m_currentWindow; }
    int GetLayout() const { return m_layout; }
    BOOL GetPanZoomSync() const { return m_panZoomSync; }
    int GetCurrentRating() const;
    // The item of the current window, or null.
    AlbumItem* GetCurrentItem() const;
    FullScreenFrame* GetFrame() const { return m_frame; }
    FullScreenSession& GetSession() { return m_session; }
    const FullScreenSession& GetSession() const { return m_session; }

    void GetDeletedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items) const { m_session.GetDeletedItems(items); }
    void GetTransformedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                             CArray<O2DLtGeneral, O2DLtGeneral>& transforms) const
    {
        m_session.GetTransformedItems(items, transforms);
    }
    void GetRatedItems(CTypedPtrArray<CPtrArray, AlbumItem*>& items, CArray<int, int>& ratings) const
    {
        m_session.GetRatedItems(items, ratings);
    }
    void GetItemsToTag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, FullScreenSession::TagLists& tags) const
    {
        m_session.GetItemsToTag(items, tags);
    }
    void GetItemsToUntag(CTypedPtrArray<CPtrArray, AlbumItem*>& items, FullScreenSession::TagLists& tags) const
    {
        m_session.GetItemsToUntag(items, tags);
    }

    void RefreshZoomPage();
    void RefreshLayoutPage();
    void RefreshRatingsPage();

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    LRESULT OnSetLayout(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CRect GetLayoutRect(int index) const;
    void LayoutWindows();
    void FillWindow(int index);
    void ShowItemInFirstWindow(AlbumItem* item);
    void ShowInWindow(int index, AlbumItem* item);
    // The items of every window but the one at the index (-1: of all).
    FullScreenSession::ItemSet GetShownItems(int except) const;
    AlbumItem* GetItemOf(int index) const;
    // Which of the bar's pages, when there is a bar.
    template <class Page>
    Page* FindPage() const;

    FullScreenFrame* m_frame;
    FullScreenSession m_session;
    int m_layout = LayoutSingle;
    std::vector<std::unique_ptr<FullScreenBitmapWnd>> m_windows;
    int m_currentWindow = -1;
    BOOL m_panZoomSync = FALSE;
    TagMenuMap m_attachMenuMap;
    TagMenuMap m_detachMenuMap;
};
