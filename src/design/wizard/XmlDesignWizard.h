#pragma once
// XmlDesignWizard: the one open design and the modal window it is made in. Before its window
// shows it prepares what every page, draw object and gallery asks of it
// (XmlDesignWizard::GetInstance): the calendar's months with the album's event and holiday texts
// for their days, the design library (DesignResources), the effects by name and the album photos
// the design may use. The window holds a button bar, the page list (calendars and photo albums),
// the canvas of the active page and the strip of the design's photos; its commands go to the
// command target the program installs (SetTargetMaker). DoModal gives IDOK when the design was
// saved: GetDesignXml and CollectDesignPhotos then hold it.
#include "outside/burn/XmlEffect.h"
#include "outside/ui/CmdGrpMgr.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "src/imaging/Shadow.h"
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "src/design/model/XmlDesignPageContext.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/DesignResources.h"

#include <memory>
#include <vector>

class AlbumEvents;
class CmdItemLock;
class ThemeBtn;
class ThemeBtnBarWnd;
class XmlDesignWizardWnd;
class CLayerEffects;
class AlbumItem;
class CurrentUser;
class XmlDesignItem;
class XmlDesignPage;
class XmlDesignPagePreserve;
class XmlDesignTemplate;
class XmlDesignWizardPage;
class XmlDesignSwatch;
class XmlDesignWizardItemSwatch;
class XmlDesignWizardSwatch;
class XmlDesignWnd;

class XmlDesignWizard : public CDialog, public OUIBroadcast, public XmlDesignPageContext {
    DECLARE_DYNAMIC(XmlDesignWizard)

public:
    static constexpr UINT IDD = 800;
    // The button bar's commands and those of the page list and the photo strip.
    static constexpr UINT AddPageCommand = 3602;
    static constexpr UINT DeletePageCommand = 3603;
    static constexpr UINT ThemesCommand = 3604;
    static constexpr UINT DesignsCommand = 3605;
    static constexpr UINT BackgroundsCommand = 3606;
    static constexpr UINT PrintCommand = 3607;
    static constexpr UINT SaveAndCloseCommand = 3608;
    static constexpr UINT AddPhotosCommand = 3621;
    // Child window ids.
    static constexpr UINT ButtonBarId = 335;
    static constexpr UINT CanvasId = 340;
    static constexpr UINT PageListId = 343;
    static constexpr UINT PhotoStripId = 347;
    static constexpr int ShadowSize = 5;
    static constexpr CSize MinimumSize{640, 480};

    // Where the four children go in a client rectangle, the page list empty when not shown.
    struct ChildPlaces {
        CRect buttonBar;
        CRect pageList;
        CRect canvas;
        CRect photoStrip;
    };
    static ChildPlaces ComputeChildPlaces(const CRect& client, bool showsPageList);
    // The design kind of an item's kind bits, a postcard when they name none; any other kind
    // than the four is a postcard too.
    static int KindFromItem(const AlbumItem* item);
    static int ValidateKind(int kind);

    // Makes the wizard's command target; the program installs it at start-up, since the target
    // lives above the design. Without one the wizard's buttons do nothing.
    using TargetMaker = std::unique_ptr<OUICmdTarget> (*)(XmlDesignWizard* wizard);
    static void SetTargetMaker(TargetMaker maker);
    // Answers Calendar Properties in place of the user; for tests. Without one the dialog opens.
    using CalendarMonthsAsker = INT_PTR (*)(COleDateTime& start, COleDateTime& end);
    static void SetCalendarMonthsAsker(CalendarMonthsAsker asker);
    // Answers "Choose Theme" in place of the user (the result and the theme's name); for tests
    // and pictures. Without one the dialog opens.
    using ThemeChooser = INT_PTR (*)(CString& themeName);
    static void SetThemeChooser(ThemeChooser chooser);

    // Texts of one month's days: as many empty ones as the month has leading empty cells, then
    // one a day from the 1st.
    using MonthDayTexts = std::vector<CString>;

    // A new design of the kind from the chosen photos; the displayed and album photos may be
    // added to it. The lists hold AlbumItem pointers.
    XmlDesignWizard(const CString& title, int kind, const CPtrArray& chosen, const CPtrArray& displayed,
                    const CPtrArray& album);
    // The design item edited; its kind follows the item's.
    XmlDesignWizard(const CString& title, XmlDesignItem* edited, const CPtrArray& displayed, const CPtrArray& album);
    ~XmlDesignWizard() override;

