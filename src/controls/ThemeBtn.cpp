#include "src/controls/ThemeBtn.h"

#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/ThemeBtnBar.h"
#include "src/imaging/ImageLoader.h"

ThemeBtn::~ThemeBtn() = default;

BOOL ThemeBtn::GetImageSize(UINT id, const CString& type, CSize& size)
{
    size = CSize(0, 0);
    ImageLoader loader;
    loader.SetUseResource(TRUE).SetResource(id, type, GetLocResourceHandle()).SetKeepAlpha(TRUE);
    LtUserMemBitmapArray bitmaps;
    if (!loader.Load(bitmaps) || bitmaps.IsEmpty() || !bitmaps[0])
        return FALSE;
    size = CSize(bitmaps[0]->GetWidth(), bitmaps[0]->GetHeight());
    return TRUE;
}

BOOL ThemeBtn::Create(ThemeBtnBar* bar, UINT commandId, UINT imageId, const CString& imageType)
{
    CSize size;
    if (!GetImageSize(imageId, imageType, size))
        return FALSE;
    m_bitmaps = std::make_unique<OUIBitmapManager>(SIZE{size.cx, size.cy});
    m_commandId = commandId;
    m_bar = bar;
    m_bitmaps->AddBitmap(0, imageId, GetLocResourceHandle());
    Layout();
    PrefetchBitmaps();
    return TRUE;
}

void ThemeBtn::PrefetchBitmaps()
{
    // The manager makes the variants when it takes a picture; nothing is left to fetch.
}

void ThemeBtn::Layout()
{
    m_imageRect.SetRectEmpty();
    m_labelRect.SetRectEmpty();
    m_frameRect.SetRectEmpty();
    if (m_bitmaps) {
        const SIZE size = m_bitmaps->GetBitmapSize();
        const int left = m_centre.x - size.cx / 2, top = m_centre.y - size.cy / 2;
        m_imageRect = CRect(left, top, left + size.cx, top + size.cy);
    }
    UpdateFrame();
}

void ThemeBtn::UpdateFrame()
{
    m_frameRect.SetRectEmpty();
    if ((m_frameParts & PartImage) != 0)
        m_frameRect = m_imageRect;
    if ((m_frameParts & PartLabel) != 0 && !m_labelRect.IsRectEmpty())
        ::UnionRect(&m_frameRect, &m_frameRect, &m_labelRect);
    if (!m_frameRect.IsRectEmpty())
        m_frameRect.InflateRect(m_frameMargin, m_frameMargin);
}

CRect ThemeBtn::GetRect(UINT parts) const
{
    CRect result;
    for (const auto& [bit, rect] : {std::pair{PartImage, &m_imageRect}, std::pair{PartFrame, &m_frameRect},
                                    std::pair{PartLabel, &m_labelRect}})
        if ((parts & bit) != 0 && !rect->IsRectEmpty())
            ::UnionRect(&result, &result, rect);
    return result;
}

BOOL ThemeBtn::HitTest(CPoint point) const
{
    if (m_bar != nullptr) {
        RECT client{};
        if (HWND window = m_bar->GetBarWnd()) {
            ::GetClientRect(window, &client);
            if (!::PtInRect(&client, point))
                return FALSE;
        }
    }
    if ((m_hitParts & PartImage) != 0 && m_imageRect.PtInRect(point))
        return TRUE;
    if ((m_hitParts & PartFrame) != 0 && m_frameRect.PtInRect(point))
        return TRUE;
    return (m_hitParts & PartLabel) != 0 && m_labelRect.PtInRect(point) ? TRUE : FALSE;
}

void ThemeBtn::SetCentre(CPoint centre)
{
    Relayout(m_centre, centre);
}

void ThemeBtn::SetFrameMargin(int margin)
{
    Relayout(m_frameMargin, margin);
}

void ThemeBtn::SetHitParts(UINT parts)
{
    Relayout(m_hitParts, parts);
}

void ThemeBtn::SetFrameParts(UINT parts)
{
    Relayout(m_frameParts, parts);
}

void ThemeBtn::SetState(UINT state)
{
    if (HasState(StateDisabled))
        state &= ~StateHot;
    if (state == m_state)
        return;
    m_state = state;
    Invalidate();
}

void ThemeBtn::SetVisible(BOOL visible)
{
    if ((visible != FALSE) == (m_visible != FALSE))
        return;
    m_visible = visible;
    Invalidate();
}

void ThemeBtn::Invalidate()
{
    if (m_bar == nullptr)
        return;
    for (const CRect* rect : {&m_imageRect, &m_labelRect, &m_frameRect})
        if (!rect->IsRectEmpty())
            m_bar->InvalidateBarRect(*rect);
}

