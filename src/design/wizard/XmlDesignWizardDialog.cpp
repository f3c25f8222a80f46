// The design wizard's window: its children and their layout, the button bar, the shadows, the
// start (a stored design, or a new one from the default template and the chosen theme), the
// keys, and the closing question.
#include "src/design/wizard/XmlDesignWizard.h"

#include "outside/common/SystemPrinters.h"
#include "outside/ui/Monitors.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/controls/WindowPlacementValue.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/DesignHints.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/XmlDesignStartupWizard.h"
#include "src/design/wizard/XmlDesignWizardItemSwatch.h"
#include "src/design/wizard/XmlDesignWizardSwatch.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/document/Cmd.h"
#include "src/imaging/BitmapFill.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"

namespace {

// While no maker is registered this stays null, CommonSetUp leaves m_target empty, and the
// observer fallback there has nothing to add.
XmlDesignWizard::TargetMaker g_targetMaker = nullptr;
// A registered chooser replaces the startup wizard: ChooseTheme returns its answer directly and
// opens no window of its own.
XmlDesignWizard::ThemeChooser g_themeChooser = nullptr;

// The layout's metrics, in pixels.
constexpr int MarginLeft = 6, MarginTop = 6, MarginRight = 6, MarginBottom = 6;
constexpr int ButtonBarHeight = 60, GapBelowBar = 15;
constexpr int PageListWidth = 175, GapPageListCanvas = 10;
constexpr int PhotoStripHeight = 120, GapAboveStrip = 15;
constexpr int ButtonPointSize = 10;

// One button of the bar. The image is a PNG resource, centreX is measured from the bar's left
// edge, and rightLabel selects the other label alignment and frame.
struct BarButton {
    UINT command;
    UINT image;
    UINT label;
    int centreX;
    bool rightLabel;
};

// The centres are fixed, so the buttons keep their places when the bar is stretched with the
// window. CreateButtonBar adds them in this order.
constexpr BarButton BarButtons[] = {
    {XmlDesignWizard::ThemesCommand, IDB_DESIGN_THEMES, IDS_THEMES, 35, false},
    {XmlDesignWizard::DesignsCommand, IDB_DESIGN_DESIGNS, IDS_DESIGNS, 150, false},
    {XmlDesignWizard::BackgroundsCommand, IDB_DESIGN_BACKGROUNDS, IDS_BACKGROUNDS, 263, false},
    {XmlDesignWizard::PrintCommand, IDB_DESIGN_PRINT, IDS_PRINT, 399, true},
    {XmlDesignWizard::SaveAndCloseCommand, IDB_DESIGN_SAVE_AND_CLOSE, IDS_SAVE_AND_CLOSE, 498, true},
};

// Gives the lock functions the untyped array they take, in the same order and with duplicates
// kept. The array holds bare pointers, so the caller's vector must keep the items alive while it
// is in use.
CPtrArray Plain(const std::vector<Kernel::CPtr<AlbumItem>>& items)
{
    CPtrArray plain;
    for (const auto& item : items)
        plain.Add(item.GetPtr());
    return plain;
}

} // namespace

IMPLEMENT_DYNAMIC(XmlDesignWizard, CDialog)

BEGIN_MESSAGE_MAP(XmlDesignWizard, CDialog)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

void XmlDesignWizard::SetTargetMaker(TargetMaker maker) { g_targetMaker = maker; }

void XmlDesignWizard::SetThemeChooser(ThemeChooser chooser) { g_themeChooser = chooser; }

// An item can carry several kind bits. One with both Calendar and PhotoCard first becomes a
// calendar, then a greeting card, because the loop does not stop at a match. A null item, a null
// status or no matching bit leaves the postcard.
int XmlDesignWizard::KindFromItem(const AlbumItem* item)
{
    const DWORD bits = item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetKind() : 0;
    int kind = DesignKindPostcard;
    // Tested in this order, the last that matches deciding.
    const std::pair<DWORD, int> kinds[] = {{AlbumItemKind::PhotoAlbum, DesignKindPhotoAlbum},
                                           {AlbumItemKind::Calendar, DesignKindCalendar},
                                           {AlbumItemKind::PostCard, DesignKindPostcard},
                                           {AlbumItemKind::PhotoCard, DesignKindGreetingCard}};
    for (const auto& [bit, value] : kinds)
        if ((bits & bit) != 0)
            kind = value;
    return kind;
}