    // The open design, or null.
    static XmlDesignWizard* GetInstance();

    // The preparation, then the window; IDCANCEL without a window when the preparation failed,
    // after a message naming the design library's directory that was missing or empty.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Calendars and photo albums have a page list; cards have one page and none.
    bool ShowsPageList() const;
    // Whether the pages may be added and deleted: the window is ready and the design a photo album.
    bool CanChangeDesign() const;
    int GetWizardReady() const { return m_wizardReady; }
    int GetStartedFromItem() const { return m_startedFromItem; }
    int GetSaveWithoutAsking() const { return m_saveWithoutAsking; }
    void SetSaveWithoutAsking(int save) { m_saveWithoutAsking = save; }
    // Closing: whether the window may close now (the design saved into DesignXml when the user
    // said so), then the dialog ended with IDOK when there is a design to store.
    bool QueryClose();
    // The string of the question asked on closing a new or an edited design of the kind.
    static UINT SaveQuestionId(int kind, bool edited);
    ThemeBtnBarWnd* GetButtonBar() const { return m_buttonBar.get(); }
    // The button of the command on the bar, or null.
    ThemeBtn* GetBarButton(UINT commandId) const;
    // The page list's Add Page or Delete Page button (photo albums only), or null.
    ThemeBtn* GetPageButton(UINT commandId) const;
    // The page list panel (its window only for calendars and photo albums) and the photo strip.
    XmlDesignWizardSwatch* GetPageList() const { return m_pageList.get(); }
    XmlDesignWizardItemSwatch* GetPhotoStrip() const { return m_photoStrip.get(); }
    XmlDesignWizardWnd* GetWizardCanvas() const { return m_canvasWnd.get(); }
    OUICmdTarget* GetCommandTarget() const { return m_target.get(); }
    // The theme chosen for a new design: "Choose Theme" shown centred on the wizard. IDOK with
    // the theme's name (empty: the default template stays), anything else closes the wizard.
    virtual INT_PTR ChooseTheme(CString& themeName);

    // What DoModal does before its window shows, in order: the calendar's months, the library's
    // resources, its directories, the default templates. FALSE at the first step that fails.
    BOOL Prepare();
    BOOL PrepareCalendar();
    BOOL LoadResources() { return m_resources.LoadResources() ? TRUE : FALSE; }
    BOOL LoadDirectories() { return m_resources.LoadDirectories() ? TRUE : FALSE; }
    BOOL ReadDefaultTemplates() { return m_resources.ReadDefaultTemplates() ? TRUE : FALSE; }
    // The directory LoadDirectories found missing or empty ("Colours"...); empty otherwise.
    const CString& GetFailedDirectory() const { return m_resources.GetFailedDirectory(); }

    int GetDesignKind() const { return m_kind; }
    const CString& GetTitle() const { return m_title; }
    XmlDesignItem* GetEditedItem() const { return m_edited; }
    CString GetDefaultTemplate() const { return m_resources.GetDefaultTemplate(m_kind); }
    RegistryKeyTree* GetTemplateKeyTree(int kind) const { return m_resources.GetTemplateKeyTree(kind); }
    DesignResources& GetResources() { return m_resources; }

