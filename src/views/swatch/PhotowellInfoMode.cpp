/*
 * Combines an information area and an embedded photowell swatch into one view mode. Activate
 * builds the layout, the areas and the swatch in that order, and RecalcLayout then passes the
 * view's size to the layout and moves the child windows to the rectangles it gives. SetAreaType
 * swaps the current area and runs the same path again. Menu, edit and view-state calls are handed
 * to the swatch's photowell through GetSwatchMode, which gives null once the swatch's window has
 * gone. The renderer paints the margin strips that the child windows leave free.
 */
#include "src/views/swatch/PhotowellInfoMode.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/settings/CurrentUser.h"
#include "src/views/AlbumViews.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModeId.h"
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/swatch/PhotowellInfoArea.h"
#include "src/views/swatch/PhotowellInfoModeLayout.h"
#include "src/views/swatch/PhotowellSwatch.h"

namespace {

// SWP_NOCOPYBITS discards the old pixels so that a resized window repaints fully, and
// SWP_FRAMECHANGED has its frame computed again, as a changed border style needs.
constexpr UINT MoveFlags = SWP_NOCOPYBITS | SWP_FRAMECHANGED | SWP_NOACTIVATE;

// The window's rectangle in the client coordinates of its parent view.
CRect PlaceInView(CWnd* window, CWnd* view)
{
    CRect rect;
    window->GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    return rect;
}

} // namespace

PhotowellInfoMode* GetActiveInfoMode()
{
    LumivaultView* view = GetAlbumView();
    AlbumViewMode* mode = view != nullptr ? view->GetMode() : nullptr;
    // The static_cast rests on the mode id alone, so no other class may use PhotowellInfo as its
    // id.
    return mode != nullptr && mode->GetModeId() == ViewModeId::PhotowellInfo ? static_cast<PhotowellInfoMode*>(mode)
                                                                            : nullptr;
}

PhotowellMode* GetActiveInfoSwatchMode()
{
    PhotowellInfoMode* mode = GetActiveInfoMode();
    return mode != nullptr ? mode->GetSwatchMode() : nullptr;
}

PhotowellInfoMode::PhotowellInfoMode()
{
    m_modeId = ViewModeId::PhotowellInfo;
}

PhotowellInfoMode::~PhotowellInfoMode()
{
    delete m_layout;
    m_layout = nullptr;
    DestroyAreas();
    // The swatch frees itself when its window goes, and a view destroyed before its mode has taken
    // the swatch's window (and with it the swatch) along: only a window still there is ended here.
    if (m_swatch != nullptr && m_swatchWindow != nullptr && IsWindow(m_swatchWindow))
        m_swatch->DestroyWindow();
    m_swatch = nullptr;
    m_swatchWindow = nullptr;
}

int PhotowellInfoMode::Attach(CWnd* view)
{
    const int result = AlbumViewMode::Attach(view);
    // Made after the base call, so that CreateRenderer hands on m_view as Attach left it.
    m_renderer = CreateRenderer();
    m_contentHelper = CreateContentHelper();
    return result;
}

BOOL PhotowellInfoMode::CreateCommandTargets()
{
    if (!AlbumViewMode::CreateCommandTargets())
        return FALSE;
    AddCommandTarget();
    return TRUE;
}

void PhotowellInfoMode::AddCommandTarget()
{
    // Both the maker and the target it returns may be null; the mode then simply runs without this
    // target, and CreateCommandTargets still succeeds.
    if (PhotowellMode::CommandTargetMaker maker = PhotowellMode::GetCommandTargetMaker())
        if (OUICmdTarget* target = maker(this))
            m_commandTargets.Add(target);
}

AlbumModeRenderer* PhotowellInfoMode::CreateRenderer()
{
    return new PhotowellInfoModeRenderer(m_view, this);
}

AlbumModeContentHelper* PhotowellInfoMode::CreateContentHelper()
{
    auto* helper = new PhotowellInfoModeContentHelper;
    helper->Attach(this);
    return helper;
}

