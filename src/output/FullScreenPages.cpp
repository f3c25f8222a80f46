/*
 * Builds the pages of the viewer's floating bar and keeps them in step with the viewer. A button
 * page creates and measures its buttons once, in OnInitDialog, and hands their centres to a
 * DynamicLayout; later size changes only move them. That base routine calls the virtual
 * MakeButton, NextCentre and PlaceButtons, so derived pages shape the row there and show the
 * viewer's state after it returns. State is read through GetViewer, with defaults while there is
 * no viewer, and slider moves leave as commands. The grip page drags the whole bar instead.
 */
#include "src/output/FullScreenPages.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/controls/ScrollBarCtrl.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/frame/SearchContextDlgs.h"
#include "src/imaging/BitmapFill.h"
#include "src/items/AlbumItemParts.h"
#include "src/output/FullScreenBar.h"
#include "src/output/FullScreenDlg.h"
#include "src/output/FullScreenFrame.h"
#include "src/output/FullScreenZoomTable.h"

namespace {

// Counts the frame and the picture but no label, as the row's buttons are given pictures only.
int ButtonWidth(const ThemeBtn& button) { return button.GetRect(ThemeBtn::PartFrame | ThemeBtn::PartImage).Width(); }

// Changes the checked bit alone, so a disabled state set by SetDisabled survives. A null button is
// passed over, because a row lacks any button whose creation failed.
void SetPressed(ThemeBtn* button, BOOL pressed)
{
    if (button != nullptr)
        button->SetState(pressed ? button->GetState() | ThemeBtn::StateChecked
                                 : button->GetState() & ~ThemeBtn::StateChecked);
}

// The counterpart of SetPressed for the disabled bit; the checked bit stays as it was.
void SetDisabled(ThemeBtn* button, BOOL disabled)
{
    if (button != nullptr)
        button->SetState(disabled ? button->GetState() | ThemeBtn::StateDisabled
                                  : button->GetState() & ~ThemeBtn::StateDisabled);
}

} // namespace

// --- The button row ---

BEGIN_MESSAGE_MAP(FullScreenButtonPage, ContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

FullScreenButtonPage::FullScreenButtonPage(ContextBar* owner, UINT templateId, std::vector<FullScreenButton> buttons,
                                           BOOL growable)
    : ContextDlg(owner), m_buttons(std::move(buttons)), m_templateId(templateId), m_growable(growable)
{
}

// Goes from the page to its bar, the bar's frame and the frame's dialog, and gives null as soon as
// one of them is missing. Callers have to handle null.
FullScreenDlg* FullScreenButtonPage::GetViewer() const
{
    auto* bar = dynamic_cast<FullScreenBar*>(GetOwnerBar());
    FullScreenFrame* frame = bar != nullptr ? bar->GetFrame() : nullptr;
    return frame != nullptr ? frame->GetDialog() : nullptr;
}

// The button comes back created, or null with the failed object already deleted. The caller takes
// it over and passes it to AddButton.
ThemeBtn* FullScreenButtonPage::MakeButton(const FullScreenButton& button)
{
    auto* made = new ThemeBtn;
    if (!made->Create(this, button.command, button.picture, u"PNG")) {
        delete made;
        return nullptr;
    }
    return made;
}

// Half of each width plus the gap: after a 32 pixel button centred at 25, another of 32 is centred
// at 25 + 16 + 5 + 16 = 62. The index is unused here but matters to the zoom page's override.
int FullScreenButtonPage::NextCentre(int, int previous, int previousWidth, int width)
{
    return previous + previousWidth / 2 + ButtonGap + width / 2;
}

// Lays the row out at its natural width, which then becomes the reference the layout spreads from.
// Two 32 pixel buttons get centres 25 and 62, and the row width is 62 + 9 + 16 = 87.
BOOL FullScreenButtonPage::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    std::vector<CPoint> centres;
    int previous = 0, previousWidth = 0, lastWidth = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ThemeBtn* button = MakeButton(m_buttons[i]);
        // A failed button adds no centre either, so the centres still match the added buttons one
        // for one and the row closes up without a hole.
        if (button == nullptr)
            continue;
        const int width = ButtonWidth(*button);
        const int x = centres.empty() ? SideMargin + width / 2
                                      : NextCentre(static_cast<int>(i), previous, previousWidth, width);
        centres.emplace_back(x, CentreLine);
        button->SetCentre(centres.back());
        AddButton(button);
        previous = x;
        previousWidth = width;
        lastWidth = width;
    }
    // The right edge mirrors the left: half the last button plus the side margin. An empty row
    // keeps just its two margins.
    m_rowWidth = centres.empty() ? 2 * SideMargin : centres.back().x + SideMargin + lastWidth / 2;
    m_layout = std::make_unique<DynamicLayout>();
    m_layout->Init(m_rowWidth, centres, std::vector<int>(centres.size(), DynamicLayout::LayoutProportional));
    PlaceButtons(m_rowWidth);
    return TRUE;
}