    XmlObjectDir* GetImagesDir() const { return m_resources.GetDirectory(DesignResources::Images); }
    XmlObjectDir* GetEffectsDir() const { return m_resources.GetDirectory(DesignResources::Effects); }
    XmlObjectDir* GetEffectThemesDir() const override { return m_resources.GetDirectory(DesignResources::EffectThemes); }
    XmlObjectDir* GetLayoutsDir() const override { return m_resources.GetDirectory(DesignResources::Layouts); }
    XmlObjectDir* GetMultiLayoutsDir() const override { return m_resources.GetDirectory(DesignResources::MultiLayouts); }
    XmlObjectDir* GetTemplatesDir() const override { return m_resources.GetDirectory(DesignResources::Templates); }
    XmlObjectDir* GetBackgroundsDir() const { return m_resources.GetDirectory(DesignResources::Backgrounds); }
    XmlObjectDir* GetColoursDir() const { return m_resources.GetDirectory(DesignResources::Colours); }
    XmlObjectDir* GetOpacitiesDir() const { return m_resources.GetDirectory(DesignResources::Opacities); }
    XmlObjectDir* GetCalendarsDir() const { return m_resources.GetDirectory(DesignResources::Calendars); }
    XmlDesignSyncBitmapCache* GetBackgroundCache() const { return m_resources.GetCache(DesignResources::BackgroundCache); }
    XmlDesignSyncBitmapCache* GetItemImageCache() const { return m_resources.GetCache(DesignResources::ItemImageCache); }
    XmlDesignSyncBitmapCache* GetMaskCache() const { return m_resources.GetCache(DesignResources::MaskCache); }
    XmlDesignSyncBitmapCache* GetPhotoCache() const { return m_resources.GetCache(DesignResources::PhotoCache); }
    Kernel::CPtr<LtUserMemBitmap> GetDefaultPhotoBitmap() const { return m_resources.GetDefaultPhotoBitmap(); }
    Kernel::CPtr<OrvelAV::CRenderEngine> GetRenderEngine() const { return m_resources.GetRenderEngine(); }

    // Photos.
    AlbumItem* FindAlbumItem(const GUID& id) const override;
    // What "Add Photos" offers: the photos the album view showed, and every album photo.
    const std::vector<Kernel::CPtr<AlbumItem>>& GetDisplayedPhotos() const { return m_displayed; }
    const std::vector<Kernel::CPtr<AlbumItem>>& GetAlbumPhotos() const { return m_album; }
    int BuildItemIndex();
    int GetItemIndexCount() const { return static_cast<int>(m_itemIndex.size()); }

    // The effects directory's objects of those names, in order, names not found skipped; FALSE
    // when the directory is missing. Drawing them belongs to the draw objects.
    BOOL ApplyEffectNames(std::vector<XmlEffect*>& effects, const CStringArray& names) const;
    // The same effects as the layer effects a draw object draws with; FALSE when the directory
    // is missing, and the effects are then left as they were.
    BOOL ApplyEffectNames(CLayerEffects& effects, const CStringArray& names) const;

    // Calendar.
    const COleDateTime& GetStartMonth() const { return m_startMonth; }
    const COleDateTime& GetEndMonth() const { return m_endMonth; }
    int CountCalendarMonths() const;
    void GetMonthEventTexts(int monthIndex, MonthDayTexts& out) const;
    void GetMonthHolidayTexts(int monthIndex, MonthDayTexts& out) const;
    // A Monday-first grid column (Monday 0 .. Sunday 6) as the calendar's week starts.
    int GetFirstDayOffset(int offset) const;

    // Pages, in page order; the list holds a reference to each.
    XmlDesignWizardPage* GetPageAt(int index) const;
    // -1 when the page is not in the list.
    int GetPageIndex(const XmlDesignPage* page) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetActivePageIndex() const;
    XmlDesignWizardPage* GetActivePage() const { return m_activePage; }
    // A negative index inserts first, one past the end appends.
    void InsertPage(XmlDesignWizardPage* page, int index);
    void AppendPage(XmlDesignWizardPage* page);
    bool RemovePage(int index);
    // Makes the page active; pages beyond the most recently activated twelve let their draw
    // objects go.
    void SetActivePage(XmlDesignWizardPage* page);
    // The pages a template gives the design: a calendar month each, or a layout each of its
    // multi-layout; existing pages are filled again, surplus ones removed.
    void FlowTemplate(const CString& templateName, XmlDesignPagePreserve& preserve);
    void BuildPages(const XmlDesignTemplate& designTemplate, XmlDesignPagePreserve& preserve, int count);
    // The stored design: the design item's text when one is edited. A collection of pages.
    const CString& GetDesignXml() const { return m_designXml; }
    void SetDesignXml(const CString& xml) { m_designXml = xml; }
    // The pages of the stored design, read from memory; false (and no pages) when the list is
    // not empty, the text does not parse or its root is no collection holding a page.
    bool LoadDesignPages();
    // The pages as the stored design's text.
    void SaveDesignXml();
    // The album photos the pages' placeholders hold, each once, in order of first use. TRUE.
    BOOL CollectDesignPhotos(std::vector<AlbumItem*>& photos) const;
    // The canvas that shows the active page, while there is one.
    void SetCanvas(XmlDesignWnd* canvas) { m_canvas = canvas; }
    XmlDesignWnd* GetCanvas() const { return m_canvas; }
    // The gallery of the pages, while there is one.
    void SetPageGallery(XmlDesignSwatch* gallery) { m_pageGallery = gallery; }
    XmlDesignSwatch* GetPageGallery() const { return m_pageGallery; }
    O2DLtGeneral GetViewTransform(const XmlDesignLayout& layout) const override;
    int GetModified() const { return m_modified; }
    void SetModified(int modified) { m_modified = modified; }
    static constexpr int MostRecentlyUsedLimit = 12;

