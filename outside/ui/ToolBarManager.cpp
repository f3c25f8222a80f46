// Tool bars from button maps. The base tool bar keeps the commands, styles and labels and asks
// the update handlers; this bar lays the buttons out with their images and draws them.
#include "outside/ui/ToolBarManager.h"

#include <algorithm>

#include "outside/ui/BitmapManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// The runtime classes let a button map name a button kind by its class, which SetButtons and
// InsertButton then make through CreateObject.
IMPLEMENT_DYNCREATE(OUIToolBarButton, CObject)
IMPLEMENT_DYNCREATE(OUISpecificTextToolBarButton, OUIToolBarButton)
IMPLEMENT_DYNAMIC(OUIToolBar, CToolBar)

namespace {

// All sizes are in pixels. Layout reserves the room with them and OnPaint places image and label
// with them, so a changed padding or gap must stay the same in both.
constexpr int kPadding = 5;
constexpr int kImageTextGap = 4;
constexpr int kDefaultImageSide = 16;
constexpr int kButtonHeight = 24;
constexpr int kSeparatorWidth = 8;

// Walks the map to its end entry, whose class and ID are both 0, and never past kMaximumButtons
// entries. A null map or an unlisted command gives nullptr, and SetButtons then falls back to the
// plain button kind.
const OUIBtnMapEntry* FindMapEntry(const OUIBtnMapEntry* map, UINT command)
{
    for (int i = 0; map != nullptr && i < OUIToolBarManager::kMaximumButtons; ++i) {
        if (map[i].pButtonClass == nullptr && map[i].nID == 0)
            return nullptr;
        if (map[i].nID == command)
            return &map[i];
    }
    return nullptr;
}

// The label as it is drawn: "&&" shows one ampersand, a single "&" marks the mnemonic.
CString ShownText(const CString& text)
{
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Steps over the ampersand and keeps whatever follows it: "&Open" gives "Open" and "A &&
        // B" gives "A & B". A lone ampersand at the end has nothing after it and is dropped.
        if (text[i] == u'&' && ++i >= text.GetLength())
            break;
        shown += text[i];
    }
    return shown;
}

