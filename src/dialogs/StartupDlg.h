#pragma once
// StartupDlg: the start-up wizard, through which a new album comes into being on a first run and
// on every File New. A frame without caption over a composed picture hosts the location and
// search pages in one page area; it opens an existing album itself and otherwise only collects
// the choices, which its caller reads once it has closed. While it exists it is the owner of the
// document manager's open prompt.
#include "outside/ui/Dialog.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/document/DocManager.h"
#include "src/dialogs/StartupLocDlg.h"
#include "src/dialogs/StartupSearchDlg.h"
#include "src/imaging/LtUserMemBitmap.h"

class CurrentUser;

class StartupDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_STARTUP;
    static constexpr int MarginLeft = 55;
    static constexpr int MarginTop = 25;
    static constexpr int MarginRight = 55;
    static constexpr int MarginBottom = 55;
    static constexpr BYTE VeilAlpha = 0xE9;
    static constexpr int ShadowSize = 10;
    static constexpr int ButtonDrop = 10;

    // albumOpen enables Cancel. The document manager opens an existing album; null refuses it.
    StartupDlg(CurrentUser& user, LumivaultDocManager* documents, BOOL albumOpen, CWnd* parent,
               const CString& documentName, const CString& extension);
    ~StartupDlg() override;
    StartupDlg(const StartupDlg&) = delete;
    StartupDlg& operator=(const StartupDlg&) = delete;

    // The wizard that exists now, or null.
    static StartupDlg* GetInstance();

    BOOL OnInitDialog() override;

    StartupLocDlg& GetLocationPage() { return m_location; }
    StartupSearchDlg& GetSearchPage() { return m_search; }
    int GetPageIndex() const { return m_page; }
    BOOL HasOpenedExisting() const { return m_openedExisting; }
    const CRect& GetBannerRect() const { return m_bannerRect; }
    const CRect& GetPageRect() const { return m_pageRect; }
    const LtUserMemBitmapPtr& GetComposedBackground() const { return m_composed; }

    // What the document manager makes of the wizard's end: cancelled, opened, or a new album.
    StartupChoice MakeChoice(INT_PTR result) const;

    void OnNext();
    void Finish();

protected:
    void OnOK() override { Finish(); }
    void OnCancel() override;
    // Escape ends the wizard from anywhere in it, even while its Cancel button is disabled.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL ending);
    DECLARE_MESSAGE_MAP()

    // The prompt for an album file; TRUE with its path. The tests answer here.
    virtual BOOL PromptForAlbum(CString& path);
    virtual void OpenAlbum(const CString& path);
    virtual void ReportRefusedName();

private:
    void LoadPictures();
    void ComputeLayout();
    void ComposeBackground();
    // The ground at scale pixels a point from those pictures: the background stretched over the
    // client area, the veils, the banner over the top right corner and the shadows.
    LtUserMemBitmapPtr Compose(int scale, LtUserMemBitmap* picture, LtUserMemBitmap* banner) const;
    // The ground at twice the size from the pictures' sharper forms, kept as the ground's own, and
    // its part under the pages as theirs.
    void ComposeSharperBackground();
    void PlaceOnMonitor();
    void PlaceButtons();
    void ShowPage();
    void UpdateNextButton();

    CurrentUser& m_user;
    LumivaultDocManager* m_documents;
    StartupLocDlg m_location;
    StartupSearchDlg m_search;
    int m_page = 0;
    BOOL m_searchVisited = FALSE;
    BOOL m_openedExisting = FALSE;
    BOOL m_albumOpen;
    CSize m_clientSize;
    CRect m_bannerRect;
    CRect m_pageRect;
    LtUserMemBitmapPtr m_picture;
    LtUserMemBitmapPtr m_banner;
    LtUserMemBitmapPtr m_composed;
    // The part of the ground under the pages, which both paint.
    LtUserMemBitmapPtr m_pageBackground;
};