// Collects the buttons in the order they were added, which is the order of the centres given to
// the layout.
void FullScreenButtonPage::PlaceButtons(int width)
{
    std::vector<ThemeBtn*> buttons;
    for (int i = 0; i < GetButtonCount(); ++i)
        buttons.push_back(GetButtonAt(i));
    MoveWithLayout(m_layout.get(), buttons, width);
}

void FullScreenButtonPage::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    // A size message can arrive before OnInitDialog has made the layout, and a width of 0 gives
    // nothing to spread over.
    if (m_layout && cx > 0)
        PlaceButtons(cx);
}

// --- Navigate, action ---

FullScreenNavigateDlg::FullScreenNavigateDlg(ContextBar* owner)
    : FullScreenButtonPage(owner, IDD_FULL_SCREEN_NAVIGATE,
                           {{ID_FULL_SCREEN_PREVIOUS, IDB_FULL_SCREEN_PREVIOUS}, {ID_FULL_SCREEN_NEXT, IDB_FULL_SCREEN_NEXT}})
{
}

FullScreenActionDlg::FullScreenActionDlg(ContextBar* owner)
    : FullScreenButtonPage(owner, IDD_FULL_SCREEN_ACTION,
                           {{ID_PHOTO_ROTATE_LEFT, IDB_FULL_SCREEN_ROTATE_LEFT},
                            {ID_PHOTO_ROTATE_RIGHT, IDB_FULL_SCREEN_ROTATE_RIGHT},
                            {ID_PHOTO_FLIP_HORIZONTAL, IDB_FULL_SCREEN_FLIP_HORIZONTAL},
                            {ID_PHOTO_FLIP_VERTICAL, IDB_FULL_SCREEN_FLIP_VERTICAL},
                            {ID_FULL_SCREEN_ACTION_MENU, IDB_FULL_SCREEN_ACTION_MENU},
                            {ID_EDIT_DELETE_FROM_ALBUM, IDB_FULL_SCREEN_DELETE}})
{
}

// --- Layout ---

FullScreenLayoutDlg::FullScreenLayoutDlg(ContextBar* owner)
    : FullScreenButtonPage(owner, IDD_FULL_SCREEN_LAYOUT,
                           {{ID_FULL_SCREEN_SINGLE, IDB_FULL_SCREEN_SINGLE},
                            {ID_FULL_SCREEN_SIDE_BY_SIDE, IDB_FULL_SCREEN_SIDE_BY_SIDE},
                            {ID_FULL_SCREEN_ABOVE_BELOW, IDB_FULL_SCREEN_ABOVE_BELOW}},
                           TRUE)
{
}

// The base call has to come first, since it creates the buttons that UpdateButtons looks up.
BOOL FullScreenLayoutDlg::OnInitDialog()
{
    FullScreenButtonPage::OnInitDialog();
    UpdateButtons();
    return TRUE;
}

// Sets all three buttons each time, so exactly one layout shows as pressed when the viewer's
// layout is one of these. Without a viewer that is the single layout.
void FullScreenLayoutDlg::UpdateButtons()
{
    const FullScreenDlg* viewer = GetViewer();
    const int layout = viewer != nullptr ? viewer->GetLayout() : FullScreenDlg::LayoutSingle;
    SetPressed(GetButton(ID_FULL_SCREEN_SINGLE), layout == FullScreenDlg::LayoutSingle);
    SetPressed(GetButton(ID_FULL_SCREEN_SIDE_BY_SIDE), layout == FullScreenDlg::LayoutSideBySide);
    SetPressed(GetButton(ID_FULL_SCREEN_ABOVE_BELOW), layout == FullScreenDlg::LayoutAboveBelow);
}