// The right and bottom edges lie outside, so the one-pixel gap Layout leaves between buttons
// belongs to neither.
bool Inside(const RECT& r, CPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

// --- OUIToolBarButton ---

UINT OUIToolBarButton::GetStyle() const
{
    return m_bar != nullptr ? m_bar->GetButtonStyle(m_index) : m_mapStyle;
}

// Does nothing for a button that is on no bar, since the bits live in the bar under the button's
// index.
void OUIToolBarButton::SetStyle(UINT style)
{
    if (m_bar == nullptr)
        return;
    m_bar->SetButtonStyle(m_index, style);
    m_bar->InvalidateButton(m_index);
}

void OUIToolBarButton::GetRect(LPRECT rect) const
{
    if (m_bar != nullptr)
        m_bar->GetItemRect(m_index, rect);
    else if (rect != nullptr)
        *rect = RECT{0, 0, 0, 0};
}

// --- OUIToolBar ---

BEGIN_MESSAGE_MAP(OUIToolBar, CToolBar)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

OUIToolBar::~OUIToolBar() = default;

// m_kinds runs parallel to the base bar's items, one entry per command, so an index means the same
// button in both. The base bar takes the commands first; if it refuses them, the old m_kinds stay.
BOOL OUIToolBar::SetButtons(const UINT* commands, int count, const OUIBtnMapEntry* map)
{
    if (count < 0 || count > OUIToolBarManager::kMaximumButtons || !CToolBar::SetButtons(commands, count))
        return FALSE;
    m_kinds.clear();
    for (int i = 0; i < count; ++i) {
        if (commands[i] == ID_SEPARATOR) {
            // A null entry holds the separator's place, so the indexes of the buttons after it
            // still match.
            m_kinds.emplace_back();
            continue;
        }
        const OUIBtnMapEntry* entry = FindMapEntry(map, commands[i]);
        // The class from the map is used only if it derives from OUIToolBarButton, because the
        // cast of the created object below relies on it.
        CRuntimeClass* kind = entry != nullptr && entry->pButtonClass != nullptr &&
                                      entry->pButtonClass->IsDerivedFrom(RUNTIME_CLASS(OUIToolBarButton))
                                  ? entry->pButtonClass
                                  : RUNTIME_CLASS(OUIToolBarButton);
        std::unique_ptr<OUIToolBarButton> button(static_cast<OUIToolBarButton*>(kind->CreateObject()));
        button->m_command = commands[i];
        button->m_bar = this;
        button->m_index = i;
        if (entry != nullptr) {
            button->m_mapStyle = entry->dwStyle;
            button->m_textId = entry->nStringID;
            if (entry->nStringID != 0)
                button->m_text.LoadString(entry->nStringID);
        }
        // Only kinds that show text pass their label on to the base bar; the others just keep it
        // in the button.
        if (button->ShowsText())
            CToolBar::SetButtonText(i, button->m_text);
        m_kinds.push_back(std::move(button));
    }
    Layout();
    return TRUE;
}

// Rebuilds the base bar from m_kinds after a button was put in or taken out. The caller must have
// changed m_kinds already and pass one style per entry, in the new order.
BOOL OUIToolBar::ResetCommands(const std::vector<UINT>& styles)
{
    std::vector<UINT> commands;
    for (const auto& button : m_kinds)
        commands.push_back(button ? button->m_command : ID_SEPARATOR);
    if (!CToolBar::SetButtons(commands.data(), static_cast<int>(commands.size())))
        return FALSE;
    // The base bar has just been given a fresh command list, so each button's state and label are
    // set again, and m_index follows the button to its new place.
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        SetButtonStyle(static_cast<int>(i), styles[i]);
        if (OUIToolBarButton* button = m_kinds[i].get()) {
            button->m_index = static_cast<int>(i);
            if (button->ShowsText())
                CToolBar::SetButtonText(static_cast<int>(i), button->m_text);
        }
    }
    Layout();
    return TRUE;
}

BOOL OUIToolBar::InsertButton(int index, UINT command, UINT style, CRuntimeClass* kind, const CString& text)
{
    const int count = static_cast<int>(m_kinds.size());
    if (index < 0 || index > count || count >= OUIToolBarManager::kMaximumButtons)
        return FALSE;
    // The styles are read before m_kinds changes, while the old indexes still fit the base bar.
    std::vector<UINT> styles;
    for (int i = 0; i < count; ++i)
        styles.push_back(GetButtonStyle(i));
    std::unique_ptr<OUIToolBarButton> button;
    if (command != ID_SEPARATOR) {
        CRuntimeClass* made = kind != nullptr && kind->IsDerivedFrom(RUNTIME_CLASS(OUIToolBarButton))
                                  ? kind
                                  : RUNTIME_CLASS(OUIToolBarButton);
        button.reset(static_cast<OUIToolBarButton*>(made->CreateObject()));
        button->m_command = command;
        button->m_bar = this;
        button->m_mapStyle = style;
        button->m_text = text;
    }
    // Both lists grow at the same place, which keeps them parallel: inserting at 1 into styles a,
    // b, c gives a, new, b, c. The new button's m_index stays -1 until ResetCommands numbers it.
    styles.insert(styles.begin() + index, command == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON);
    m_kinds.insert(m_kinds.begin() + index, std::move(button));
    return ResetCommands(styles);
}

BOOL OUIToolBar::RemoveButton(int index)
{
    if (index < 0 || index >= static_cast<int>(m_kinds.size()))
        return FALSE;
    // Collects the styles of the remaining buttons by their old indexes, before the erase shifts
    // them.
    std::vector<UINT> styles;
    for (int i = 0; i < static_cast<int>(m_kinds.size()); ++i)
        if (i != index)
            styles.push_back(GetButtonStyle(i));
    m_kinds.erase(m_kinds.begin() + index);
    // The buttons behind the removed one move down by one, so a remembered press could name the
    // wrong button. With -1 the next button release posts no command.
    m_pressed = -1;
    return ResetCommands(styles);
}