void PhotowellInfoMode::CreateLayout()
{
    // Any earlier layout is replaced, so pointers from GetLayout do not outlive this call.
    delete m_layout;
    m_layout = new PhotowellInfoModeLayout;
    m_layout->SetMode(this);
    // The base version is called on purpose by name: the mode's own RecalcLayout would also
    // position windows, which Activate creates only afterwards.
    AlbumViewMode::RecalcLayout();
}

void PhotowellInfoMode::Activate()
{
    AlbumViewMode::Activate();
    // The layout must exist before the swatch, whose first rectangle comes from it. Layout and
    // swatch are kept over repeated activations, while the areas are made anew each time.
    if (m_layout == nullptr)
        CreateLayout();
    // This also clears the current area, so after activation none is on show until SetAreaType
    // chooses one.
    CreateAreas();
    if (m_swatch == nullptr && m_view != nullptr && m_view->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_layout->GetSwatchRect(rect);
        m_swatch = new PhotowellSwatch;
        if (m_swatch->CreateWithMode(m_view, rect, ViewModeId::PhotowellInfoSwatch)) {
            // Without the sunken edge the swatch's content reaches the border of its rectangle.
            m_swatch->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
            // The handle is kept apart from the object because the swatch deletes itself with its
            // window; IsWindow on the handle can be asked without touching the object.
            m_swatchWindow = m_swatch->GetSafeHwnd();
        } else {
            // Creation may fail with or without a window. Without one nothing else would free the
            // object; with one the swatch still frees itself when the window goes, and a delete
            // here would free it twice.
            if (m_swatch->GetSafeHwnd() == nullptr)
                delete m_swatch;
            m_swatch = nullptr;
        }
    }
    // The swatch was created with the layout's size at that moment; this brings it to the view's
    // present size.
    RecalcLayout();
}

void PhotowellInfoMode::CreateAreas()
{
    DestroyAreas();
    m_areas.push_back(new TagSearchInfoArea);
    m_areas.push_back(new ImportInfoArea);
    // Without a view window the area objects still exist and can be found by type, but have no
    // windows.
    if (m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return;
    // The windows start empty, so although visible they cover nothing until PositionWindows sizes
    // the current one.
    for (PhotowellInfoArea* area : m_areas)
        area->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_view, static_cast<UINT>(-1));
}

void PhotowellInfoMode::DestroyAreas()
{
    for (PhotowellInfoArea* area : m_areas) {
        // The window goes before its object. Unlike the swatch, an area does not free itself, so
        // the delete is needed.
        if (area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        delete area;
    }
    m_areas.clear();
    // The current area pointed to one of the objects just deleted.
    m_currentArea = nullptr;
}

void PhotowellInfoMode::Detach()
{
    AlbumViewMode::Detach();
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->Detach();
}

void PhotowellInfoMode::UpdateScrollBars()
{
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        ShowScrollBar(m_view->GetSafeHwnd(), SB_BOTH, FALSE);
}

void PhotowellInfoMode::RecalcLayout()
{
    AlbumViewMode::RecalcLayout();
    // Before the first Activate there is no layout, and only the base class's part runs.
    if (m_layout == nullptr)
        return;
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr) {
        CRect client;
        m_view->GetClientRect(&client);
        // The size has to be set before UpdateIfDirty and PositionWindows, since both rectangles
        // are derived from it.
        m_layout->SetSize(client.Size());
    }
    m_layout->UpdateIfDirty();
    PositionWindows();
}

void PhotowellInfoMode::PositionWindows()
{
    if (m_layout == nullptr || m_view == nullptr)
        return;
    if (m_currentArea != nullptr && m_currentArea->GetSafeHwnd() != nullptr) {
        CRect wanted;
        m_layout->GetAreaRect(wanted);
        // A window already in place is left alone, which avoids a full repaint. Showing and hiding
        // for an empty rectangle therefore happens only together with a move.
        if (PlaceInView(m_currentArea, m_view) != wanted) {
            m_currentArea->SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(), MoveFlags);
            if (wanted.IsRectEmpty())
                m_currentArea->Hide();
            else
                m_currentArea->Show();
        }
    }
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr) {
        CRect wanted;
        m_layout->GetSwatchRect(wanted);
        if (PlaceInView(m_swatch, m_view) != wanted)
            m_swatch->SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(), MoveFlags);
    }
}