// Passes the four known kinds through and turns any other number into a postcard, so that the
// switches and tests on the kind never meet a stray value.
int XmlDesignWizard::ValidateKind(int kind)
{
    switch (kind) {
    case DesignKindCalendar:
    case DesignKindPhotoAlbum:
    case DesignKindGreetingCard:
    case DesignKindPostcard:
        return kind;
    default:
        return DesignKindPostcard;
    }
}

// Makes only the C++ objects; their windows come later, from CreateButtonBar and CreatePanels.
// Until then the pointers are set but the handles are null, which is why the other methods test
// GetSafeHwnd as well as the pointer.
void XmlDesignWizard::CommonSetUp()
{
    m_canvasWnd = std::make_unique<XmlDesignWizardWnd>();
    m_pageList = std::make_unique<XmlDesignWizardSwatch>();
    m_photoStrip = std::make_unique<XmlDesignWizardItemSwatch>();
    m_buttonBar = std::make_unique<ThemeBtnBarWnd>();
    if (g_targetMaker != nullptr)
        m_target = g_targetMaker(this);
    m_groups = FindDesignCommandGroups();
    const CString group = LoadResString(IDS_XML_DESIGN_WIZARD_COMMAND_GROUP);
    // The wizard hears broadcasts through its command group. If that cannot be joined, m_groups is
    // cleared, so that ReleaseWindowPart does not try to leave it, and the target is attached as
    // an observer instead.
    if (m_groups == nullptr || !m_groups->AddBroadcast(group, this, 1)) {
        m_groups = nullptr;
        if (m_target)
            AddObserver(m_target.get());
    }
}

// Takes one read lock for each of the three item lists. ReleaseWindowPart gives them back, so the
// two must stay paired.
void XmlDesignWizard::TakeLocks()
{
    m_locks[0] = LockItemsForRead(Plain(m_chosen));
    m_locks[1] = LockItemsForRead(Plain(m_displayed));
    m_locks[2] = LockItemsForRead(Plain(m_album));
}

// Undoes CommonSetUp and TakeLocks. It also works when no window was ever created, since each
// window is destroyed only if it has a handle, and the broadcast is removed only if it was joined.
void XmlDesignWizard::ReleaseWindowPart()
{
    for (CmdItemLock*& lock : m_locks)
        ReleaseItemLock(lock);
    if (m_canvasWnd && m_canvasWnd->GetSafeHwnd())
        m_canvasWnd->DestroyWindow();
    if (m_groups != nullptr)
        m_groups->RemoveBroadcast(LoadResString(IDS_XML_DESIGN_WIZARD_COMMAND_GROUP), this);
    m_groups = nullptr;
    // The panels' windows go before the objects, the page gallery's renderer with them.
    for (CWnd* panel : {static_cast<CWnd*>(m_pageList.get()), static_cast<CWnd*>(m_photoStrip.get())})
        if (panel != nullptr && panel->GetSafeHwnd())
            panel->DestroyWindow();
    m_pageList.reset();
    m_photoStrip.reset();
    m_target.reset();
    m_canvasWnd.reset();
    m_buttonBar.reset();
}

bool XmlDesignWizard::ShowsPageList() const
{
    return m_kind == DesignKindCalendar || m_kind == DesignKindPhotoAlbum;
}

// False until StartDesign has finished, and then true for photo albums alone.
bool XmlDesignWizard::CanChangeDesign() const
{
    return m_wizardReady != 0 && m_kind == DesignKindPhotoAlbum;
}