void ThemeBtn::Paint(CDC* dc, BOOL framePass, const CRect& clip)
{
    if (dc == nullptr)
        return;
    if (framePass)
        DrawFrame(dc, clip);
    else
        DrawImage(dc, clip);
}

void ThemeBtn::DrawFrame(CDC* dc, const CRect& clip)
{
    (void)clip;
    // Classic look: nothing while disabled, sunken while pressed or checked, raised while hot.
    if (HasState(StateDisabled) || m_frameRect.IsRectEmpty())
        return;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (HasState(StatePressed | StateChecked))
        dc->Draw3dRect(&m_frameRect, shadow, highlight);
    else if (HasState(StateHot))
        dc->Draw3dRect(&m_frameRect, highlight, shadow);
}

void ThemeBtn::DrawImage(CDC* dc, const CRect& clip)
{
    int x = m_imageRect.left, y = m_imageRect.top;
    if (HasState(StatePressed | StateChecked)) {
        x += 1;
        if (m_bar == nullptr || !m_bar->HasTheme())
            y += 1;
    }
    DrawBitmapAt(dc, x, y, clip);
}

void ThemeBtn::DrawBitmapAt(CDC* dc, int x, int y, const CRect& clip)
{
    (void)clip;
    HBITMAP bitmap = nullptr;
    POINT source{0, 0};
    if (dc == nullptr || !GetStateBitmap(bitmap, source))
        return;
    const SIZE size = m_bitmaps->GetBitmapSize();
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(dc->m_hDC, x, y, size.cx, size.cy, memory, source.x, source.y, size.cx, size.cy, blend);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

BOOL ThemeBtn::GetStateBitmap(HBITMAP& bitmap, POINT& source)
{
    if (!m_bitmaps)
        return FALSE;
    const auto variant = HasState(StateDisabled)        ? OUIBitmapManager::Variant::Disabled
                         : HasState(StateIndeterminate) ? OUIBitmapManager::Variant::Indeterminate
                                                        : OUIBitmapManager::Variant::Enabled;
    bitmap = m_bitmaps->GetBitmap(0, variant, source);
    return bitmap != nullptr ? TRUE : FALSE;
}

void ThemeBtn::Execute()
{
    if (HasState(StateDisabled) || !m_visible || m_bar == nullptr)
        return;
    HWND window = m_bar->GetBarWnd();
    HWND parent = window != nullptr ? ::GetParent(window) : nullptr;
    if (parent != nullptr)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(m_commandId, 0), reinterpret_cast<LPARAM>(window));
}

void ThemeBtn::OnMouseMessage(UINT message, UINT flags, CPoint point)
{
    (void)flags;
    if (m_bar == nullptr || m_bar->GetBarWnd() == nullptr)
        return;
    if (ThemeBtn* holder = m_bar->GetCaptureButton(); holder != nullptr && holder != this)
        return;
    switch (message) {
    case WM_MOUSEMOVE: {
        POINT screen{point.x, point.y};
        ::ClientToScreen(m_bar->GetBarWnd(), &screen);
        TrackCursor(CPoint(screen.x, screen.y));
        break;
    }
    case WM_LBUTTONDOWN:
        if (HitTest(point) && !HasState(StateDisabled)) {
            ChangeState(StatePressed, StateHot);
            m_bar->SetCaptureButton(this);
        }
        break;
    case WM_LBUTTONUP:
        if (HasState(StateDisabled))
            break;
        m_bar->ReleaseCaptureButton(this);
        if (HitTest(point)) {
            ChangeState(StateHot, 0);
            Execute();
        } else {
            ChangeState(0, StateHot);
        }
        ChangeState(0, StatePressed);
        break;
    default: break;
    }
}

void ThemeBtn::TrackCursor(CPoint screenPoint)
{
    if (m_bar == nullptr || m_bar->GetBarWnd() == nullptr)
        return;
    POINT client{screenPoint.x, screenPoint.y};
    ::ScreenToClient(m_bar->GetBarWnd(), &client);
    const BOOL inside = HitTest(CPoint(client.x, client.y));
    ThemeBtn* holder = m_bar->GetCaptureButton();
    if (holder == this && (::GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
        if (inside)
            ChangeState(StatePressed, StateHot);
        else
            ChangeState(StateHot, StatePressed);
    } else if (holder == nullptr) {
        if (inside)
            ChangeState(StateHot, 0);
        else
            ChangeState(0, StateHot);
    }
}