int PhotowellInfoMode::GetAreaType() const
{
    return m_currentArea != nullptr ? m_currentArea->GetAreaType() : 0;
}

void PhotowellInfoMode::SetAreaType(int type)
{
    // The choice is stored before the checks below, so it is kept even when the type is already
    // shown or no area has it.
    if (CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr)
        user->SetPhotowellInfoAreaType(type);
    // The type on show needs new content only; its place stays, so the layout is not touched.
    if (m_currentArea != nullptr && m_currentArea->GetSafeHwnd() != nullptr && m_currentArea->GetAreaType() == type) {
        m_currentArea->Refresh();
        return;
    }
    // Nothing is shown and nothing is asked for. This return also guarantees that m_currentArea is
    // not null in the else branch below, where it is hidden.
    if (m_currentArea == nullptr && type == 0)
        return;
    if (type != 0) {
        const auto found = std::find_if(m_areas.begin(), m_areas.end(),
                                        [type](const PhotowellInfoArea* area) { return area->GetAreaType() == type; });
        // For an unknown type the current area stays, and the layout pass below finds the same
        // rectangles.
        if (found != m_areas.end()) {
            if (m_currentArea != nullptr)
                m_currentArea->Hide();
            m_currentArea = *found;
            m_currentArea->Show();
        }
    } else {
        m_currentArea->Hide();
        m_currentArea = nullptr;
    }
    // The rectangles depend on which area is current, a change the layout cannot notice by itself.
    if (m_layout != nullptr)
        m_layout->SetDirty();
    RecalcLayout();
}

BOOL PhotowellInfoMode::HasSwatchMode() const
{
    // The order of the tests matters: m_swatch may point to an object that went with its window,
    // so the handle is checked before GetPhotowellMode is called on it.
    return m_swatch != nullptr && m_swatchWindow != nullptr && IsWindow(m_swatchWindow) &&
                   m_swatch->GetPhotowellMode() != nullptr
               ? TRUE
               : FALSE;
}

PhotowellMode* PhotowellInfoMode::GetSwatchMode() const
{
    return HasSwatchMode() ? m_swatch->GetPhotowellMode() : nullptr;
}

BOOL PhotowellInfoMode::OnHint(Hint* hint)
{
    if (!AlbumViewMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    if (hint->GetHintId() == HintDocumentCleared) {
        // They are not made again here; the next Activate does that.
        DestroyAreas();
    } else if (hint->GetHintId() == HintPhotowellEnableTag) {
        const auto* tagHint = dynamic_cast<const PhotowellModeItemTagHint*>(hint);
        // Only a tag change in the embedded photowell matters. The null test keeps a hint without
        // a mode from matching an absent swatch, as two null pointers would compare equal.
        if (tagHint != nullptr && tagHint->GetMode() != nullptr && tagHint->GetMode() == GetSwatchMode())
            RecalcLayout();
    }
    return TRUE;
}

void PhotowellInfoMode::OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand)
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->OnContextMenu(menu, window, screenPoint, show, sendCommand);
    else if (show != nullptr)
        *show = FALSE;
}

void PhotowellInfoMode::OnContextMenuCommand(CMenu* menu, CPoint* screenPoint, UINT command)
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->OnContextMenuCommand(menu, screenPoint, command);
}

void PhotowellInfoMode::OnContextMenuClosed()
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->OnContextMenuClosed();
}

int PhotowellInfoMode::EndToolEdits()
{
    PhotowellMode* photowell = GetSwatchMode();
    return photowell != nullptr ? photowell->EndToolEdits() : 0;
}

int PhotowellInfoMode::GetEditState()
{
    PhotowellMode* photowell = GetSwatchMode();
    return photowell != nullptr ? photowell->GetEditState() : 0;
}

void PhotowellInfoMode::OnModeSelected()
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->OnModeSelected();
}

void PhotowellInfoMode::SaveViewState()
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->SaveViewState();
}