// Pure arithmetic on a client rectangle that starts at 0,0. For 1000 by 800 with a page list, top
// is 6+60+15=81 and bottom is 800-6-120-15=659: the bar is (6,6)-(994,66), the page list
// (6,81)-(181,659), the canvas (191,81)-(994,659) and the strip (6,674)-(994,794). Without a page
// list the canvas starts at x=6.
XmlDesignWizard::ChildPlaces XmlDesignWizard::ComputeChildPlaces(const CRect& client, bool showsPageList)
{
    ChildPlaces places;
    const int top = MarginTop + ButtonBarHeight + GapBelowBar;
    const int bottom = client.bottom - MarginBottom - PhotoStripHeight - GapAboveStrip;
    places.buttonBar = CRect(MarginLeft, MarginTop, client.right - MarginRight, MarginTop + ButtonBarHeight);
    if (showsPageList)
        places.pageList = CRect(MarginLeft, top, MarginLeft + PageListWidth, bottom);
    places.canvas = CRect(showsPageList ? MarginLeft + PageListWidth + GapPageListCanvas : MarginLeft, top,
                          client.right - MarginRight, bottom);
    places.photoStrip = CRect(MarginLeft, client.bottom - MarginBottom - PhotoStripHeight, client.right - MarginRight,
                              client.bottom - MarginBottom);
    return places;
}

// Everything that can fail is loaded before the window exists, so a failure returns IDCANCEL with
// no dialog shown. The loads run in order and the first to fail stops the rest.
INT_PTR XmlDesignWizard::DoModal()
{
    if (!PrepareCalendar())
        return IDCANCEL;
    if (!LoadResources() || !LoadDirectories() || !ReadDefaultTemplates()) {
        // Said, so that the command does not seem to do nothing; the album stays as it was.
        ReportLibraryFailure(GetFailedDirectory());
        return IDCANCEL;
    }
    return CDialog::DoModal();
}

void XmlDesignWizard::ReportLibraryFailure(const CString& directory)
{
    CString text;
    text.Format(LoadResString(IDS_DESIGN_LIBRARY_INCOMPLETE), static_cast<LPCTSTR>(directory));
    // The main window owns the message, because the wizard's own window does not exist yet when
    // DoModal reports a failure. With no main window the box has no owner.
    CWnd* main = AfxGetMainWnd();
    ::MessageBox(main != nullptr ? main->GetSafeHwnd() : nullptr, text, m_title, MB_OK | MB_ICONWARNING);
}

BOOL XmlDesignWizard::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp()) {
        SetIcon(app->LoadIcon(IDR_MAINFRAME), TRUE);
        SetIcon(app->LoadIcon(IDR_MAINFRAME), FALSE);
    }
    SetWindowText(m_title);
    BOOL maximised = FALSE;
    // The placement is restored without showing the window. A maximised state is only remembered
    // here and applied by StartDesign once the pages exist.
    if (RestoreWindowPlacementHidden(m_hWnd, LoadResString(IDS_XML_DESIGN_WIZARD_POSITION), maximised)) {
        m_maximise = maximised != FALSE;
    } else {
        // With no stored placement the window covers the monitor nearest the main window.
        CWnd* main = AfxGetMainWnd();
        const CRect monitor(OUIGetMonitorRect(
            OUIMonitorFromWindow(main != nullptr ? main->GetSafeHwnd() : m_hWnd, MONITOR_DEFAULTTONEAREST), FALSE));
        MoveWindow(&monitor, FALSE);
    }
    // The order matters: LayoutChildren places only children that already have windows, and
    // StartDesign shows the dialog, so the children must be created and placed first.
    CreateButtonBar();
    CreatePanels();
    LayoutChildren();
    StartDesign();
    return TRUE;
}