// The bar keeps only the pointer. The widths depend on the image sizes, so the buttons are laid
// out again.
void OUIToolBar::SetBitmapManager(const OUIBitmapManager* bitmaps)
{
    m_bitmaps = bitmaps;
    Layout();
}

// Gives nullptr for a separator as well as for an index out of range.
OUIToolBarButton* OUIToolBar::GetButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

OUIToolBarButton* OUIToolBar::FindButton(UINT command) const
{
    for (const auto& button : m_kinds)
        if (button && button->GetCommand() == command)
            return button.get();
    return nullptr;
}

// Separators have a rectangle too; an index out of range gives an empty one.
void OUIToolBar::GetItemRect(int index, LPRECT rect) const
{
    if (rect != nullptr)
        *rect = index >= 0 && index < static_cast<int>(m_rects.size()) ? m_rects[static_cast<size_t>(index)]
                                                                        : RECT{0, 0, 0, 0};
}

void OUIToolBar::SetDrawBorders(bool draw)
{
    m_drawBorders = draw;
    if (m_hWnd != nullptr)
        Invalidate();
}

// Works out every rectangle from left to right and repaints the bar. It must run after each change
// to the buttons, labels or images, since HitTest and OnPaint index m_rects by the positions in
// m_kinds.
void OUIToolBar::Layout()
{
    m_rects.assign(m_kinds.size(), RECT{0, 0, 0, 0});
    int x = 4;
    // Centres the row in the bar: a height of 30 gives (30 - 24) / 2 = 3, and a bar lower than the
    // buttons gives 0.
    const int top = std::max(0, (GetBarHeight() - kButtonHeight) / 2);
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        int width = kSeparatorWidth;
        if (const OUIToolBarButton* button = m_kinds[i].get()) {
            const SIZE image = m_bitmaps != nullptr && m_bitmaps->HasImage(button->GetCommand())
                                   ? m_bitmaps->GetImageSize(button->GetCommand())
                                   : SIZE{kDefaultImageSide, kDefaultImageSide};
            // With a 16-pixel image this is 5 + 16 + 5 = 26, and a label 40 pixels wide adds 4 +
            // 40 - 1 for a total of 69. The label is measured without its mnemonic marks, as
            // DrawText doesn't show them.
            width = kPadding + static_cast<int>(image.cx) + kPadding;
            if (button->ShowsText() && !button->GetText().IsEmpty())
                width += kImageTextGap + static_cast<int>(MeasureBarText(ShownText(button->GetText())).cx) - 1;
        }
        m_rects[i] = RECT{x, top, x + width, top + kButtonHeight};
        // One pixel stays free between neighbours: a first button 26 wide spans 4 to 30 and the
        // next starts at 31.
        x += width + 1;
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

// Separators are passed over, so a click on one counts as a click on the empty bar.
int OUIToolBar::HitTest(CPoint point) const
{
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i] && Inside(m_rects[i], point))
            return static_cast<int>(i);
    return -1;
}

void OUIToolBar::InvalidateButton(int index)
{
    if (m_hWnd != nullptr && index >= 0 && index < static_cast<int>(m_rects.size()))
        InvalidateRect(&m_rects[static_cast<size_t>(index)], TRUE);
}

// Notes every button's bits, lets the base bar ask the update handlers, and then repaints just the
// buttons whose bits differ. Repainting the whole bar on each update would make it flicker.
void OUIToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    std::vector<UINT> before(m_kinds.size());
    for (size_t i = 0; i < m_kinds.size(); ++i)
        before[i] = GetButtonStyle(static_cast<int>(i));
    CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (GetButtonStyle(static_cast<int>(i)) != before[i])
            InvalidateButton(static_cast<int>(i));
}