void PhotowellInfoMode::RestoreViewState()
{
    if (PhotowellMode* photowell = GetSwatchMode())
        photowell->RestoreViewState();
}

void PhotowellInfoMode::OnSetFocus(CWnd* oldWindow)
{
    AlbumViewMode::OnSetFocus(oldWindow);
    // The view passes the focus on so that keys reach the swatch.
    if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr)
        m_swatch->SetFocus();
}

void PhotowellInfoMode::OnKillFocus(CWnd* newWindow)
{
    AlbumViewMode::OnKillFocus(newWindow);
}

void PhotowellInfoModeContentHelper::Attach(PhotowellInfoMode* mode)
{
    Init(mode);
    m_infoMode = mode;
}

void PhotowellInfoModeContentHelper::LoadColours()
{
    AlbumModeContentHelper::LoadColours();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Each channel is value * 0.6 + 102, cut to a whole number: 0 becomes 102, 200 becomes 222 and
    // 255 stays 255.
    auto channel = [](int value) { return std::min(static_cast<int>(value * 0.6 + 255 * 0.4), 255); };
    m_light = RGB(channel(GetRValue(face)), channel(GetGValue(face)), channel(GetBValue(face))) | 0xFF000000;
}

void PhotowellInfoModeRenderer::GetMarginStrips(const CRect& area, const CRect& margins, std::vector<CRect>& out)
{
    out.clear();
    if (area.IsRectEmpty())
        return;
    // The area is grown by the margins and the ring between the two rectangles is cut up. Area (0,
    // 0, 796, 40) with margins 0, 0, 4, 10 grows to (0, 0, 800, 50); the left and top strips are
    // empty, the right one is (796, 0, 800, 50) and the bottom one (0, 40, 796, 50).
    const CRect r(area.left - margins.left, area.top - margins.top, area.right + margins.right,
                  area.bottom + margins.bottom);
    // The side strips take the full height with the corners, and the top and bottom strips run
    // between them, so no pixel is covered twice.
    const CRect strips[] = {
        CRect(r.left, r.top, r.left + margins.left, r.bottom),
        CRect(r.left + margins.left, r.top, r.right - margins.right, r.top + margins.top),
        CRect(r.right - margins.right, r.top, r.right, r.bottom),
        CRect(r.left + margins.left, r.bottom - margins.bottom, r.right - margins.right, r.bottom),
    };
    for (const CRect& strip : strips)
        if (!strip.IsRectEmpty())
            out.push_back(strip);
}

void PhotowellInfoModeRenderer::Draw(CDC* dc)
{
    PhotowellInfoModeLayout* layout = m_infoMode != nullptr ? m_infoMode->GetLayout() : nullptr;
    auto* view = dynamic_cast<LumivaultView*>(m_view);
    if (dc == nullptr || layout == nullptr || view == nullptr)
        return;
    CRect clip;
    dc->GetClipBox(&clip);
    CRect area;
    layout->GetAreaRect(area);
    std::vector<CRect> strips;
    GetMarginStrips(area, layout->GetMargins(), strips);
    if (strips.empty())
        return;
    COLORREF colour = GetSysColor(COLOR_BTNFACE);
    // The photowell's own face colour is preferred so that margins and swatch match; the mask
    // strips the alpha byte, leaving a plain COLORREF.
    if (PhotowellMode* photowell = m_infoMode->GetSwatchMode())
        if (const auto* helper = dynamic_cast<const PhotowellModeContentHelper*>(photowell->GetContentHelper()))
            colour = helper->m_face & 0x00FFFFFF;
    LtUserMemBitmapPtr buffer = view->GetBackBuffer();
    if (!buffer)
        return;
    // Each strip is cut to the clip box, filled in the view's back buffer and copied to the same
    // coordinates, so the fill itself is not seen on screen.
    for (const CRect& strip : strips) {
        CRect part;
        if (!part.IntersectRect(&strip, &clip))
            continue;
        FillRect24(buffer.GetPtr(), &part, colour);
        buffer->Paint(dc->m_hDC, &part, &part, SRCCOPY);
    }
}