// Runs once, at the end of OnInitDialog. Either the stored pages load and the first is made
// active, or new pages are built from the default template and then reflowed with the chosen
// theme. Both ways end by showing the window and announcing that it is ready.
void XmlDesignWizard::StartDesign()
{
    if (LoadDesignPages()) {
        RunWizardCommand(new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, 0));
        m_startedFromItem = 1;
    } else {
        // The pages exist behind the theme choice.
        RunWizardCommand(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, FALSE, GetDefaultTemplate(),
                                                           XmlDesignPagePreserve(), 0));
        CString theme;
        // The close command goes through WindowProc to OnClose. As m_wizardReady is not yet set,
        // QueryClose asks nothing and leaves the XML empty, so the dialog ends with IDCANCEL.
        if (ChooseTheme(theme) != IDOK) {
            // Closed at once, so the window never shows; nothing is stored.
            SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            // EndDialog only marks the dialog for ending and returns here. Without this return the
            // code below would still show the window and broadcast that it is ready.
            return;
        }
        // An empty name with IDOK keeps the pages as the default template made them.
        if (!theme.IsEmpty())
            RunWizardCommand(
                new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, FALSE, theme, XmlDesignPagePreserve(), 1));
    }
    if (m_maximise)
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ShowWindow(SW_SHOW);
    // Set before the broadcast, so that receivers already find the wizard ready. From here on
    // CanChangeDesign can allow changes and QueryClose can ask about saving.
    m_wizardReady = 1;
    XmlDesignWizardHint ready(HintXmlDesignWizardReady, HintStepDo);
    BroadcastToAlbum(ready);
}

// The startup wizard is centred on this window's rectangle, which is already placed though still
// hidden. Any answer but IDOK gives an empty name.
INT_PTR XmlDesignWizard::ChooseTheme(CString& themeName)
{
    if (g_themeChooser != nullptr)
        return g_themeChooser(themeName);
    CRect window;
    GetWindowRect(&window);
    XmlDesignStartupWizard chooser(window.CenterPoint());
    const INT_PTR answer = chooser.DoModal();
    themeName = answer == IDOK ? chooser.GetThemeName() : CString();
    return answer;
}

// The bar is created with an empty rectangle; LayoutChildren gives it its size afterwards.
void XmlDesignWizard::CreateButtonBar()
{
    m_buttonBar->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, ButtonBarId);
    m_buttonBar->OpenTheme();
    // Counted once, when the bar is built. With no printers the print button starts disabled.
    const bool printers = OCSystemPrinters::Instance()->GetNumberOfSystemPrinters() > 0;
    for (const BarButton& place : BarButtons) {
        auto* button = new ThemeBtn;
        button->Create(m_buttonBar.get(), place.command, place.image, u"PNG");
        button->SetText(LoadResString(place.label), u"Arial", ButtonPointSize);
        if (place.rightLabel) {
            button->SetAlignment(5, ThemeBtn::GetAlignmentOffset(5));
            button->SetFrameParts(7);
        }
        // The centre is in the bar's coordinates, halfway down its height: the print button's is
        // (399, 30).
        button->SetCentre(CPoint(place.centreX, ButtonBarHeight / 2));
        if (place.command == PrintCommand)
            button->SetState(printers ? 0 : ThemeBtn::StateDisabled);
        m_buttonBar->AddButton(button);
    }
}

// Null before the bar's window is created and after it is gone, so callers must test the result.
ThemeBtn* XmlDesignWizard::GetBarButton(UINT commandId) const
{
    return m_buttonBar && m_buttonBar->GetSafeHwnd() ? m_buttonBar->GetButton(commandId) : nullptr;
}

// Also null for greeting cards and postcards, whose page list never gets a window.
ThemeBtn* XmlDesignWizard::GetPageButton(UINT commandId) const
{
    if (!m_pageList || !m_pageList->GetSafeHwnd() || !m_pageList->GetButtonBar().GetSafeHwnd())
        return nullptr;
    return m_pageList->GetButtonBar().GetButton(commandId);
}

void XmlDesignWizard::CreatePanels()
{
    // Only calendars and photo albums get this window. For the other kinds the object stays
    // without a handle, and layout, painting and shadows skip it.
    if (ShowsPageList())
        m_pageList->Create(this, CRect(0, 0, 0, 0), PageListId);
    // A class registered with no brush means the system does not erase the canvas, which has to
    // paint its whole area itself.
    m_canvasWnd->Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, CanvasId);
    m_photoStrip->Create(this, CRect(0, 0, 0, 0), PhotoStripId);
    XmlDesignWizardItemSwatch::ItemArray photos;
    for (const auto& photo : m_chosen)
        photos.Add(photo.GetPtr());
    m_photoStrip->SetItems(photos);
}