void OUIToolBar::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The whole client area is filled first, so the gaps and the buttons that are up need no
    // background of their own.
    FillSysColour(dc.m_hDC, client, COLOR_BTNFACE);
    if (m_drawBorders)
        FillSysColour(dc.m_hDC, RECT{client.left, client.bottom - 1, client.right, client.bottom}, COLOR_BTNSHADOW);
    HGDIOBJ oldFont = SelectObject(dc.m_hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc.m_hDC, TRANSPARENT);
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        const RECT& r = m_rects[i];
        const OUIToolBarButton* button = m_kinds[i].get();
        if (button == nullptr) {
            // Two lines of one pixel, dark then light, make the groove: for a separator from 31 to
            // 39 the middle is 35, with the shadow in column 34 and the highlight in column 35.
            const int middle = (r.left + r.right) / 2;
            FillSysColour(dc.m_hDC, RECT{middle - 1, r.top + 3, middle, r.bottom - 3}, COLOR_BTNSHADOW);
            FillSysColour(dc.m_hDC, RECT{middle, r.top + 3, middle + 1, r.bottom - 3}, COLOR_BTNHIGHLIGHT);
            continue;
        }
        const UINT style = GetButtonStyle(static_cast<int>(i));
        // A checked button looks held down like a pressed one, but only the checked one also gets
        // the lighter face.
        const bool down = (style & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
        const bool disabled = (style & TBBS_DISABLED) != 0;
        if ((style & TBBS_CHECKED) != 0)
            FillSysColour(dc.m_hDC, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, COLOR_3DLIGHT);
        if (down)
            DrawThinEdge(dc.m_hDC, r, true);
        // Image and label move one pixel right and down together while the button is down.
        const int shift = down ? 1 : 0;
        const SIZE image = m_bitmaps != nullptr ? m_bitmaps->GetImageSize(button->GetCommand()) : SIZE{0, 0};
        // An image width of 0 falls back to the default side, the room Layout reserves for a
        // command without an image.
        const int imageSide = image.cx > 0 ? static_cast<int>(image.cx) : kDefaultImageSide;
        if (m_bitmaps != nullptr)
            m_bitmaps->Draw(dc.m_hDC, button->GetCommand(), r.left + kPadding + shift,
                            r.top + (kButtonHeight - static_cast<int>(image.cy)) / 2 + shift, disabled ? TRUE : FALSE);
        if (button->ShowsText() && !button->GetText().IsEmpty()) {
            RECT text{r.left + kPadding + imageSide + kImageTextGap + shift, r.top + shift, r.right + shift,
                      r.bottom + shift};
            SetTextColor(dc.m_hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
            // The labels use "&&" for an ampersand, as menu texts do.
            DrawText(dc.m_hDC, button->GetText(), button->GetText().GetLength(), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        }
    }
    // The old font goes back before dc is destroyed at the end of the method.
    SelectObject(dc.m_hDC, oldFont);
}

void OUIToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index < 0 || (GetButtonStyle(index) & TBBS_DISABLED) != 0)
        return;
    // The press is remembered by index until OnLButtonUp, which alone posts the command.
    m_pressed = index;
    SetButtonStyle(index, GetButtonStyle(index) | TBBS_PRESSED);
    InvalidateButton(index);
    // With the capture the bar gets the button release even when the mouse has left it, so the
    // pressed look can be taken off again.
    SetCapture();
}

void OUIToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_pressed < 0)
        return;
    // The member is cleared before anything else, so the press is already over when ReleaseCapture
    // sends its messages.
    const int pressed = m_pressed;
    m_pressed = -1;
    SetButtonStyle(pressed, GetButtonStyle(pressed) & ~TBBS_PRESSED);
    InvalidateButton(pressed);
    if (GetCapture() == this)
        ReleaseCapture();
    auto* target = dynamic_cast<CWnd*>(GetCommandTarget());
    // The command goes out only if the mouse is let go over the button it was pressed on; dragging
    // away first cancels it. It is posted, not sent, so its handler runs after this method has
    // returned.
    if (HitTest(point) == pressed && target != nullptr)
        target->PostMessage(WM_COMMAND, MAKEWPARAM(GetItemID(pressed), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// --- OUIToolBarManager ---

OUIToolBarManager::~OUIToolBarManager()
{
    // Destroys the windows while the bar objects still exist; a bar whose window has already gone
    // is passed over.
    for (auto& bar : m_bars)
        if (bar->m_hWnd != nullptr)
            bar->DestroyWindow();
}

// The frame needs no window yet; CreateDefinedToolBars is the one that asks for it. The last two
// arguments are not used.
BOOL OUIToolBarManager::Create(CFrameWnd* frame, const OUIBtnMapEntry* map, int, int)
{
    if (frame == nullptr)
        return FALSE;
    m_frame = frame;
    m_map = map;
    return TRUE;
}

// Kept for the bars made later and handed at once to those that exist.
void OUIToolBarManager::SetBitmapManager(OUIBitmapManager* bitmaps)
{
    m_bitmaps = bitmaps;
    for (auto& bar : m_bars)
        bar->SetBitmapManager(bitmaps);
}

// Only records the definition. An ID of 0 or one already defined is refused, as is a null command
// list unless count is 0. The commands are copied, so the caller's array need not outlive the
// call.
BOOL OUIToolBarManager::DefineDefaultToolBar(UINT id, UINT nameId, int count, const UINT* commands, DWORD dockStyle,
                                             UINT dockBarId, std::initializer_list<int> options)
{
    if (id == 0 || count < 0 || count > kMaximumButtons || (commands == nullptr && count > 0))
        return FALSE;
    auto existing = std::find_if(m_definitions.begin(), m_definitions.end(),
                                 [id](const Definition& d) { return d.id == id; });
    if (existing != m_definitions.end())
        return FALSE;
    m_definitions.push_back(Definition{id, nameId, std::vector<UINT>(commands, commands + count), dockStyle, dockBarId,
                                       std::vector<int>(options)});
    return TRUE;
}

BOOL OUIToolBarManager::CreateDefinedToolBars()
{
    if (m_frame == nullptr || m_frame->m_hWnd == nullptr)
        return FALSE;
    for (const Definition& definition : m_definitions) {
        // A bar that already has its window is skipped, so the method can be called again after
        // more bars were defined.
        if (ToolBarFromID(definition.id) != nullptr)
            continue;
        auto bar = std::make_unique<OUIToolBar>();
        if (!bar->Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, definition.id))
            return FALSE;
        CString name;
        if (definition.nameId != 0)
            name.LoadString(definition.nameId);
        bar->SetName(name);
        bar->SetWindowText(name);
        // The images are set before the buttons, so that the layout done in SetButtons already
        // knows their sizes.
        bar->SetBitmapManager(m_bitmaps);
        // A failure drops this bar alone. Those made before it stay in m_bars, and a later call
        // goes on with the ones still lacking.
        if (!bar->SetButtons(definition.commands.data(), static_cast<int>(definition.commands.size()), m_map))
            return FALSE;
        // Docking needs both sides: the frame must have docking enabled and the definition must
        // name at least one edge.
        if (m_frame->m_dwDockStyle != 0 && definition.dockStyle != 0) {
            bar->EnableDocking(definition.dockStyle);
            m_frame->DockControlBar(bar.get(), definition.dockBarId);
        }
        m_bars.push_back(std::move(bar));
    }
    return TRUE;
}

// The ID is read from the window, so bars without one are never found.
OUIToolBar* OUIToolBarManager::ToolBarFromID(UINT id) const
{
    for (const auto& bar : m_bars)
        if (bar->m_hWnd != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar.get();
    return nullptr;
}

OUIToolBarButton* OUIToolBarManager::GetToolBarButton(UINT commandId) const
{
    for (const auto& bar : m_bars)
        if (OUIToolBarButton* button = bar->FindButton(commandId))
            return button;
    return nullptr;
}