    // Where the events and the week's first day come from; the album's by default.
    void SetAlbumEvents(AlbumEvents* events) { m_events = events; }
    void SetSundayStart(bool sundayStart) { m_sundayStart = sundayStart; }
    void SetUser(CurrentUser* user) { m_user = user; }

protected:
    // The months of a new calendar, asked in Calendar Properties; the dialog's result.
    virtual INT_PTR AskCalendarMonths(COleDateTime& start, COleDateTime& end);
    // Whether to save: IDYES, IDNO or IDCANCEL; Yes without asking after Save and Close.
    virtual int AskSaveDesign();
    // Tells the user the design library cannot be used.
    virtual void ReportLibraryFailure(const CString& directory);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Return on a pane outside the canvas: nothing. Only closing stores the design, after its
    // question; ending here would store the pages as they were before, or none.
    void OnOK() override {}
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnDestroy();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void CommonSetUp();
    void TakeLocks();
    // The window's part released in the destructor: locks, panels, target, canvas.
    void ReleaseWindowPart();
    void CreateButtonBar();
    void CreatePanels();
    void LayoutChildren();
    // The panes that cast shadows: the canvas and, when shown, the page list.
    std::vector<CRect> ShadowedPanes() const;
    void StartDesign();

    void TakeAlbumSettings();
    void BuildMonthDayTexts(int year, int month);

    int m_kind = 0;
    CString m_title;
    XmlDesignItem* m_edited = nullptr;
    COleDateTime m_startMonth;
    COleDateTime m_endMonth;
    std::vector<Kernel::CPtr<AlbumItem>> m_chosen;
    std::vector<Kernel::CPtr<AlbumItem>> m_displayed;
    std::vector<Kernel::CPtr<AlbumItem>> m_album;
    std::vector<Kernel::CPtr<AlbumItem>> m_itemIndex;
    std::vector<MonthDayTexts> m_eventTexts;
    std::vector<MonthDayTexts> m_holidayTexts;
    AlbumEvents* m_events = nullptr;
    CurrentUser* m_user = nullptr;
    bool m_sundayStart = false;
    DesignResources m_resources;
    int m_modified = 0;
    CString m_designXml;
    XmlDesignWizardPage* m_activePage = nullptr;
    XmlDesignWnd* m_canvas = nullptr;
    XmlDesignSwatch* m_pageGallery = nullptr;
    // Activations counted, not timed: two in one millisecond must still be told apart.
    ULONGLONG m_activations = 0;
    std::vector<Kernel::CPtr<XmlDesignWizardPage>> m_pages;

    // The window's part.
    std::unique_ptr<ThemeBtnBarWnd> m_buttonBar;
    std::unique_ptr<XmlDesignWizardSwatch> m_pageList;
    std::unique_ptr<XmlDesignWizardItemSwatch> m_photoStrip;
    std::unique_ptr<XmlDesignWizardWnd> m_canvasWnd;
    std::unique_ptr<OUICmdTarget> m_target;
    OUICmdGrpMgr* m_groups = nullptr;
    Shadow m_shadow{ShadowSize};
    int m_wizardReady = 0;
    int m_startedFromItem = 0;
    int m_saveWithoutAsking = 0;
    bool m_maximise = false;
    Kernel::CPtr<LtUserMemBitmap> m_backBuffer;
    CmdItemLock* m_locks[3] = {nullptr, nullptr, nullptr};
};