// Called from OnInitDialog and on every WM_SIZE, including those that arrive before the children
// have windows; those children are skipped.
void XmlDesignWizard::LayoutChildren()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const ChildPlaces places = ComputeChildPlaces(client, ShowsPageList());
    // SWP_NOCOPYBITS drops the old pixels, so that a moved pane is redrawn in full. The Invalidate
    // below is needed as well, because the shadows and frames lie on the dialog itself, outside
    // the panes.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS;
    const std::pair<CWnd*, CRect> children[] = {{m_buttonBar.get(), places.buttonBar},
                                                {m_pageList.get(), places.pageList},
                                                {m_canvasWnd.get(), places.canvas},
                                                {m_photoStrip.get(), places.photoStrip}};
    for (const auto& [child, place] : children)
        if (child != nullptr && child->GetSafeHwnd())
            child->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), flags);
    Invalidate();
}

// Returns the panes in the dialog's client coordinates, as the back buffer uses them, and leaves
// out any without a window.
std::vector<CRect> XmlDesignWizard::ShadowedPanes() const
{
    std::vector<CRect> panes;
    for (const CWnd* pane : {static_cast<const CWnd*>(m_canvasWnd.get()), static_cast<const CWnd*>(m_pageList.get())})
        if (pane != nullptr && pane->GetSafeHwnd()) {
            CRect rect;
            pane->GetWindowRect(&rect);
            ScreenToClient(&rect);
            panes.push_back(rect);
        }
    return panes;
}

void XmlDesignWizard::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    LayoutChildren();
}

// Cuts the children out of the clip region before the default erase, so that their areas are not
// filled with the background first and then painted over, which would flicker.
BOOL XmlDesignWizard::OnEraseBkgnd(CDC* dc)
{
    for (const CWnd* child : {static_cast<const CWnd*>(m_buttonBar.get()), static_cast<const CWnd*>(m_pageList.get()),
                              static_cast<const CWnd*>(m_canvasWnd.get()), static_cast<const CWnd*>(m_photoStrip.get())})
        if (child != nullptr && child->GetSafeHwnd()) {
            CRect rect;
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    return CDialog::OnEraseBkgnd(dc);
}

void XmlDesignWizard::OnPaint()
{
    // Made before any early return, because its constructor validates the update region; otherwise
    // Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CRect client, clip;
    GetClientRect(&client);
    dc.GetClipBox(&clip);
    if (client.IsRectEmpty())
        return;
    // The buffer is replaced only when it is too small in either direction. One of 1200 by 800
    // still serves a client of 1000 by 700, but 1300 by 700 needs a new one. If creation fails it
    // is cleared, and the next paint tries again.
    if (!m_backBuffer || m_backBuffer->GetWidth() < client.Width() || m_backBuffer->GetHeight() < client.Height()) {
        m_backBuffer = new LtUserMemBitmap;
        if (!m_backBuffer->Create(client.Size(), 24, Kernel::kColourOrderBGR, 1)) {
            m_backBuffer = nullptr;
            return;
        }
    }
    FillRect24(m_backBuffer.GetPtr(), &client, GetSysColor(COLOR_BTNFACE));
    for (const CRect& pane : ShadowedPanes())
        m_shadow.Draw(pane, client, m_backBuffer.GetPtr());
    // Only the client-sized part is copied, since the buffer may be larger. The frames are drawn
    // straight on the window afterwards, or this copy would cover them.
    m_backBuffer->Paint(dc.GetSafeHdc(), &client, &client, &client, &client, SRCCOPY);
    // A one-pixel frame just outside the photo strip and the page list.
    CBrush frame(GetSysColor(COLOR_BTNSHADOW));
    for (const CWnd* pane : {static_cast<const CWnd*>(m_photoStrip.get()), static_cast<const CWnd*>(m_pageList.get())})
        if (pane != nullptr && pane->GetSafeHwnd()) {
            CRect rect;
            pane->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // FrameRect draws its line inside the rectangle it is given, so growing that by one
            // pixel puts the line just outside the pane, where the child does not cover it.
            rect.InflateRect(1, 1);
            dc.FrameRect(&rect, &frame);
        }
}

// Limits how small the user can drag the window, which keeps ComputeChildPlaces from being given a
// client too small for its fixed heights.
void XmlDesignWizard::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = MinimumSize.cx;
    info->ptMinTrackSize.y = MinimumSize.cy;
}

