#pragma once
// PhotowellModeSelectTool: the select tool of the photowell family's thumbnail grid. It turns
// clicks, modifier clicks and keys into selection, focus and scrolling commands; drags the resize
// corner, a rubber band from empty space or the view with the middle button; opens the in-place
// date and time editors, rates by a click on the stars, opens projects on a double click and
// gives the cells' tooltips. What lies under the pointer comes from its hit-test tracker.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/tools/AlbumModeTool.h"
#include "src/views/tools/PanGesture.h"

#include <memory>
#include <vector>

class AlbumItemTag;
class Cmd;
class CFont;
class NativePhotowellOLEDragItem;
class PhotowellDateTimeCtrl;
class PhotowellModeDragSourceHelper;
class PhotowellModeHitTestTracker;
class PhotowellModeItemHoverPreview;

// An item the rubber band touches, with its cell in layout coordinates.
struct tagDragSelectionItem {
    PhotowellModeItem* m_item;
    CRect m_cell;
};

class PhotowellModeSelectTool : public AlbumModeTool {
public:
    enum TrackKind { TrackNone = 0, TrackResize = 1, TrackBand = 2, TrackDrag = 3 };
    enum EditKind { EditNone = 0, EditTime = 1, EditDate = 2 };
    // The keys of the tool's own timer window.
    enum TimerKey : UINT { BandScrollTimer = 106, PanTimer = PanGesture::TimerKey, DragAnimationTimer = 208, DragScrollTimer = 210 };
    static constexpr UINT GestureTimerPeriod = 200;
    static constexpr int WheelStep = WheelLines::Notch;
    static constexpr UINT EditorControlId = 197;

    PhotowellModeSelectTool(CWnd* view, PhotowellMode* mode);
    ~PhotowellModeSelectTool() override;

    void OnButtonDoubleClick(UINT flags, const CPoint& point) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnRightButtonDown(UINT flags, const CPoint& point) override;
    void OnMiddleButtonDown(UINT flags, const CPoint& point) override;
    void OnButtonUp(UINT flags, const CPoint& point) override;
    BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags) override;
    void Activate() override;
    void Reset() override;
    void OnHover(const CPoint& point) override;
    BOOL IsPressed() override;
    void UpdateCursor() override;
    int HitTest() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    BOOL CanCancel() override { return m_trackKind != TrackDrag ? TRUE : FALSE; }
    void Draw(LtUserMemBitmapPtr target) override;
    void OnTimer(UINT key) override;
    BOOL GetToolTipText(NMTTDISPINFO* info) override;
    BOOL GetToolTipRect(int* toolTipId, CRect* rect) override;
    void EndEdits() override;
    BOOL IsEditing() override { return m_editedItem != nullptr ? TRUE : FALSE; }
    void OnDocumentCleared() override;
    void CommitEdit(BOOL keepPosition) override;

    // Called by the tracker when what lies under the pointer changed.
    virtual void OnHitChanged(PhotowellModeItem* oldItem, PhotowellModeItem* newItem, int oldKind, int newKind,
                              int oldStar, int newStar, AlbumItemTag* oldTag, AlbumItemTag* newTag, BOOL oldOverflow,
                              BOOL newOverflow);
    virtual void CreateHitTestTracker();
    // The drag of the selected items, as their files and as album items; returns when the drag is
    // over. Over its own photowell in album-time order the cells open a gap where they would go.
    virtual void DragItems();
    // The picture of the items' cells and the press point's place in it; with the size limit set
    // the picture is at most 400 pixels a side, and the flag is cleared when it fitted anyway.
    virtual BOOL MakeDragImage(const PhotowellModeItemArray& items, BOOL& sizeLimit, LtUserMemBitmapPtr& bitmap,
                               CPoint& offset);
    // One undo step that moves the items to the album position.
    virtual void MoveItemsTo(const CPtrArray& albumItems, int position);
    virtual void AddFiles(const CStringArray& names);
    void OnDrop(COleDataObject* data) override;
    void OnDragOver(CWnd* window, COleDataObject* data) override;
    void OnDragLeave(CWnd* window) override;
    virtual void UpdateBandSelection();
    virtual CSize GetMinItemSize();
    virtual int GetDragThresholdFor(int hitKind) { return hitKind == 3 ? 0 : 5; }
    virtual BOOL IsSelectableKind(int hitKind) { return hitKind != 3 ? TRUE : FALSE; }
    virtual BOOL SelectsOnPress(int hitKind) { return hitKind != 4 && hitKind != 5 && hitKind != 8 ? TRUE : FALSE; }
    virtual void SelectAt(UINT flags, const CPoint& point);
    virtual void ApplySelection(UINT flags, PhotowellModeItem* item, BOOL setKeyboardFocus);
    virtual int Navigate(UINT key, UINT repeatCount, UINT keyFlags);
    virtual void DeleteSelection();
    virtual void StoreSelection();
    virtual void DrawHoverFrame(LtUserMemBitmapPtr target);
    virtual void DrawResizeGrip(LtUserMemBitmapPtr target);
    virtual void DrawResizeFeedback(LtUserMemBitmapPtr target);
    virtual void DrawDragFeedback(LtUserMemBitmapPtr target);
    virtual void DrawBand(LtUserMemBitmapPtr target);
    virtual void DrawPanMarker(LtUserMemBitmapPtr target);
    virtual void DrawRatingHover(LtUserMemBitmapPtr target);
    virtual void BeginEdit();
    virtual int BeginDateEdit();
    virtual int BeginTimeEdit();
    virtual int ClickRating();
    // One step of every sliding cell; cells back home are forgotten.
    virtual void OnDragAnimationTimer();

    PhotowellModeItem* GetHitItem() const;
    int GetDropLeftIndex() const { return m_dropLeftIndex; }
    int GetDropRightIndex() const { return m_dropRightIndex; }
    const std::vector<std::unique_ptr<NativePhotowellOLEDragItem>>& GetDragFeedbackItems() const { return m_dragItems; }
    void SetVistaFlag(BOOL vista) { m_vistaFlag = vista; }
    void EndPan();
    int GetPanDirection();
    void HideDateEditor();
    void HideTimeEditor();
    BOOL CanEditItemDate(PhotowellModeItem* item, BOOL writableCheck);
    void SetEditFont(PhotowellDateTimeCtrl* control);

    PhotowellMode* GetPhotowellMode() const { return m_photowellMode; }
    PhotowellModeHitTestTracker* GetTracker() const { return m_tracker.get(); }
    PhotowellModeItemHoverPreview* GetHoverPreview() const { return m_hoverPreview.get(); }
    int GetTrackKind() const { return m_trackKind; }
    BOOL IsPanning() const { return m_pan.IsActive(); }
    int GetEditKind() const { return m_editKind; }
    PhotowellModeItem* GetEditedItem() const { return m_editedItem; }
    PhotowellDateTimeCtrl* GetDateEditor() const { return m_dateEditor.get(); }
    const CRect& GetBandRect() const { return m_bandRect; }
    const CRect& GetResizeRect() const { return m_resizeRect; }
    const CRect& GetPanMarkerRect() const { return m_pan.GetMarker(); }
    BOOL IsDeferredSelection() const { return m_deferredSelection; }
    HCURSOR GetCurrentCursor() const { return m_currentCursor; }
    // The tooltip texts of the picture area and of the tag overflow icon.
    CString GetItemDescription(PhotowellModeItem* item) const;
    CString GetTagList(PhotowellModeItem* item) const;
    // The items are about to go: the tool and its tracker forget them.
    void ForgetItems(const CPtrArray& items);
    void ForgetAllItems();