// --- Ratings ---

namespace {

// Relies on the rating commands being consecutive: star 1 gets ID_RATING_1, star 3 gets
// ID_RATING_1 + 2. UpdateStars finds the stars by the same sum.
std::vector<FullScreenButton> StarButtons()
{
    std::vector<FullScreenButton> stars;
    for (int rating = 1; rating <= AlbumItemRating::GetMaxRating(); ++rating)
        stars.push_back({ID_RATING_1 + static_cast<UINT>(rating - 1), IDB_FULL_SCREEN_STAR_GOLD});
    return stars;
}

} // namespace

FullScreenRatingsDlg::FullScreenRatingsDlg(ContextBar* owner)
    : FullScreenButtonPage(owner, IDD_FULL_SCREEN_RATINGS, StarButtons())
{
}

// Replaces the plain button with one of three pictures. The picture in the button's entry is
// ignored; only its command is used.
ThemeBtn* FullScreenRatingsDlg::MakeButton(const FullScreenButton& button)
{
    auto* star = new RatingsBtn;
    if (!star->CreateThreeState(this, button.command, IDB_FULL_SCREEN_STAR_GOLD, u"PNG", IDB_FULL_SCREEN_STAR_GREY, u"PNG",
                                IDB_FULL_SCREEN_STAR_PALE, u"PNG")) {
        delete star;
        return nullptr;
    }
    return star;
}

BOOL FullScreenRatingsDlg::OnInitDialog()
{
    FullScreenButtonPage::OnInitDialog();
    UpdateStars();
    return TRUE;
}

// With a rating of 3 the stars at 0, 1 and 2 are pressed and the rest released. A rating of 0, or
// no viewer, releases them all.
void FullScreenRatingsDlg::UpdateStars()
{
    const FullScreenDlg* viewer = GetViewer();
    const int rating = viewer != nullptr ? viewer->GetCurrentRating() : 0;
    for (int i = 0; i < AlbumItemRating::GetMaxRating(); ++i)
        SetPressed(GetButton(ID_RATING_1 + static_cast<UINT>(i)), rating > 0 && i < rating);
}

// --- Zoom ---

BEGIN_MESSAGE_MAP(FullScreenZoomSlider, CSliderCtrl)
ON_MESSAGE(WM_FULLSCREEN_FOCUSFRAME, OnFocusFrame)
END_MESSAGE_MAP()

BOOL FullScreenZoomSlider::PreTranslateMessage(MSG* pMsg)
{
    // The focus change is posted to the slider itself, so it happens in OnFocusFrame after this
    // key message has been dealt with.
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        PostMessage(WM_FULLSCREEN_FOCUSFRAME, 0, 0);
        // Esc here only hands the keyboard back; it must not reach the viewer's close key.
        return TRUE;
    }
    return CSliderCtrl::PreTranslateMessage(pMsg);
}

// Climbs the parent windows to the zoom page and reaches the frame through that page's bar. If no
// frame with a window is found, the focus stays where it is.
LRESULT FullScreenZoomSlider::OnFocusFrame(WPARAM, LPARAM)
{
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        if (auto* page = dynamic_cast<FullScreenZoomDlg*>(parent))
            if (auto* bar = dynamic_cast<FullScreenBar*>(page->GetOwnerBar()))
                if (bar->GetFrame() != nullptr && bar->GetFrame()->GetSafeHwnd() != nullptr) {
                    bar->GetFrame()->SetFocus();
                    break;
                }
    return 0;
}

BEGIN_MESSAGE_MAP(FullScreenZoomDlg, FullScreenButtonPage)
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

