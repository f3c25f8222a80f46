#pragma once
// The pages of the search-filter context: media type, rating, import history, text, and the
// date and file properties. Each starts with a tick box that switches its filter on or off and,
// but the media page, an arrow button that opens the filter's settings; their commands go to the
// photowell's command target, which also sets the buttons' states and texts. The text page runs
// its search itself on Enter, and the import page shows the newest imports' thumbnails.
#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "platform/uihost/controls/Controls.h"
#include "src/controls/DynamicLayout.h"
#include "src/frame/ContextDlg.h"

class AlbumItem;

// The commands of the search filters that have neither prompt nor tooltip.
namespace SearchBarCommand {
constexpr UINT MediaTypeTag = 3566;
constexpr UINT RatingTag = 3571;
constexpr UINT ImportSessionTag = 3578;
constexpr UINT TextTag = 3580;
constexpr UINT DatePropertyTag = 3582;
constexpr UINT FirstImportTile = 3597;
constexpr UINT ImportDescriptionTile = 3599;
} // namespace SearchBarCommand

// A rating star: grey, gold while checked, pale gold under the pointer (hot wins), no frame.
class RatingsBtn : public ThemeBtn {
public:
    RatingsBtn() { m_hitParts = PartImage; }
    ~RatingsBtn() override = default;
    void DrawFrame(CDC* dc, const CRect& clip) override;
    void DrawImage(CDC* dc, const CRect& clip) override;
    BOOL GetStateBitmap(HBITMAP& bitmap, POINT& source) override;
};

// A tile of the import history: an item's thumbnail fitted into a framed white square.
class HistoryContextDlgBtn : public ThemeBtn {
public:
    ~HistoryContextDlgBtn() override = default;
    BOOL CreateWithSize(ThemeBtnBar* bar, UINT commandId, CSize size) override;
    void Paint(CDC* dc, BOOL framePass, const CRect& clip) override;
    // FALSE when the view has no picture for the item yet; a null item leaves the tile empty.
    BOOL SetItem(AlbumItem* item);
    LtUserMemBitmap* GetTilePicture() const { return m_tile.GetPtr(); }

private:
    BOOL RenderTile(AlbumItem* item);

    Kernel::CPtr<LtUserMemBitmap> m_tile;
};

// The search field: Enter runs the text search, Escape hands the keyboard to the album view.
class TextSearchEdit : public CEdit {
public:
    BOOL IsRunning() const { return m_running; }
    // The text filter switched on for the text, off for none, as one Back step.
    void RunSearch();

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_running = FALSE;
};

// What the five pages share: the tick box at the top left and the arrow button of the settings.
class SearchContextDlg : public ContextDlg {
public:
    static constexpr CPoint TickCentre{12, 12};
    void DoDataExchange(CDataExchange* pDX) override { ContextDlg::DoDataExchange(pDX); }
    UINT GetTemplateId() const override { return m_templateId; }

protected:
    SearchContextDlg(ContextBar* owner, UINT templateId) : ContextDlg(owner), m_templateId(templateId) {}
    // Creates the tick box with its label; the layout never moves it.
    void AddTickBox(UINT command, UINT label);
    // Creates the arrow button and returns its centre.
    ThemeBtn* AddArrowButton(UINT command, CPoint centre);

    UINT m_templateId;
    std::unique_ptr<DynamicLayout> m_layout;
};

class MediaTypeContextDlg : public SearchContextDlg {
public:
    explicit MediaTypeContextDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    int GetMinWidth() override;
    void RepositionButtons(int width);

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CSize m_buttonCell{0, 0};
    int m_buttonCount = 4;
};

class RatingsContextDlg : public SearchContextDlg {
public:
    explicit RatingsContextDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    int GetMinWidth() override;
    UINT GetHitParts(int index) override;
    void RepositionButtons(int width);

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CSize m_buttonCell{0, 0};
};

class HistoryContextDlg : public SearchContextDlg {
public:
    static constexpr UINT RetryTimerKey = 311;

    explicit HistoryContextDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    int GetMinWidth() override { return GetRowWidth(m_narrowTileCount); }
    UINT GetHitParts(int index) override;
    void OnNotify(UINT key) override;
    using CWnd::OnNotify;

    // The import sessions the page shows, newest first: those the import-history tag chooses,
    // or all of them without that tag.
    static void CollectSessions(CPtrArray& sessions);
    void Refresh();
    void ClearTiles();
    BOOL IsThumbnailIdShown(const GUID& id) const;
    int GetRowWidth(int count) const;
    int GetShownTileCount() const { return m_shownTileCount; }
    BOOL IsRetryTimerRunning() const;
    void RepositionButtons(int width);
    void UpdateRowLength();

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void CentreDescription();
    void StopRetryTimer();

    int m_shownTileCount = 5;
    int m_narrowTileCount = 4;
    int m_wideTileCount = 5;
    int m_pageSideMargin = 10;
    int m_spacing = 2;
    CSize m_tileSize{30, 30};
    CArray<GUID> m_shownThumbnailIds;
    std::vector<CPoint> m_narrowCentres, m_wideCentres;
    std::vector<int> m_narrowModes, m_wideModes;
    HistoryContextDlgBtn* m_fifthTile = nullptr;
    int m_retryInterval = 1000;
};

class TextSearchContextDlg : public SearchContextDlg {
public:
    explicit TextSearchContextDlg(ContextBar* owner);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    int GetMinWidth() override;
    void PaintBackground(const CRect& clip) override;
    TextSearchEdit* GetEdit() { return m_edit.get(); }
    CRect GetEditRect();
    void RepositionControls(int width);

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<TextSearchEdit> m_edit;
    int m_pageSideMargin = 10;
    int m_leftCapWidth = 0;
    int m_middleWidth = 91;
    int m_rightCapWidth = 0;
    int m_fieldTop = 26;
    Kernel::CPtr<LtUserMemBitmap> m_leftCap, m_middle, m_rightCap;
};

class OtherContextDlg : public SearchContextDlg {
public:
    explicit OtherContextDlg(ContextBar* owner);
    BOOL OnInitDialog() override;
    int GetMinWidth() override { return 80; }
    int GetMaxWidth() override { return GetMinWidth() + 20; }
    void PaintBackground(const CRect& clip) override;
    void RepositionButtons(int width);
    CPoint GetPictureCentre() const { return m_pictureCentre; }

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CPoint m_pictureCentre{0, 0};
    Kernel::CPtr<LtUserMemBitmap> m_picture;
};