protected:
    // The mode ends every tool's edits; TRUE when a panning had to end too.
    BOOL EndEditsAndPanning();
    // While the high bit of the key's state is set.
    static BOOL IsKeyHeld(int key);
    // The item's cell in window coordinates; FALSE when it is not shown.
    BOOL GetItemWindowRect(PhotowellModeItem* item, CRect& cell) const;
    void InvalidateItem(PhotowellModeItem* item);
    int GetScrollPosition(int bar) const;
    void ScrollAtEdges(UINT key);
    void ScrollPan();
    int BeginCaptionEdit(int kind);
    void HideEditor(int kind);
    void RunDocumentCommand(Cmd* command);

    PhotowellMode* m_photowellMode;
    int m_trackerDelay = 500;
    std::unique_ptr<PhotowellModeHitTestTracker> m_tracker;
    std::unique_ptr<PhotowellModeItemHoverPreview> m_hoverPreview;
    int m_trackKind = TrackNone;
    int m_resizeItemIndex = -1;
    CRect m_resizeStartRect{0, 0, 0, 0};
    CRect m_resizeRect{0, 0, 0, 0};
    CSize m_resizeStartSize{0, 0};
    CSize m_minItemSize{0, 0};
    CRect m_bandRect{0, 0, 0, 0};
    PhotowellModeItemArray m_bandStartSelection;
    std::vector<tagDragSelectionItem> m_bandItems;
    int m_edgeScrollDivisor = 50;
    int m_itemMargin = 0;
    BOOL m_vistaFlag = TRUE;
    float m_gapAnimationFactor = 0.2f;
    int m_gapWidth = 25;
    int m_dropLeftIndex = -1;
    int m_dropRightIndex = -1;
    PanGesture m_pan;
    BOOL m_deferredSelection = FALSE;
    HCURSOR m_resizeCursor = nullptr;
    HCURSOR m_editCursor = nullptr;
    HCURSOR m_ratingCursor = nullptr;
    HCURSOR m_busyCursor = nullptr;
    HCURSOR m_arrowCursor = nullptr;
    HCURSOR m_currentCursor = nullptr;
    BOOL m_bandFill = TRUE;
    std::unique_ptr<AlbumModeToolNotifyWnd> m_timerWindow;
    std::unique_ptr<PhotowellDateTimeCtrl> m_dateEditor;
    std::unique_ptr<CFont> m_editFont;
    PhotowellModeItem* m_editedItem = nullptr;
    int m_editKind = EditNone;
    CRect m_largestDragImage{0, 0, 400, 400};
    std::vector<std::unique_ptr<NativePhotowellOLEDragItem>> m_dragItems;
    std::unique_ptr<PhotowellModeDragSourceHelper> m_dragImage;
    int m_maxToolTipItems = 5;
    int m_maxToolTipTags = 5;
    WheelLines m_wheelLines;
};