FullScreenZoomDlg::FullScreenZoomDlg(ContextBar* owner)
    : FullScreenButtonPage(owner, IDD_FULL_SCREEN_ZOOM,
                           {{ID_FULL_SCREEN_ZOOM_TO_FIT, IDB_FULL_SCREEN_ZOOM_TO_FIT},
                            {ID_FULL_SCREEN_ACTUAL_SIZE, IDB_FULL_SCREEN_ACTUAL_SIZE},
                            {ID_FULL_SCREEN_ZOOM_OUT, IDB_FULL_SCREEN_ZOOM_OUT},
                            {ID_FULL_SCREEN_ZOOM_IN, IDB_FULL_SCREEN_ZOOM_IN},
                            {ID_FULL_SCREEN_SYNC, IDB_FULL_SCREEN_SYNC}}),
      m_percentText(u"100%")
{
    // Registers the page under the viewer's message group; the destructor removes it under the
    // same name. Both steps are skipped when there is no main frame.
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this, 1);
}

// Takes the page out of the broadcast group before it goes away and frees the brush, which the
// page owns.
FullScreenZoomDlg::~FullScreenZoomDlg()
{
    if (MainFrame* main = MainFrame::GetMainFrame())
        main->GetCmdGrpMgr()->RemoveBroadcast(LoadResString(IDS_FULL_SCREEN_MESSAGE_GROUP), this);
    DeleteBrush();
}

int FullScreenZoomDlg::GetPercent(int index) { return FullScreenZoomTable::GetPercent(index); }

int FullScreenZoomDlg::GetNearestIndex(float percent) { return FullScreenZoomTable::GetNearestIndex(percent); }

// Widens the gap before zoom out and zoom in by the control's width and a second gap. With 32
// pixel buttons and a 40 pixel control, a button after centre 25 moves from 62 to 107, leaving 5
// pixels on each side of the control.
int FullScreenZoomDlg::NextCentre(int index, int previous, int previousWidth, int width)
{
    // The percentage stands between actual size and zoom out, the slider between zoom out and in.
    int between = 0;
    const UINT command = m_buttons[static_cast<size_t>(index)].command;
    const UINT control = command == ID_FULL_SCREEN_ZOOM_OUT ? TextId : command == ID_FULL_SCREEN_ZOOM_IN ? SliderId : 0;
    if (CWnd* child = control != 0 ? GetDlgItem(static_cast<int>(control)) : nullptr) {
        CRect rect;
        child->GetWindowRect(&rect);
        between = rect.Width() + ButtonGap;
    }
    return FullScreenButtonPage::NextCentre(index, previous, previousWidth, width) + between;
}

BOOL FullScreenZoomDlg::OnInitDialog()
{
    // Attaches m_slider to the control from the dialog template; the range and position calls
    // below need its window.
    m_slider.SubclassDlgItem(SliderId, this);
    FullScreenButtonPage::OnInitDialog();
    // Slider positions are indexes into the zoom table, not percentages. The range is set before
    // Update places the thumb.
    m_slider.SetRange(0, FullScreenZoomTable::Count - 1, TRUE);
    Update();
    return TRUE;
}