void XmlDesignWizard::OnDestroy()
{
    // The handle is still valid during WM_DESTROY, so the placement can be read here. It is stored
    // under the same name that OnInitDialog restores from.
    SaveWindowPlacementValue(m_hWnd, LoadResString(IDS_XML_DESIGN_WIZARD_POSITION));
    CDialog::OnDestroy();
}

// Offers each message to the canvas first, while it has a current tool, then to the photo strip,
// and last to the dialog.
BOOL XmlDesignWizard::PreTranslateMessage(MSG* message)
{
    const bool key = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    if (m_canvasWnd && m_canvasWnd->GetSafeHwnd() && m_canvasWnd->GetCurrentTool() != nullptr) {
        if (m_canvasWnd->TranslateAccelerators(message))
            return TRUE;
        // FALSE sends the key on to the canvas without the dialog's own handling, which would take
        // Tab, the arrows, Enter and Escape for itself.
        if (key && message->hwnd == m_canvasWnd->GetSafeHwnd())
            return FALSE;
    }
    if (PhotowellSwatch* strip = m_photoStrip ? m_photoStrip->GetSwatch() : nullptr; strip && strip->GetSafeHwnd()) {
        if (strip->TranslateAccelerator(message))
            return TRUE;
        // The same for the strip, here including its child windows, so that a control inside it
        // also gets its keys.
        if (key && (message->hwnd == strip->GetSafeHwnd() || ::IsChild(strip->GetSafeHwnd(), message->hwnd)))
            return FALSE;
    }
    return CDialog::PreTranslateMessage(message);
}

BOOL XmlDesignWizard::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Reflection goes first; the dialog's normal routing sees only what it did not handle.
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT XmlDesignWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box and the system close command ask about saving; the dialog's own handling
    // would cancel.
    if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
        OnClose();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// The default case covers the postcard and any unknown kind, in line with ValidateKind.
UINT XmlDesignWizard::SaveQuestionId(int kind, bool edited)
{
    switch (kind) {
    case DesignKindCalendar:
        return edited ? IDS_SAVE_CHANGED_CALENDAR : IDS_SAVE_NEW_CALENDAR;
    case DesignKindPhotoAlbum:
        return edited ? IDS_SAVE_CHANGED_PHOTO_ALBUM : IDS_SAVE_NEW_PHOTO_ALBUM;
    case DesignKindGreetingCard:
        return edited ? IDS_SAVE_CHANGED_GREETINGS_CARD : IDS_SAVE_NEW_GREETINGS_CARD;
    default:
        return edited ? IDS_SAVE_CHANGED_POSTCARD : IDS_SAVE_NEW_POSTCARD;
    }
}

// Returns whether the window may close. The XML is emptied first, so that text left from an
// earlier attempt cannot make OnClose report IDOK. An existing design without changes closes
// silently, while a new one is asked about even if nothing was modified.
bool XmlDesignWizard::QueryClose()
{
    m_designXml.Empty();
    if (!m_wizardReady || (m_edited != nullptr && !m_modified))
        return true;
    switch (AskSaveDesign()) {
    case IDYES:
        SaveDesignXml();
        return true;
    case IDNO:
        return true;
    // Cancel, and also the 0 that MessageBox returns on failure, keep the window open, so the
    // design is not lost.
    default:
        return false;
    }
}

int XmlDesignWizard::AskSaveDesign()
{
    if (m_saveWithoutAsking)
        return IDYES;
    return ::MessageBox(m_hWnd, LoadResString(SaveQuestionId(m_kind, m_edited != nullptr)), m_title,
                        MB_YESNOCANCEL | MB_ICONQUESTION);
}

void XmlDesignWizard::OnClose()
{
    if (!QueryClose())
        return;
    // IDOK is returned only when there is XML to hand over. Answering No, closing an unchanged
    // design and cancelling the theme choice all end as IDCANCEL.
    EndDialog(m_designXml.IsEmpty() ? IDCANCEL : IDOK);
}