// The buttons move first, because the percentage and the slider are then centred between their new
// positions.
void FullScreenZoomDlg::PlaceButtons(int width)
{
    FullScreenButtonPage::PlaceButtons(width);
    const auto centreBetween = [this](UINT control, UINT left, UINT right) {
        CWnd* child = GetDlgItem(static_cast<int>(control));
        ThemeBtn* a = GetButton(left);
        ThemeBtn* b = GetButton(right);
        // If either neighbour is missing there is no middle to compute, so the control stays where
        // it is.
        if (child == nullptr || a == nullptr || b == nullptr)
            return;
        CRect rect;
        child->GetWindowRect(&rect);
        const int x = (a->GetCentre().x + b->GetCentre().x) / 2;
        child->SetWindowPos(nullptr, x - rect.Width() / 2, CentreLine - rect.Height() / 2, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    centreBetween(TextId, ID_FULL_SCREEN_ACTUAL_SIZE, ID_FULL_SCREEN_ZOOM_OUT);
    centreBetween(SliderId, ID_FULL_SCREEN_ZOOM_OUT, ID_FULL_SCREEN_ZOOM_IN);
}

// Derives everything from the viewer's zoom index, with 0 standing in when there is no viewer. The
// window checks allow a call before the dialog exists; m_percentText is brought up to date even
// then.
void FullScreenZoomDlg::Update()
{
    const FullScreenDlg* viewer = GetViewer();
    const int index = viewer != nullptr ? viewer->GetCurrentZoomIndex() : 0;
    if (m_slider.GetSafeHwnd() != nullptr)
        m_slider.SetPos(index);
    m_percentText.Format(u"%li%%", static_cast<long>(GetPercent(index)));
    if (m_hWnd != nullptr)
        SetDlgItemText(static_cast<int>(TextId), m_percentText);
    // At either end of the table the button that would step past it is disabled.
    SetDisabled(GetButton(ID_FULL_SCREEN_ZOOM_OUT), index == 0);
    SetDisabled(GetButton(ID_FULL_SCREEN_ZOOM_IN), index == FullScreenZoomTable::GetLastIndex());
    SetPressed(GetButton(ID_FULL_SCREEN_SYNC), viewer != nullptr && viewer->GetPanZoomSync());
}

// Clears the handle after freeing it, so the destructor and GetBackgroundBrush can both call this
// without a double delete.
void FullScreenZoomDlg::DeleteBrush()
{
    if (m_brush != nullptr)
        ::DeleteObject(m_brush);
    m_brush = nullptr;
}

// Keeps one brush for as long as the client size stays the same. The result still belongs to the
// page, so callers must not delete it; null means no background could be had.
HBRUSH FullScreenZoomDlg::GetBackgroundBrush()
{
    CRect client;
    GetClientRect(&client);
    if (m_brush != nullptr && m_brushSize == client.Size())
        return m_brush;
    Kernel::CPtr<LtUserMemBitmap>& background = GetSurface().GetBackground();
    if (!background) {
        // The background is painted with the page; a page not yet painted has none.
        PaintBackground(client);
        if (!background)
            return nullptr;
    }
    // From here m_brush is null until a new one is made, so a failed conversion leads to another
    // try at the next call rather than a stale brush.
    DeleteBrush();
    CClientDC screen(this);
    HBITMAP converted = background->ConvertToDDB(screen.m_hDC);
    if (converted == nullptr)
        return nullptr;
    // A pattern brush keeps its own copy of the bitmap, so the converted bitmap can be freed
    // straight away.
    m_brush = ::CreatePatternBrush(converted);
    ::DeleteObject(converted);
    m_brushSize = client.Size();
    return m_brush;
}

// Makes the percentage and the slider look transparent over the painted page. For a control at
// (100, 10) the brush origin becomes (-100, -10), so its top left pixel shows the page's pixel
// (100, 10). Without a brush the default colouring applies.
HBRUSH FullScreenZoomDlg::OnCtlColor(CDC* dc, CWnd* control, UINT)
{
    HBRUSH brush = GetBackgroundBrush();
    if (brush == nullptr || control == nullptr)
        return reinterpret_cast<HBRUSH>(Default());
    dc->SetBkMode(TRANSPARENT);
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The pattern starts at the page's corner, so the control shows what lies behind it.
    ::SetBrushOrgEx(dc->m_hDC, -rect.left, -rect.top, nullptr);
    return brush;
}

// Turns a scroll message from the slider into a command carrying the slider's id. Scroll messages
// from elsewhere get the default handling alone.
void FullScreenZoomDlg::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    Default();
    (void)position;
    if (scrollBar == nullptr || scrollBar->m_hWnd != m_slider.m_hWnd)
        return;
    // The slider's move goes out as its own command, which the viewer's command target takes.
    struct {
        // Travels as an untyped pointer, so the receiver must read the same fields in the same
        // order. It lives on the stack and is valid only until the call returns.
        UINT code;
        // Read from the slider itself, because the position in a scroll message is filled in only
        // for thumb codes.
        int position;
        CWnd* control;
    } notification{code, m_slider.GetPos(), &m_slider};
    ReflectOnCmdMsg(SliderId, 0, &notification, nullptr, this);
}

// Offers the command to the reflection first and stops if it is taken; otherwise it follows
// CDialog's own routing.
BOOL FullScreenZoomDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (ReflectOnCmdMsg(nID, nCode, pExtra, pHandlerInfo, this))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- Close ---

BOOL FullScreenCloseDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    const CString text = LoadResString(IDS_CLOSE);
    auto* button = new ThemeBtn;
    // Only a starting value; the measurement below replaces it.
    CSize textSize(40, 16);
    {
        CClientDC dc(this);
        CFont font;
        // The size is in tenths of a point, so this is the same Arial 10 that SetText asks for
        // below, and the measured width fits the caption in any language.
        font.CreatePointFont(100, u"Arial", &dc);
        CFont* old = dc.SelectObject(&font);
        textSize = dc.GetTextExtent(text);
        // The font must leave the device context before it is destroyed at the end of this block.
        dc.SelectObject(old);
    }
    button->CreateWithSize(this, ID_FULL_SCREEN_CLOSE, CSize(textSize.cx + 4, 20));
    button->SetText(text, u"Arial", 10);
    button->SetAlignment(4, CSize(0, 0));
    // The label counts here, unlike in the picture rows. As the button is centred in this width,
    // the extra 12 pixels leave about 6 on each side.
    m_minWidth = button->GetRect(ThemeBtn::PartFrame | ThemeBtn::PartImage | ThemeBtn::PartLabel).Width() + 12;
    const ContextBar* bar = GetOwnerBar();
    // The height the bar leaves between its margins; without a bar, 38 puts the centre at 19.
    const int height = bar != nullptr ? bar->GetHeight() - 2 * bar->GetVerticalMargin() : 38;
    button->SetCentre(CPoint(m_minWidth / 2, height / 2));
    AddButton(button);
    return TRUE;
}

// --- Move grip ---

BEGIN_MESSAGE_MAP(FullScreenMoveDlg, ContextDlg)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

FullScreenMoveDlg::FullScreenMoveDlg(ContextBar* owner) : ContextDlg(owner)
{
    m_cursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDCUR_HAND));
}

BOOL FullScreenMoveDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    return TRUE;
}

// Fills the grip with the system's active caption colour, and does nothing while there is no back
// buffer.
void FullScreenMoveDlg::PaintBackground(const CRect& clip)
{
    if (LtUserMemBitmap* buffer = GetSurface().GetBackBuffer())
        FillRect24(buffer, &clip, GetSysColor(COLOR_ACTIVECAPTION));
}

// Starts a drag by recording the bar's rectangle and the press point, both in screen coordinates:
// the page moves with the bar, so client coordinates would shift during the drag.
void FullScreenMoveDlg::OnLButtonDown(UINT flags, CPoint point)
{
    ContextDlg::OnLButtonDown(flags, point);
    auto* bar = dynamic_cast<FullScreenBar*>(GetOwnerBar());
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // The grip is only 7 pixels wide; the capture keeps pointer moves coming once the pointer has
    // left it.
    SetCapture();
    bar->GetWindowRect(&m_barAtPress);
    m_press = point;
    ClientToScreen(&m_press);
    m_dragging = TRUE;
}

// Places the bar by the whole distance from the press, not from the last move, so missed moves add
// no error. Pressed at x 300 with the bar's left edge at 100, a pointer at 320 puts that edge at
// 120.
void FullScreenMoveDlg::OnMouseMove(UINT flags, CPoint point)
{
    ContextDlg::OnMouseMove(flags, point);
    if (m_cursor != nullptr)
        ::SetCursor(m_cursor);
    auto* bar = dynamic_cast<FullScreenBar*>(GetOwnerBar());
    if (!m_dragging || bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    CPoint now = point;
    ClientToScreen(&now);
    CRect moved = m_barAtPress;
    moved.OffsetRect(now - m_press);
    bar->MoveWindow(&moved, TRUE);
}

void FullScreenMoveDlg::OnLButtonUp(UINT flags, CPoint point)
{
    ContextDlg::OnLButtonUp(flags, point);
    m_dragging = FALSE;
    // Releases the capture only if this page holds it, so another window's capture is left alone.
    // The release also triggers OnCaptureChanged, which merely clears the flag again.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// Ends the drag when the capture goes elsewhere without a button release; otherwise the bar would
// follow the pointer with no button held.
void FullScreenMoveDlg::OnCaptureChanged(CWnd* window)
{
    ContextDlg::OnCaptureChanged(window);
    m_dragging = FALSE;
}
